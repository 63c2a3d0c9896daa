#pragma once
// The settings form "Choose variables for axes": two up-down controls with
// a box each pick the horizontal variable (t, x1 .. xn, going round) and
// the vertical one (x1 .. xn). It stays open beside the graph window; each
// click changes HorzVar or VertVar at once, and Close fits the picture to
// the new pair. Between uses the controls keep their state.
#include <QWidget>

#include "graph/axisvariables.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class GraphServices;

// An up-down control: two arrow buttons, "Up" and "Down", over a position
// kept with its limits.
class TUpDown : public QWidget {
  Q_OBJECT
 public:
  TUpDown(UpDown model, QWidget* parent);
  UpDown& Model() { return model_; }

 signals:
  // After the position has moved by the click.
  void Clicked();

 private:
  void Step(bool up);

  UpDown model_;
  QToolButton* Up;
  QToolButton* Down;
};

class TSetting1 : public QWidget {
  Q_OBJECT
 public:
  explicit TSetting1(GraphServices& g);

  // Remembers the axis variables as they are now and shows the form
  // without waiting for it.
  void Open();

  void UpDown1Click();
  void Edit1Click();
  void UpDown2Click();
  void Edit2Click();
  // Hides the form, then clears the picture when the horizontal axis went
  // from t to a variable or back, or rewrites the axis names that changed.
  void Close1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  GraphServices& g_;
  int OldHorzVar = 0;
  int OldVertVar = 0;

  QLabel* Label1;
  QLineEdit* Edit1;
  TUpDown* UpDown1;
  QLabel* Label2;
  QLineEdit* Edit2;
  TUpDown* UpDown2;
  QPushButton* Close1;
};
