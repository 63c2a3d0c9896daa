#pragma once
// What the graph shows since it was last cleared: the drawings in the order
// they were made, each able to draw itself again through a graph context
// onto any canvas. A drawing command draws (animated where it animates) and
// appends its item; a redraw after a parameter changed and a batch render
// draw a whole scene at once with DrawScene.
//
// An item keeps what it drew with (its colour, its start, its formula text
// as they were), except the equations and parameters, which are those of
// the drawing: a redraw shows the runs of the new parameters. Every item
// sets the pen it draws with, so a scene drawn on a cleared graph gives the
// pixels its commands gave, whatever was painted in between.
#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "formula/evaluator.h"
#include "graph/graphcontext.h"
#include "graph/pacer.h"

enum class SceneKind {
  Picture,     // a pasted or opened picture over the whole graph
  Run,         // a run of modes '1'-'3' from its start
  Pursuit,     // a run of mode '4'
  Field,       // the direction field
  Samples,     // the sample solutions
  Nullclines,
  RestPoints,
  YFunction,   // Y(t)
  ZFunction,   // Z(t)
  VertLine,    // the vertical line
  Data,        // the markers of the problem's measured data
  Cycle,       // a closed orbit, drawn thick
  Basins,      // the basins of attraction, under everything else
};

// What the items of one drawing of a scene leave for each other and for
// the caller: one value of each type, made on first use (the phase plane
// keeps its analysis here, so the nullclines and the rest points share it).
class SceneNotes {
 public:
  template <typename T>
  T& Get() {
    std::shared_ptr<void>& slot = notes_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  template <typename T>
  const T* Find() const {
    const auto it = notes_.find(std::type_index(typeid(T)));
    return it == notes_.end() ? nullptr : static_cast<const T*>(it->second.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> notes_;
};

class SceneItem;

// How the items of one drawing ended, in their own terms (a run's result,
// Y(t)'s end, ...) and in drawing order, for a caller that tells why a
// drawing stopped (quelm render); the window's redraw says nothing.
template <typename End>
struct ItemEnds {
  std::vector<std::pair<const SceneItem*, End>> Ends;
  void Note(const SceneItem* item, End end) { Ends.emplace_back(item, std::move(end)); }
  // The item's end, nullptr when it drew nothing that could end early.
  const End* Of(const SceneItem* item) const {
    for (const auto& [at, end] : Ends)
      if (at == item) return &end;
    return nullptr;
  }
};

class Scene;

// One drawing of a scene: the context (whose host neither waits nor shows
// messages), the evaluator, the pacer every item lets events in through,
// the whole scene and the notes.
struct SceneDraw {
  GraphContext& G;
  Evaluator& Ev;
  Pacer& Pace;
  const Scene& Whole;
  SceneNotes& Notes;
};

class SceneItem {
 public:
  virtual ~SceneItem() = default;
  virtual SceneKind Kind() const = 0;
  // Draws the item at once: no draw delay, no message, events only as the
  // pacer lets them in. An item that does not apply to the axes or mode of
  // the moment draws nothing. The state's settings are as before
  // afterwards. false when cancelled.
  virtual bool Draw(SceneDraw& d) const = 0;
};

using SceneItemPtr = std::shared_ptr<const SceneItem>;

class Scene {
 public:
  // A redraw of many runs would no longer keep up with a slider: only the
  // latest this many runs (and pursuits) are kept.
  static constexpr std::size_t kMaxRuns = 50;

  void Clear() { items_.clear(); }
  // Appends the item. The field, the nullclines and the rest points are
  // kept once, where they were first drawn (drawing them again adds
  // nothing to the picture); a run beyond kMaxRuns drops the oldest run.
  // The basins lie under every other drawing: they go first (after a
  // picture that started the scene) and replace the basins drawn before.
  void Add(SceneItemPtr item);
  // A picture replaces the graph: the scene starts again with it.
  void StartWith(SceneItemPtr picture);
  const std::vector<SceneItemPtr>& Items() const { return items_; }
  bool Has(SceneKind kind) const;
  bool Empty() const { return items_.empty(); }

 private:
  std::vector<SceneItemPtr> items_;
};

// Draws every item in order on a graph just cleared, as one cancellable
// drawing without animation; stops at a cancel. false when cancelled.
bool DrawScene(const Scene& scene, GraphContext& g, Evaluator& ev, Pacer& pacer, SceneNotes& notes);
// As a redraw draws it: with its own pacer over g.Host (ContinueDrawing
// set while it runs, cleared afterwards).
bool DrawScene(const Scene& scene, GraphContext& g, Evaluator& ev, SceneNotes& notes);
bool DrawScene(const Scene& scene, GraphContext& g, Evaluator& ev);

// Puts a value in place for the lifetime of the guard and the old one back
// afterwards: an item borrows the state's settings it drew with.
template <typename T>
class Borrowed {
 public:
  Borrowed(T& place, T value) : place_(place), kept_(std::exchange(place, std::move(value))) {}
  ~Borrowed() { place_ = std::move(kept_); }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;

 private:
  T& place_;
  T kept_;
};
