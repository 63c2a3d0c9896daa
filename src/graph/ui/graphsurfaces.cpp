/*
 * Keeps the graph window's pictures: the TImage children Image1 and Image2, the bitmaps
 * GraphBitmap and FullBitmap, and a client-sized QImage layer behind the window canvas where the
 * frame scale is drawn. An event filter on the client turns each paint into PaintWindow, which
 * redraws the layer and copies out the dirty part. Drawing on the canvas outside a paint only asks
 * the client to repaint. SetUpGraphArea and ClearGraph rebuild the images from Geometry and the
 * problem's colours, and TakeSnapshots copies what is shown into the bitmaps for output.
 */
#include "graph/ui/graphsurfaces.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "graph/axes.h"
#include "graph/ui/graphtext.h"
#include "graph/ui/timage.h"

// Paints the window canvas whenever the client paints.
class GraphSurfaces::PaintFilter : public QObject {
 public:
  explicit PaintFilter(GraphSurfaces& g) : g_(g) {}
  // The layer is painted before the client's own paint handling, which still runs because the
  // event is not consumed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == g_.client_ && event->type() == QEvent::Paint) {
      QPainter p(g_.client_);
      g_.PaintWindow(p, static_cast<QPaintEvent*>(event)->rect());
    }
    return false;
  }

 private:
  GraphSurfaces& g_;
};

// context_ is declared after windowCanvas_ and host_, so both exist when it binds to them; this
// member order must be kept.
GraphSurfaces::GraphSurfaces(ProblemState& state, QWidget* client)
    : Image1(new TImage(client)),
      Image2(new TImage(client)),
      FullBitmap(std::make_unique<TBitmap>()),
      Geometry(state),
      s_(state),
      client_(client),
      host_(client ? client->window() : nullptr),
      context_{state, Geometry, Image1->CanvasObject(), windowCanvas_, host_},
      paintFilter_(std::make_unique<PaintFilter>(*this)) {
  Image1->setObjectName("Image1");
  Image2->setObjectName("Image2");
  windowCanvas_.Attach(&windowLayer_);
  // Drawing on the window canvas outside a paint shows at the next paint.
  windowCanvas_.OnChanged = [this](const QRect& r) {
    if (!painting_ && client_) client_->update(r);
  };
  client_->installEventFilter(paintFilter_.get());
}

GraphSurfaces::~GraphSurfaces() {
  // client_ is a QPointer: if the client is destroyed first, it reads null and no removal is
  // attempted.
  if (client_) client_->removeEventFilter(paintFilter_.get());
}

void GraphSurfaces::FitWindowLayer() {
  // An unchanged size keeps the layer. A new size gives a fresh layer in the window colour, and
  // the canvas is re-attached while its pen, brush and font persist.
  if (windowLayer_.size() == client_->size()) return;
  windowLayer_ = QImage(client_->size(), QImage::Format_RGB32);
  windowLayer_.fill(client_->palette().color(QPalette::Window));
  windowCanvas_.Attach(&windowLayer_);
}

void GraphSurfaces::SetUpGraphArea(int windowWidth, int windowHeight, int menuBarHeight,
                                   bool letEventsRun) {
  // Geometry is laid out first; every rectangle below comes from it.
  Geometry.SetUp(windowWidth, windowHeight, windowCanvas_.TextWidth("0.00"), menuBarHeight);
  const PixelRect img = Geometry.Image1();
  Image1->DiscardPicture();
  Image1->setGeometry(img.Left, img.Top, img.Width, img.Height);
  ImageCanvas& c = Image1->Canvas();
  c.SetBrushColor(s_.PaperColor);
  c.SetPenWidth(2);

  GraphBitmap.SetSize(img.Width, img.Height);
  GraphBitmap.Canvas().SetBrushColor(s_.PaperColor);
  GraphBitmap.Canvas().SetPenColor(s_.CurveColor);

  // FullBitmap is replaced and filled from a grab of the client's top-left FullRect area as it is
  // currently shown.
  FullBitmap = std::make_unique<TBitmap>();
  ImageCanvas& f = FullBitmap->Canvas();
  f.SetBrushColor(s_.PaperColor);
  f.SetFontColor(s_.CurveColor);
  f.SetFontSize(s_.FontSize);
  const PixelRect full = Geometry.FullRect();
  FullBitmap->SetSize(full.Width, full.Height);
  const QRect area(0, 0, full.Width, full.Height);
  f.CopyRect(area, client_->grab(area).toImage(), area);

  Image2->DiscardPicture();
  // Here the strip is 40 pixels wide and filled with paper colour, leaving the curve pen set.
  // ClearGraph rebuilds it 35 wide on white.
  const PixelRect strip = Geometry.Image2(40);
  Image2->setGeometry(strip.Left, strip.Top, strip.Width, strip.Height);
  ImageCanvas& l = Image2->Canvas();
  l.SetPenColor(s_.PaperColor);
  l.SetBrushColor(s_.PaperColor);
  l.Rectangle(0, 0, strip.Width, strip.Height);
  l.SetPenColor(s_.CurveColor);
  if (letEventsRun) QCoreApplication::processEvents();
}

