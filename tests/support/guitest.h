#pragma once
// Helpers for driving the real windows in Qt tests.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/ui/quelmapp.h"
#include "app/ui/tmain.h"

namespace guitest {

// The descendant of parent with the given type and object name. Windows keep
// their widgets private; tests find them by name as a user finds them by
// sight. A missing one ends the test program with the name.
template <typename T = QWidget>
T* Child(const QObject* parent, const char* name) {
  T* c = parent->findChild<T*>(QString::fromLatin1(name));
  if (!c) qFatal("no %s named %s", T::staticMetaObject.className(), name);
  return c;
}

// Triggers the action of the given object name in window, as a menu choice does.
inline void Trigger(const QObject* window, const char* action) {
  Child<QAction>(window, action)->trigger();
}

// Runs `act` on the modal dialog once it is up (waiting for it up to 10 s),
// while `open` blocks in exec().
inline void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act) {
  bool ran = false;
  QTimer poll;
  QElapsedTimer waited;
  waited.start();
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      if (waited.elapsed() > 10000) poll.stop();
      return;
    }
    poll.stop();
    ran = true;
    act(modal);
    // A failed check returns early from act: close the dialog so the test goes on.
    if (QApplication::activeModalWidget() == modal) {
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
      else modal->close();
    }
  });
  poll.start();
  open();
  poll.stop();
  QVERIFY2(ran, "no dialog came up");
}

inline void Press(QWidget* dialog, const char* button) {
  auto* b = dialog->findChild<QPushButton*>(button);
  QVERIFY2(b, button);
  QTest::mouseClick(b, Qt::LeftButton);
}

// Runs act once the dialog is up (its exec() called by the test itself),
// then presses OK or Cancel. With WQUELM_SCREENSHOT_DIR set it keeps a
// picture of the dialog as filled in.
inline void WhenShown(QDialog& dlg, std::function<void()> act, bool ok = true) {
  QTimer::singleShot(0, &dlg, [&dlg, act, ok] {
    QVERIFY(dlg.isVisible());
    if (act) act();
    const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
    if (!dir.isEmpty())
      dlg.grab().save(QString::fromUtf8(dir) + "/" + dlg.objectName() + "_" +
                      QTest::currentTestFunction() + ".png");
    auto* button = dlg.findChild<QPushButton*>(ok ? "OKBtn" : "CancelBtn");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
  });
}

// Picks a mode in the main menu; mode '3' answers the number dialog with count.
inline void Choose(QuelmApp& app, char mode, int count = 3) {
  TMain* m = app.Main();
  switch (mode) {
    case '1': m->btnChoice1Click(); break;
    case '2': m->btnChoice2Click(); break;
    case '4': m->btnChoice4Click(); break;
    case '3':
      WithModal([&] { m->btnChoice3Click(); },
                [&](QWidget* d) {
                  Press(d, count == 3 ? "Button1" : count == 4 ? "Button2" : "Button3");
                  Press(d, "OKBtn");
                });
      break;
  }
}

}  // namespace guitest
