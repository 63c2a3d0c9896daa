#include "base/workpoll.h"

namespace {

// The poll of the drawing running on this thread; the GUI has one thread,
// batch runs install none.
thread_local WorkPoll* installed = nullptr;

}  // namespace

ScopedWorkPoll::ScopedWorkPoll(WorkPoll* poll) : previous_(installed) { installed = poll; }

ScopedWorkPoll::~ScopedWorkPoll() { installed = previous_; }

bool LongWorkGoesOn() { return installed == nullptr || installed->KeepGoing(); }

UnstoppableWork::UnstoppableWork() : poll_(installed), scope_(&poll_) {}

bool UnstoppableWork::Poll::KeepGoing() {
  if (inner_) inner_->KeepGoing();
  return true;
}
