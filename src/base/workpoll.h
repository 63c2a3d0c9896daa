#pragma once
// Long computations ask a poll now and then whether to go on, so that the
// window stays responsive and a cancel takes effect. A drawing installs its
// poll for as long as it runs; loops deep inside the arithmetic, which no
// caller can hand a poll, reach the installed one through LongWorkGoesOn.
#include <atomic>

class WorkPoll {
 public:
  virtual ~WorkPoll() = default;
  // May let the host process events; false once the work is to stop.
  virtual bool KeepGoing() = 0;
  // Whether the work is to stop, without processing events.
  virtual bool Stopped() const = 0;
};

// The poll of a worker thread: the stop flag the calling thread sets.
class FlagPoll : public WorkPoll {
 public:
  explicit FlagPoll(const std::atomic<bool>& stop) : stop_(stop) {}
  bool KeepGoing() override { return !Stopped(); }
  bool Stopped() const override { return stop_.load(std::memory_order_relaxed); }

 private:
  const std::atomic<bool>& stop_;
};

// Installs a poll for this object's lifetime on the current thread; nested
// installations restore the previous poll.
class ScopedWorkPoll {
 public:
  explicit ScopedWorkPoll(WorkPoll* poll);
  ScopedWorkPoll(const ScopedWorkPoll&) = delete;
  ScopedWorkPoll& operator=(const ScopedWorkPoll&) = delete;
  ~ScopedWorkPoll();

 private:
  WorkPoll* previous_;
};

// True while the installed poll, if any, lets the work go on. Called every
// few million iterations of a long loop; cheap when no poll is installed.
bool LongWorkGoesOn();

// Work whose result is kept (a formula's folded constants) must finish:
// while this object lives, the installed poll still lets events in but
// cannot stop the work.
class UnstoppableWork {
 public:
  UnstoppableWork();
  UnstoppableWork(const UnstoppableWork&) = delete;
  UnstoppableWork& operator=(const UnstoppableWork&) = delete;

 private:
  class Poll : public WorkPoll {
   public:
    explicit Poll(WorkPoll* inner) : inner_(inner) {}
    bool KeepGoing() override;
    bool Stopped() const override { return false; }

   private:
    WorkPoll* inner_;
  };
  Poll poll_;
  ScopedWorkPoll scope_;
};
