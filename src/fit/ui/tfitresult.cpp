/*
 * Shows one fit's outcome in a modal window: a read-only table with a row per unknown, labels for
 * the residual RMS, the iteration count and the stop reason, and Apply and Close buttons. Show
 * refills the same widgets on every call, so one instance serves fit after fit, and returns which
 * button ended the window.
 */
#include "fit/ui/tfitresult.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "base/ui/formutil.h"
#include "dialogs/ui/dialogstyle.h"

namespace {

// Six significant digits: what a reader compares; "-" where there is no number.
QString Figure(double v) { return std::isfinite(v) ? QString::number(v, 'g', 6) : QString("-"); }

}  // namespace

TFitResult::TFitResult(QWidget* parent) : QDialog(parent) {
  setObjectName("TFitResult");
  setWindowTitle(" Fit Result");
  MakeCream(this);
  setFixedSize(520, 420);
  // The table starts empty with three columns; Show inserts one row per estimate.
  Table = new QTableWidget(0, 3, this);
  Table->setObjectName("ResultTable");
  Table->setHorizontalHeaderLabels({"Unknown", "Estimate", "Std. error"});
  Table->verticalHeader()->hide();
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Table->setGeometry(12, 12, 380, 270);
  RmsLabel = MakeLabel(this, "RmsLabel");
  RmsLabel->setGeometry(12, 292, 496, 26);
  IterationsLabel = MakeLabel(this, "IterationsLabel");
  IterationsLabel->setGeometry(12, 322, 496, 26);
  ReasonLabel = MakeLabel(this, "ReasonLabel");
  ReasonLabel->setGeometry(12, 352, 496, 56);
  ReasonLabel->setWordWrap(true);
  ReasonLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ApplyBtn = new QPushButton("Apply", this);
  ApplyBtn->setObjectName("ApplyBtn");
  // Apply is the default button, so Enter applies the estimates.
  ApplyBtn->setDefault(true);
  ApplyBtn->setGeometry(410, 24, 96, 30);
  CloseBtn = new QPushButton("Close", this);
  CloseBtn->setObjectName("CloseBtn");
  CloseBtn->setGeometry(410, 66, 96, 30);
  // Accept and reject are what Show turns into true and false.
  connect(ApplyBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TFitResult::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

bool TFitResult::Show(const std::vector<FitUnknown>& unknowns, const FitResult& r) {
  // Clearing first drops the rows of the previous fit.
  Table->setRowCount(0);
  // Rows stop at the shorter list: 3 unknowns with 2 estimates give 2 rows.
  for (std::size_t j = 0; j < unknowns.size() && j < r.Estimates.size(); ++j) {
    const int row = Table->rowCount();
    Table->insertRow(row);
    Table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(FitUnknownName(unknowns[j]))));
    Table->setItem(row, 1, new QTableWidgetItem(Figure(r.Estimates[j].Value)));
    Table->setItem(row, 2, new QTableWidgetItem(Figure(r.Estimates[j].StdError)));
  }
  // Figure prints a non-finite value as a dash, so an infinite StartRms reads "-".
  RmsLabel->setText("Residual RMS: " + Figure(r.Rms) + " (at the start values: " +
                    Figure(r.StartRms) + "), " + QString::number(r.Cells) + " data cells");
  IterationsLabel->setText("Iterations: " + QString::number(r.Iterations));
  ReasonLabel->setText("Stopped: " + QString::fromStdString(r.Reason));
  // Focus on Apply makes a keypress take the estimates at once.
  ApplyBtn->setFocus(Qt::OtherFocusReason);
  return exec() == QDialog::Accepted;
}
