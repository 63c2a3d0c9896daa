#pragma once
// Tells whether an evaluation was cut short. Installed around one
// evaluation, it forwards to the drawing's poll and remembers whether that
// poll told the work to stop, which leaves the value meaningless. A stop
// that came before the evaluation only counts if the evaluation asked.
#include "base/workpoll.h"

class CutShortWatch : public WorkPoll {
 public:
  explicit CutShortWatch(WorkPoll& inner) : inner_(inner) {}
  bool KeepGoing() override {
    const bool go = inner_.KeepGoing();
    cut_ = cut_ || !go;
    return go;
  }
  bool Stopped() const override { return inner_.Stopped(); }
  bool CutShort() const { return cut_; }

 private:
  WorkPoll& inner_;
  bool cut_ = false;
};
