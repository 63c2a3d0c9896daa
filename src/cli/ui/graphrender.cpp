#include "cli/ui/graphrender.h"

#include <QBuffer>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "auxfuncs/auxitems.h"
#include "auxfuncs/yfunction.h"
#include "auxfuncs/zfunction.h"
#include "base/problemstate.h"
#include "base/safefile.h"
#include "basins/basinitems.h"
#include "cli/batchstop.h"
#include "cli/messages.h"
#include "cli/solvecommand.h"
#include "dialogs/inputrules.h"
#include "formula/evaluator.h"
#include "graph/axes.h"
#include "graph/datamarks.h"
#include "graph/graphitems.h"
#include "graph/scene.h"
#include "graph/ui/background.h"
#include "graph/ui/graphpage.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/graphtext.h"
#include "graph/ui/imagecanvas.h"
#include "graph/ui/paintercanvas.h"
#include "graph/ui/timage.h"
#include "output/imagefiles.h"
#include "output/ui/imagecommands.h"
#include "phaseplane/phasedrawing.h"
#include "phaseplane/phaseitems.h"
#include "solver/directionfield.h"
#include "solver/solveritems.h"
#include "solver/solverun.h"

namespace {

// No pacing and no events: a drawing runs straight through, until the time
// limit or a signal stops it as Cancel Draw would. The drawing's items note
// why they stopped; nothing is shown.
class SilentHost : public DrawHost {
 public:
  SilentHost(ProblemState& state, BatchStop& stop) : State(state), Stop(stop) {}
  void ProcessEvents() override {
    if (!Stop.KeepGoing()) State.ContinueDrawing = false;
  }
  void Delay(int) override {}
  void ShowMessage(const std::string&) override {}
  ProblemState& State;
  BatchStop& Stop;
  // What the status bar would have said when a pursuit caught its quarry,
  // one per run: the window shows it, so the command tells it too.
  std::vector<std::string> Catches;
};

// A drawing option as the item its command adds to the scene, or what
// refuses it before anything is drawn (the command's message).
struct PlannedItem {
  RenderStep::Kind What;
  SceneItemPtr Item;
  std::string Refusal;
};

// The scene the drawing options make, in their order, each item made from
// the problem as its command makes it; a picture starts the scene anew, as
// opening one clears the graph.
std::vector<PlannedItem> PlanScene(const RenderOptions& o, ProblemState& s, Scene& scene) {
  std::vector<PlannedItem> plan;
  // The problem's data stands on the graph from its clearing, as in the window.
  if (!s.Data.Empty()) scene.Add(std::make_shared<DataMarksItem>());
  for (const RenderStep& step : o.Steps) {
    PlannedItem p{step.What, nullptr, {}};
    switch (step.What) {
      case RenderStep::Kind::Draw:
        // Values no --init gave stay as the problem has them (0, or a problem file's).
        for (int k = 1; k <= 5; ++k)
          if (step.Init[k]) s.InitX[k] = *step.Init[k];
        p.Item = DrawButtonItem(s);
        break;
      case RenderStep::Kind::Field:
        if (FieldAxesFit(s)) p.Item = std::make_shared<FieldItem>(s.CurveColor);
        else p.Refusal = "the direction field needs x1 across and x2 up (--axes x1,x2)";
        break;
      case RenderStep::Kind::Samples:
        p.Item = std::make_shared<SamplesItem>(s.CurveColor);
        break;
      case RenderStep::Kind::DrawY:
        if (s.HorzVar == 0) p.Item = std::make_shared<YFunctionItem>(s);
        else p.Refusal = "Y(t) needs t across (--axes t,x1)";
        break;
      case RenderStep::Kind::DrawZ:
        if (s.HorzVar == 0) p.Item = std::make_shared<ZFunctionItem>(s);
        else p.Refusal = "Z(t) needs t across (--axes t,x1)";
        break;
      case RenderStep::Kind::Vert:
        p.Item = std::make_shared<VertLineItem>(step.VertX, s.CurveColor);
        break;
      case RenderStep::Kind::Nullclines:
      case RenderStep::Kind::Equilibria: {
        const bool lines = step.What == RenderStep::Kind::Nullclines;
        if (!PhaseAxesFit(s))
          p.Refusal = std::string(lines ? "nullclines" : "rest points") +
                      " need x1 across and x2 up (--axes x1,x2)";
        else if (lines) p.Item = std::make_shared<NullclinesItem>(s.CurveColor);
        else p.Item = std::make_shared<RestPointsItem>(s.CurveColor);
        break;
      }
      case RenderStep::Kind::Basins:
        if (PhaseAxesFit(s)) p.Item = std::make_shared<BasinsItem>(o.Block);
        else p.Refusal = "basins need x1 across and x2 up (--axes x1,x2)";
        break;
      case RenderStep::Kind::Picture: {
        QString reason;
        const QImage picture = ReadGraphPicture(QString::fromStdString(step.File), reason);
        if (picture.isNull())
          p.Refusal = "cannot open " + Quoted(step.File) + ": " + reason.toStdString();
        else p.Item = std::make_shared<PictureItem>(ToPixelPicture(picture));
        break;
      }
    }
    if (p.Item && p.What == RenderStep::Kind::Picture) scene.StartWith(p.Item);
    else if (p.Item) scene.Add(p.Item);
    plan.push_back(std::move(p));
  }
  return plan;
}

// Why the planned item stopped early, from what its drawing noted; empty
// when it drew everything.
std::string StopReason(const PlannedItem& p, const SceneNotes& notes, const ProblemState& s) {
  if (!p.Refusal.empty()) return p.Refusal;
  const SceneItem* item = p.Item.get();
  switch (p.What) {
    case RenderStep::Kind::Draw:
      if (const auto* ends = notes.Find<ItemEnds<RunResult>>())
        if (const RunResult* result = ends->Of(item)) return RunStopMessage(*result, s);
      return {};
    case RenderStep::Kind::DrawY:
      if (const auto* ends = notes.Find<ItemEnds<YDrawEnd>>()) {
        const YDrawEnd* end = ends->Of(item);
        if (end && *end == YDrawEnd::Failed)
          return "Y(t) = " + QuotedFormula(s.YText.str()) + " could not be evaluated; check the function";
        if (end && *end == YDrawEnd::TooManySteps) return "Y(t): " + TooManyStepsMessage();
      }
      return {};
    case RenderStep::Kind::DrawZ:
      if (const auto* ends = notes.Find<ItemEnds<ZDrawEnd>>()) {
        const ZDrawEnd* end = ends->Of(item);
        if (end && *end == ZDrawEnd::PieceFailed)
          return "a piece of Z(t) could not be evaluated; check --z1 and --z2";
        if (end && *end == ZDrawEnd::TooManySamples)
          return "Z(t): too many points: stopped after " + std::to_string(kMaxZSamples) +
                 " points; increase the period or decrease the domain";
      }
      return {};
    case RenderStep::Kind::Basins:
      if (const BasinSceneNotes* basins = notes.Find<BasinSceneNotes>()) {
        if (basins->End == BasinsEnd::Unparsed) return "X1' or X2' is not a formula; check --eq1 and --eq2";
        if (basins->End == BasinsEnd::NoSteps)
          return "the domain holds no step for the basins' runs; check --domain and --step";
      }
      return {};
    case RenderStep::Kind::Nullclines:
    case RenderStep::Kind::Equilibria:
      if (const PhaseSceneNotes* phase = notes.Find<PhaseSceneNotes>())
        if (phase->Last && phase->Last->Unparsed != 0)
          return "X1' or X2' is not a formula; check --eq1 and --eq2";
      return {};
    default:
      return {};
  }
}

// Draws the scene at once, with the routine every redraw uses; the first
// reason a drawing stopped early, if any. A stop from outside ends the
// drawing and is the reason. The pursuits' catches are kept in the host.
std::string DrawPlanned(const Scene& scene, const std::vector<PlannedItem>& plan, GraphContext& g,
                        Evaluator& ev, SilentHost& host) {
  SceneNotes notes;
  DrawScene(scene, g, ev, notes);
  if (const auto* catches = notes.Find<ItemEnds<PursuitCatch>>())
    for (const auto& [item, caught] : catches->Ends) host.Catches.push_back(caught.Text);
  if (host.Stop.Stopped()) return host.Stop.Reason() + "; the picture holds what was drawn so far";
  for (const PlannedItem& p : plan)
    if (std::string why = StopReason(p, notes, g.State); !why.empty()) return why;
  return {};
}

// The height of the graph window's menu bar, above its client area: one row.
int MenuBarHeight() {
  QMenuBar bar;
  bar.addMenu(QStringLiteral("&File"));
  return bar.sizeHint().height();
}

// The graph with its texts off screen, laid out as in the graph window of
// the size asked for, with the problem and the picture settings in place
// and a fresh graph, as after choosing the mode, setting everything up and
// "Clear Screen".
class OffscreenGraph {
 public:
  OffscreenGraph(const RenderOptions& o, BatchStop& stop)
      : eval_(state_), page_(state_), host_(state_, stop) {
    page_.setAttribute(Qt::WA_DontShowOnScreen);
    state_.ProblemMode = o.Mode;
    state_.EquationCount = EquationCountOf(o);
    ApplyDefaults(state_);
    page_.Graph().WindowCanvas().SetFontSize(state_.FontSize);
    const int menuBar = MenuBarHeight();
    page_.setGeometry(10, 5 + menuBar, o.Width, o.Height - menuBar);
    // The picture's options with the rest: what the colour form, the
    // settings form and the title and label dialogs would have made.
    ApplyProblemOptions(o, state_);
    page_.show();
    // A fresh graph for the mode, as the window shows one.
    if (state_.ProblemMode == '4') state_.EquationCount = 4;
    page_.SetUpGraphArea(o.Width, o.Height, menuBar);
    if (state_.ProblemMode == '1') page_.FitTitleToGraph();
    page_.ClearGraph(/*letEventsRun=*/true);
    page_.Graph().PrepareWindowCanvas();
    // "BackGround" in the colour form, then "Draw Axes", for --back-color
    // or a problem file's background.
    if (state_.BackColor != kWhite) {
      RepaintBackground(page_.Graph(), state_);
      page_.ShowHorzLabel();
      GraphContext g = Context(page_.Graph().Image1->CanvasObject(), page_.Graph().WindowCanvas());
      DrawAxisTicks(g);
      DrawZeroAxes(g);
    }
    // A problem file may bring a title and labels as well as the options.
    if (o.Has("title") || !state_.TitleText.empty()) page_.ShowTitle();
    if (o.Has("horz_label") || o.Has("vert_label") || !state_.HorzLabel.empty() ||
        !state_.VertLabel.empty()) {
      GraphSurfaces& surfaces = page_.Graph();
      RebuildLabelStrip(*surfaces.Image2, state_, surfaces.Geometry, 40, state_.PaperColor);
      page_.ShowHorzLabel();
    }
    ShowParameters(o);
    plan_ = PlanScene(o, state_, scene_);
    // The Draw button shows the equations under the graph.
    if (std::any_of(plan_.begin(), plan_.end(),
                    [](const PlannedItem& p) { return p.What == RenderStep::Kind::Draw; }))
      page_.ShowEquations();
  }

