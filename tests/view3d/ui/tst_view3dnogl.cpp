// The three-dimensional view on a display without OpenGL: the menu item
// reports the failure in the error box, no black window opens, and the
// program goes on.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QtTest>

#include "app/ui/quelmapp.h"
#include "base/ui/formutil.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "support/guitest.h"
#include "view3d/ui/tview3d.h"

class TestView3DNoGL : public QObject {
  Q_OBJECT

 private slots:
  void menuItemReportsInsteadOfOpening() {
    QString reason;
    QVERIFY(!TView3D::CanDraw(&reason));
    QVERIFY(!reason.isEmpty());

    QuelmApp app;
    app.Main()->show();
    guitest::Choose(app, '3', 3);
    TQuelmScrn1* w = app.QuelmScrn1();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto* item = guitest::Child<QAction>(w, "View3D1");
    QVERIFY(item->isVisible() && item->isEnabled());
    for (int attempt = 1; attempt <= 2; ++attempt) {
      QString title, text;
      guitest::WithModal([&] { item->trigger(); },
                         [&](QWidget* box) {
                           QCOMPARE(box->objectName(), QString("ErrorBox"));
                           title = box->windowTitle();
                           auto* m = qobject_cast<QMessageBox*>(box);
                           QVERIFY(m);
                           text = m->text();
                         });
      QCOMPARE(title, QString("WQuelm"));
      QVERIFY2(text.contains("three-dimensional view"), qPrintable(text));
      QVERIFY(!app.Modules.View3D.View->isVisible());
      QCOMPARE(item->text(), QString("View3D (no OpenGL)"));
    }
    // The rest of the program goes on: the graph window and another mode.
    QVERIFY(w->isVisible());
    guitest::Choose(app, '1');
    QVERIFY(w->isVisible());
    QVERIFY(!guitest::Child<QAction>(w, "View3D1")->isVisible());
  }
};

int main(int argc, char** argv) {
  // The X server then offers this program no OpenGL at all.
  qputenv("QT_XCB_GL_INTEGRATION", "none");
  QApplication a(argc, argv);
  SetApplicationTitle();
  TestView3DNoGL t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_view3dnogl.moc"
