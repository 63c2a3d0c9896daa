/*
 * Keeps the ordered list of drawn items and draws them again. Add applies the rules for each kind
 * (single basins placed first, field-like kinds kept once, a cap on runs), so a redraw can simply
 * loop over Items. DrawScene swaps in a host that neither waits nor shows messages, and stops at
 * the first item that returns false or when the pacer stops.
 */
#include "graph/scene.h"

#include <algorithm>

#include "base/vectorstate.h"
#include "graph/paceddrawing.h"

namespace {

bool IsRun(const SceneItemPtr& item) {
  return item->Kind() == SceneKind::Run || item->Kind() == SceneKind::Pursuit;
}

bool KeptOnce(SceneKind kind) {
  // Data counts here too, so showing the data marks again between clears adds no second marker
  // item.
  return kind == SceneKind::Field || kind == SceneKind::Nullclines || kind == SceneKind::RestPoints ||
         kind == SceneKind::Data;
}

// The host of a scene's drawing: events pass, but a redraw neither waits
// nor says anything (a run that fails or leaves the range just ends).
class QuietHost : public DrawHost {
 public:
  explicit QuietHost(DrawHost& host) : host_(host) {}
  void ProcessEvents() override { host_.ProcessEvents(); }
  void Delay(int) override {}
  void ShowMessage(const std::string&) override {}

 private:
  DrawHost& host_;
};

}  // namespace

bool Scene::Has(SceneKind kind) const {
  return std::any_of(items_.begin(), items_.end(),
                     [kind](const SceneItemPtr& item) { return item->Kind() == kind; });
}

void Scene::Add(SceneItemPtr item) {
  if (item->Kind() == SceneKind::Basins) {
    std::erase_if(items_, [](const SceneItemPtr& i) { return i->Kind() == SceneKind::Basins; });
    // A picture that starts the scene stays beneath the basins, which then go in at index 1.
    const bool picture = !items_.empty() && items_.front()->Kind() == SceneKind::Picture;
    items_.insert(items_.begin() + (picture ? 1 : 0), std::move(item));
    return;
  }
  if (KeptOnce(item->Kind()) && Has(item->Kind())) return;
  if (IsRun(item) &&
      static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), IsRun)) >= kMaxRuns)
    items_.erase(std::find_if(items_.begin(), items_.end(), IsRun));
  items_.push_back(std::move(item));
}

void Scene::StartWith(SceneItemPtr picture) {
  items_.clear();
  items_.push_back(std::move(picture));
}

bool DrawScene(const Scene& scene, GraphContext& g, Evaluator& ev, Pacer& pacer, SceneNotes& notes) {
  QuietHost quiet(g.Host);
  // Only the host differs from g. State, geometry and canvases are shared, so the items draw onto
  // the same image.
  GraphContext context{g.State, g.Geometry, g.Image, g.Window, quiet};
  SceneDraw d{context, ev, pacer, scene, notes};
  for (const SceneItemPtr& item : scene.Items()) {
    // The text and image work of the item before leaves the vector state to clear.
    ClearUpperVectorState();
    if (!item->Draw(d) || pacer.Stopped()) return false;
  }
  return true;
}

bool DrawScene(const Scene& scene, GraphContext& g, Evaluator& ev, SceneNotes& notes) {
  return PacedDrawing(g, [&](Pacer& pacer) { return DrawScene(scene, g, ev, pacer, notes); });
}

bool DrawScene(const Scene& scene, GraphContext& g, Evaluator& ev) {
  SceneNotes notes;
  return DrawScene(scene, g, ev, notes);
}
