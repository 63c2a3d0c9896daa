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