  // Draws the scene on g; the first reason a drawing stopped early, if any.
  std::string DrawScene(GraphContext& g) { return DrawPlanned(scene_, plan_, g, eval_, host_); }
  ProblemState& State() { return state_; }
  Evaluator& Eval() { return eval_; }
  GraphPage& Page() { return page_; }
  GraphSurfaces& Surfaces() { return page_.Graph(); }
  SilentHost& Host() { return host_; }
  GraphContext Context(Canvas& image, Canvas& window) {
    return GraphContext{state_, page_.Graph().Geometry, image, window, host_};
  }
  // The snapshots as the save commands take them.
  void TakeSnapshots() { page_.TakeSnapshots(); }

 private:
  // The strip of parameter values under the graph, as the parameters
  // dialog leaves it after --params or a problem file's values: a and every
  // value apart from 0, as opening the file in the window shows it.
  void ShowParameters(const RenderOptions& o) {
    if (o.Has("a") || AnyParamSet(state_.ParamVals))
      page_.ShowParameterLabels(ParamLabelsFromZero(state_.ParamVals));
  }

  ProblemState state_;
  Evaluator eval_;
  GraphPage page_;
  SilentHost host_;
  Scene scene_;
  std::vector<PlannedItem> plan_;
};

// The file appears under its name only once every byte is safely written:
// a failure leaves the old file, or nothing, there.
bool WriteBytes(const RenderOptions& o, std::string_view bytes, std::ostream& err) {
  const FileFault fault = WriteFileSafely(o.Out, bytes);
  if (!fault) return true;
  err << "quelm " << o.Command << ": cannot write " << Quoted(o.Out) << ": " << FileFaultText(fault) << '\n';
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
    err << "quelm " << o.Command << ": cannot write " << Quoted(o.Out) << ": the PNG could not be encoded\n";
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
  GraphSurfaces& surfaces = graph.Surfaces();
  const QRect image = surfaces.Image1->geometry();
  const QRect strip = surfaces.Image2->geometry();
  const PixelRect full = surfaces.Geometry.FullRect();
  QWidget* client = &graph.Page();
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
  const std::string why = graph.DrawScene(g);
  canvas.Flush();
  if (!o.Inside) {
    DrawFrameScale(g);
    outside.Flush();
    PaintLabels(p, *client);
  }
  return why;
}

QSize PictureSize(const RenderOptions& o, OffscreenGraph& graph) {
  GraphSurfaces& surfaces = graph.Surfaces();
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
    err << "quelm " << o.Command << ": cannot write " << Quoted(o.Out) << ": the drawing did not finish\n";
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
    GraphSurfaces& surfaces = graph.Surfaces();
    GraphContext g = graph.Context(surfaces.Image1->CanvasObject(), surfaces.WindowCanvas());
    why = graph.DrawScene(g);
    graph.TakeSnapshots();
    written = WritePng(o, o.Inside ? surfaces.GraphBitmap.Image() : surfaces.FullBitmap->Image(),
                       err);
  } else {
    written = WriteVector(o, graph, why, err);
  }
  for (const std::string& caught : graph.Host().Catches) err << "quelm " << o.Command << ": " << caught << '\n';
  if (!why.empty()) err << "quelm " << o.Command << ": " << why << '\n';
  return written && why.empty() ? 0 : 1;
}
