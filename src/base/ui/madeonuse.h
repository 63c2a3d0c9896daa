#pragma once
// Windows made on first use. The main menu shows without waiting for
// windows the user may never open; once made, a window stays for the life
// of the program.
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <typename T>
class MadeOnUse {
 public:
  void SetMaker(std::function<T*()> make) { make_ = std::move(make); }
  // The object, made now if it was not yet; null without a maker.
  T* Get() const {
    if (!made_ && make_) made_ = make_();
    return made_;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  // The object if it has been made, else null.
  T* IfMade() const { return made_; }

 private:
  std::function<T*()> make_;
  mutable T* made_ = nullptr;
};

// Owns the windows made on use and destroys them in reverse order of
// making: a window made inside another (a form beside the graph window) is
// always made after it, and so goes first.
class WindowKeeper {
 public:
  WindowKeeper() = default;
  WindowKeeper(const WindowKeeper&) = delete;
  WindowKeeper& operator=(const WindowKeeper&) = delete;
  ~WindowKeeper() { Clear(); }

  template <typename T, typename... Args>
  T* Make(Args&&... args) {
    auto window = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = window.get();
    windows_.push_back(std::move(window));
    return raw;
  }
  void Clear() {
    while (!windows_.empty()) windows_.pop_back();
  }

 private:
  std::vector<std::unique_ptr<QWidget>> windows_;
};
