#pragma once
// Sample solutions of one equation: Euler curves with the fixed step 0.05
// in t, started from a grid of the window and followed forwards and then
// backwards until they leave it. Only segments between points strictly
// inside the window are drawn; nothing is stored.
#include "formula/evaluator.h"
#include "graph/graphcontext.h"
#include "graph/pacer.h"

inline constexpr double kSampleStep = 0.05;

// The curves in CurveColor, solid and 2 pixels wide (the width the window
// has always shown them in; the pen is left so), starting at
// t = HorzMin + i * width/5 (i = 0 .. 5) and x1 = VertMin + j * height/5
// (j = 1 .. 5). A curve ends where its slope has no value. Events and a
// cancel come through the pacer; false when cancelled.
bool DrawSamples(GraphContext& g, Evaluator& ev, Pacer& pacer);
// As the command draws them: cancellable, with its own pacer over g.Host.
bool DrawSamples(GraphContext& g, Evaluator& ev);
