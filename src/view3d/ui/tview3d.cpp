#include "view3d/ui/tview3d.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <algorithm>

#include "base/problemstate.h"
#include "view3d/strokefont.h"

namespace {

constexpr GLuint kListBase = 1400;

// The fixed-function calls need a compatibility context; a core profile
// would reject every one of them.
QSurfaceFormat ViewFormat() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setDepthBufferSize(24);
  return f;
}

// The drawing area: paints and pointer events go to the view.
class GLArea : public QOpenGLWidget {
 public:
  GLArea(TView3D& view, QWidget* parent) : QOpenGLWidget(parent), view_(view) {
    setFormat(ViewFormat());
  }

 protected:
  void paintGL() override { view_.OpenGLControl1Paint(); }
  void mousePressEvent(QMouseEvent* e) override { view_.OpenGLControl1MouseDown(e->button()); }
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    view_.OpenGLControl1MouseMove(p.x(), p.y());
  }
  void mouseReleaseEvent(QMouseEvent*) override { view_.OpenGLControl1MouseUp(); }

 private:
  TView3D& view_;
};

GLenum ModeOf(StrokeKind k) {
  switch (k) {
    case StrokeKind::Polygon: return GL_POLYGON;
    case StrokeKind::Strip: return GL_LINE_STRIP;
    case StrokeKind::Segments: return GL_LINES;
  }
  return GL_LINES;
}

// One display list per character code; codes without a glyph only advance.
void CompileFont() {
  for (int code = 0; code < 256; ++code) {
    glNewList(kListBase + code, GL_COMPILE);
    if (const Glyph* g = FindGlyph(code)) {
      for (const Stroke& s : g->Strokes) {
        glBegin(ModeOf(s.Kind));
        for (const GridPoint& p : s.Points) glVertex2i(p.X, p.Y);
        glEnd();
      }
    }
    glTranslated(kGlyphAdvance, 0, 0);
    glEndList();
  }
}

// The text centred on the origin: one advance is one unit, the grid one unit high.
void DrawCentredText(const std::string& text) {
  if (!glIsList(kListBase)) CompileFont();
  glPushMatrix();
  glTranslated(-static_cast<double>(text.size()) / 2, -0.5, 0);
  glScaled(1 / kGlyphAdvance, 1.0 / 100, 1);
  glPushAttrib(GL_LIST_BIT);
  glListBase(kListBase);
  glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
  glPopAttrib();
  glPopMatrix();
}

void Vertex(const Vec3& v) { glVertex3d(v.X, v.Y, v.Z); }

}  // namespace

TView3D::TView3D(ProblemState& state) : QWidget(nullptr, Qt::Window), state_(state) {
  setObjectName("View3D");
  setWindowTitle("View3D");
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));  // sky blue
  setPalette(pal);

  OpenGLControl1 = new GLArea(*this, this);
  OpenGLControl1->setObjectName("OpenGLControl1");
  OpenGLControl1->setCursor(Qt::SizeAllCursor);

  BitBtn1 = new QPushButton("Close", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->resize(75, 34);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::StyledPanel);
  Panel1->setAutoFillBackground(true);
  QPalette cream = Panel1->palette();
  cream.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
  Panel1->setPalette(cream);
  Panel1->resize(150, 36);
  Label1 = new QLabel("Zoom", Panel1);
  Label1->setObjectName("Label1");
  Label1->setGeometry(10, 8, 50, 20);
  SpinEdit1 = new QSpinBox(Panel1);
  SpinEdit1->setObjectName("SpinEdit1");
  SpinEdit1->setRange(-20, 20);
  SpinEdit1->setGeometry(62, 4, 80, 28);
  SpinEdit1->setStyleSheet("background-color: yellow;");
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int v) { SpinEdit1Change(v); });

  Panel2 = new QLabel("Right Click to Rotate", this);
  Panel2->setObjectName("Panel2");
  Panel2->setAlignment(Qt::AlignCenter);
  Panel2->setFrameShape(QFrame::StyledPanel);
  Panel2->resize(170, 30);

  FormCreate();
}

void TView3D::FormCreate() {
  QSize screen(1024, 768);
  if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry().size();
  const int w = RoundHalfEven(0.6 * screen.width());
  const int h = RoundHalfEven(0.7 * screen.height());
  setGeometry(10, 20, w, h);
  OpenGLControl1->setGeometry(20, 40, w - 50, h - 65);
  areaWidth_ = std::max(1, w - 50);
  areaHeight_ = std::max(1, h - 65);
  Panel1->move(w - Panel1->width() - 10, 1);
  Panel2->move(w / 2 - Panel2->width(), 5);
  BitBtn1->move(10, 1);
  data_ = ViewData{};
  // At start-up the solution rows hold only their placeholder, so GetData
  // would read nothing; there is no context to draw into yet either.
}

