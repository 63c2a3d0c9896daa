#pragma once
// The Bifurcation window: a parameter, its range and a variable chosen;
// "Rest Points" follows the rest points along the range (solid where
// stable, dashed where unstable, the special points marked and listed),
// "Orbit Diagram" plots the maxima of the variable past a transient at
// parameter values across the range, on all cores, filling in as the
// columns come. Both run as a drawing of the graph window, which Cancel
// Draw stops; the picture is saved as PNG, SVG or PDF.
#include <QImage>
#include <QWidget>

#include "bifurcation/bifurcationpicture.h"

class GraphServices;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TBifurcationForm : public QWidget {
  Q_OBJECT
 public:
  explicit TBifurcationForm(GraphServices& g);

  // Shows the window (raised), its variables those of the mode.
  void Open();
  void RestPointsClick();
  void OrbitsClick();
  void SaveClick();

  // What the window shows: the diagram drawn and its picture.
  const BifurcationDiagram& Diagram() const { return diagram_; }
  const QImage& Picture() const { return picture_; }

 private:
  // The choices read from the fields; false (with a message) when one is bad.
  bool ReadChoices(BifurcationDiagram& d);
  void Redraw();
  void ShowSpecialPoints();
  void SetWorking(bool working);
  void Say(const QString& text);

  GraphServices& g_;
  BifurcationDiagram diagram_;
  QImage picture_;
  QComboBox* Param1;
  QLineEdit* From1;
  QLineEdit* To1;
  QComboBox* Var1;
  QSpinBox* Values1;     // parameter values of the orbit diagram
  QPushButton* RestPoints1;
  QPushButton* Orbits1;
  QPushButton* Save1;
  QPushButton* Cancel1;  // as Cancel Draw
  QProgressBar* Progress1;
  QLabel* Status1;
  QLabel* Picture1;
  QTableWidget* Special1;  // kind, parameter, x1 .. xN
};
