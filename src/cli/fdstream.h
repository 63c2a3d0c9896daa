#pragma once
// Standard input and output of the batch tool as iostreams that keep the
// reason of a failure: a read or write error sets badbit on the stream, and
// StreamErrorText tells why, as the system reported it.
#include <array>
#include <ios>
#include <streambuf>
#include <string>

class FdOutBuf : public std::streambuf {
 public:
  explicit FdOutBuf(int fd);
  FdOutBuf(const FdOutBuf&) = delete;
  FdOutBuf& operator=(const FdOutBuf&) = delete;
  ~FdOutBuf() override;

  // errno of the first failed write, 0 while none failed. After a failure
  // nothing more is written.
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Drain();

  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

class FdInBuf : public std::streambuf {
 public:
  // Before it waits for more input, the pending output of `flushFirst` (if
  // given) goes out, so a dialogue through pipes or a terminal sees every
  // answer before the next question is read.
  explicit FdInBuf(int fd, std::streambuf* flushFirst = nullptr);
  FdInBuf(const FdInBuf&) = delete;
  FdInBuf& operator=(const FdInBuf&) = delete;

  // errno of the failed read, 0 while none failed.
  int Error() const { return error_; }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::streambuf* flushFirst_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

// Why a stream in the bad state failed: the system's text for an FdOutBuf
// or FdInBuf, otherwise a general one.
std::string StreamErrorText(const std::ios& stream);

// Standard input, output and error that are closed when the program starts
// are opened on /dev/null in the wrong direction, so that no file the
// program opens later takes their place and using them fails as on a closed
// descriptor.
void GuardStandardDescriptors();
