// The quelm executable as a shell script meets it: exit statuses, the first
// words of the one-line message on standard error, failing streams, the
// number syntax of the options and the locale.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// What one shell run left behind. Status stays -1 when system fails or the shell does not exit
// normally, for example when a signal kills it.
struct Finished {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// Reads the whole file in binary so nothing is translated; output and error are compared byte for
// byte, newlines included.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs commandLine with sh, $QUELM naming the executable and /dev/null as
// standard input unless the line says otherwise.
Finished Shell(const std::string& commandLine) {
  // The process id in the names keeps test binaries running side by side apart. Within one process
  // every call reuses the same two files, so calls must not overlap, and the files are removed
  // before returning.
  const std::string base = ::testing::TempDir() + "quelm_" + std::to_string(getpid());
  const std::string out = base + ".out", err = base + ".err";
  // The braces group the whole line so one set of redirections covers every command in it.
  // Redirections written inside the line, such as <&- or >/dev/full, override these. The newline
  // before the closing brace lets a line end without a semicolon, and QUELM comes from the build
  // macro through literal concatenation.
  const std::string script = "QUELM='" WQUELM_QUELM_PATH "'; export QUELM; { " + commandLine +
                             "\n} </dev/null >'" + out + "' 2>'" + err + "'";
  Finished r;
  // system runs the script with sh -c and returns its wait status, or -1 if no shell could be
  // started.
  const int rc = std::system(script.c_str());
  // WEXITSTATUS keeps only the low eight bits of the shell's exit code.
  if (rc != -1 && WIFEXITED(rc)) r.Status = WEXITSTATUS(rc);
  // Both files are read after a failed run too, since rows expect the partial output that a
  // stopped run left.
  r.Out = ReadFile(out);
  r.Err = ReadFile(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

// One table row: a shell line and the status, output prefix and message prefix it must produce.
struct CommandRow {
  const char* Name;
  const char* Line;
  int Status;
  const char* Out;  // what standard output starts with
  const char* Err;  // the message's first words; "" when standard error stays empty
};
// gtest calls this to print a parameter in failure messages; without it a row would be shown as
// raw bytes.
void PrintTo(const CommandRow& r, std::ostream* os) { *os << r.Name << ": " << r.Line; }

// Every INSTANTIATE_TEST_SUITE_P below feeds its own table of rows to the single test
// ExitStatusAndMessage.
class CommandLine : public ::testing::TestWithParam<CommandRow> {};

TEST_P(CommandLine, ExitStatusAndMessage) {
  const CommandRow& row = GetParam();
  // Row lines may use $QUELM, pipes, subshells and redirections, since Shell hands them to sh.
  const Finished r = Shell(row.Line);
  EXPECT_EQ(r.Status, row.Status) << r.Err;
  // rfind at position 0 tests for a prefix, and an empty Out matches any output, which is why bad
  // usage gets the exact empty check below.
  EXPECT_EQ(r.Out.rfind(row.Out, 0), 0u) << "standard output: " << r.Out.substr(0, 200);
  if (row.Status == 2) {
    EXPECT_EQ(r.Out, "") << "bad usage prints nothing on standard output";
  }
  // An empty Err demands an empty standard error. Otherwise the message must start with Err and be
  // a single line whose only newline is its last character.
  if (*row.Err == '\0') {
    EXPECT_EQ(r.Err, "");
  } else {
    EXPECT_EQ(r.Err.rfind(row.Err, 0), 0u) << r.Err;
    EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << "one line: " << r.Err;
  }
}

// gtest allows only letters, digits and underscores in test names, so every other character
// becomes an underscore: "eval -h" becomes eval__h.
std::string RowName(const ::testing::TestParamInfo<CommandRow>& info) {
  std::string s;
  // The cast to unsigned char keeps isalnum defined for bytes above 127.
  for (const char* p = info.param.Name; *p; ++p) s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return s;
}

// The run stops early: the rows so far, one line why, status 1.
INSTANTIATE_TEST_SUITE_P(
    RunStops, CommandLine,
    ::testing::Values(
        CommandRow{"equation without a value", R"~("$QUELM" solve --mode 1 --eq1 "ln(0)")~", 1,
                   "   0.000     0.0000\n",
                   "quelm solve: X1' = 'ln(0)' could not be evaluated"},
        CommandRow{"values out of range", R"~("$QUELM" solve --mode 2 --eq1 1000)~", 1,
                   "   0.000    0.0000    0.0000\n", "quelm solve: values out of range"},
        CommandRow{"more steps than the store holds",
                   R"~("$QUELM" solve --mode 1 --domain 0,1000 --precise)~", 1,
                   "0 0\n0.10000000000000001 0\n",
                   "quelm solve: too many steps: stopped after 9999 steps"},
        CommandRow{"pursuit left the range",
                   R"~("$QUELM" solve --mode 4 --eq1 1000 --init 0,0,5,5)~", 1,
                   "   0.000    0.0000    0.0000    5.0000    5.0000\n",
                   "quelm solve: the pursuit left the range"},
        CommandRow{"backward pass stopped",
                   R"~("$QUELM" solve --mode 1 --eq1 "2000*U(1-T)" --backward --domain 1,2)~", 1,
                   "   1.000     0.0000\n", "quelm solve: backward pass: values out of range"},
        CommandRow{"whole run", R"~("$QUELM" solve --mode 1 --eq1 1 --domain 0,0.1)~", 0,
                   "   0.000     0.0000\n   0.100     0.1000\n", ""},
        CommandRow{"whole run of an adaptive method",
                   R"~("$QUELM" solve --mode 1 --eq1 1 --domain 0,0.1 --method bdf --rtol 1e-8 --atol 1e-10)~",
                   0, "   0.000     0.0000\n   0.100     0.1000\n", ""}),
    RowName);

// One evaluation of this power takes seconds (an exact product of two
// billion factors): a run of it would go on for ages unless stopped. It reads
// X1, not t, so that rest points are not those of a frozen system.
#define SLOW_POWER "(1.0000001+0*X1)^2147483647"

// A time limit stops the work as the other stops do: what was done so far,
// one line why, status 1.
INSTANTIATE_TEST_SUITE_P(
    TimeLimit, CommandLine,
    ::testing::Values(
        CommandRow{"solve past its time limit",
                   R"~("$QUELM" solve --mode 1 --eq1 ")~" SLOW_POWER R"~(" --max-seconds 0.3)~", 1,
                   "   0.000     0.0000\n",
                   "quelm solve: stopped at the time limit of 0.3 s (--max-seconds); the rows "
                   "computed so far are printed"},
        CommandRow{"precise rows past the time limit",
                   R"~("$QUELM" solve --max-seconds .25 --mode 1 --eq1 ")~" SLOW_POWER R"~(" --precise)~",
                   1, "0 0\n", "quelm solve: stopped at the time limit of 0.25 s (--max-seconds)"},
        CommandRow{"equilibria past its time limit",
                   R"~("$QUELM" equilibria --mode 2 --eq1 X2 --eq2 ")~" SLOW_POWER R"~(" --max-seconds 0.3)~",
                   1, "", "quelm equilibria: stopped at the time limit of 0.3 s (--max-seconds); the "
                   "rest points found so far are printed"},
        CommandRow{"time limit kept before a problem file",
                   R"~(f=$(mktemp); printf 'wquelm-problem 1\nmode = 1\neq1 = "%s"\n' ")~" SLOW_POWER
                   R"~(" >"$f"; "$QUELM" solve --max-seconds 0.3 --problem "$f"; s=$?; rm -f "$f"; exit $s)~",
                   1, "   0.000     0.0000\n", "quelm solve: stopped at the time limit of 0.3 s"},
        CommandRow{"time limit not reached", R"~("$QUELM" solve --mode 1 --domain 0,0.1 --max-seconds 100)~",
                   0, "   0.000     0.0000\n   0.100     0.0000\n", ""},
        CommandRow{"time limit of zero", R"~("$QUELM" solve --mode 1 --max-seconds 0)~", 2, "",
                   "quelm solve: bad value for --max-seconds: '0' (expected a positive number)"},
        CommandRow{"time limit without a value", R"~("$QUELM" equilibria --mode 2 --max-seconds)~",
                   2, "", "quelm equilibria: option --max-seconds needs a value"}),
    RowName);

// SIGINT and SIGTERM stop the work as the time limit does, SIGINT also when
// a shell started quelm in the background and so made it ignore SIGINT.
TEST(CommandLineStops, SignalsKeepWhatWasDoneSoFar) {
  // Whether process $1 catches both signals: then it is ready for one.
  const std::string caught =
      "caught() { m=$(sed -n 's/^SigCgt:[[:space:]]*//p' /proc/$1/status); "
      "[ $(( 0x$m & 0x4002 )) -eq $(( 0x4002 )) ]; }\n";
  // One signal case: the quelm arguments, the signal name passed to kill, and the exact output and
  // message expected, final newline included.
  struct Row {
    const char* Command;
    const char* Signal;
    const char* Out;
    const char* Err;
  };
  // An interrupted solve shows one row already written, the one at t = 0. Equilibria has found no
  // rest point yet, so its output is empty.
  const Row rows[] = {
      {"solve --mode 1 --eq1 '" SLOW_POWER "'", "INT", "   0.000     0.0000\n",
       "quelm solve: interrupted by SIGINT; the rows computed so far are printed\n"},
      {"solve --mode 1 --eq1 '" SLOW_POWER "'", "TERM", "   0.000     0.0000\n",
       "quelm solve: terminated by SIGTERM; the rows computed so far are printed\n"},
      {"equilibria --mode 2 --eq1 '" SLOW_POWER "'", "INT", "",
       "quelm equilibria: interrupted by SIGINT; the rest points found so far are printed\n"},
  };
  // Each row gets its own shell, and so its own quelm process.
  for (const Row& row : rows) {
    // The time limit only keeps a failing test from hanging.
    const std::string script = caught + "\"$QUELM\" " + row.Command + " --max-seconds 100 &\n" +
                               "p=$!\nuntil caught $p; do sleep 0.05; done\nkill -" + row.Signal +
                               " $p\nwait $p";
    // The script starts quelm in the background and polls its caught-signal mask every 0.05 s
    // until caught succeeds. It then sends the signal and waits. wait yields quelm's status, which
    // becomes the shell's. A signal sent before the handlers were in place would meet the default
    // action and end quelm with no output.
    const Finished r = Shell(script);
    // A status of 1 means quelm exited normally with code 1 after the signal; had the signal
    // killed it, wait in the shell would report 128 plus the signal number.
    EXPECT_EQ(r.Status, 1) << row.Command << ' ' << row.Signal;
    // Exact equality, so nothing may follow the rows written before the signal.
    EXPECT_EQ(r.Out, row.Out) << row.Command << ' ' << row.Signal;
    EXPECT_EQ(r.Err, row.Err) << row.Command << ' ' << row.Signal;
  }
}

// Streams that cannot be read or written: status 1, the stream named.
INSTANTIATE_TEST_SUITE_P(
    Streams, CommandLine,
    ::testing::Values(
        CommandRow{"eval into a full device", R"~("$QUELM" eval 1 >/dev/full)~", 1, "",
                   "quelm eval: standard output: No space left on device"},
        CommandRow{"eval reading into a full device", R"~(echo 1 | "$QUELM" eval >/dev/full)~",
                   1, "", "quelm eval: standard output: No space left on device"},
        CommandRow{"solve into a full device", R"~("$QUELM" solve --mode 1 >/dev/full)~", 1, "",
                   "quelm solve: standard output: No space left on device"},
        CommandRow{"help into a full device", R"~("$QUELM" eval --help >/dev/full)~", 1, "",
                   "quelm eval: standard output: No space left on device"},
        CommandRow{"usage into a full device", R"~("$QUELM" --help >/dev/full)~", 1, "",
                   "quelm: standard output: No space left on device"},
        CommandRow{"output closed", R"~("$QUELM" solve --mode 1 >&-)~", 1, "",
                   "quelm solve: standard output: Bad file descriptor"},
        CommandRow{"input closed", R"~("$QUELM" eval <&-)~", 1, "",
                   "quelm eval: standard input: Bad file descriptor"},
        CommandRow{"a directory as input", R"~("$QUELM" eval </)~", 1, "",
                   "quelm eval: standard input: Is a directory"},
        CommandRow{"input closed but not needed", R"~("$QUELM" eval 1 <&-)~", 0, "1 ok\n", ""},
        CommandRow{"lines read before the end", R"~(printf '1\n2' | "$QUELM" eval)~", 0,
                   "1 ok\n2 ok\n", ""},
        CommandRow{"a reader that stops early",
                   R"~("$QUELM" solve --mode 1 --domain 0,999 | head -n 1)~", 0,
                   "   0.000     0.0000\n", ""}),
    RowName);

// Bad usage: status 2, nothing on standard output.
INSTANTIATE_TEST_SUITE_P(
    Usage, CommandLine,
    ::testing::Values(
        CommandRow{"no command", R"~("$QUELM")~", 2, "", "quelm: missing command"},
        CommandRow{"unknown command", R"~("$QUELM" frob)~", 2, "", "quelm: unknown command 'frob'"},
        CommandRow{"eval unknown option", R"~("$QUELM" eval --q 1 X1)~", 2, "",
                   "quelm eval: unknown option '--q'"},
        CommandRow{"eval missing value", R"~("$QUELM" eval X1 --t)~", 2, "",
                   "quelm eval: option --t needs a value"},
        CommandRow{"solve missing mode", R"~("$QUELM" solve --eq1 X1)~", 2, "",
                   "quelm solve: --mode is required"},
        CommandRow{"solve unknown option", R"~("$QUELM" solve --mode 1 --fast)~", 2, "",
                   "quelm solve: unknown option '--fast'"},
        CommandRow{"solve stray word", R"~("$QUELM" solve --mode 1 X1)~", 2, "",
                   "quelm solve: unexpected argument 'X1'"},
        CommandRow{"solve missing value", R"~("$QUELM" solve --mode 1 --step)~", 2, "",
                   "quelm solve: option --step needs a value"},
        CommandRow{"eval -h", R"~("$QUELM" eval -h)~", 0, "usage: quelm eval", ""},
        CommandRow{"eval --help", R"~("$QUELM" eval --help)~", 0, "usage: quelm eval", ""},
        CommandRow{"eval -h after a formula", R"~("$QUELM" eval X1 -h)~", 0, "usage: quelm eval",
                   ""},
        CommandRow{"eval -h as a formula after --", R"~("$QUELM" eval -- -h)~", 0, "0 error\n", ""},
        CommandRow{"solve -h", R"~("$QUELM" solve -h)~", 0, "usage: quelm solve", ""},
        CommandRow{"quelm -h", R"~("$QUELM" -h)~", 0, "usage: quelm <command>", ""}),
    RowName);

// One number syntax for both commands; inf, -inf and nan only where a
// value may be non-finite (the bindings of eval), never in a run.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CommandLine,
    ::testing::Values(
        CommandRow{"eval decimal forms", R"~("$QUELM" eval --t +1e+2 --x1 -.5 --x2 2. T X1 X2)~",
                   0, "100 ok\n-0.5 ok\n2 ok\n", ""},
        CommandRow{"eval largest double",
                   R"~("$QUELM" eval --t 1.7976931348623157e308 --x1 4.9406564584124654e-324 T X1)~",
                   0, "1.7976931348623157e+308 ok\n4.9406564584124654e-324 ok\n", ""},
        CommandRow{"eval non-finite values", R"~("$QUELM" eval --t inf --x1 -INF --x2 nan T X1 X2)~",
                   0, "inf ok\n-inf ok\nnan ok\n", ""},
        CommandRow{"eval too large", R"~("$QUELM" eval --x1 1e999 X1)~", 2, "",
                   "quelm eval: bad value for --x1: '1e999' (out of the range of a double)"},
        CommandRow{"eval too small", R"~("$QUELM" eval --x1 -1e-999 X1)~", 2, "",
                   "quelm eval: bad value for --x1: '-1e-999' (out of the range of a double)"},
        CommandRow{"eval four exponent digits", R"~("$QUELM" eval --t 1e0001 T)~", 2, "",
                   "quelm eval: bad value for --t: '1e0001' (expected a decimal number"},
        CommandRow{"eval hexadecimal", R"~("$QUELM" eval --a 0x10 A)~", 2, "",
                   "quelm eval: bad value for --a: '0x10' (expected a decimal number"},
        CommandRow{"eval lone point", R"~("$QUELM" eval --a . A)~", 2, "",
                   "quelm eval: bad value for --a: '.' (expected a decimal number"},
        CommandRow{"solve decimal forms",
                   R"~("$QUELM" solve --mode 1 --init +5e-1 --step .5 --domain 0,1. --precise)~",
                   0, "0 0.5\n0.5 0.5\n1 0.5\n", ""},
        CommandRow{"solve count as a number",
                   R"~("$QUELM" solve --mode 3 --count 4e0 --domain 0,0)~", 0,
                   "   0.000    0.0000    0.0000    0.0000    0.0000\n", ""},
        CommandRow{"solve too small in a list", R"~("$QUELM" solve --mode 1 --init 1e-999)~", 2,
                   "", "quelm solve: bad value for --init: '1e-999' (out of the range of a double)"},
        CommandRow{"solve too large", R"~("$QUELM" solve --mode 1 --zcut 1e999)~", 2, "",
                   "quelm solve: bad value for --zcut: '1e999' (out of the range of a double)"},
        CommandRow{"solve infinity", R"~("$QUELM" solve --mode 1 --init inf)~", 2, "",
                   "quelm solve: bad value for --init: 'inf' (expected a finite number)"},
        CommandRow{"solve nan", R"~("$QUELM" solve --mode 1 --step nan)~", 2, "",
                   "quelm solve: bad value for --step: 'nan' (expected a finite number)"},
        CommandRow{"solve second item", R"~("$QUELM" solve --mode 1 --domain 0,x)~", 2, "",
                   "quelm solve: bad value for --domain: 'x' in '0,x' (expected a decimal number"},
        CommandRow{"solve step not positive", R"~("$QUELM" solve --mode 1 --step -0.1)~", 2, "",
                   "quelm solve: bad value for --step: '-0.1' (expected a positive number)"},
        CommandRow{"solve count not 3 to 5", R"~("$QUELM" solve --mode 3 --count 3.5)~", 2, "",
                   "quelm solve: bad value for --count: '3.5' (expected 3, 4 or 5)"},
        CommandRow{"solve mode", R"~("$QUELM" solve --mode 5)~", 2, "",
                   "quelm solve: bad value for --mode: '5' (expected 1, 2, 3 or 4)"}),
    RowName);

