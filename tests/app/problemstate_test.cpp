/*
 * Checks that applying the defaults in mode '1' sets the vertical variable to 1.
 */
#include <gtest/gtest.h>
#include "app/problemstate.h"
TEST(ProblemState, Placeholder) { ProblemState s; s.ProblemMode = '1'; ApplyDefaults(s); EXPECT_EQ(s.VertVar, 1); }
