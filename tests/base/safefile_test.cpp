// Saving and reading whole files: a save that fails (a full disk, a name
// that is a pipe or a device, a missing folder) leaves the old file byte for
// byte and no temporary file; a save that succeeds keeps the old file's
// permissions (as root its owner too) and a symbolic link as a link; a read
// takes at most one byte more than its limit and refuses what could keep it
// waiting.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/safefile.h"
#include "support/fulldisk.h"

namespace {

// A fresh directory, removed with everything in it at the end.
class SafeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/wquelm-safefile-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string Names() const { return NamesIn(dir_); }
  static mode_t Mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode;
  }

  std::string dir_;
};

TEST_F(SafeFile, NewFileGetsTheUmasksMode) {
  const mode_t old = ::umask(027);
  const FileFault fault = WriteFileSafely(Path("new.txt"), "fresh\n");
  ::umask(old);
  ASSERT_FALSE(fault) << FileFaultText(fault);
  EXPECT_EQ(FileBytes(Path("new.txt")), "fresh\n");
  EXPECT_EQ(Mode(Path("new.txt")) & 07777, 0640u);
  EXPECT_EQ(Names(), "new.txt");
}

TEST_F(SafeFile, ReplacingKeepsModeOwnerAndLinks) {
  ASSERT_TRUE(PutFile(Path("script"), "old and longer than the new text"));
  // Root may give the new file the old one's owner; others keep their own.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(Path("script").c_str(), 1234, 5678), 0);
  }
  ASSERT_EQ(::chmod(Path("script").c_str(), 0750), 0);
  ASSERT_EQ(::symlink("script", Path("link").c_str()), 0);
  ASSERT_FALSE(WriteFileSafely(Path("script"), "new"));
  EXPECT_EQ(FileBytes(Path("script")), "new");
  EXPECT_EQ(Mode(Path("script")) & 07777, 0750u);
  // Through the link: the file it names is replaced, the link stays a link.
  ASSERT_FALSE(WriteFileSafely(Path("link"), "through the link"));
  EXPECT_TRUE(S_ISLNK(Mode(Path("link"))));
  EXPECT_EQ(FileBytes(Path("script")), "through the link");
  EXPECT_EQ(Mode(Path("script")) & 07777, 0750u);
  if (root) {
    struct stat st {};
    ASSERT_EQ(::stat(Path("script").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
  }
  // A file name as long as a name may be still has room for its temporary file.
  const std::string longest(255, 'n');
  ASSERT_FALSE(WriteFileSafely(Path(longest), "long"));
  EXPECT_EQ(FileBytes(Path(longest)), "long");
  EXPECT_EQ(Names(), "link " + longest + " script");
}

// What is not a regular file stays what it was, also behind a link, and
// nothing is written beside it. The device is a null device of our own
// (where one may be made): a fault here must not replace the system's.
TEST_F(SafeFile, SpecialFilesAreRefusedUntouched) {
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("pipe", Path("link").c_str()), 0);
  ASSERT_EQ(::mkdir(Path("folder").c_str(), 0700), 0);
  std::string names = "folder link pipe";
  const bool device = ::mknod(Path("device").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
  if (device) names = "device " + names;
  for (const char* name : {"device", "folder", "link", "pipe"}) {
    if (name == std::string("device") && !device) continue;
    const FileFault fault = WriteFileSafely(Path(name), "bytes");
    EXPECT_EQ(fault.What, FileFault::Kind::NotRegular) << name;
    EXPECT_EQ(FileFaultText(fault), "not a regular file");
  }
  if (device) {
    EXPECT_TRUE(S_ISCHR(Mode(Path("device"))));
  }
  EXPECT_TRUE(S_ISDIR(Mode(Path("folder"))));
  EXPECT_TRUE(S_ISLNK(Mode(Path("link"))));
  EXPECT_TRUE(S_ISFIFO(Mode(Path("pipe"))));
  EXPECT_EQ(Names(), names);

  const FileFault missing = WriteFileSafely(Path("gone/file"), "bytes");
  EXPECT_EQ(missing.What, FileFault::Kind::System);
  EXPECT_EQ(missing.Errno, ENOENT);
  EXPECT_EQ(Names(), names);
}

TEST_F(SafeFile, ReadsUpToOneByteMoreThanTheLimit) {
  ASSERT_TRUE(PutFile(Path("ten"), "0123456789"));
  struct Case {
    std::size_t Limit;
    std::string Read;
  };
  for (const Case& c : {Case{20, "0123456789"}, Case{10, "0123456789"}, Case{9, "0123456789"},
                        Case{4, "01234"}, Case{0, "0"}}) {
    std::string bytes = "left over";
    ASSERT_FALSE(ReadFileLimited(Path("ten"), c.Limit, bytes)) << c.Limit;
    EXPECT_EQ(bytes, c.Read) << c.Limit;
  }
  // A /proc file says it is empty, and is read all the same.
  std::string status;
  ASSERT_FALSE(ReadFileLimited("/proc/self/status", 1 << 20, status));
  EXPECT_NE(status.find("Pid:"), std::string::npos);
}

// A pipe with no writer would block an ordinary open for ever.
TEST_F(SafeFile, ReadRefusesWhatIsNoRegularFile) {
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(Path("folder").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("pipe", Path("link").c_str()), 0);
  struct Case {
    const char* Name;
    FileFault::Kind What;
  };
  for (const Case& c : {Case{"pipe", FileFault::Kind::NotRegular},
                        Case{"folder", FileFault::Kind::NotRegular},
                        Case{"link", FileFault::Kind::NotRegular},
                        Case{"none", FileFault::Kind::Missing}}) {
    std::string bytes = "left over";
    EXPECT_EQ(ReadFileLimited(Path(c.Name), 100, bytes).What, c.What) << c.Name;
    EXPECT_EQ(bytes, "left over") << c.Name;
  }
  FileFault fault;
  EXPECT_EQ(OpenRegularFile(Path("pipe"), fault), -1);
  EXPECT_EQ(FileFaultText(fault), "not a regular file");
}

// The old file survives a save that does not fit, byte for byte, and no
// temporary file is left; a new name gets no file at all.
TEST(SafeFileFullDisk, FailedSaveKeepsTheOldFile) {
  FullDisk disk;
  if (!disk.Missing().empty()) GTEST_SKIP() << disk.Missing();
  const std::string old = "the problem as it was saved before\n";
  ASSERT_TRUE(PutFile(disk.Path("kept.wqp"), old));
  ASSERT_TRUE(disk.Fill());
  const std::string larger(20000, 'n');
  for (const char* name : {"kept.wqp", "new.png"}) {
    const FileFault fault = WriteFileSafely(disk.Path(name), larger);
    EXPECT_EQ(fault.What, FileFault::Kind::System) << name;
    EXPECT_EQ(fault.Errno, ENOSPC) << name;
    EXPECT_EQ(FileFaultText(fault), std::strerror(ENOSPC));
  }
  EXPECT_EQ(FileBytes(disk.Path("kept.wqp")), old);
  EXPECT_EQ(disk.Names(), "kept.wqp");
}

}  // namespace