// Messages show user text escaped and cut, never raw.
INSTANTIATE_TEST_SUITE_P(
    Quoting, CommandLine,
    ::testing::Values(
        CommandRow{"escape sequence in a formula",
                   R"~("$QUELM" solve --mode 1 --eq1 "$(printf 'LN(0)\033[2J')")~", 1, "",
                   R"~(quelm solve: X1' = 'LN(0)\x1b[2J' could not be evaluated)~"},
        CommandRow{"escape sequence in an option", R"~("$QUELM" eval "$(printf -- '--\033]0;x\a')")~",
                   2, "", R"~(quelm eval: unknown option '--\x1b]0;x\x07')~"},
        CommandRow{"control characters in a value", R"~("$QUELM" solve --mode 1 --step "$(printf '1\t\r')")~",
                   2, "", R"~(quelm solve: bad value for --step: '1\t\r')~"}),
    RowName);

// quelm render refuses a bad command line itself, before any drawing
// program starts: status 2, one line, nothing written.
INSTANTIATE_TEST_SUITE_P(
    RenderUsage, CommandLine,
    ::testing::Values(
        CommandRow{"render -h", R"~("$QUELM" render -h)~", 0, "usage: quelm render", ""},
        CommandRow{"render no mode", R"~("$QUELM" render --field --out x.png)~", 2, "",
                   "quelm render: --mode is required"},
        CommandRow{"render no file", R"~("$QUELM" render --mode 1 --field)~", 2, "",
                   "quelm render: --out FILE is required"},
        CommandRow{"render other format", R"~("$QUELM" render --mode 1 --out x.gif)~", 2, "",
                   "quelm render: bad value for --out: 'x.gif' (expected a name ending in .png, "
                   ".svg or .pdf)"},
        CommandRow{"render no extension", R"~("$QUELM" render --mode 1 --out png)~", 2, "",
                   "quelm render: bad value for --out: 'png'"},
        CommandRow{"render field in mode 3", R"~("$QUELM" render --mode 3 --field --out x.png)~",
                   2, "", "quelm render: --field applies to modes 1 and 2 only"},
        CommandRow{"render samples in mode 2",
                   R"~("$QUELM" render --mode 2 --samples --out x.png)~", 2, "",
                   "quelm render: --samples applies to mode 1 only"},
        CommandRow{"render nullclines in mode 1",
                   R"~("$QUELM" render --mode 1 --nullclines --out x.png)~", 2, "",
                   "quelm render: --nullclines applies to mode 2 only"},
        CommandRow{"render rest points in mode 3",
                   R"~("$QUELM" render --mode 3 --equilibria --out x.png)~", 2, "",
                   "quelm render: --equilibria applies to mode 2 only"},
        CommandRow{"render picture without a file",
                   R"~("$QUELM" render --mode 2 --out x.png --picture)~", 2, "",
                   "quelm render: option --picture needs a value"},
        CommandRow{"render Z(t) in a pursuit",
                   R"~("$QUELM" render --mode 4 --draw-z --out x.png)~", 2, "",
                   "quelm render: --draw-z does not apply to mode 4"},
        CommandRow{"render axis beyond the equations",
                   R"~("$QUELM" render --mode 2 --axes x3,x1 --out x.png)~", 2, "",
                   "quelm render: --axes x3,x1: the problem has 2 equations"},
        CommandRow{"render x across in mode 1",
                   R"~("$QUELM" render --mode 1 --axes x1,x1 --out x.png)~", 2, "",
                   "quelm render: --axes x1,x1: the problem has one equation"},
        CommandRow{"render t up", R"~("$QUELM" render --mode 2 --axes x1,t --out x.png)~", 2, "",
                   "quelm render: bad value for --axes: 'x1,t'"},
        CommandRow{"render axes of a pursuit",
                   R"~("$QUELM" render --mode 4 --axes x1,x2 --out x.png)~", 2, "",
                   "quelm render: --axes does not apply to mode 4"},
        CommandRow{"render colour by name",
                   R"~("$QUELM" render --mode 1 --curve-color blue --out x.png)~", 2, "",
                   "quelm render: bad value for --curve-color: 'blue' (expected a colour #RRGGBB"},
        CommandRow{"render short colour",
                   R"~("$QUELM" render --mode 1 --back-color '#FFF' --out x.png)~", 2, "",
                   "quelm render: bad value for --back-color: '#FFF'"},
        CommandRow{"render tiny window",
                   R"~("$QUELM" render --mode 1 --size 100x100 --out x.png)~", 2, "",
                   "quelm render: bad value for --size: '100x100' (expected at least 320x240"},
        CommandRow{"render size without height",
                   R"~("$QUELM" render --mode 1 --size 800x --out x.png)~", 2, "",
                   "quelm render: bad value for --size: '800x' (expected WIDTHxHEIGHT"},
        CommandRow{"render window upside down",
                   R"~("$QUELM" render --mode 1 --window 0,1,2,1 --out x.png)~", 2, "",
                   "quelm render: bad value for --window: '0,1,2,1' (the vertical minimum must "
                   "lie below its maximum)"},
        CommandRow{"render window of three",
                   R"~("$QUELM" render --mode 1 --window 0,1,2 --out x.png)~", 2, "",
                   "quelm render: bad value for --window: '0,1,2' (expected four numbers"},
        CommandRow{"render window too narrow",
                   R"~("$QUELM" render --mode 1 --window 1,1.0000000000000002,0,1 --out x.png)~",
                   2, "", "quelm render: bad value for --window: '1,1.0000000000000002,0,1' (the "
                   "horizontal range is too narrow or too wide to plot)"},
        CommandRow{"render vert without value", R"~("$QUELM" render --mode 1 --out x.png --vert)~",
                   2, "", "quelm render: option --vert needs a value"},
        CommandRow{"render unknown option", R"~("$QUELM" render --mode 1 --png --out x.png)~", 2,
                   "", "quelm render: unknown option '--png'"},
        CommandRow{"render stray word", R"~("$QUELM" render --mode 1 x.png)~", 2, "",
                   "quelm render: unexpected argument 'x.png'"},
        CommandRow{"render unknown method",
                   R"~("$QUELM" render --mode 1 --method euler --out x.png)~", 2, "",
                   "quelm render: bad value for --method: 'euler' (expected rk4, dopri5 or bdf)"},
        CommandRow{"render bad problem option",
                   R"~("$QUELM" render --mode 1 --step 0 --out x.png)~", 2, "",
                   "quelm render: bad value for --step: '0' (expected a positive number)"}),
    RowName);

