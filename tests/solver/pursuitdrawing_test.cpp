// The pursuit as the graph draws it, on the recording canvas: both paths,
// the waits of a step with and without blinking markers, and the capture
// read-out against the classical tail chase.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formula/evaluator.h"
#include "graph/graphfixture.h"
#include "solver/capture.h"
#include "solver/pursuitdrawing.h"
#include "solver/rundrawing.h"

namespace {

class PursuitDrawing : public GraphFixture {
 protected:
  // Pursued from (0, 0) along x2 = 0 at speed 1, pursuer from (0, 3).
  void Chase(double ratio, bool blinking, double tEnd = 5) {
    Start('4');
    Blank();
    s.EqnText[1] = "1";
    s.EqnText[2] = "0";
    s.InitX = {0, 0, 0, 0, 3, 0};
    s.SpeedRatio = ratio;
    s.BlinkingOn = blinking;
    s.TEnd = tEnd;
  }
  RunResult Run() {
    return DrawRun(*context, ev, [this](const std::string& t) { status.push_back(t); });
  }
  bool Painted(double h, double v, Colour c) const {
    const PixelPoint p = geometry.WorldToImage(h, v);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (image->Pixel(p.x + dx, p.y + dy) == c) return true;
    return false;
  }

  Evaluator ev{s};
  std::vector<std::string> status;
};

TEST_F(PursuitDrawing, PlainStepsDrawBothPathsWithThreeWaits) {
  Chase(1.0, false);
  s.NoDelay = true;  // the pursuit waits all the same
  const RunResult r = Run();
  ASSERT_EQ(r.Stop, PassStop::Finished);
  ASSERT_EQ(r.Rows, 51);
  EXPECT_EQ(host.delays, std::vector<int>(150, s.DrawDelayMs));
  EXPECT_EQ(host.eventRuns, 150);
  for (double t : {0.5, 2.0, 4.5}) EXPECT_TRUE(Painted(t, 0, kPursuedColour)) << t;
  for (int i : {5, 20, 50})
    EXPECT_TRUE(Painted(s.Soln(i, 4), s.Soln(i, 5), s.CurveColor)) << "row " << i;
  EXPECT_TRUE(image->Texts().empty());
  // Equal speeds never catch up: the gap shrinks towards 1.5.
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.front(), "Distance 3.0000");
  EXPECT_EQ(status.back().rfind("Distance 1.", 0), 0u) << status.back();
}

TEST_F(PursuitDrawing, BlinkingStepsShowAndEraseTheMarkers) {
  Chase(2.0, true, 0.3);
  Run();
  // Eight waits a step, and events once more before the pursuer's marker goes.
  EXPECT_EQ(host.delays.size(), 24u);
  EXPECT_EQ(host.eventRuns, 27);
  const std::vector<TextRecord>& texts = image->Texts();
  ASSERT_EQ(texts.size(), 12u);
  const Colour expected[4] = {kPursuedColour, s.BackColor, s.CurveColor, s.BackColor};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].text, "o");
    EXPECT_EQ(texts[i].fontColor, expected[i % 4]) << i;
  }
  // Each marker is erased where it was drawn, offset from its point.
  const PixelPoint p = geometry.WorldToImage(s.Soln(4, 2), s.Soln(4, 3));
  const int w = image->TextWidth("o"), h = image->TextHeight("o");
  EXPECT_EQ(texts[8].x, p.x - static_cast<int>(std::nearbyint(0.4 * w)));
  EXPECT_EQ(texts[8].y, p.y - static_cast<int>(std::nearbyint(0.6 * h)));
  EXPECT_EQ(texts[9].x, texts[8].x);
  EXPECT_EQ(texts[9].y, texts[8].y);
  // The path under the erased marker is drawn again.
  EXPECT_TRUE(Painted(s.Soln(4, 4), s.Soln(4, 5), s.CurveColor));
}

// The tail chase of a pursued at speed 1 by a pursuer k times as fast,
// starting 3 apart across its path, ends at t = 3k / (k^2 - 1).
TEST_F(PursuitDrawing, CaptureTimeMatchesTheTailChase) {
  for (double k : {1.25, 1.5, 2.0, 3.0, 5.0}) {
    Chase(k, false, 10);
    host = RecordingHost();
    status.clear();
    Run();
    const double exact = 3 * k / (k * k - 1);
    ASSERT_FALSE(status.empty());
    const std::string& last = status.back();
    ASSERT_EQ(last.rfind("Caught at t = ", 0), 0u) << k << ": " << last;
    const double t = std::stod(last.substr(14));
    EXPECT_NEAR(t, exact, s.StepSize) << "k = " << k;
  }
}

TEST(CaptureWatch, InterpolatesWithinTheStep) {
  // Closing from 1.0 to 0.5 away within a step of 1: a threshold of 0.6 is
  // reached 0.8 into it; no capture before.
  CaptureWatch near(0.6);
  near.Start({0, 0, 0, 0, 1.5});
  EXPECT_FALSE(near.Step({1, 0, 0, 0, 1}));
  EXPECT_TRUE(near.Step({2, 0, 0, 0, 0.5}));
  EXPECT_DOUBLE_EQ(*near.CaughtAt(), 1.8);
  EXPECT_FALSE(near.Step({3, 0, 0, 0, 0.1}));  // caught once only
  EXPECT_EQ(CaptureText(near), "Caught at t = 1.8000");

  // Too coarse to see the end: 0.3 closer each step, 0.2 left after the
  // second; at that rate the gap closes 2/3 into the next step, whatever
  // that step then computes.
  CaptureWatch coarse(1e-9);
  coarse.Start({0, 0, 0, 0, 0.8});
  EXPECT_FALSE(coarse.Step({1, 0, 0, 0, 0.5}));
  EXPECT_FALSE(coarse.Step({2, 0, 0, 0, 0.2}));
  EXPECT_TRUE(coarse.Step({3, 0, 0, 0.05, 0.1}));
  EXPECT_DOUBLE_EQ(*coarse.CaughtAt(), 2 + 2.0 / 3);

  // Going through the pursued: 0.3 before it, 0.1 beyond it, caught 3/4 in.
  CaptureWatch through(1e-9);
  through.Start({0, 0, 0, 0, 0.3});
  EXPECT_TRUE(through.Step({1, 0, 0, 0, -0.1}));
  EXPECT_DOUBLE_EQ(*through.CaughtAt(), 0.75);

  // Passing by at a distance is no capture.
  CaptureWatch by(0.01);
  by.Start({0, 0, 0, -1, 1});
  EXPECT_FALSE(by.Step({1, 0, 0, 1, 1}));
  EXPECT_FALSE(by.CaughtAt());
  EXPECT_EQ(CaptureText(by), "Distance 1.4142");
}

}  // namespace
