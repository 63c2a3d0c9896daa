#pragma once
// Pixel rules shared by every canvas implementation, so that the screen and
// the test canvas put lines on exactly the same pixels.
#include <algorithm>
#include <cstdint>

#include "graph/canvas.h"

// A clip box in pixels: columns Left .. Right-1, rows Top .. Bottom-1.
struct PixelBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

// The pixels of a line from (x1, y1) to (x2, y2): one per step along the
// longer axis, the start pixel included and the end pixel left out; the other
// coordinate is the exact one rounded half up. Only steps whose pixel lies
// in clip (grown by margin on each side) are visited, so a line to a far-off
// point costs no more than one across the clip box. The callback receives the
// pixel and its step number (for dash patterns).
__extension__ typedef __int128 Wide;

template <class Plot>
void ForEachLinePixel(int x1, int y1, int x2, int y2, const PixelBox& clip, int margin,
                      Plot&& plot) {
  const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
  const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const std::int64_t n = xMajor ? adx : ady;  // pixels drawn: 0 .. n-1
  if (n == 0) return;
  const std::int64_t m = xMajor ? ady : adx;
  const int majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
  const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t lo = std::int64_t{xMajor ? clip.Left : clip.Top} - margin;
  const std::int64_t hi = std::int64_t{xMajor ? clip.Right : clip.Bottom} - 1 + margin;
  // Steps i whose major coordinate majorStart + majorSign * i lies in lo .. hi.
  std::int64_t first = 0, last = n - 1;
  if (majorSign > 0) {
    first = std::max<std::int64_t>(first, lo - majorStart);
    last = std::min<std::int64_t>(last, hi - majorStart);
  } else {
    first = std::max<std::int64_t>(first, majorStart - hi);
    last = std::min<std::int64_t>(last, majorStart - lo);
  }
  const std::int64_t minorLo = std::int64_t{xMajor ? clip.Top : clip.Left} - margin;
  const std::int64_t minorHi = std::int64_t{xMajor ? clip.Bottom : clip.Right} - 1 + margin;
  for (std::int64_t i = first; i <= last; ++i) {
    // round(i*m/n), halves up; 128 bits because i*m can pass 2^63 for far-off ends.
    const auto off = static_cast<std::int64_t>((Wide{2} * i * m + n) / (Wide{2} * n));
    const std::int64_t major = majorStart + majorSign * i;
    const std::int64_t minor = minorStart + minorSign * off;
    if (minor < minorLo || minor > minorHi) continue;
    const int px = static_cast<int>(xMajor ? major : minor);
    const int py = static_cast<int>(xMajor ? minor : major);
    plot(px, py, i);
  }
}

// The dash-dot pen's pattern in pixels: on, off, on, off.
inline constexpr int kDashDotPattern[4] = {9, 6, 3, 6};

// Whether step i of a line is inked by the pen style: dash-dot follows
// kDashDotPattern, starting afresh with every line.
inline bool PenInks(PenStyle style, std::int64_t i) {
  if (style == PenStyle::Solid) return true;
  const int* d = kDashDotPattern;
  const std::int64_t r = i % (d[0] + d[1] + d[2] + d[3]);
  return r < d[0] || (r >= d[0] + d[1] && r < d[0] + d[1] + d[2]);
}

// The square a pen of width w inks around a line pixel (x, y): columns and
// rows from x - w/2 and y - w/2, w of each (width 1 is the pixel itself).
inline PixelBox PenFootprint(int x, int y, int w) {
  if (w < 1) w = 1;
  return {x - w / 2, y - w / 2, x - w / 2 + w, y - w / 2 + w};
}

// Calls fill(box) for each pen square of the line, clipped to clip.
template <class Fill>
void RasterLine(int x1, int y1, int x2, int y2, int penWidth, PenStyle style,
                const PixelBox& clip, Fill&& fill) {
  const int w = penWidth < 1 ? 1 : penWidth;
  ForEachLinePixel(x1, y1, x2, y2, clip, w, [&](int x, int y, std::int64_t i) {
    if (!PenInks(style, i)) return;
    PixelBox b = PenFootprint(x, y, w);
    b.Left = std::max(b.Left, clip.Left);
    b.Top = std::max(b.Top, clip.Top);
    b.Right = std::min(b.Right, clip.Right);
    b.Bottom = std::min(b.Bottom, clip.Bottom);
    if (!b.Empty()) fill(b);
  });
}

// The pen squares of a rectangle's outline: pen-wide bands along the inside
// of columns x1 .. x2-1 and rows y1 .. y2-1.
template <class Fill>
void RasterRectangleOutline(int x1, int y1, int x2, int y2, int penWidth, const PixelBox& clip,
                            Fill&& fill) {
  const int w = penWidth < 1 ? 1 : penWidth;
  auto band = [&](int l, int t, int r, int b) {
    PixelBox box{std::max(l, clip.Left), std::max(t, clip.Top), std::min(r, clip.Right),
                 std::min(b, clip.Bottom)};
    if (!box.Empty()) fill(box);
  };
  band(x1, y1, x2, std::min(y1 + w, y2));   // top
  band(x1, std::max(y2 - w, y1), x2, y2);   // bottom
  band(x1, y1, std::min(x1 + w, x2), y2);   // left
  band(std::max(x2 - w, x1), y1, x2, y2);   // right
}
