#pragma once
// A small file system to fill up, for the saves that must survive a full
// disk: a tmpfs mounted on a fresh directory when the tests run as root (as
// CI does), unmounted and removed again at the end. Elsewhere it says why it
// is not there, and the test skips with that reason.
#include <cstddef>
#include <string>

class FullDisk {
 public:
  explicit FullDisk(std::size_t bytes = 64 * 1024);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Empty when the file system is there; otherwise why not.
  const std::string& Missing() const { return missing_; }
  // The mounted directory.
  const std::string& Dir() const { return dir_; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // Fills every byte left with a file named "filler"; false if it could not.
  bool Fill() const;
  // The names in the directory, sorted, "filler" left out.
  std::string Names() const;

 private:
  std::string dir_;
  std::string missing_;
  bool mounted_ = false;
};

// The names in dir but except, sorted and joined by blanks, without "." and "..".
std::string NamesIn(const std::string& dir, const std::string& except = "");
// The file's bytes; empty when it cannot be read.
std::string FileBytes(const std::string& path);
// Writes bytes as a plain file; false on failure.
bool PutFile(const std::string& path, const std::string& bytes);