// quelm basins refuses a bad command line itself, as quelm render does.
INSTANTIATE_TEST_SUITE_P(
    BasinsUsage, CommandLine,
    ::testing::Values(
        CommandRow{"basins -h", R"~("$QUELM" basins -h)~", 0, "usage: quelm basins", ""},
        CommandRow{"basins no file", R"~("$QUELM" basins --block 4)~", 2, "",
                   "quelm basins: --out FILE is required"},
        CommandRow{"basins in mode 1", R"~("$QUELM" basins --mode 1 --out x.png)~", 2, "",
                   "quelm basins: basins of attraction apply to mode 2 only"},
        CommandRow{"basins in mode 3", R"~("$QUELM" basins --mode 3 --out x.png)~", 2, "",
                   "quelm basins: basins of attraction apply to mode 2 only"},
        CommandRow{"basins block 0", R"~("$QUELM" basins --block 0 --out x.png)~", 2, "",
                   "quelm basins: bad value for --block: '0' (expected a whole number of pixels "
                   "from 1 to 100)"},
        CommandRow{"basins block too large", R"~("$QUELM" basins --block 101 --out x.png)~", 2,
                   "", "quelm basins: bad value for --block: '101'"},
        CommandRow{"basins block not whole", R"~("$QUELM" basins --block 2.5 --out x.png)~", 2,
                   "", "quelm basins: bad value for --block: '2.5'"},
        CommandRow{"basins block negative", R"~("$QUELM" basins --block -4 --out x.png)~", 2, "",
                   "quelm basins: bad value for --block: '-4'"},
        CommandRow{"basins block without value", R"~("$QUELM" basins --out x.png --block)~", 2,
                   "", "quelm basins: option --block needs a value"},
        CommandRow{"basins unknown option", R"~("$QUELM" basins --basins --out x.png)~", 2, "",
                   "quelm basins: unknown option '--basins'"},
        CommandRow{"basins other format", R"~("$QUELM" basins --out x.gif)~", 2, "",
                   "quelm basins: bad value for --out: 'x.gif'"},
        CommandRow{"render basins in mode 1",
                   R"~("$QUELM" render --mode 1 --basins --out x.png)~", 2, "",
                   "quelm render: --basins applies to mode 2 only"},
        CommandRow{"render block without basins",
                   R"~("$QUELM" render --mode 2 --block 8 --out x.png)~", 2, "",
                   "quelm render: --block applies to the basins only (--basins)"}),
    RowName);

