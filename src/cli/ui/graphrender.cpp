#include "cli/ui/graphrender.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/forms.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/subsystems.h"
#include "auxfuncs/yfunction.h"
#include "auxfuncs/zfunction.h"
#include "base/problemstate.h"
#include "base/safefile.h"
#include "cli/batchstop.h"
#include "cli/messages.h"
#include "cli/solvecommand.h"
#include "dialogs/inputrules.h"
#include "formula/evaluator.h"
#include "graph/axes.h"
#include "graph/pointer.h"
#include "graph/ui/background.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/graphtext.h"
#include "graph/ui/imagecanvas.h"
#include "graph/ui/paintercanvas.h"
#include "graph/ui/timage.h"
#include "output/imagefiles.h"
#include "solver/directionfield.h"
#include "solver/rundrawing.h"
#include "solver/samples.h"

namespace {

// No pacing and no events: a drawing runs straight through, until the time
// limit or a signal stops it as Cancel Draw would. A message a drawing
// would show is kept as the reason it stopped.
class SilentHost : public DrawHost {
 public:
  SilentHost(ProblemState& state, BatchStop& stop) : State(state), Stop(stop) {}
  void ProcessEvents() override {
    if (!Stop.KeepGoing()) State.ContinueDrawing = false;
  }
  void Delay(int) override {}
  void ShowMessage(const std::string& text) override {
    if (Message.empty()) Message = text;
  }
  ProblemState& State;
  BatchStop& Stop;
  std::string Message;
  // What the status bar would have said when a pursuit caught its quarry,
  // one per run: the window shows it, so the command tells it too.
  std::vector<std::string> Catches;
};

// A message box's lines (broken at carriage returns) as one line.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

// Runs one drawing as its command does, on g, with the command's snapshots
// of the window; returns why it stopped early, empty when it did everything.
std::string DrawStep(const RenderStep& step, GraphContext& g, Evaluator& ev, TQuelmScrn1& window,
                     const std::function<void()>& snapshot, std::vector<std::string>& catches) {
  ProblemState& s = g.State;
  std::string why;
  switch (step.What) {
    case RenderStep::Kind::Draw: {
      // Values no --init gave stay as the problem has them (0, or a problem file's).
      for (int k = 1; k <= 5; ++k)
        if (step.Init[k]) s.InitX[k] = *step.Init[k];
      s.GraphDrawn = true;
      std::string caught;
      const RunResult result = DrawRun(g, ev, [&caught](const std::string& status) {
        caught = status.rfind("Caught", 0) == 0 ? status : std::string();
      });
      if (!caught.empty()) catches.push_back(caught);
      window.ShowEquations();
      why = RunStopMessage(result, s);
      break;
    }
    case RenderStep::Kind::Field:
      s.GraphDrawn = true;
      if (FieldAxesFit(s)) DrawDirectionField(g, ev);
      else why = "the direction field needs x1 across and x2 up (--axes x1,x2)";
      break;
    case RenderStep::Kind::Samples:
      s.GraphDrawn = true;
      DrawSamples(g, ev);
      break;
    case RenderStep::Kind::DrawY: {
      // Refused before anything is drawn, as the command refuses.
      if (s.HorzVar != 0) return "Y(t) needs t across (--axes t,x1)";
      s.HasDrawn = true;
      const YDrawEnd end = DrawYFunction(g, ev);
      if (end == YDrawEnd::Failed)
        why = "Y(t) = " + QuotedFormula(s.YText.str()) + " could not be evaluated; check the function";
      if (end == YDrawEnd::TooManySteps) why = "Y(t): " + TooManyStepsMessage();
      RecordYHistory(s);
      break;
    }
    case RenderStep::Kind::DrawZ: {
      if (s.HorzVar != 0) return "Z(t) needs t across (--axes t,x1)";
      s.GraphDrawn = true;
      s.ContinueDrawing = true;
      snapshot();
      const ZDrawEnd end = DrawZFunction(g, ev);
      if (end == ZDrawEnd::PieceFailed)
        why = "a piece of Z(t) could not be evaluated; check --z1 and --z2";
      if (end == ZDrawEnd::TooManySamples)
        why = "Z(t): too many points: stopped after " + std::to_string(kMaxZSamples) +
              " points; increase the period or decrease the domain";
      break;
    }
    case RenderStep::Kind::Vert:
      s.GraphDrawn = true;
      s.VertLineX = step.VertX;
      DrawVertLine(g);
      break;
  }
  // Every drawing command ends with the snapshots, and the window paints
  // then: its frame scale leaves the image pen 2 pixels wide.
  snapshot();
  if (step.What == RenderStep::Kind::Draw) s.HasDrawn = true;
  return why;
}

// Every drawing in order; the first reason one stopped early, if any. A
// stop from outside ends the drawings and is the reason.
std::string DrawSteps(const RenderOptions& o, GraphContext& g, Evaluator& ev, TQuelmScrn1& window,
                      SilentHost& host, const std::function<void()>& snapshot) {
  std::string why;
  // The window has painted since it was set up.
  snapshot();
  for (const RenderStep& step : o.Steps) {
    if (!host.Stop.KeepGoing()) break;
    const std::string stopped = DrawStep(step, g, ev, window, snapshot, host.Catches);
    if (host.Stop.Stopped()) break;
    if (why.empty()) why = stopped;
    if (why.empty() && !host.Message.empty()) why = OneLine(host.Message);
  }
  if (host.Stop.Stopped()) return host.Stop.Reason() + "; the picture holds what was drawn so far";
  return why;
}

// The graph window off screen, laid out for the size asked for, with the
// problem and the picture settings in place and a fresh graph, as after
// choosing the mode, setting everything up and "Clear Screen".
class OffscreenGraph {
 public:
  OffscreenGraph(const RenderOptions& o, BatchStop& stop) : eval_(state_), host_(state_, stop) {
    forms_.State = &state_;
    forms_.Eval = &eval_;
    // The window's menus, whose height the graph's layout takes in.
    forms_.Modules = modules_.All();
    window_ = std::make_unique<TQuelmScrn1>(forms_);
    window_->setAttribute(Qt::WA_DontShowOnScreen);
    state_.ProblemMode = o.Mode;
    state_.EquationCount = EquationCountOf(o);
    window_->ApplyDefaults();
    window_->setGeometry(10, 5, o.Width, o.Height);
    // The picture's options with the rest: what the colour form, the
    // settings form and the title and label dialogs would have made.
    ApplyProblemOptions(o, state_);
    window_->show();
    // "BackGround" in the colour form, then "Draw Axes", for --back-color
    // or a problem file's background.
    if (state_.BackColor != kWhite) {
      RepaintBackground(*window_);
      GraphContext g = Context(window_->Graph().Image1->CanvasObject(),
                               window_->Graph().WindowCanvas());
      DrawAxisTicks(g);
      DrawZeroAxes(g);
    }
    // A problem file may bring a title and labels as well as the options.
    if (o.Has("title") || !state_.TitleText.empty()) window_->ShowTitle();
    if (o.Has("horz_label") || o.Has("vert_label") || !state_.HorzLabel.empty() ||
        !state_.VertLabel.empty()) {
      GraphSurfaces& surfaces = window_->Graph();
      RebuildLabelStrip(*surfaces.Image2, state_, surfaces.Geometry, 40, state_.PaperColor);
      window_->ShowHorzLabel();
    }
    ShowParameters(o);
  }

