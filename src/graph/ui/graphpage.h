#pragma once
// The graph as a picture of the window shows it: the graph image, the label
// strip, the frame scale, the title, the horizontal-axis label, the
// equations and the parameter values, laid out for a window size. The graph
// window holds one as its client area and adds its own controls to it;
// quelm render makes one off screen, so that both give the same pixels.
#include <QWidget>
#include <array>
#include <memory>

#include "dialogs/inputrules.h"
#include "graph/plotgeometry.h"

class GraphSurfaces;
class QFrame;
class QLabel;
struct ProblemState;

class GraphPage : public QWidget {
 public:
  // The height of the window's buttons, which the layout keeps room for.
  static constexpr int kButtonHeight = 32;

  explicit GraphPage(ProblemState& state, QWidget* parent = nullptr);
  ~GraphPage() override;

  GraphSurfaces& Graph() { return *graph_; }

  // Lays the graph out for a window of the given size whose client area
  // starts below a menu bar of menuBarHeight, with fresh pictures; pending
  // events run unless told not to.
  void SetUpGraphArea(int windowWidth, int windowHeight, int menuBarHeight,
                      bool letEventsRun = true);
  // A blank graph with fresh axes, the panels placed around it; returns the
  // layout, whose other places are the window's controls'.
  WindowLayout ClearGraph(bool letEventsRun);
  // Off-screen copies of the graph and of the whole window area.
  void TakeSnapshots();

  // The texts around the graph, as a mode's defaults leave them: no title,
  // no horizontal label, no parameter values.
  void ClearCaptions();
  // The equations and parameter values emptied.
  void ClearLabels();
  // In mode 1 the title spans exactly the graph.
  void FitTitleToGraph();
  void ShowEquations();
  void ShowTitle();
  void ShowHorzLabel();
  void ShowParameterLabels(const ParameterLabels& labels);
  // The title in FontColor with TitleText; its size stays.
  void RecolourTitle();

 private:
  WindowLayout PlacePanels();

  ProblemState& state_;
  int windowHeight_ = 0;
  QFrame* Panel1;
  QLabel* Label1;
  QFrame* Panel3;
  QLabel* Label3;
  QLabel* Panel2;
  QLabel* Panel9;
  QFrame* Panel10;
  std::array<QLabel*, 7> ParamLabels{};  // Label12 .. Label17 at [1] .. [6]
  std::unique_ptr<GraphSurfaces> graph_;
};
