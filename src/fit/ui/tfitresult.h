#pragma once
// The result of a fit: each estimate with its standard error, the residual
// RMS at the estimates and at the start, the iterations and why they
// stopped; Apply puts the estimates into the problem.
#include <QDialog>
#include <vector>

#include "fit/paramfit.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TFitResult : public QDialog {
  Q_OBJECT
 public:
  explicit TFitResult(QWidget* parent = nullptr);

  // Shows the result of fitting unknowns; whether Apply was pressed.
  bool Show(const std::vector<FitUnknown>& unknowns, const FitResult& result);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTableWidget* Table;
  QLabel* RmsLabel;
  QLabel* IterationsLabel;
  QLabel* ReasonLabel;
  QPushButton* ApplyBtn;
  QPushButton* CloseBtn;
};