  ProblemState& State() { return state_; }
  Evaluator& Eval() { return eval_; }
  TQuelmScrn1& Window() { return *window_; }
  SilentHost& Host() { return host_; }
  GraphContext Context(Canvas& image, Canvas& window) {
    return GraphContext{state_, window_->Graph().Geometry, image, window, host_};
  }
  // The snapshots as the save commands take them, without the Draw button,
  // the speed panel and the status bar.
  void TakeSnapshots() {
    window_->ShowCaptureControls(false);
    window_->TakeSnapshots();
  }

 private:
  // The strip of parameter values under the graph, as the parameters
  // dialog leaves it after --params or a problem file's values: a and every
  // value apart from 0, as opening the file in the window shows it.
  void ShowParameters(const RenderOptions& o) {
    if (o.Has("a") || AnyParamSet(state_.ParamVals))
      window_->ShowParameterLabels(ParamLabelsFromZero(state_.ParamVals));
  }

  ProblemState state_;
  Evaluator eval_;
  Forms forms_;
  SilentHost host_;
  std::unique_ptr<TQuelmScrn1> window_;
  // After the window: a form made beside it goes before it.
  WindowKeeper windows_;
  SubsystemModules modules_{state_, eval_, [this]() -> GraphServices& { return *window_; },
                            windows_};
};

// The file appears under its name only once every byte is safely written:
// a failure leaves the old file, or nothing, there.
bool WriteBytes(const RenderOptions& o, std::string_view bytes, std::ostream& err) {
  const FileFault fault = WriteFileSafely(o.Out, bytes);
  if (!fault) return true;
  err << "quelm render: cannot write " << Quoted(o.Out) << ": " << FileFaultText(fault) << '\n';
  return false;
}

// Qt's PNG quality 80 is zlib's fastest level: the same pixels, encoded in
// a fraction of the default level's time, in a file a little larger.
constexpr int kPngQuality = 80;

bool WritePng(const RenderOptions& o, const QImage& picture, std::ostream& err) {
  QByteArray bytes;
  QBuffer encoded(&bytes);
  encoded.open(QIODevice::WriteOnly);
  if (!picture.save(&encoded, "PNG", kPngQuality)) {
    err << "quelm render: cannot write " << Quoted(o.Out) << ": the PNG could not be encoded\n";
    return false;
  }
  return WriteBytes(o, std::string_view(bytes.constData(), bytes.size()), err);
}

// The window's texts beside the graph (title, horizontal label, equations)
// as the labels themselves paint them: text stays text on a vector device.
void PaintLabels(QPainter& p, QWidget& client) {
  for (QLabel* label : client.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisibleTo(&client)) continue;
    label->render(&p, label->mapTo(&client, QPoint(0, 0)), QRegion(), QWidget::DrawChildren);
  }
}

