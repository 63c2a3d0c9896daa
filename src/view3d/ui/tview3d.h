#pragma once
// The three-dimensional view "View3D": the last run's trajectory in x2, x3
// and x1 with coloured axes and stroke-font labels, drawn with the OpenGL
// 1.1 fixed-function calls. The spin box zooms; moving the pointer with the
// right button held turns the picture by the pointer's position.
#include <QString>
#include <QWidget>
#include <string>

#include "view3d/viewdata.h"

class QLabel;
class QOpenGLWidget;
class QPushButton;
class QSpinBox;
class QFrame;
struct ProblemState;

class TView3D : public QWidget {
  Q_OBJECT
 public:
  explicit TView3D(ProblemState& state);

  // Whether this system gives the view a context with the fixed-function
  // calls; reason says why not.
  static bool CanDraw(QString* reason);

  // Visible and in front, with the state it had when it was closed.
  void ShowView();
  // A repaint of the drawing area: the picture last asked for, read afresh
  // from the solution store.
  void OpenGLControl1Paint();
  void SpinEdit1Change(int value);
  void OpenGLControl1MouseDown(Qt::MouseButton button);
  void OpenGLControl1MouseMove(int x, int y);
  void OpenGLControl1MouseUp();
  void BitBtn1Click();

  // Draws text centred on (x, y, z), scaled by (sx, sy, sz).
  static void DrawStrokeLabel(const std::string& text, double x, double y, double z, double sx,
                              double sy, double sz);

 private:
  void FormCreate();
  // The trajectory from the solution store; false when there is none to draw.
  bool ReadData();
  // The trajectory and the axes with the matrices as they stand.
  void DrawCurve();
  // Zoomed, unturned: labels at 1.1 times the maxima.
  void Shapeit1();
  void DrawRaw();
  void DrawTurned();
  void SetUpView();
  void DrawLabels(double reach);

  ProblemState& state_;
  ViewData data_;
  int areaWidth_ = 1, areaHeight_ = 1;  // fixes the aspect ratio

  QOpenGLWidget* OpenGLControl1;
  QPushButton* BitBtn1;
  QFrame* Panel1;
  QLabel* Label1;
  QSpinBox* SpinEdit1;
  QLabel* Panel2;
};
