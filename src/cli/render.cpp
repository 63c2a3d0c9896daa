// quelm render and quelm basins: check the command line, then run the
// companion program quelm-render in this process's place with the same
// words, so that its exit status and messages are the command's own.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/fdstream.h"
#include "cli/rendercommand.h"

namespace {

std::string SelfPath() {
  std::vector<char> buf(4096);
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  return std::string(buf.data(), static_cast<std::size_t>(n));
}

// The drawing program touches tens of megabytes of pictures once each:
// with malloc's memory in transparent huge pages (where the system lets a
// program ask for them) that is a few hundred page faults instead of
// thousands, about a third of its time. A choice of the user's stands.
void AskForHugePages() {
  constexpr const char* kHugePages = "glibc.malloc.hugetlb=1";
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  std::string value = tunables ? tunables : "";
  if (value.find("glibc.malloc.hugetlb") != std::string::npos) return;
  value += value.empty() ? kHugePages : std::string(":") + kHugePages;
  setenv("GLIBC_TUNABLES", value.c_str(), 1);
}

}  // namespace

namespace {

// Checks the words after the command's name, then runs the drawing program
// with `first` (if any) and those words.
int HandOver(const char* command, int argc, char** argv, const char* first) {
  const std::string name = std::string("quelm ") + command;
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const bool basins = first != nullptr;
  const std::optional<RenderOptions> options =
      basins ? ParseBasinsOptions(args, error) : ParseRenderOptions(args, error);
  if (!options) {
    std::cerr << error << '\n';
    return 2;
  }
  if (options->Help) {
    FdOutBuf outBuf(1);
    std::ostream out(&outBuf);
    out << (basins ? kBasinsUsage : kRenderUsage);
    if (!out.flush()) {
      std::cerr << name << ": standard output: " << StreamErrorText(out) << '\n';
      return 1;
    }
    return 0;
  }
  return ExecRenderProgram(command, first, argc - 1, argv + 1);
}

}  // namespace

int ExecRenderProgram(const char* command, const char* first, int argc, char** argv) {
  const std::string program = FindRenderProgram(SelfPath());
  if (program.empty()) {
    std::cerr << "quelm " << command
              << ": the drawing program quelm-render is missing: it belongs beside "
                 "quelm or in ../libexec/wquelm/\n";
    return 1;
  }
  std::vector<char*> words;
  words.push_back(const_cast<char*>(program.c_str()));
  if (first) words.push_back(const_cast<char*>(first));
  for (int k = 0; k < argc; ++k) words.push_back(argv[k]);
  words.push_back(nullptr);
  AskForHugePages();
  execv(program.c_str(), words.data());
  std::cerr << "quelm " << command << ": cannot start " << program << ": " << std::strerror(errno)
            << '\n';
  return 1;
}

// argv[0] is the command's name.
int RunRender(int argc, char** argv) { return HandOver("render", argc, argv, nullptr); }

// quelm-render takes the basins' words after the word "basins".
int RunBasins(int argc, char** argv) { return HandOver("basins", argc, argv, "basins"); }