// The same drawing as the raster picture, from the same primitives, on
// painter: the whole window area or only the graph image.
std::string PaintVector(const RenderOptions& o, OffscreenGraph& graph, QPainter& p) {
  ProblemState& s = graph.State();
  GraphSurfaces& surfaces = graph.Window().Graph();
  const QRect image = surfaces.Image1->geometry();
  const QRect strip = surfaces.Image2->geometry();
  const PixelRect full = surfaces.Geometry.FullRect();
  QWidget* client = graph.Window().centralWidget();
  const QPoint imageAt = o.Inside ? QPoint(0, 0) : image.topLeft();

  p.fillRect(o.Inside ? QRect(QPoint(0, 0), image.size()) : QRect(0, 0, full.Width, full.Height),
             Qt::white);
  // Only the whole window area has the frame scale around the graph.
  ImageCanvas nowhere;
  PainterCanvas outside(p, QPoint(0, 0));
  Canvas& page = o.Inside ? static_cast<Canvas&>(nowhere) : outside;
  page.SetPenColor(s.CurveColor);
  page.SetBrushColor(s.PaperColor);
  page.SetFontSize(s.FontSize);
  page.SetFontColor(s.FontColor);
  if (!o.Inside) {
    PainterCanvas labels(p, strip.topLeft(), QRect(QPoint(0, 0), strip.size()));
    labels.SetPenColor(kWhite);
    labels.SetBrushColor(kWhite);
    labels.Rectangle(0, 0, strip.width(), strip.height());
    labels.SetFontColor(s.FontColor);
    labels.SetFontSize(s.FontSize);
    WriteUpwards(labels, strip.height(), s.VertLabel);
  }
  // The graph image as the window keeps it: a fresh picture in the paper
  // (or the chosen background) colour with a black frame, the axes, then
  // every drawing.
  PainterCanvas canvas(p, imageAt, QRect(QPoint(0, 0), image.size()));
  const bool background = s.BackColor != kWhite;
  canvas.SetBrushColor(background ? s.BackColor : s.PaperColor);
  canvas.Rectangle(0, 0, image.width(), image.height());
  GraphContext g = graph.Context(canvas, page);
  DrawAxisTicks(g);
  DrawZeroAxes(g);
  // What the window's paint after each command does to the image canvas:
  // the frame scale, drawn here where it leaves no trace.
  ImageCanvas unseen;
  GraphContext painted = graph.Context(canvas, unseen);
  const std::string why = DrawSteps(o, g, graph.Eval(), graph.Window(), graph.Host(),
                                    [&painted] { DrawFrameScale(painted); });
  canvas.Flush();
  if (!o.Inside) {
    DrawFrameScale(g);
    outside.Flush();
    PaintLabels(p, *client);
  }
  return why;
}

