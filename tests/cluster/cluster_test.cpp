// The recipes of dist/cluster run for real: GNU parallel runs a sweep's
// shards on this machine, and a one-node Slurm (munged, slurmctld and
// slurmd started in a folder of their own, stopped at the end) runs them
// as a job array with its merge step. Either way the result must equal the
// sweep run at once, byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kQuelm = WQUELM_QUELM_PATH;
const std::string kSource = WQUELM_SOURCE_DIR;

// A sweep whose runs differ in length and in how they end.
const std::vector<std::string> kSweep = {
    "--mode", "2", "--eq1", "X2", "--eq2", "A*(1-X1^2)*X2-X1", "--domain", "0,20",
    "--vary", "a=-1:2:4", "--vary", "x1=0.5:3:3", "--vary", "step=0.02:0.05:2",
    "--report", "final,max,period,stop,attractor"};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Finished {
  int Status = -1;
  std::string Err;
};

// Runs argv with standard input from /dev/null and standard output and
// error into files: the program never shares the test's streams.
Finished RunProgram(const std::vector<std::string>& argv, const std::string& outPath) {
  const std::string errPath = outPath + ".err";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  Finished f;
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    f.Err = "cannot start " + argv[0] + ": " + std::strerror(spawned);
    return f;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) f.Status = WEXITSTATUS(status);
  f.Err = ReadFile(errPath);
  return f;
}

std::vector<std::string> With(std::vector<std::string> argv, const std::vector<std::string>& more) {
  argv.insert(argv.end(), more.begin(), more.end());
  return argv;
}

// Whether a program is on PATH.
bool Installed(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// A port no one listens on now.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t size = sizeof a;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

class Cluster : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "quelm_cluster_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    setenv("QUELM", kQuelm.c_str(), 1);
    const Finished whole = RunProgram(With({kQuelm, "sweep"}, kSweep), dir_ + "/whole.csv");
    ASSERT_EQ(whole.Status, 0) << whole.Err;
    whole_ = ReadFile(dir_ + "/whole.csv");
    ASSERT_EQ(std::count(whole_.begin(), whole_.end(), '\n'), 25);
  }

  void TearDown() override {
    // The script stops its daemons itself; whatever it could not stop (the
    // test timed out under it, say) goes by the ids they wrote here.
    for (const char* daemon : {"slurmd", "slurmctld", "munged"}) {
      const std::string pidFile = dir_ + "/slurm/" + daemon + ".pid";
      const std::string text = ReadFile(pidFile);
      const int pid = std::atoi(text.c_str());
      if (pid > 1 && kill(pid, 0) == 0) {
        ADD_FAILURE() << daemon << " was still running";
        kill(pid, SIGTERM);
      }
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::string dir_;
  std::string whole_;
};

TEST_F(Cluster, GnuParallelShardsEqualTheWholeSweep) {
  if (!Installed("parallel")) GTEST_SKIP() << "GNU parallel is not installed (Debian package parallel)";
  for (const char* n : {"1", "5", "40"}) {
    const std::string out = dir_ + "/parallel-" + n + ".csv";
    const Finished r =
        RunProgram(With({kSource + "/dist/cluster/parallel-sweep.sh", n, ":"}, kSweep), out);
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ReadFile(out), whole_) << n << " shards";
  }
  // A failing shard fails the whole: here every shard has a bad option.
  const Finished bad = RunProgram(With({kSource + "/dist/cluster/parallel-sweep.sh", "3", ":"},
                                With(kSweep, {"--threads", "0"})),
                           dir_ + "/bad.csv");
  EXPECT_NE(bad.Status, 0);
  EXPECT_NE(bad.Err.find("bad value for --threads"), std::string::npos) << bad.Err;
}

TEST_F(Cluster, SlurmJobArrayEqualsTheWholeSweep) {
  const std::string slurm = dir_ + "/slurm";
  ASSERT_TRUE(fs::create_directory(slurm));
  // munged wants every folder above its socket open to everyone.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const Finished r =
      RunProgram(With({kSource + "/tests/cluster/one-node-slurm.sh", slurm, std::to_string(FreePort()),
                std::to_string(FreePort()), "4"},
               kSweep),
          dir_ + "/slurm-script.out");
  if (r.Status == 77) GTEST_SKIP() << "Slurm cannot run here: " << ReadFile(slurm + "/skip-reason");
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ReadFile(slurm + "/out/sweep.csv"), whole_);
  // Each array task wrote its own part.
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(fs::exists(slurm + "/out/part-" + std::to_string(k) + ".csv")) << k;
}

}  // namespace
