/*
 * Fills the Limit Cycle tool window that sits beside the graph. AskForStart, ShowSearching and
 * ShowResult each rewrite the question label and the result label, decide whether From Last Run
 * can be pressed, and then show the window beside the graph. The button calls the callback given
 * at construction. Close drops any pending right-click pick before hiding. The number helpers
 * format multipliers and points both for the window and for Text, which joins the two labels.
 */
#include "bifurcation/ui/tcycleform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "graph/scene.h"
#include "graph/ui/besidegraph.h"
#include "graph/ui/graphservices.h"

namespace {

// Values within 1e-14 of zero print as 0, so rounding noise such as -3e-17 does not show; all
// others use 'g' format with the given number of significant digits.
QString Number(double x, int digits = 8) {
  if (std::fabs(x) < 1e-14) x = 0;
  return QString::number(x, 'g', digits);
}

}  // namespace

QString MultiplierText(std::complex<double> m) {
  if (std::fabs(m.imag()) < 1e-12 * std::max(1.0, std::abs(m))) return Number(m.real());
  return Number(m.real()) + (m.imag() < 0 ? " - " : " + ") + Number(std::fabs(m.imag())) + "i";
}

// Only the first size entries are listed, each with 10 significant digits and named from x1 up.
QString PointText(const FlowPoint& x, int size) {
  QStringList parts;
  for (int k = 0; k < size; ++k) parts << QString("x%1 = %2").arg(k + 1).arg(Number(x[k], 10));
  return parts.join(", ");
}

TCycleForm::TCycleForm(GraphServices& g, std::function<void()> fromLastRun)
    : QWidget(g.Window(), Qt::Tool), g_(g), fromLastRun_(std::move(fromLastRun)) {
  setObjectName("CycleForm");
  setWindowTitle("Limit Cycle");
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Result1 = new QLabel(this);
  Result1->setObjectName("Result1");
  Result1->setWordWrap(true);
  Result1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Result1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FromLastRun1 = new QPushButton("From &Last Run", this);
  FromLastRun1->setObjectName("FromLastRun1");
  auto* close = new QPushButton("&Close", this);
  close->setObjectName("Close1");
  connect(FromLastRun1, &QPushButton::clicked, this, [this] { fromLastRun_(); });
  connect(close, &QPushButton::clicked, this, [this] {
    // A pick that waits for the graph is dropped with the window.
    g_.PickNextRightClick({});
    hide();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(FromLastRun1);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  // The stretch factor of 1 lets the result label take the spare height when the window grows.
  layout->addWidget(Result1, 1);
  layout->addLayout(buttons);
  resize(420, 220);
}

void TCycleForm::Open() { ShowBesideGraph(*this, g_); }

void TCycleForm::AskForStart(bool runEnded) {
  Label1->setText(runEnded ? "Right-click the graph where the search for a closed orbit starts, "
                             "or start from the end of the last run."
                           : "Right-click the graph where the search for a closed orbit starts.");
  Result1->clear();
  // The button starts from the end of a run, so it is on only when a run has ended.
  FromLastRun1->setEnabled(runEnded);
  Open();
}

void TCycleForm::ShowSearching(const FlowPoint& start, int size) {
  Label1->setText("Looking for a closed orbit from " + PointText(start, size) + " ...");
  Result1->clear();
  // Off while the search runs, until ShowResult or AskForStart decides again.
  FromLastRun1->setEnabled(false);
  Open();
}

void TCycleForm::ShowResult(const CycleResult& r, const FlowPoint& start, int size) {
  Label1->setText("From " + PointText(start, size));
  if (r.Failure != CycleFailure::None) {
    Result1->setText("No closed orbit found: " + QString::fromStdString(r.Message));
  } else {
    QStringList multipliers;
    for (const std::complex<double>& m : r.Multipliers) multipliers << MultiplierText(m);
    // The period gets 11 digits; the point on the orbit uses the result's own size, the start uses
    // the caller's.
    Result1->setText(QString("Period: %1\nMultipliers: %2\nVerdict: %3\nPoint on the orbit: %4")
                         .arg(Number(r.Period, 11), multipliers.join(", "),
                              QString::fromLatin1(CycleVerdictName(r.Verdict)),
                              PointText(r.Point, r.Size)));
  }
  // Re-enabled only when the graph's scene holds a run whose end the button could start from.
  FromLastRun1->setEnabled(g_.GraphScene().Has(SceneKind::Run));
  Open();
}

QString TCycleForm::Text() const { return Label1->text() + "\n" + Result1->text(); }
