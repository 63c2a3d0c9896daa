#include "app/ui/quelmapp.h"

#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "app/ui/tnumdlg.h"

template <typename T, typename... Args>
T* QuelmApp::Create(Args&&... args) {
  auto window = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = window.get();
  windows_.push_back(std::move(window));
  return raw;
}

QuelmApp::QuelmApp() {
  F.State = &State;
  // Creation order matters: the first window is the main window.
  F.Main = Create<TMain>(F);
  F.QuelmScrn1 = Create<TQuelmScrn1>(F);
  F.NumDlg = Create<TNumDlg>(State);
}

QuelmApp::~QuelmApp() {
  while (!windows_.empty()) windows_.pop_back();
}
