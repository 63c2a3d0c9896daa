#include "phaseplane/ui/tsliderform.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/problemstate.h"
#include "dialogs/inputrules.h"
#include "formula/evaluator.h"
#include "graph/ui/besidegraph.h"
#include "graph/ui/graphservices.h"

namespace {

// How often a redraw asked for during another drawing looks again.
constexpr int kRetryMs = 50;
// How long the slider rests before the snapshots are taken.
constexpr int kRestMs = 200;

QString Number(double x) { return QString::number(x, 'g', 6); }

QLineEdit* MakeEdit(QWidget* parent, const QString& name, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setFixedWidth(width);
  return e;
}

}  // namespace

TSliderForm::TSliderForm(GraphServices& g, std::function<void()> redraw)
    : QWidget(g.Window(), Qt::Tool), g_(g), redraw_(std::move(redraw)) {
  setObjectName("SliderForm");
  setWindowTitle("Parameter Sliders");
  auto* grid = new QGridLayout(this);
  const char* headers[] = {"", "min", "", "max", "value"};
  for (int c = 0; c < 5; ++c) grid->addWidget(new QLabel(headers[c], this), 0, c, Qt::AlignCenter);
  for (int i = 1; i <= 6; ++i) MakeRow(i);
  retry_.setSingleShot(true);
  retry_.setInterval(kRetryMs);
  connect(&retry_, &QTimer::timeout, this, &TSliderForm::Redraw);
  snapshots_.setSingleShot(true);
  snapshots_.setInterval(kRestMs);
  connect(&snapshots_, &QTimer::timeout, this, &TSliderForm::TakeSnapshots);
}

TSliderForm::~TSliderForm() {
  // A field that loses the focus as the form goes reports its edit: no
  // handler may run on a form half torn down.
  for (int i = 1; i <= 6; ++i)
    for (QWidget* w : std::initializer_list<QWidget*>{rows_[i].MinEdit, rows_[i].Slider,
                                                       rows_[i].MaxEdit, rows_[i].ValueEdit})
      w->disconnect(this);
}

void TSliderForm::MakeRow(int i) {
  Row& r = rows_[i];
  auto* grid = static_cast<QGridLayout*>(layout());
  r.Name = new QLabel(QString(QChar('a' + i - 1)), this);
  r.Name->setObjectName(QString("Label%1").arg(i));
  r.MinEdit = MakeEdit(this, QString("MinEdit%1").arg(i), 70);
  r.Slider = new QSlider(Qt::Horizontal, this);
  r.Slider->setObjectName(QString("Slider%1").arg(i));
  r.Slider->setRange(0, kSteps);
  r.Slider->setMinimumWidth(240);
  r.MaxEdit = MakeEdit(this, QString("MaxEdit%1").arg(i), 70);
  r.ValueEdit = MakeEdit(this, QString("ValueEdit%1").arg(i), 90);
  grid->addWidget(r.Name, i, 0);
  grid->addWidget(r.MinEdit, i, 1);
  grid->addWidget(r.Slider, i, 2);
  grid->addWidget(r.MaxEdit, i, 3);
  grid->addWidget(r.ValueEdit, i, 4);
  connect(r.Slider, &QSlider::valueChanged, this, [this, i](int pos) { SliderMoved(i, pos); });
  connect(r.ValueEdit, &QLineEdit::editingFinished, this, [this, i] { ValueEntered(i); });
  connect(r.MinEdit, &QLineEdit::editingFinished, this, [this, i] { RangeEntered(i); });
  connect(r.MaxEdit, &QLineEdit::editingFinished, this, [this, i] { RangeEntered(i); });
  ShowRow(i);
}

void TSliderForm::ShowRow(int i) {
  Row& r = rows_[i];
  r.MinEdit->setText(Number(r.Min));
  r.MaxEdit->setText(Number(r.Max));
  r.ValueEdit->setText(Number(r.Value));
  const double at = (r.Value - r.Min) / (r.Max - r.Min) * kSteps;
  const QSignalBlocker quiet(r.Slider);
  r.Slider->setValue(static_cast<int>(std::lround(std::clamp(at, 0.0, double(kSteps)))));
}

void TSliderForm::Sync() {
  const ProblemState& s = g_.State();
  for (int i = 1; i <= 6; ++i) {
    Row& r = rows_[i];
    r.Value = s.ParamVals[i];
    r.Min = std::min(r.Min, r.Value);
    r.Max = std::max(r.Max, r.Value);
    ShowRow(i);
  }
}

void TSliderForm::Open() {
  Sync();
  ShowBesideGraph(*this, g_);
}

bool TSliderForm::event(QEvent* e) {
  // The parameters dialog may have changed the values since.
  if (e->type() == QEvent::WindowActivate) Sync();
  return QWidget::event(e);
}

void TSliderForm::SliderMoved(int i, int pos) {
  Row& r = rows_[i];
  r.Value = pos == kSteps ? r.Max : r.Min + (r.Max - r.Min) * pos / kSteps;
  r.ValueEdit->setText(Number(r.Value));
  Apply(i);
}

void TSliderForm::ValueEntered(int i) {
  Row& r = rows_[i];
  double value = r.Value;
  g_.Eval().EvaluateFieldText(r.ValueEdit->text().toStdString(), value);
  const bool changed = value != r.Value;
  r.Value = value;
  r.Min = std::min(r.Min, value);
  r.Max = std::max(r.Max, value);
  ShowRow(i);
  if (changed) Apply(i);
}

void TSliderForm::RangeEntered(int i) {
  Row& r = rows_[i];
  double lo = r.Min, hi = r.Max;
  g_.Eval().EvaluateFieldText(r.MinEdit->text().toStdString(), lo);
  g_.Eval().EvaluateFieldText(r.MaxEdit->text().toStdString(), hi);
  // A range must have room for the slider to move in; the value stays as
  // it is, its slider at the nearer end when it lies outside.
  if (std::isfinite(lo) && std::isfinite(hi) && lo < hi && std::isfinite(hi - lo)) {
    r.Min = lo;
    r.Max = hi;
  }
  ShowRow(i);
}

void TSliderForm::Apply(int i) {
  ProblemState& s = g_.State();
  // The form belongs to the pair of equations; in another mode it goes.
  if (s.ProblemMode != '2') {
    hide();
    return;
  }
  s.ParamVals[i] = rows_[i].Value;
  CopyParameters(s);
  ParameterLabels labels;
  labels[i] = ParamLabelText(i, rows_[i].Value);
  g_.ShowParameterLabels(labels);
  Redraw();
}

void TSliderForm::Redraw() {
  // A drawing in progress (a run, or the last redraw letting events in)
  // finishes first; the latest values are drawn once it has.
  if (g_.Drawing()) {
    retry_.start();
    return;
  }
  if (g_.State().ProblemMode != '2') return;
  redraw_();
  snapshots_.start();
}

void TSliderForm::TakeSnapshots() {
  if (g_.Drawing()) snapshots_.start();
  else g_.TakeSnapshots();
}
