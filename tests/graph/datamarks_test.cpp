// Measured data on the recording canvas: in each pairing of the axes the
// markers stand at the rows where both axes' variables have a value and
// nowhere else, in the shape of the vertical variable and the data colour;
// through the scene they follow the axes and colour of the drawing.
#include "graph/datamarks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "formula/evaluator.h"
#include "graph/graphfixture.h"

namespace {

constexpr double kNa = NAN;

class DataMarks : public GraphFixture {
 protected:
  void SetUp() override {
    Start('3');
    s.EquationCount = 3;
    s.HorzMin = -1;
    s.HorzMax = 9;
    s.VertMin = -2;
    s.VertMax = 6;
    s.DataColor = 0x0080FF;
    // Row 3 lies beyond the horizontal window in t; row 4 above the
    // vertical window in x1; x3 has no column.
    s.Data.T = {0, 1, 2, 3, 12};
    s.Data.Has = {false, true, true, false, false, false};
    s.Data.X[1] = {1, kNa, 3, 7, 2};
    s.Data.X[2] = {-1, 0.5, kNa, 4, 5};
    Blank();
  }

  // The image pixels of the world points each row should put a marker on.
  std::vector<PixelPoint> Expected(const std::vector<std::pair<double, double>>& points) const {
    std::vector<PixelPoint> out;
    for (auto [h, v] : points) out.push_back(geometry.WorldToImage(h, v));
    return out;
  }

  // Every expected marker has data-coloured pixels around its centre, and
  // no data-coloured pixel lies outside the markers' boxes.
  void CheckMarkers(const std::vector<PixelPoint>& centres, DataMarkShape shape) {
    constexpr int box = kDataMarkRadius + 3;  // the widest shape with its 2-pixel pen
    for (const PixelPoint& c : centres) {
      int own = 0;
      for (int y = c.y - box; y <= c.y + box; ++y)
        for (int x = c.x - box; x <= c.x + box; ++x) own += image->Pixel(x, y) == s.DataColor;
      EXPECT_GT(own, 8) << "no marker at " << c.x << "," << c.y;
      const bool filledCentre = shape == DataMarkShape::Plus || shape == DataMarkShape::Cross;
      EXPECT_EQ(image->Pixel(c.x, c.y) == s.DataColor, filledCentre) << int(shape);
    }
    for (int y = 0; y < image->Height(); ++y)
      for (int x = 0; x < image->Width(); ++x) {
        if (image->Pixel(x, y) != s.DataColor) continue;
        bool inBox = false;
        for (const PixelPoint& c : centres)
          inBox = inBox || (std::abs(x - c.x) <= box && std::abs(y - c.y) <= box);
        ASSERT_TRUE(inBox) << "stray data pixel at " << x << "," << y;
      }
  }
};

struct Pairing {
  int Horz, Vert;
  std::vector<std::pair<double, double>> Points;  // the rows that show, (h, v)
};

TEST_F(DataMarks, EachPairingOfTheAxesShowsTheRowsWithBothValues) {
  const std::vector<Pairing> pairings = {
      // t against x1: row 1 lacks x1, row 3 lies above, row 4 beyond the window.
      {0, 1, {{0, 1}, {2, 3}}},
      // t against x2: row 2 lacks x2; row 4 lies beyond t's window.
      {0, 2, {{0, -1}, {1, 0.5}, {3, 4}}},
      // x1 against x2: only rows with both; row 3's x1 = 7 is inside 9.
      {1, 2, {{1, -1}, {7, 4}, {2, 5}}},
      // x2 against x1: row 3's x1 = 7 is above the vertical window.
      {2, 1, {{-1, 1}, {5, 2}}},
      // No column for x3: nothing shows.
      {0, 3, {}},
      {3, 1, {}},
  };
  for (const Pairing& p : pairings) {
    SCOPED_TRACE(testing::Message() << "axes " << p.Horz << " " << p.Vert);
    Blank();
    s.HorzVar = p.Horz;
    s.VertVar = p.Vert;
    const int drawn = DrawDataMarks(*context, s.Data);
    EXPECT_EQ(drawn, static_cast<int>(p.Points.size()));
    CheckMarkers(Expected(p.Points), DataMarkShapeOf(p.Horz, p.Vert));
  }
}

// The five shapes differ from each other, and each is drawn whole.
TEST_F(DataMarks, EachVariableHasItsOwnShape) {
  std::vector<std::vector<Colour>> seen;
  for (int k = 1; k <= 5; ++k) {
    RecordingCanvas c(21, 21);
    c.SetPenColor(kBlack);
    c.SetPenWidth(2);
    DrawDataMark(c, 10, 10, DataMarkShapeOf(0, k));
    std::vector<Colour> pixels;
    int inked = 0;
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 21; ++x) {
        pixels.push_back(c.Pixel(x, y));
        inked += c.Pixel(x, y) == kBlack;
      }
    EXPECT_GT(inked, 12) << k;
    EXPECT_LT(inked, 100) << k << ": a marker, not a blot";
    for (const auto& other : seen) EXPECT_NE(pixels, other) << k;
    seen.push_back(pixels);
  }
}

// Through the scene: the item draws the problem's data as it is at the
// drawing, in the axes and colour of that time, leaves the pen as it was,
// and draws nothing without data.
TEST_F(DataMarks, TheSceneItemFollowsTheAxesAndColourOfTheDrawing) {
  Scene scene;
  scene.Add(std::make_shared<DataMarksItem>());
  scene.Add(std::make_shared<DataMarksItem>());
  ASSERT_EQ(scene.Items().size(), 1u) << "kept once";
  Evaluator ev(s);
  s.HorzVar = 1;
  s.VertVar = 2;
  s.DataColor = 0x00C000;
  image->SetPenColor(0x123456);
  ASSERT_TRUE(DrawScene(scene, *context, ev));
  EXPECT_EQ(image->PenColor(), 0x123456u);
  CheckMarkers(Expected({{1, -1}, {7, 4}, {2, 5}}), DataMarkShape::Diamond);

  Blank();
  s.Data = {};
  ASSERT_TRUE(DrawScene(scene, *context, ev));
  EXPECT_EQ(CountPixels(s.DataColor), 0);
}

}  // namespace
