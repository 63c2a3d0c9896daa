#pragma once
// The drawing routines' host in the GUI: pending events through the
// application's event loop, messages in a message box.
#include "graph/drawhost.h"

class QWidget;

class QtDrawHost : public DrawHost {
 public:
  explicit QtDrawHost(QWidget* window = nullptr) : window_(window) {}
  void ProcessEvents() override;
  void ShowMessage(const std::string& text) override;

 private:
  QWidget* window_;
};
