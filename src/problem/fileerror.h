#pragma once
// Where and why a problem file or a data table was refused, and the
// message that tells it.
#include <string>

// Line 0: the file as a whole.
struct ProblemFileError {
  int Line = 0;
  std::string Reason;
};

// "NAME, line N: reason", or "NAME: reason" for the file as a whole.
std::string ProblemFileMessage(const std::string& name, const ProblemFileError& error);
