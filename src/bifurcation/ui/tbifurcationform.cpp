/*
 * The Bifurcation window reads a parameter range and a variable from the form. Rest Points traces
 * curves of rest points with ContinueRestPoints, and Orbit Diagram collects maxima with
 * ComputeOrbitDiagram, each as a paced drawing. Results go into diagram_, which Redraw paints into
 * picture_ and ShowSpecialPoints lists in the table. SetWorking disables the other buttons and
 * sets the graph's drawing flag while a computation runs, and both clicks test that flag, so only
 * one computation runs at a time.
 */
#include "bifurcation/ui/tbifurcationform.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "base/problemstate.h"
#include "base/ui/errorbox.h"
#include "formula/evaluator.h"
#include "graph/paceddrawing.h"
#include "graph/ui/graphservices.h"
#include "graph/ui/paintercanvas.h"
#include "output/ui/picturefile.h"
#include "phaseplane/phasegrid.h"

namespace {

// The picture's size in pixels, also used when saving to a file.
constexpr int kPictureWidth = 760, kPictureHeight = 480;

QString Number(double x) {
  // Values within 1e-14 of zero show as 0, so rounding residue such as 3e-17 does not clutter the
  // table.
  if (std::fabs(x) < 1e-14) x = 0;
  return QString::number(x, 'g', 10);
}

// Paints the diagram over size pixels with the canvas every picture uses.
void PaintDiagram(QPainter& p, QSize size, const BifurcationDiagram& d) {
  PainterCanvas canvas(p, QPoint(0, 0), QRect(QPoint(0, 0), size));
  DrawBifurcationDiagram(canvas, size.width(), size.height(), d);
  canvas.Flush();
}

// Events and progress for the graph window's run guard: the status bar
// and the window's bar follow at most every 100 ms.
class ProgressShown {
 public:
  ProgressShown(GraphServices& g, QProgressBar& bar, QString what)
      : g_(g), bar_(bar), what_(std::move(what)) {
    timer_.start();
  }
  void operator()(double done) {
    // The final call, with done = 1, always gets through, so the bar ends at 100.
    if (timer_.elapsed() < 100 && done < 1) return;
    timer_.restart();
    // The cast truncates: for example, done = 0.237 shows 23%.
    const int percent = static_cast<int>(100 * done);
    bar_.setValue(percent);
    g_.ShowStatus(what_.toStdString() + ": " + std::to_string(percent) + "%");
  }

 private:
  GraphServices& g_;
  QProgressBar& bar_;
  QString what_;
  QElapsedTimer timer_;
};

}  // namespace