void GraphSurfaces::PrepareWindowCanvas() {
  windowCanvas_.SetPenColor(s_.CurveColor);
  windowCanvas_.SetBrushColor(s_.PaperColor);
}

void GraphSurfaces::ReplaceGraphImage(Colour brush) {
  const PixelRect img = Geometry.Image1();
  Image1->DiscardPicture();
  Image1->setGeometry(img.Left, img.Top, img.Width, img.Height);
  ImageCanvas& c = Image1->Canvas();
  c.SetBrushColor(brush);
  c.Rectangle(0, 0, img.Width, img.Height);
}

void GraphSurfaces::ClearGraph(const std::function<void()>& placeControls, bool letEventsRun) {
  // The window canvas's pen, brush and font are reset from the problem before anything is drawn.
  PrepareWindowCanvas();
  windowCanvas_.SetFontSize(s_.FontSize);
  windowCanvas_.SetBrushColor(s_.PaperColor);
  ReplaceGraphImage(s_.PaperColor);

  // ImageRect spans the fresh image. TakeSnapshots copies through it, so until a ClearGraph has
  // run it is empty and copies nothing.
  ImageRect = QRect(0, 0, Image1->width(), Image1->height());
  GraphBitmap.SetSize(ImageRect.width(), ImageRect.height());
  GraphBitmap.Canvas().SetBrushColor(s_.PaperColor);
  GraphBitmap.Canvas().CopyRect(ImageRect, Image1->Picture(), ImageRect);

  RebuildLabelStrip(*Image2, s_, Geometry, 35, kWhite);
  if (placeControls) placeControls();
  DrawAxisTicks(context_);
  DrawZeroAxes(context_);
  if (letEventsRun) QCoreApplication::processEvents();
}

void GraphSurfaces::TakeSnapshots(int windowHeight) {
  FullBitmap = std::make_unique<TBitmap>();
  Geometry.SetFullRect(2, windowHeight);
  const PixelRect full = Geometry.FullRect();
  ImageCanvas& f = FullBitmap->Canvas();
  f.SetBrushColor(s_.PaperColor);
  f.SetFontColor(s_.CurveColor);
  f.SetFontSize(s_.FontSize);
  FullBitmap->SetSize(full.Width, full.Height);
  // Pending events run before the grab, so the grab sees the window after them.
  QCoreApplication::processEvents();
  // A command run during those events may have replaced the bitmap: take it anew.
  const PixelRect now = Geometry.FullRect();
  const QRect area(0, 0, now.Width, now.Height);
  FullBitmap->Canvas().CopyRect(area, client_->grab(area).toImage(), area);

  // GraphBitmap is resized to Image1, framed with a white pen on paper colour, then receives the
  // ImageRect part of Image1's picture. Its pen and font are left in the problem's colours.
  GraphBitmap.SetSize(Image1->width(), Image1->height());
  ImageCanvas& g = GraphBitmap.Canvas();
  g.SetPenColor(kWhite);
  g.SetBrushColor(s_.PaperColor);
  g.Rectangle(0, 0, GraphBitmap.Width(), GraphBitmap.Height());
  g.SetPenColor(s_.CurveColor);
  g.SetFontColor(s_.FontColor);
  g.SetFontSize(s_.FontSize);
  g.CopyRect(ImageRect, Image1->Picture(), ImageRect);
  QCoreApplication::processEvents();
}

void GraphSurfaces::PaintWindow(QPainter& painter, const QRect& dirty) {
  FitWindowLayer();
  painting_ = true;
  // The whole layer is blanked and the frame scale redrawn at every paint, whatever the dirty
  // rectangle; only the dirty part is copied to the client.
  windowLayer_.fill(client_->palette().color(QPalette::Window));
  // The frame scale leaves the image pen 2 pixels wide; a paint may come in
  // the middle of a drawing, which must not take a pen it did not set.
  const int imagePen = context_.Image.PenWidth();
  DrawFrameScale(context_);
  context_.Image.SetPenWidth(imagePen);
  painting_ = false;
  painter.drawImage(dirty, windowLayer_, dirty);
}
