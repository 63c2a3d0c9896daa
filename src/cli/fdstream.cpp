#include "cli/fdstream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Thrown out of underflow: the istream turns it into badbit.
struct ReadFailure {};

}  // namespace

FdOutBuf::FdOutBuf(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

FdOutBuf::~FdOutBuf() { Drain(); }

bool FdOutBuf::Drain() {
  const char* p = pbase();
  while (error_ == 0 && p < pptr()) {
    const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(pptr() - p));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    else p += n;
  }
  if (error_ != 0) {
    // No room any more: every later write fails at once, so the stream
    // turns bad at the next output instead of a buffer later.
    setp(nullptr, nullptr);
    return false;
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return true;
}

FdOutBuf::int_type FdOutBuf::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int FdOutBuf::sync() { return Drain() ? 0 : -1; }

FdInBuf::FdInBuf(int fd, std::streambuf* flushFirst) : fd_(fd), flushFirst_(flushFirst) {
  setg(buffer_.data(), buffer_.data(), buffer_.data());
}

FdInBuf::int_type FdInBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (error_ != 0) throw ReadFailure{};
  if (flushFirst_ != nullptr) flushFirst_->pubsync();
  ssize_t n = 0;
  do {
    n = ::read(fd_, buffer_.data(), buffer_.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    error_ = errno;
    throw ReadFailure{};
  }
  if (n == 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
  return traits_type::to_int_type(*gptr());
}

std::string StreamErrorText(const std::ios& stream) {
  int error = 0;
  if (const auto* out = dynamic_cast<const FdOutBuf*>(stream.rdbuf())) error = out->Error();
  if (const auto* in = dynamic_cast<const FdInBuf*>(stream.rdbuf())) error = in->Error();
  // The C locale's messages: the same words on every machine.
  return error != 0 ? std::strerror(error) : "input/output error";
}

void GuardStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open takes the lowest free descriptor, which is fd itself.
    const int opened = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (opened != fd && opened >= 0) ::close(opened);
  }
}
