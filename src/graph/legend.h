#pragma once
// An entry of a legend shown beside the graph: a text in the colour of
// what it names.
#include <string>

#include "base/valuetypes.h"

struct LegendEntry {
  std::string Text;
  Colour Color = 0;
};