TBifurcationForm::TBifurcationForm(GraphServices& g) : QWidget(g.Window(), Qt::Window), g_(g) {
  setObjectName("BifurcationForm");
  setWindowTitle("Bifurcation");
  Param1 = new QComboBox(this);
  Param1->setObjectName("Param1");
  for (const char* p : {"a", "b", "c", "d", "e", "f"}) Param1->addItem(p);
  From1 = new QLineEdit("0", this);
  From1->setObjectName("From1");
  To1 = new QLineEdit("1", this);
  To1->setObjectName("To1");
  Var1 = new QComboBox(this);
  Var1->setObjectName("Var1");
  Values1 = new QSpinBox(this);
  Values1->setObjectName("Values1");
  // The minimum of 2 covers the From and To values that every orbit diagram includes.
  Values1->setRange(2, 4000);
  Values1->setValue(400);
  RestPoints1 = new QPushButton("&Rest Points", this);
  RestPoints1->setObjectName("RestPoints1");
  Orbits1 = new QPushButton("&Orbit Diagram", this);
  Orbits1->setObjectName("Orbits1");
  Save1 = new QPushButton("&Save Picture...", this);
  Save1->setObjectName("Save1");
  Cancel1 = new QPushButton("Cancel Draw", this);
  Cancel1->setObjectName("Cancel1");
  // Enabled only while a computation runs; SetWorking switches it.
  Cancel1->setEnabled(false);
  Progress1 = new QProgressBar(this);
  Progress1->setObjectName("Progress1");
  Progress1->setRange(0, 100);
  Progress1->setValue(0);
  Status1 = new QLabel(this);
  Status1->setObjectName("Status1");
  Status1->setWordWrap(true);
  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture1->setFixedSize(kPictureWidth, kPictureHeight);
  Special1 = new QTableWidget(0, 2, this);
  Special1->setObjectName("Special1");
  Special1->verticalHeader()->hide();
  Special1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Special1->horizontalHeader()->setStretchLastSection(true);
  Special1->setMinimumWidth(300);

  auto* choices = new QFormLayout;
  choices->addRow("&Parameter", Param1);
  choices->addRow("F&rom", From1);
  choices->addRow("&To", To1);
  choices->addRow("&Variable", Var1);
  choices->addRow("&Values (orbit diagram)", Values1);
  auto* buttons = new QVBoxLayout;
  buttons->addLayout(choices);
  buttons->addWidget(RestPoints1);
  buttons->addWidget(Orbits1);
  buttons->addWidget(Cancel1);
  buttons->addWidget(Save1);
  buttons->addWidget(Progress1);
  buttons->addWidget(Special1, 1);
  auto* top = new QHBoxLayout;
  top->addLayout(buttons);
  auto* right = new QVBoxLayout;
  right->addWidget(Picture1);
  right->addWidget(Status1);
  right->addStretch();
  top->addLayout(right, 1);
  setLayout(top);

  connect(RestPoints1, &QPushButton::clicked, this, &TBifurcationForm::RestPointsClick);
  connect(Orbits1, &QPushButton::clicked, this, &TBifurcationForm::OrbitsClick);
  connect(Save1, &QPushButton::clicked, this, &TBifurcationForm::SaveClick);
  // Cancel only clears the problem's ContinueDrawing flag.
  connect(Cancel1, &QPushButton::clicked, this, [this] { g_.State().ContinueDrawing = false; });
  // Painted once at construction so that the label shows an empty diagram before any click.
  Redraw();
  ShowSpecialPoints();
}

void TBifurcationForm::Open() {
  const int n = FlowSizeOf(g_.State());
  const int kept = Var1->currentIndex();
  // The variable list is rebuilt only when the number of equations changes, and the old choice is
  // kept while it is still in range. For example, x3 chosen with 3 equations falls back to x1 when
  // there are 2.
  if (Var1->count() != n) {
    Var1->clear();
    for (int k = 1; k <= n; ++k) Var1->addItem(QString("x%1").arg(k));
    Var1->setCurrentIndex(kept >= 0 && kept < n ? kept : 0);
  }
  show();
  raise();
  activateWindow();
}

void TBifurcationForm::Say(const QString& text) { Status1->setText(text); }

bool TBifurcationForm::ReadChoices(BifurcationDiagram& d) {
  bool okFrom = false, okTo = false;
  const double from = From1->text().trimmed().toDouble(&okFrom);
  const double to = To1->text().trimmed().toDouble(&okTo);
  // Text that is not a number is rejected, and so are values that are not finite.
  if (!okFrom || !okTo || !std::isfinite(from) || !std::isfinite(to)) {
    Say("The range needs two numbers, From and To.");
    return false;
  }
  if (from == to) {
    Say("From and To must differ.");
    return false;
  }
  // A flow size below 1 is taken as a mode this window does not serve.
  if (FlowSizeOf(g_.State()) < 1) {
    Say("The Bifurcation window serves modes 1 to 3.");
    return false;
  }
  d.Param = Param1->currentIndex() + 1;
  // With an empty variable list, currentIndex is −1, which becomes x1.
  d.Var = std::max(Var1->currentIndex(), 0) + 1;
  d.From = from;
  d.To = to;
  return true;
}

void TBifurcationForm::SetWorking(bool working) {
  RestPoints1->setEnabled(!working);
  Orbits1->setEnabled(!working);
  Save1->setEnabled(!working);
  Cancel1->setEnabled(working);
  if (working) Progress1->setValue(0);
  // RestPointsClick, OrbitsClick and the Limit Cycle search all test the drawing flag, so setting
  // it keeps a second computation from starting.
  g_.SetDrawing(working);
}

