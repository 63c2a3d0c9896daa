#pragma once
// The small window EquilibriaList beside the graph: one row per rest point
// with x1, x2, both eigenvalues and the type.
#include <QWidget>
#include <vector>

#include "phaseplane/equilibria.h"

class GraphServices;
class QLabel;
class QTableWidget;

class TEquilibriaList : public QWidget {
  Q_OBJECT
 public:
  explicit TEquilibriaList(GraphServices& g);

  // Fills the rows (the window need not be showing).
  void ShowPoints(const std::vector<Equilibrium>& points, const PhaseWindow& w);
  // Shows the window without waiting for it, below the slider form's place
  // on its first showing.
  void Open();

 private:
  GraphServices& g_;
  QLabel* Label1;         // how many rest points the window holds
  QTableWidget* Table1;   // x1, x2, eigenvalue 1, eigenvalue 2, type
};

// The graph window's one list, made on first use.
TEquilibriaList& EquilibriaListFor(GraphServices& g);

// "0.5 + 0.866025i", "-1", "0 - 1i": an eigenvalue as the list shows it.
QString EigenvalueText(std::complex<double> l);
