#pragma once
// The small window EquilibriaList beside the graph: one row per rest point
// with x1, x2, both eigenvalues and the type.
#include <QWidget>
#include <optional>
#include <vector>

#include "base/ui/madeonuse.h"
#include "phaseplane/equilibria.h"

class GraphServices;
class QLabel;
class QTableWidget;
class TSliderForm;

class TEquilibriaList : public QWidget {
  Q_OBJECT
 public:
  // sliders: the slider form, whose place the list keeps clear of.
  TEquilibriaList(GraphServices& g, const MadeOnUse<TSliderForm>& sliders);

  // Fills the rows (the window need not be showing). frozenAt, when the
  // pair reads t: the t the points were found at, which the label names,
  // since they are rest points of the system frozen there.
  void ShowPoints(const std::vector<Equilibrium>& points, const PhaseWindow& w,
                  std::optional<double> frozenAt = std::nullopt);
  // Shows the window without waiting for it; on its first showing beside
  // the graph, below the slider form's place with the slider form's whole
  // frame clear of it, open or not.
  void Open();

 private:
  GraphServices& g_;
  const MadeOnUse<TSliderForm>& sliders_;
  QLabel* Label1;         // how many rest points the window holds
  QTableWidget* Table1;   // x1, x2, eigenvalue 1, eigenvalue 2, type
};

// "0.5 + 0.866025i", "-1", "0 - 1i": an eigenvalue as the list shows it.
QString EigenvalueText(std::complex<double> l);