bool TView3D::CanDraw(QString* reason) {
  QOpenGLContext probe;
  probe.setFormat(ViewFormat());
  if (!probe.create()) {
    *reason = "The system could not create an OpenGL context.";
    return false;
  }
  if (probe.format().profile() == QSurfaceFormat::CoreProfile) {
    *reason = "The system offers only an OpenGL core profile, without the fixed-function calls.";
    return false;
  }
  return true;
}

void TView3D::ShowView() {
  setVisible(true);
  show();
  raise();
  activateWindow();
}

void TView3D::OpenGLControl1Paint() {
  switch (data_.Shown) {
    case Picture::Raw: DrawRaw(); break;
    case Picture::Shaped: Shapeit1(); break;
    case Picture::Rotated: DrawTurned(); break;
  }
  glFlush();
}

void TView3D::DrawRaw() {
  // The coordinates as they are, between -1 and 1, without perspective.
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (ReadData()) DrawCurve();
}

void TView3D::SetUpView() {
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(60, static_cast<double>(areaWidth_) / areaHeight_, 0.1, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(0, 0, -10);
  glScaled(data_.Zoom, data_.Zoom, data_.Zoom);
}

// The store is read before the labels are placed, so that they stand at the
// maxima of the curve drawn with them rather than those of the last paint.
void TView3D::Shapeit1() {
  SetUpView();
  const bool curve = ReadData();
  DrawLabels(1.1);
  if (curve) DrawCurve();
}

void TView3D::DrawTurned() {
  SetUpView();
  for (const Turn& t : PointerTurns(data_.TurnX, data_.TurnY))
    glRotated(t.Degrees, t.Axis.X, t.Axis.Y, t.Axis.Z);
  const bool curve = ReadData();
  DrawLabels(1.3);
  if (curve) DrawCurve();
}

void TView3D::DrawLabels(double reach) {
  // Thin strokes: the curve's 8-pixel width would fill the small glyphs.
  glLineWidth(2);
  glColor3d(0, 0, 0);
  for (const AxisLabel& l : data_.Labels(reach))
    DrawStrokeLabel(l.Text, l.Anchor.X, l.Anchor.Y, l.Anchor.Z, l.Scale.X, l.Scale.Y, l.Scale.Z);
}

bool TView3D::ReadData() { return data_.GetData(state_.Soln, state_.SolutionRows.Count()); }

void TView3D::DrawCurve() {
  glEnable(GL_LINE_SMOOTH);
  glLineWidth(8);
  glColor3d(1, 0, 0);
  glBegin(GL_LINE_STRIP);
  for (int i = 1; i <= data_.Count(); ++i) Vertex(data_.Point(i));
  glEnd();
  const auto ends = data_.AxisEnds();
  const double colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  glBegin(GL_LINES);
  for (int k = 0; k < 3; ++k) {
    glColor3dv(colours[k]);
    glVertex3d(0, 0, 0);
    Vertex(ends[k]);
  }
  glEnd();
  glDisable(GL_LINE_SMOOTH);
}

void TView3D::DrawStrokeLabel(const std::string& text, double x, double y, double z, double sx,
                              double sy, double sz) {
  glPushMatrix();
  glTranslated(x, y, z);
  // The glyph grid points up, as the view's y axis does: a positive sy keeps
  // the text upright, and only the label given a negative one is mirrored.
  glScaled(sx, sy, sz);
  DrawCentredText(text);
  glPopMatrix();
}

void TView3D::SpinEdit1Change(int value) {
  data_.Zoom = ZoomFor(value);
  // A zoom change shows the picture unturned.
  data_.Shown = Picture::Shaped;
  OpenGLControl1->update();
}

void TView3D::OpenGLControl1MouseDown(Qt::MouseButton button) {
  if (button == Qt::RightButton) data_.Rotating = true;
}

void TView3D::OpenGLControl1MouseMove(int x, int y) {
  if (!data_.Rotating) return;
  data_.TurnX = x;
  data_.TurnY = y;
  data_.Shown = Picture::Rotated;
  OpenGLControl1->update();
}

void TView3D::OpenGLControl1MouseUp() { data_.Rotating = false; }

void TView3D::BitBtn1Click() { close(); }
