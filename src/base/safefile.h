#pragma once
// Whole files read and written so that nothing is lost or waited for: a
// save replaces the old file only once every byte of the new one is safely
// on disk, and a read never blocks on a pipe, a device or a /proc file.
#include <cstddef>
#include <string>
#include <string_view>

// Why a file could not be read or written; converts to false when nothing
// went wrong.
struct FileFault {
  enum class Kind { None, Missing, NotRegular, WouldWait, System };
  Kind What = Kind::None;
  int Errno = 0;  // the system's error number for System
  explicit operator bool() const { return What != Kind::None; }
};

// The fault in a few words ("no such file", "not a regular file", or the
// system's text), to follow "cannot read 'NAME': ".
std::string FileFaultText(const FileFault& fault);

// Replaces the file at path with bytes. They go to a new file in the same
// directory (created exclusively), every write, the sync and the close are
// checked, and only then is it renamed over path; the new file keeps the
// old one's permission bits, and its owner where that may be given (a new
// name gets 0666 less the umask). A
// symbolic link is followed: the file it names is replaced, the link stays.
// Something at path that is not a regular file (a device, a pipe, a
// directory) is refused untouched. On any failure the old file stays as it
// was and no temporary file is left.
FileFault WriteFileSafely(const std::string& path, std::string_view bytes);

// Opens the regular file at path for reading without waiting: anything else
// is refused before and after opening, and the descriptor is non-blocking,
// so a file that has nothing to give yet (/proc/kmsg) fails rather than
// hangs. Returns the descriptor (close-on-exec), or -1 and the fault.
int OpenRegularFile(const std::string& path, FileFault& fault);

// The first limit + 1 bytes of the regular file at path at most, so that a
// file larger than limit is told apart without reading all of it.
FileFault ReadFileLimited(const std::string& path, std::size_t limit, std::string& bytes);
