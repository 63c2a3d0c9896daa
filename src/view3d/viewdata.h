#pragma once
// What the three-dimensional view shows, apart from any drawing: the
// trajectory as three columns of the solution store (x2 across, x3 up and
// x1 towards the viewer), their maxima, the zoom, the rotation by the
// pointer and where the axis labels stand.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/solutionstore.h"

struct Vec3 {
  double X = 0, Y = 0, Z = 0;
  bool operator==(const Vec3&) const = default;
};

// One axis label: its text, anchor and the scale handed to the label drawing.
struct AxisLabel {
  std::string Text;
  Vec3 Anchor;
  Vec3 Scale;
};

// A turn of `Degrees` about `Axis`; an axis of zero length gives no turn.
struct Turn {
  double Degrees = 0;
  Vec3 Axis;
};

// The turns for the pointer at (x, y) in drawing-area pixels: first about
// (0, -x, 0) by (-30 - x) mod 360, then about (0, 0, y) by (-y) mod 360, the
// mod taking the sign of its left operand. A turn whose axis has zero length
// (x or y is 0) is left out rather than handed on with an axis OpenGL cannot
// normalise.
std::vector<Turn> PointerTurns(int x, int y);

// The zoom of the spin box's value v: v for v > 0, 1/|v| for v < 0 and 1 for 0.
double ZoomFor(int v);

// The picture the view shows, and draws again at every paint: the raw
// coordinates of its first paint until the zoom or a turn changes it, the
// zoomed picture of a zoom change, or that picture turned by the pointer's
// last position while rotating.
enum class Picture { Raw, Shaped, Rotated };

class ViewData {
 public:
  static constexpr int Capacity = SolutionStore::Rows;
  static constexpr double LabelScale = 0.2;

  // Reads the first (rowCount - 1) rows of the store, where rowCount is the
  // number of solution rows; with 2 points or fewer nothing is read and the
  // columns, count and maxima stay as they were. A row count beyond the
  // store (the user can edit the rows in the listing) reads the whole store.
  // Returns whether there is a curve to draw.
  bool GetData(const SolutionStore& soln, int rowCount);

  int Count() const { return n_; }
  // Point i = 1 .. Count() as (x2, x3, x1).
  Vec3 Point(int i) const { return {p_[i - 1], q_[i - 1], r_[i - 1]}; }
  double MaxP() const { return maxP_; }
  double MaxQ() const { return maxQ_; }
  double MaxR() const { return maxR_; }

  // Ends of the three axes from the origin at 1.1 times the maxima.
  std::array<Vec3, 3> AxisEnds() const;
  // The labels "X2", "X3", "X1" at `reach` (1.1 unturned, 1.3 turned) times
  // the maxima; "X1" is scaled the other way round vertically.
  std::array<AxisLabel, 3> Labels(double reach) const;

  // The state of the window's controls and pointer.
  double Zoom = 1;
  bool Rotating = false;
  Picture Shown = Picture::Raw;
  int TurnX = 0, TurnY = 0;  // the pointer of the last turn

 private:
  int n_ = 0;
  std::vector<double> p_, q_, r_;
  double maxP_ = 0, maxQ_ = 0, maxR_ = 0;
};
