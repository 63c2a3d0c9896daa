#pragma once
// The colour form "Drawing Colors": six fixed curve colours, each button's
// caption written in its colour, and buttons that pick the curve, axes,
// tick, text, background and data colours with the colour dialog. It stays open
// beside the graph window; each change recolours what it can at once.
#include <QWidget>
#include <array>
#include <optional>

#include "base/valuetypes.h"

class QColorDialog;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class GraphServices;

class TColorForm : public QWidget {
  Q_OBJECT
 public:
  explicit TColorForm(GraphServices& g);

  // Button k = 1 .. 6: the curve colour becomes fixed colour k.
  void RadioButtonClick(int k);
  void OthersClick();
  void AxesBtnClick();
  void TickBtnClick();
  void FontBtnClick();
  void BackBtnClick();
  void DataBtnClick();
  void CloseBtnClick();

 private:
  // Shows the colour dialog on current; the colour chosen, nothing on Cancel.
  std::optional<Colour> Pick(Colour current);
  // The colour dialog has closed (by OK or Cancel): fresh snapshots and scale.
  void ColorDialog1Close();
  // Picks setting with the dialog; ColorChanged tells whether it changed.
  void PickInto(Colour& setting);
  void RepaintForm();
  void RedrawAxes();

  GraphServices& g_;
  QLabel* Label1;
  QFrame* RadioPanel;
  std::array<QRadioButton*, 7> RadioButton{};  // RadioButton1 .. 6 at [1] .. [6]
  QFrame* Panel1;
  QPushButton* AxesBtn;
  QPushButton* TickBtn;
  QPushButton* FontBtn;
  QPushButton* BackBtn;
  QPushButton* DataBtn;
  QPushButton* Others;
  QPushButton* CloseBtn;
  QColorDialog* ColorDialog1;
};
