#include "base/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

FileFault SystemFault(int error) { return FileFault{FileFault::Kind::System, error}; }

// The part of path before its last slash ("." without one, "/" for the root).
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// What the name replaces: the file a symbolic link names, so that the link
// stays a link; the name itself when nothing is there yet.
FileFault ResolveTarget(const std::string& path, std::string& target, struct stat& old,
                        bool& exists) {
  exists = ::stat(path.c_str(), &old) == 0;
  if (!exists) {
    // A dangling link is replaced by the file, as a new name would be.
    if (errno != ENOENT) return SystemFault(errno);
    target = path;
    return {};
  }
  if (!S_ISREG(old.st_mode)) return FileFault{FileFault::Kind::NotRegular, 0};
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                          &std::free);
  if (!real) return SystemFault(errno);
  target = real.get();
  return {};
}

// A name for the new file beside target, unlikely to be taken; a hidden
// name short enough for any file system whatever the target's length.
std::string TemporaryName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  const std::string dir = DirectoryOf(target);
  std::string base = target.substr(target.rfind('/') + 1);
  if (base.size() > 200) base.resize(200);
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  char tail[64];
  std::snprintf(tail, sizeof tail, ".%ld.%u.%lx.tmp", static_cast<long>(::getpid()),
                counter.fetch_add(1), static_cast<unsigned long>(now.tv_nsec));
  return dir + "/." + base + tail;
}

// Creates the new file exclusively (never through a link someone put
// there); its mode is 0666 less the umask, as a plain new file's.
int CreateTemporary(const std::string& target, std::string& name, FileFault& fault) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName(target);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      fault = SystemFault(errno);
      return -1;
    }
  }
  fault = SystemFault(EEXIST);
  return -1;
}

// Every byte, through short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Writes, syncs and closes the new file; the first failure's error number,
// 0 when all went well. The descriptor is closed either way.
int FillAndClose(int fd, std::string_view bytes, const struct stat* old) {
  int error = 0;
  if (old) {
    // The owner too where we may give it (as root); a change of owner
    // clears set-id bits, so the mode comes after.
    if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
        ::fchown(fd, old->st_uid, old->st_gid) != 0) {
      // Not ours to give: the file becomes the saver's, as a new one would.
    }
    if (::fchmod(fd, old->st_mode & 07777) != 0) error = errno;
  }
  if (error == 0 && !WriteAll(fd, bytes)) error = errno;
  // A file system that cannot sync (EINVAL) has nothing more to say.
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  // After EINTR the descriptor is gone on Linux and the data was synced.
  if (::close(fd) != 0 && errno != EINTR && error == 0) error = errno;
  return error;
}

// The rename reaches the disk too; best effort, as not every file system
// syncs a directory.
void SyncDirectory(const std::string& target) {
  const int dir = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

}  // namespace

std::string FileFaultText(const FileFault& fault) {
  switch (fault.What) {
    case FileFault::Kind::None: return "no fault";
    case FileFault::Kind::Missing: return "no such file";
    case FileFault::Kind::NotRegular: return "not a regular file";
    case FileFault::Kind::WouldWait: return "it has no data to give without waiting";
    case FileFault::Kind::System: break;
  }
  return std::strerror(fault.Errno);
}

FileFault WriteFileSafely(const std::string& path, std::string_view bytes) {
  std::string target;
  struct stat old {};
  bool exists = false;
  FileFault fault = ResolveTarget(path, target, old, exists);
  if (fault) return fault;
  std::string temporary;
  const int fd = CreateTemporary(target, temporary, fault);
  if (fd < 0) return fault;
  int error = FillAndClose(fd, bytes, exists ? &old : nullptr);
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return SystemFault(error);
  }
  SyncDirectory(target);
  return {};
}

int OpenRegularFile(const std::string& path, FileFault& fault) {
  // Checked before opening too: opening some devices has effects of its own.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    fault = errno == ENOENT ? FileFault{FileFault::Kind::Missing, ENOENT} : SystemFault(errno);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    fault = FileFault{FileFault::Kind::NotRegular, 0};
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    fault = errno == ENOENT ? FileFault{FileFault::Kind::Missing, ENOENT} : SystemFault(errno);
    return -1;
  }
  // Something else may have been put under the name meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fault = FileFault{FileFault::Kind::NotRegular, 0};
    return -1;
  }
  return fd;
}

FileFault ReadFileLimited(const std::string& path, std::size_t limit, std::string& bytes) {
  FileFault fault;
  const int fd = OpenRegularFile(path, fault);
  if (fd < 0) return fault;
  bytes.resize(limit + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      fault = errno == EAGAIN || errno == EWOULDBLOCK ? FileFault{FileFault::Kind::WouldWait, errno}
                                                      : SystemFault(errno);
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(fault ? 0 : got);
  return fault;
}
