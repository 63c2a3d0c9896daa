#pragma once
// A canvas for core tests: keeps real pixels (lines and rectangles by the
// shared pixel rules), draws text as its brush box only, and records every
// text written with the state it was written in.
#include <functional>
#include <string>
#include <vector>

#include "graph/canvas.h"
#include "graph/drawhost.h"
#include "graph/raster.h"

struct TextRecord {
  int x, y;
  std::string text;
  Colour fontColor;
  int fontSize;
  int escapement;
};

class RecordingCanvas : public CanvasWithState {
 public:
  RecordingCanvas(int width, int height, Colour fill = kWhite)
      : w_(width), h_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

  Colour Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * w_ + x]; }
  int Width() const { return w_; }
  int Height() const { return h_; }
  const std::vector<TextRecord>& Texts() const { return texts_; }
  void ClearTexts() { texts_.clear(); }


  void MoveTo(int x, int y) override { pos_ = {x, y}; }
  void LineTo(int x, int y) override {
    RasterLine(pos_.x, pos_.y, x, y, penWidth_, penStyle_, Bounds(),
               [&](const PixelBox& b) { Fill(b, penColor_); });
    pos_ = {x, y};
  }
  PixelPoint PenPos() const override { return pos_; }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    if (!brushClear_) Fill({x1, y1, x2, y2}, brushColor_);
    RasterRectangleOutline(x1, y1, x2, y2, penWidth_, Bounds(),
                           [&](const PixelBox& b) { Fill(b, penColor_); });
  }
  void TextOut(int x, int y, const std::string& text) override {
    if (!brushClear_ && escapement_ == 0)
      Fill({x, y, x + TextWidth(text), y + TextHeight(text)}, brushColor_);
    texts_.push_back({x, y, text, fontColor_, fontSize_, escapement_});
  }
  // Every character is two thirds of the point size wide, the line 4/3 high.
  int TextWidth(const std::string& text) override {
    return static_cast<int>(text.size()) * (2 * fontSize_ / 3);
  }
  int TextHeight(const std::string&) override { return 4 * fontSize_ / 3; }
  // Each pixel from the picture pixel its left top corner falls in.
  void StretchPicture(int x1, int y1, int x2, int y2, const PixelPicture& picture) override {
    if (x2 <= x1 || y2 <= y1 || picture.Width == 0 || picture.Height == 0) return;
    for (int y = std::max(y1, 0); y < std::min(y2, h_); ++y)
      for (int x = std::max(x1, 0); x < std::min(x2, w_); ++x)
        pixels_[static_cast<size_t>(y) * w_ + x] =
            picture.At(static_cast<int>(static_cast<long long>(x - x1) * picture.Width / (x2 - x1)),
                       static_cast<int>(static_cast<long long>(y - y1) * picture.Height / (y2 - y1)));
  }

 private:
  PixelBox Bounds() const { return {0, 0, w_, h_}; }
  void Fill(PixelBox b, Colour c) {
    for (int y = std::max(b.Top, 0); y < std::min(b.Bottom, h_); ++y)
      for (int x = std::max(b.Left, 0); x < std::min(b.Right, w_); ++x)
        pixels_[static_cast<size_t>(y) * w_ + x] = c;
  }

  int w_, h_;
  std::vector<Colour> pixels_;
  std::vector<TextRecord> texts_;
  PixelPoint pos_;
};

// A host that records what was asked of it instead of waiting.
class RecordingHost : public DrawHost {
 public:
  void ProcessEvents() override { ++eventRuns; }
  void Delay(int ms) override { delays.push_back(ms); }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  int eventRuns = 0;
  std::vector<int> delays;
  std::vector<std::string> messages;
};

// A host that runs onEvents whenever a drawing lets events in, as a user's
// click on Cancel Draw would arrive.
class ScriptedHost : public RecordingHost {
 public:
  void ProcessEvents() override {
    RecordingHost::ProcessEvents();
    if (onEvents) onEvents(eventRuns);
  }
  std::function<void(int)> onEvents;
};