QSize PictureSize(const RenderOptions& o, OffscreenGraph& graph) {
  GraphSurfaces& surfaces = graph.Window().Graph();
  if (o.Inside) return surfaces.Image1->size();
  const PixelRect full = surfaces.Geometry.FullRect();
  return QSize(full.Width, full.Height);
}

// Vector files are laid out in the window's pixels at 96 per inch, the
// resolution the canvases' fonts are sized for.
constexpr int kVectorDpi = 96;

bool WriteVector(const RenderOptions& o, OffscreenGraph& graph, std::string& why,
                 std::ostream& err) {
  // The layout comes from the window as set up; the drawings go to the file only.
  graph.TakeSnapshots();
  const QSize size = PictureSize(o, graph);
  // Drawn in memory first: a drawing stopped by a signal leaves no file,
  // not even a temporary one.
  QBuffer drawn;
  drawn.open(QIODevice::WriteOnly);
  // The title as the document's own: the SVG generator writes it as it is,
  // so markup in it is escaped here; neither format shows control characters.
  std::string plainTitle = graph.State().TitleText;
  DropNonXmlCharacters(plainTitle);
  const QString title = QString::fromStdString(plainTitle);
  QSvgGenerator svg;
  std::unique_ptr<QPdfWriter> pdf;
  QPainter p;
  bool begun = false;
  if (o.Format == RenderFormat::Svg) {
    svg.setOutputDevice(&drawn);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kVectorDpi);
    svg.setTitle(title.isEmpty() ? QStringLiteral("WQuelm graph") : title.toHtmlEscaped());
    begun = p.begin(&svg);
  } else {
    pdf = std::make_unique<QPdfWriter>(&drawn);
    pdf->setResolution(kVectorDpi);
    pdf->setCreator(QStringLiteral("WQuelm"));
    pdf->setTitle(title);
    const QSizeF points(size.width() * 72.0 / kVectorDpi, size.height() * 72.0 / kVectorDpi);
    pdf->setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0)));
    begun = p.begin(pdf.get());
  }
  if (begun) why = PaintVector(o, graph, p);
  if (!begun || !p.end()) {
    err << "quelm render: cannot write " << Quoted(o.Out) << ": the drawing did not finish\n";
    return false;
  }
  pdf.reset();
  std::string bytes = drawn.data().toStdString();
  // The generator escapes the texts it draws, but keeps what XML cannot hold.
  if (o.Format == RenderFormat::Svg) DropNonXmlCharacters(bytes);
  return WriteBytes(o, bytes, err);
}

}  // namespace

int RenderGraph(const RenderOptions& o, std::ostream& err) {
  BatchStop stop(o.MaxSeconds);
  // Work that no pacer watches (a field, a slow power) asks the stop itself.
  const ScopedWorkPoll poll(&stop);
  OffscreenGraph graph(o, stop);
  std::string why;
  bool written = false;
  if (o.Format == RenderFormat::Png) {
    GraphSurfaces& surfaces = graph.Window().Graph();
    GraphContext g = graph.Context(surfaces.Image1->CanvasObject(), surfaces.WindowCanvas());
    // Of the snapshots after each drawing only the paint's frame scale
    // leaves a trace on the image (its pen); the picture comes from the
    // last. Grabbing the whole window each time would take most of the time.
    ImageCanvas unseen;
    GraphContext painted = graph.Context(surfaces.Image1->CanvasObject(), unseen);
    why = DrawSteps(o, g, graph.Eval(), graph.Window(), graph.Host(),
                    [&painted] { DrawFrameScale(painted); });
    graph.TakeSnapshots();
    written = WritePng(o, o.Inside ? surfaces.GraphBitmap.Image() : surfaces.FullBitmap->Image(),
                       err);
  } else {
    written = WriteVector(o, graph, why, err);
  }
  for (const std::string& caught : graph.Host().Catches) err << "quelm render: " << caught << '\n';
  if (!why.empty()) err << "quelm render: " << why << '\n';
  return written && why.empty() ? 0 : 1;
}