void TBifurcationForm::RestPointsClick() {
  BifurcationDiagram d;
  if (g_.Drawing() || !ReadChoices(d)) return;
  ProblemState& s = g_.State();
  ContinuationOptions o;
  o.Param = d.Param;
  o.From = d.From;
  o.To = d.To;
  o.Box = WindowBox(s);
  o.Window = PhaseWindowOf(s);
  Say("Following the rest points ...");
  SetWorking(true);
  bool finished = false;
  {
    ProblemFlow flow(g_.Eval());
    // A nonzero Unparsed is the equation number named in the message.
    if (const int k = flow.Unparsed()) {
      SetWorking(false);
      Say(QString("X%1' is not a formula: correct it in the equations.").arg(k));
      return;
    }
    ProgressShown progress(g_, *Progress1, "Rest points");
    finished = PacedDrawing(g_.Context(), [&](Pacer& pacer) {
      // std::ref passes the same ProgressShown on every call, so its timer keeps limiting the
      // updates.
      return ContinueRestPoints(flow, o, &pacer, std::ref(progress), d.Branches);
    });
  }
  SetWorking(false);
  // A stopped run still keeps what was traced. d replaces diagram_ in every case, which drops any
  // orbit columns from before.
  d.HasBranches = true;
  diagram_ = std::move(d);
  Redraw();
  ShowSpecialPoints();
  const std::size_t count = diagram_.Branches.Special.size();
  QString text = finished ? QString("%1 curve(s) of rest points, %2 special point(s).")
                                .arg(diagram_.Branches.Branches.size())
                                .arg(count)
                          : QString("Stopped: the curves traced so far are drawn.");
  // When FailedEquation is nonzero, it names the equation that lost its value along a curve.
  if (diagram_.Branches.FailedEquation)
    text += QString(" X%1' has no value near a rest point: a curve ends there.")
                .arg(diagram_.Branches.FailedEquation);
  Say(text);
  g_.ShowStatus(text.toStdString());
}

void TBifurcationForm::OrbitsClick() {
  BifurcationDiagram d;
  if (g_.Drawing() || !ReadChoices(d)) return;
  ProblemState& s = g_.State();
  OrbitDiagramOptions o;
  o.Param = d.Param;
  o.From = d.From;
  o.To = d.To;
  o.Values = Values1->value();
  o.Var = d.Var;
  const int n = FlowSizeOf(s);
  for (int k = 1; k <= n; ++k) o.Start[k - 1] = s.InitX[k];
  // The curves of rest points stay under the maxima when they are of the
  // same choice.
  if (diagram_.HasBranches && diagram_.Param == d.Param && diagram_.Var == d.Var &&
      diagram_.From == d.From && diagram_.To == d.To) {
    // From and To must match exactly, so retyping the same numbers keeps the curves.
    d.HasBranches = true;
    d.Branches = diagram_.Branches;
  }
  d.HasOrbits = true;
  // diagram_ is replaced before the computation, so the picture can show any kept curves while the
  // columns arrive.
  diagram_ = std::move(d);
  ShowSpecialPoints();
  Say("Computing the orbit diagram ...");
  SetWorking(true);
  bool finished = false;
  {
    // The formulas are checked here, once, for the message.
    ProblemFlow flow(g_.Eval());
    if (const int k = flow.Unparsed()) {
      SetWorking(false);
      Say(QString("X%1' is not a formula: correct it in the equations.").arg(k));
      return;
    }
  }
  ProgressShown progress(g_, *Progress1, "Orbit diagram");
  std::vector<OrbitColumn> columns;
  // columns is indexed in parameter order. shown is diagram_'s own list, which grows in the order
  // columns finish, so Redraw can paint a partial picture.
  std::vector<OrbitColumn>& shown = diagram_.Orbits;
  shown.clear();
  QElapsedTimer drawn;
  drawn.start();
  finished = PacedDrawing(g_.Context(), [&](Pacer& pacer) {
    return ComputeOrbitDiagram(s, o, &pacer, std::ref(progress), columns, [&](int i) {
      // The picture fills in as the columns come, redrawn a few times a second.
      shown.push_back(columns[static_cast<std::size_t>(i)]);
      if (drawn.elapsed() >= 250) {
        drawn.restart();
        Redraw();
      }
    });
  });
  SetWorking(false);
  // After the run, shown is rebuilt in parameter order from the finished columns only.
  shown.clear();
  for (OrbitColumn& c : columns)
    if (c.Done) shown.push_back(std::move(c));
  Redraw();
  // For example, a stop after 150 of 400 columns reads "Stopped: 150 of 400 parameter values are
  // drawn."
  QString text = finished ? QString("Orbit diagram of %1 parameter values.").arg(o.Values)
                          : QString("Stopped: %1 of %2 parameter values are drawn.")
                                .arg(shown.size())
                                .arg(o.Values);
  // Only the first failure in parameter order is reported; for example, Param 2 names the
  // parameter b in the message.
  for (const OrbitColumn& c : shown)
    if (!c.Failure.empty()) {
      text += QString(" At %1 = %2: %3.")
                  .arg(QChar('a' + o.Param - 1))
                  .arg(Number(c.P))
                  .arg(QString::fromStdString(c.Failure));
      break;
    }
  Say(text);
  g_.ShowStatus(text.toStdString());
}

