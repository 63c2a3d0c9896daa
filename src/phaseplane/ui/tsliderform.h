#pragma once
// The non-modal SliderForm beside the graph: one row per parameter a .. f
// with a typed minimum, a slider, a typed maximum and the value. Moving a
// slider (or typing a value) sets the parameter as the parameters dialog
// would, clears the graph and draws again what it showed. The ranges stay
// between openings; the values follow the parameters at every opening and
// whenever the form becomes active.
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

class GraphServices;
class QLabel;
class QLineEdit;
class QSlider;

class TSliderForm : public QWidget {
  Q_OBJECT
 public:
  // Slider positions over a range.
  static constexpr int kSteps = 1000;

  // redraw: clears the graph and draws again what it showed.
  TSliderForm(GraphServices& g, std::function<void()> redraw);
  ~TSliderForm() override;

  // Takes the parameters' values and shows the form without waiting for it.
  void Open();
  // Slider i (1 .. 6) moved to position pos.
  void SliderMoved(int i, int pos);
  // The value, minimum or maximum field of row i was confirmed.
  void ValueEntered(int i);
  void RangeEntered(int i);

 protected:
  bool event(QEvent* e) override;

 private:
  struct Row {
    double Min = -1, Max = 1, Value = 0;
    QLabel* Name = nullptr;
    QLineEdit* MinEdit = nullptr;
    QSlider* Slider = nullptr;
    QLineEdit* MaxEdit = nullptr;
    QLineEdit* ValueEdit = nullptr;
  };

  void MakeRow(int i);
  // Writes the row's numbers into its fields and puts its slider where the
  // value lies, without setting the parameter.
  void ShowRow(int i);
  // Takes the parameters' values, widening a range that does not hold one.
  void Sync();
  // The parameter takes the row's value; the graph is drawn again.
  void Apply(int i);
  // The redraw now, or once the drawing in progress has ended.
  void Redraw();
  // The snapshots, once no drawing runs.
  void TakeSnapshots();

  GraphServices& g_;
  std::function<void()> redraw_;
  std::array<Row, 7> rows_;  // [1] .. [6] = a .. f
  QTimer retry_;
  // Copying the window for the snapshots costs as much as the redraw
  // itself; while the slider moves they wait until it rests. Every output
  // command takes them anew before it reads them.
  QTimer snapshots_;
};
