/*
 * Gives the full-disk tests a small tmpfs to exhaust, plus helpers for directory listings and
 * whole files. The constructor needs root, makes a unique directory under /tmp and mounts a tmpfs
 * of the requested size there. Any failure leaves its reason in missing_ and mounted_ false, so
 * the destructor unmounts and removes only what was actually mounted.
 */
#include "support/fulldisk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

FullDisk::FullDisk(std::size_t bytes) {
  if (::geteuid() != 0) {
    missing_ = "mounting a small tmpfs to fill needs root";
    return;
  }
  char name[] = "/tmp/wquelm-fulldisk-XXXXXX";
  if (!::mkdtemp(name)) {
    missing_ = std::string("no directory to mount on: ") + std::strerror(errno);
    return;
  }
  dir_ = name;
  // The size option caps the tmpfs at bytes, so with the default it is full after 64 KiB.
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    missing_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    ::rmdir(dir_.c_str());
    return;
  }
  mounted_ = true;
}

// MNT_DETACH unmounts lazily, so the directory can be removed right after.
FullDisk::~FullDisk() {
  if (!mounted_) return;
  ::umount2(dir_.c_str(), MNT_DETACH);
  ::rmdir(dir_.c_str());
}

bool FullDisk::Fill() const {
  const int fd = ::open(Path("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // Large blocks first, then single bytes into the last page.
  const std::vector<char> block(4096, 'f');
  // Once 4096-byte writes stop succeeding, the one-byte pass takes up whatever is left.
  for (std::size_t size : {block.size(), std::size_t{1}})
    while (::write(fd, block.data(), size) > 0) {
    }
  // Only running out of space counts as full; any other write error gives false.
  const bool full = errno == ENOSPC;
  ::close(fd);
  return full;
}

std::string FullDisk::Names() const { return NamesIn(dir_, "filler"); }

std::string NamesIn(const std::string& dir, const std::string& except) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != ".." && n != except) names.push_back(n);
    }
    ::closedir(d);
  }
  // readdir returns names in no set order, so they are sorted to make results comparable. An
  // unreadable directory yields an empty string.
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const std::string& n : names) joined += (joined.empty() ? "" : " ") + n;
  return joined;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool PutFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // The stream is checked after close, so a failure to flush the last bytes also returns false.
  return static_cast<bool>(out);
}
