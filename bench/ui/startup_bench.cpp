// Start-up of the window program as a user meets it: from starting wquelm to
// its main menu mapped on the screen (counter map_ms) and to the menu's first
// pixels reaching the screen (the time reported), for wquelm and for a
// minimal Qt Widgets program, a main window with a menu bar (the floor: what
// Qt itself takes on this machine). Both programs run unchanged:
// an X client of its own watches the root window for the program's first
// window to be mapped and asks the server (DAMAGE) for its first drawing.
// That window must be a child of the root: run it on a display without a
// window manager, as Xvfb is.
// Each start is one repetition, so the median row is the median of starts.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "quietspawn.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Started {
  double MapSeconds = 0;
  double PaintSeconds = 0;
};

// One connection to the display, watching every window created on it.
class Watcher {
 public:
  Watcher() {
    conn_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(conn_, &xcb_damage_id);
    if (!damage || !damage->present) return;
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    free(xcb_damage_query_version_reply(conn_, xcb_damage_query_version(conn_, 1, 1), nullptr));
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
    pidAtom_ = Atom("_NET_WM_PID");
    usable_ = true;
  }
  ~Watcher() { xcb_disconnect(conn_); }
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;

  bool Usable() const { return usable_; }

  // Starts program (its streams on the null device) and waits for its first
  // top-level window to be mapped and drawn; the program is then ended.
  std::optional<Started> Start(const char* program) {
    Drain();
    char* argv[] = {const_cast<char*>(program), nullptr};
    const Clock::time_point start = Clock::now();
    const pid_t pid = SpawnQuiet(program, argv);
    if (pid <= 0) return std::nullopt;
    std::optional<Started> result = Watch(pid, start);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return result;
  }

 private:
  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(r);
    return atom;
  }

  // The process that owns window, as it says itself (Qt sets _NET_WM_PID).
  pid_t OwnerOf(xcb_window_t window) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        conn_, xcb_get_property(conn_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    pid_t pid = 0;
    if (r && xcb_get_property_value_length(r) == 4)
      pid = static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(r)));
    free(r);
    return pid;
  }

  // Events of an earlier start (its windows being destroyed) are not this one's.
  void Drain() {
    Sync();
    while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) free(e);
  }
  void Sync() { free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr)); }

  // Every window created is watched for drawing from its creation, so the
  // first drawing cannot slip in between the map and asking for reports.
  std::optional<Started> Watch(pid_t pid, Clock::time_point start) {
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    xcb_window_t shown = XCB_WINDOW_NONE;
    Started times;
    pollfd fd{xcb_get_file_descriptor(conn_), POLLIN, 0};
    while (Clock::now() < deadline) {
      xcb_generic_event_t* e = xcb_poll_for_event(conn_);
      if (!e) {
        if (xcb_connection_has_error(conn_)) return std::nullopt;
        poll(&fd, 1, 100);
        continue;
      }
      const Clock::time_point now = Clock::now();
      const std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(e, &free);
      const uint8_t type = e->response_type & 0x7f;
      if (type == XCB_CREATE_NOTIFY) {
        const auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
        if (c->parent == root_)
          xcb_damage_create(conn_, xcb_generate_id(conn_), c->window,
                            XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(conn_);
      } else if (type == XCB_MAP_NOTIFY && shown == XCB_WINDOW_NONE) {
        const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
        if (m->event == root_ && !m->override_redirect && OwnerOf(m->window) == pid) {
          shown = m->window;
          times.MapSeconds = std::chrono::duration<double>(now - start).count();
        }
      } else if (type == damageEvent_ && shown != XCB_WINDOW_NONE) {
        const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
        if (d->drawable == shown) {
          times.PaintSeconds = std::chrono::duration<double>(now - start).count();
          return times;
        }
      }
    }
    return std::nullopt;
  }

  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
  uint8_t damageEvent_ = 0;
  bool usable_ = false;
};

void Start(benchmark::State& bench, const char* program) {
  static Watcher watcher;
  if (!watcher.Usable()) {
    bench.SkipWithError("no display with the DAMAGE extension");
    return;
  }
  for (auto _ : bench) {
    const std::optional<Started> t = watcher.Start(program);
    if (!t) {
      bench.SkipWithError("the program showed no window");
      return;
    }
    bench.SetIterationTime(t->PaintSeconds);
    bench.counters["map_ms"] = t->MapSeconds * 1e3;
  }
}

}  // namespace

BENCHMARK_CAPTURE(Start, wquelm, WQUELM_WQUELM_PATH)
    ->Name("Start/wquelm")->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(1)->Repetitions(21)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Start, floor, WQUELM_FLOOR_PATH)
    ->Name("Start/floor")->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(1)->Repetitions(21)->ReportAggregatesOnly(true);
