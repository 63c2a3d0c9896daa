#include "phaseplane/ui/tequilibrialist.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/problemstate.h"
#include "graph/ui/besidegraph.h"
#include "graph/ui/graphservices.h"
#include "phaseplane/ui/tsliderform.h"

namespace {

QString Number(double x) { return QString::number(x, 'g', 6); }

// The gap below the slider form's place; the list's height fits between
// them and the draw speed panel on the graph window of a 1920 x 1080 screen.
constexpr int kGap = 8;
constexpr int kHeight = 220;

// The height of the slider form's frame, title bar included: as it is once
// shown; before, its size with a title bar as high as the graph window's,
// which the window system draws alike.
int SliderFrameHeight(GraphServices& g, const QWidget& sliders) {
  if (sliders.isVisible()) return sliders.frameGeometry().height();
  const QWidget* window = g.Window();
  return sliders.sizeHint().height() + window->frameGeometry().height() - window->height();
}

}  // namespace

QString EigenvalueText(std::complex<double> l) {
  if (l.imag() == 0) return Number(l.real());
  return Number(l.real()) + (l.imag() < 0 ? " - " : " + ") + Number(std::abs(l.imag())) + "i";
}

TEquilibriaList::TEquilibriaList(GraphServices& g, const MadeOnUse<TSliderForm>& sliders)
    : QWidget(g.Window(), Qt::Tool), g_(g), sliders_(sliders) {
  setObjectName("EquilibriaList");
  setWindowTitle("Equilibria");
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Table1 = new QTableWidget(0, 5, this);
  Table1->setObjectName("Table1");
  Table1->setHorizontalHeaderLabels({"x1", "x2", "eigenvalue 1", "eigenvalue 2", "type"});
  Table1->verticalHeader()->hide();
  Table1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Table1->horizontalHeader()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Table1);
  resize(560, kHeight);
}

void TEquilibriaList::ShowPoints(const std::vector<Equilibrium>& points, const PhaseWindow& w,
                                 std::optional<double> frozenAt) {
  QString text = points.empty()        ? QString("No rest points in the window")
                 : points.size() == 1 ? QString("1 rest point in the window")
                                      : QString("%1 rest points in the window").arg(points.size());
  if (frozenAt)
    text += QString("\nThe formulas read t: these are rest points of the system frozen at t = %1")
                .arg(Number(*frozenAt));
  Label1->setText(text);
  Table1->setRowCount(static_cast<int>(points.size()));
  for (int row = 0; row < static_cast<int>(points.size()); ++row) {
    const Equilibrium e = ShownRestPoint(points[row], w);
    const QString cells[5] = {Number(e.X1), Number(e.X2), EigenvalueText(e.Eigen[0]),
                              EigenvalueText(e.Eigen[1]), RestPointTypeName(e.Type)};
    for (int col = 0; col < 5; ++col) Table1->setItem(row, col, new QTableWidgetItem(cells[col]));
  }
}

void TEquilibriaList::Open() {
  const bool placed = property("placedBesideGraph").toBool();
  ShowBesideGraph(*this, g_);
  // Beside the graph, between the slider form's place and the draw speed
  // panel, which it would otherwise hide.
  if (!placed) move(pos() + QPoint(0, SliderFrameHeight(g_, *sliders_) + kGap));
}
