#pragma once
// Answers the modal windows that come up, one after the other, while
// `open` runs: the first act gets the first modal window, the next act the
// next one. A window an act leaves open is closed, so the test goes on.
// Returns how many modal windows came up (no more than there are acts; the
// wait for the first one ends with `open`).
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace guitest {

inline int AnswerModals(const std::function<void()>& open,
                        std::vector<std::function<void(QWidget*)>> acts) {
  std::size_t next = 0;
  QPointer<QWidget> last;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == last || next >= acts.size()) return;
    last = modal;
    acts[next++](modal);
    if (QApplication::activeModalWidget() == modal) {
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
      else modal->close();
    }
  });
  poll.start();
  open();
  poll.stop();
  return static_cast<int>(next);
}

// Whether running `act` brings up a modal window (which is then closed).
inline bool OpensAModal(const std::function<void()>& act) {
  return AnswerModals(act, {[](QWidget*) {}}) > 0;
}

}  // namespace guitest
