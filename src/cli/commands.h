#pragma once
// Sub-commands of the batch tool. Each returns the process exit status.
int RunEval(int argc, char** argv);
int RunSolve(int argc, char** argv);
int RunRender(int argc, char** argv);
int RunBasins(int argc, char** argv);
int RunEquilibria(int argc, char** argv);
int RunCycle(int argc, char** argv);
int RunBifurcation(int argc, char** argv);
int RunFit(int argc, char** argv);
int RunSweep(int argc, char** argv);

// Runs the drawing program quelm-render in this process's place with
// first (when given) and argv's words, so that its exit status and
// messages are the command's own; returns only when it cannot be started
// (1, with one line naming `command` on standard error).
int ExecRenderProgram(const char* command, const char* first, int argc, char** argv);