void TBifurcationForm::Redraw() {
  // Each redraw starts from a fresh white image. picture_ is kept so that SaveClick can use its
  // size.
  picture_ = QImage(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  picture_.fill(Qt::white);
  {
    // The painter is scoped so that painting ends before the image is turned into a pixmap.
    QPainter p(&picture_);
    PaintDiagram(p, picture_.size(), diagram_);
  }
  Picture1->setPixmap(QPixmap::fromImage(picture_));
}

void TBifurcationForm::ShowSpecialPoints() {
  // Without curves the list is empty, its columns named all the same.
  const int n = diagram_.HasBranches ? diagram_.Branches.Size : 0;
  Special1->clear();
  Special1->setColumnCount(2 + n);
  // The second column is named after the parameter letter, for example c for Param 3.
  QStringList header{"point", QString(QChar('a' + diagram_.Param - 1))};
  for (int k = 1; k <= n; ++k) header << QString("x%1").arg(k);
  Special1->setHorizontalHeaderLabels(header);
  // A static empty list lets points bind to a reference whether or not there are curves.
  static const std::vector<SpecialPoint> none;
  const std::vector<SpecialPoint>& points = diagram_.HasBranches ? diagram_.Branches.Special : none;
  Special1->setRowCount(static_cast<int>(points.size()));
  for (int row = 0; row < static_cast<int>(points.size()); ++row) {
    const SpecialPoint& p = points[row];
    QString kind = SpecialKindName(p.Kind);
    // Hopf rows also show their frequency.
    if (p.Kind == SpecialKind::Hopf) kind += QString(" (frequency %1)").arg(Number(p.Frequency));
    Special1->setItem(row, 0, new QTableWidgetItem(kind));
    Special1->setItem(row, 1, new QTableWidgetItem(Number(p.P)));
    for (int k = 0; k < n; ++k) Special1->setItem(row, 2 + k, new QTableWidgetItem(Number(p.X[k])));
  }
  Special1->resizeColumnsToContents();
}

void TBifurcationForm::SaveClick() {
  // When a SavePictureName answer is set, it replaces the file dialog.
  const auto& answer = g_.Answers().SavePictureName;
  const QString name =
      answer ? answer(this)
             : QFileDialog::getSaveFileName(this, "Save Picture as", QString(),
                                            "PNG (*.png);;SVG (*.svg);;PDF (*.pdf)");
  if (name.isEmpty()) return;
  const BifurcationDiagram& d = diagram_;
  // The file is painted again from diagram_ at the picture's size, rather than copied from
  // picture_.
  const QString why = WritePictureFile(
      name, picture_.size(), [&d, this](QPainter& p) { PaintDiagram(p, picture_.size(), d); },
      QString::fromStdString(DiagramTitle(d)));
  // A non-empty why holds the reason the write failed, and it is shown together with the file's
  // full path.
  if (!why.isEmpty())
    ShowPlatformError(this, "Could not save the picture as " + QFileInfo(name).absoluteFilePath() + ".",
                      why);
}
