#pragma once
// The number texts live in base/numbers.h; this stays only until the initial
// values dialog includes that instead.
#include "base/numbers.h"