// A 120 KB formula is quoted as far as an evaluation reads it.
TEST(CommandLineMessages, LongFormulaIsCutWhereTheEvaluatorStops) {
  // The formula is LN(0) followed by 120000 digits 1, built by the shell so the long text never
  // passes through C++ literals.
  const Finished r = Shell(R"~(f="LN(0)$(head -c 120000 /dev/zero | tr '\0' '1')"; )~"
                      R"~("$QUELM" solve --mode 1 --eq1 "$f")~");
  EXPECT_EQ(r.Status, 1);
  // The quote holds 250 characters, the 5 of LN(0) and 245 ones, and '... marks where the text was
  // cut.
  const std::string expected =
      "quelm solve: X1' = 'LN(0)" + std::string(245, '1') + "'... could not be evaluated";
  EXPECT_EQ(r.Err.rfind(expected, 0), 0u) << r.Err.substr(0, 400);
  // The whole message stays under 400 bytes although the formula is over 120000 bytes long.
  EXPECT_LT(r.Err.size(), 400u);
}

// A program that talks to quelm eval through pipes gets each answer before
// it sends the next formula; with the answer stuck in a buffer both would wait.
TEST(CommandLineDialogue, EachAnswerComesBeforeTheNextQuestion) {
  // toChild carries questions from the test to quelm and fromChild carries answers back; index 0
  // of each pipe is its read end, index 1 its write end.
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  const pid_t pid = fork();
  ASSERT_NE(pid, -1);
  if (pid == 0) {
    // The child makes the pipe ends its standard input and output, then closes all four originals.
    // If it kept a write end of toChild open, quelm would never see end of input after the parent
    // closes its own.
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    // execl needs a null pointer of type char* to end its variadic argument list; argv[0] is
    // quelm, the name messages use.
    execl(WQUELM_QUELM_PATH, "quelm", "eval", "--x1", "2", static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit skips the atexit handlers and stream flushes the child
    // inherited from the test process.
    _exit(127);
  }
  // The parent keeps only the write end of toChild and the read end of fromChild. Closing
  // fromChild's write end here lets read see end of file once quelm exits.
  close(toChild[0]);
  close(fromChild[1]);
  // A failed check leaves the test early: the child must not outlive it.
  struct Reaper {
    // The normal path below resets Pid and the first descriptor. The destructor then only kills
    // and reaps a child still running and only closes descriptors still open.
    pid_t Pid;
    int Fds[2];
    ~Reaper() {
      for (int fd : Fds) close(fd);
      if (Pid > 0) {
        // SIGKILL cannot be caught or ignored, so the waitpid that follows returns promptly and
        // leaves no zombie.
        kill(Pid, SIGKILL);
        waitpid(Pid, nullptr, 0);
      }
    }
  } reaper{pid, {toChild[1], fromChild[0]}};
  std::string answers;
  // Each question is written only after the previous answer has arrived. Output held in a buffer
  // until exit would leave poll waiting for an answer.
  for (const char* question : {"X1\n", "X1*3\n"}) {
    // A question of a few bytes written to an empty pipe goes in whole, so any positive count
    // means it was sent.
    ASSERT_GT(write(toChild[1], question, std::strlen(question)), 0);
    // Generous: this waits for an answer that never comes when it is stuck.
    pollfd p{fromChild[0], POLLIN, 0};
    // poll returns 1 when the read end is readable and 0 when the 60-second timeout passes.
    ASSERT_EQ(poll(&p, 1, 60'000), 1) << "no answer to " << question;
    char buf[64];
    // One read is taken as one whole answer, which the short answers compared below rely on.
    const ssize_t n = read(fromChild[0], buf, sizeof buf);
    // A result of 0 would mean quelm closed its output without answering.
    ASSERT_GT(n, 0);
    answers.append(buf, static_cast<std::size_t>(n));
  }
  // Closing the last write end gives quelm end of input, so it exits by itself; the slot is marked
  // closed so the Reaper does not close it again.
  close(toChild[1]);
  reaper.Fds[0] = -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // The child is already reaped and its pid may be reused, so zero keeps the Reaper from
  // signalling it.
  reaper.Pid = 0;
  // With --x1 2, X1 evaluates to 2 and X1*3 to 6, each followed by ok.
  EXPECT_EQ(answers, "2 ok\n6 ok\n");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Start-up stays small: neither command pulls in a Qt library.
TEST(CommandLineStartUp, LoadsNoQtLibrary) {
  // With LD_TRACE_LOADED_OBJECTS set, the glibc dynamic loader prints the shared libraries it
  // would load and exits before main, so the output is that list.
  const Finished r = Shell(R"~(LD_TRACE_LOADED_OBJECTS=1 "$QUELM")~");
  EXPECT_EQ(r.Status, 0);
  // libc must appear, which shows that the list was really printed.
  EXPECT_NE(r.Out.find("libc.so"), std::string::npos) << r.Out;
  EXPECT_EQ(r.Out.find("libQt"), std::string::npos) << r.Out;
}

// A German locale for the children: the system's, or one generated for the
// test. Empty when neither can be had.
std::string GermanLocaleSettings(std::string& why) {
  // newlocale succeeds only if the named locale is installed. The handle serves only as that check
  // and is freed at once.
  const char* const name = "de_DE.UTF-8";
  if (locale_t l = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr))) {
    freelocale(l);
    // The result is an assignment prefix for a shell line, so only the child process sees the
    // locale.
    return std::string("LC_ALL=") + name;
  }
  // localedef compiles the locale from its de_DE sources into a directory under the test's
  // temporary dir; mkdir -p accepts a directory left by an earlier run.
  const std::string dir = ::testing::TempDir() + "quelm_locales";
  const Finished made = Shell("mkdir -p '" + dir + "' && localedef -i de_DE -f UTF-8 '" + dir + "/" +
                         name + "'");
  // why is filled only on failure; the empty return tells the caller to skip.
  if (made.Status != 0) {
    why = "no de_DE.UTF-8 locale, and localedef could not make one: " + made.Err;
    return "";
  }
  // LOCPATH makes glibc look for the locale in the generated directory.
  return "LOCPATH='" + dir + "' LC_ALL=" + name;
}

TEST(CommandLineLocale, PointUnlessTheUsersSeparatorIsAskedFor) {
  std::string why;
  const std::string german = GermanLocaleSettings(why);
  // GTEST_SKIP reports the test as skipped, with the reason, on a machine where neither locale can
  // be had.
  if (german.empty()) GTEST_SKIP() << why;
  // X1' = X1 from 1 over 0 to 0.1: the exact value e^0.1 is 1.10517, shown with four decimals as
  // 1.1052.
  const std::string solve = R"~("$QUELM" solve --mode 1 --eq1 X1 --init 1 --domain 0,0.1)~";

  // The German locale alone changes nothing: without --locale-separator the rows keep a point.
  EXPECT_EQ(Shell(german + " " + solve).Out, "   0.000     1.0000\n   0.100     1.1052\n");
  EXPECT_EQ(Shell(german + " " + solve + " --locale-separator").Out,
            "   0,000     1,0000\n   0,100     1,1052\n");
  EXPECT_EQ(Shell(solve + " --locale-separator").Out,
            "   0.000     1.0000\n   0.100     1.1052\n")
      << "the C locale's separator is a point";
  // Rows of several equations and precise rows always carry a point.
  EXPECT_EQ(Shell(german + R"~( "$QUELM" solve --mode 2 --domain 0,0 --locale-separator)~").Out,
            "   0.000    0.0000    0.0000\n");
  // Precise rows show 17 significant digits, so 0.1 prints as 0.10000000000000001.
  // 1.1051708333333334 equals 1 + h + h²/2 + h³/6 + h⁴/24 for h = 0.1.
  EXPECT_EQ(Shell(german + " " + solve + " --precise --locale-separator").Out,
            "0 1\n0.10000000000000001 1.1051708333333334\n");
  // Reading values and evaluating never looks at the locale.
  const Finished eval = Shell(german + R"~( "$QUELM" eval --x1 0.5 X1*3 1,5)~");
  // 1,5 is taken as a formula, not a number, and gives 0 error, so even under the German locale
  // the comma has no decimal meaning there.
  EXPECT_EQ(eval.Out, "1.5 ok\n0 error\n");
  // A comma in an option value is refused under the German locale just as in the C locale.
  EXPECT_EQ(Shell(german + R"~( "$QUELM" eval --x1 0,5 X1)~").Err.rfind(
                "quelm eval: bad value for --x1: '0,5'", 0),
            0u);
}

}  // namespace
