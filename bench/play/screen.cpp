// What a player sees of the arrow keys, measured on the X server alone, for bench/play/screen.sh:
// frames are counted by XDamage on the root window, the marker is followed by grabbing a strip
// of the screen around it with XShm after each frame, and keys go in through XTest.
//   screen WINDOW X Y W H TAPS HOLDS LONG_HOLDS
// WINDOW is the game's window, X Y W H the strip along the wall the marker walks (client
// coordinates). It prints, for 4 ms taps and 200 ms holds, the time from the injected press to
// the first shown frame in which the marker has moved, and, while an arrow is held for 2 s with
// the server's auto-repeat on, the spacing of shown frames and of the marker's steps.
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

int64_t Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double Ms(int64_t ns) { return double(ns) / 1e6; }

struct TFrame {
  int64_t At = 0;              // when its damage came in
  std::vector<uint32_t> Px;    // the strip then
};

class TScreen {
 public:
  TScreen(Display* d, Window game, int x, int y, int w, int h) : d_(d), w_(w), h_(h) {
    Window child = 0;
    XTranslateCoordinates(d, game, DefaultRootWindow(d), x, y, &x_, &y_, &child);
    int error = 0;
    if (!XDamageQueryExtension(d, &damageEvent_, &error) || !XShmQueryExtension(d)) {
      std::fprintf(stderr, "screen: the server has no XDamage or no XShm\n");
      std::exit(1);
    }
    damage_ = XDamageCreate(d, DefaultRootWindow(d), XDamageReportNonEmpty);
    image_ = XShmCreateImage(d, DefaultVisual(d, DefaultScreen(d)), unsigned(DefaultDepth(d, DefaultScreen(d))),
                             ZPixmap, nullptr, &shm_, unsigned(w), unsigned(h));
    shm_.shmid = shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * size_t(h), IPC_CREAT | 0600);
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(d, &shm_);
    XSync(d, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);
  }
  ~TScreen() {
    XShmDetach(d_, &shm_);
    shmdt(shm_.shmaddr);
  }

  std::vector<uint32_t> Grab() {
    XShmGetImage(d_, DefaultRootWindow(d_), image_, x_, y_, AllPlanes);
    std::vector<uint32_t> px(size_t(w_) * size_t(h_));
    for (int r = 0; r < h_; ++r)
      for (int c = 0; c < w_; ++c) px[size_t(r) * size_t(w_) + size_t(c)] = uint32_t(XGetPixel(image_, c, r)) & 0xFFFFFFu;
    return px;
  }

  // The background of the strip without the marker: from two grabs with the marker at two
  // places, each part from the grab where the marker is elsewhere.
  // B's marker lies right of A's, further than it is wide.
  void SetBackground(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    background_ = a;
    const std::vector<int> cols = Differing(a, b);
    if (cols.empty()) return;
    const int middle = (cols.front() + cols.back()) / 2;
    for (int c : cols)
      if (c < middle)
        for (int r = 0; r < h_; ++r) background_[size_t(r * w_ + c)] = b[size_t(r * w_ + c)];
  }
  // The middle of the columns that differ from the background; NAN when none do.
  double Marker(const std::vector<uint32_t>& px) const {
    if (background_.empty()) return NAN;
    const std::vector<int> cols = Differing(px, background_);
    if (cols.empty()) return NAN;
    return 0.5 * (cols.front() + cols.back());
  }
  // How far the marker lies in TO from where it lies in FROM, whole pixels: the shift that
  // best lays FROM's marker over TO's. A moving marker's animation changes its shape a little
  // from frame to frame, never so much that a shift of none fits better than its move.
  int Shift(const std::vector<uint32_t>& from, const std::vector<uint32_t>& to) const {
    std::vector<int> cols = Differing(from, background_);
    const std::vector<int> more = Differing(to, background_);
    cols.insert(cols.end(), more.begin(), more.end());
    if (cols.empty()) return 0;
    const int reach = 6;
    const int lo = std::max(reach, *std::min_element(cols.begin(), cols.end()) - reach);
    const int hi = std::min(w_ - 1 - reach, *std::max_element(cols.begin(), cols.end()) + reach);
    // Only the marker counts: the background, the same under every shift, is left black.
    const auto marker = [&](const std::vector<uint32_t>& px) {
      std::vector<uint32_t> m(px.size(), 0);
      for (size_t i = 0; i < px.size(); ++i)
        if (Apart(px[i], background_[i])) m[i] = px[i];
      return m;
    };
    const std::vector<uint32_t> f = marker(from), t = marker(to);
    int best = 0;
    int64_t bestCost = INT64_MAX;
    for (int d : {0, -1, 1, -2, 2, -3, 3, -4, 4, -5, 5, -6, 6}) {
      int64_t cost = 0;
      for (int r = 0; r < h_; ++r)
        for (int c = lo; c <= hi; ++c) {
          const uint32_t p = f[size_t(r * w_ + c - d)], q = t[size_t(r * w_ + c)];
          for (int k = 0; k < 24; k += 8) cost += std::abs(int((p >> k) & 255) - int((q >> k) & 255));
        }
      if (cost < bestCost) best = d, bestCost = cost;
    }
    return best;
  }
  // The first and last column two grabs differ in; -1 when none.
  std::pair<int, int> Span(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) const {
    const std::vector<int> cols = Differing(a, b);
    if (cols.empty()) return {-1, -1};
    return {cols.front(), cols.back()};
  }

  // Waits until the next shown frame or DEADLINE; returns it with the time of its first
  // update and the strip once all of its updates are in (none for a millisecond and a half:
  // the server may take the game's updates of one frame in more than one go).
  bool NextFrame(int64_t deadline, TFrame& f) {
    if (!Damaged(deadline)) return false;
    f.At = Now();
    while (Damaged(Now() + 1500000)) {
    }
    f.Px = Grab();
    return true;
  }
  // Frames until DEADLINE.
  void Frames(int64_t deadline, std::vector<TFrame>& out) {
    TFrame f{};
    while (NextFrame(deadline, f)) out.push_back(f);
  }

 private:
  // Waits for damage until DEADLINE and clears it; false when none came.
  bool Damaged(int64_t deadline) {
    for (;;) {
      bool damaged = false;
      while (XPending(d_) > 0) {
        XEvent e;
        XNextEvent(d_, &e);
        damaged = damaged || e.type == damageEvent_ + XDamageNotify;
      }
      if (damaged) {
        XDamageSubtract(d_, damage_, None, None);
        XFlush(d_);
        return true;
      }
      const int64_t left = deadline - Now();
      if (left <= 0) return false;
      pollfd p{ConnectionNumber(d_), POLLIN, 0};
      poll(&p, 1, int(std::max<int64_t>(1, (left + 999999) / 1000000)));
    }
  }

  static bool Apart(uint32_t p, uint32_t q) {
    int diff = 0;
    for (int s = 0; s < 24; s += 8) diff = std::max(diff, std::abs(int((p >> s) & 255) - int((q >> s) & 255)));
    return diff > 24;
  }
  std::vector<int> Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) const {
    std::vector<int> cols;
    for (int c = 0; c < w_; ++c)
      for (int r = 0; r < h_; ++r)
        if (Apart(a[size_t(r * w_ + c)], b[size_t(r * w_ + c)])) {
          cols.push_back(c);
          break;
        }
    return cols;
  }

  Display* d_;
  int x_ = 0, y_ = 0, w_, h_;
  int damageEvent_ = 0;
  Damage damage_ = 0;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  std::vector<uint32_t> background_;
};

struct TKeys {
  Display* d;
  unsigned left, right;
  void Send(bool isLeft, bool down) {
    XTestFakeKeyEvent(d, isLeft ? left : right, down ? True : False, 0);
    XFlush(d);
  }
};

void Stats(const char* what, std::vector<double> v, const char* unit = "ms") {
  if (v.empty()) {
    std::printf("%s: none\n", what);
    return;
  }
  std::sort(v.begin(), v.end());
  const auto q = [&](double f) { return v[std::min(v.size() - 1, size_t(f * double(v.size())))]; };
  std::printf("%s: median %.2f, p90 %.2f, p99 %.2f, max %.2f %s over %zu\n", what, q(0.5), q(0.9), q(0.99), v.back(),
              unit, v.size());
}

// The first frame until DEADLINE whose marker has moved from where it lies in BEFORE; -1 when none.
int64_t FirstMove(TScreen& s, const std::vector<uint32_t>& before, int64_t deadline) {
  TFrame f{};
  while (s.NextFrame(deadline, f))
    if (s.Shift(before, f.Px) != 0) return f.At;
  return -1;
}

// The strip after MS of rest.
std::vector<uint32_t> Rest(TScreen& s, int64_t ms) {
  std::vector<TFrame> frames;
  s.Frames(Now() + ms * 1000000, frames);
  return s.Grab();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 9) {
    std::fprintf(stderr, "usage: screen WINDOW X Y W H TAPS HOLDS LONG_HOLDS\n");
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "screen: no display\n");
    return 1;
  }
  // The server's key auto-repeat on, as on a desktop: 660 ms, then 25 a second.
  XAutoRepeatOn(d);
  XkbSetAutoRepeatRate(d, XkbUseCoreKbd, 660, 40);
  unsigned delay = 0, interval = 0;
  XkbGetAutoRepeatRate(d, XkbUseCoreKbd, &delay, &interval);
  XKeyboardState state{};
  XGetKeyboardControl(d, &state);
  std::printf("auto-repeat %s, %u ms, then every %u ms\n", state.global_auto_repeat ? "on" : "off", delay, interval);
  const Window game = Window(std::strtoul(argv[1], nullptr, 0));
  TScreen s(d, game, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  const int taps = std::atoi(argv[6]), holds = std::atoi(argv[7]), longHolds = std::atoi(argv[8]);
  TKeys keys{d, unsigned(XKeysymToKeycode(d, XK_Left)), unsigned(XKeysymToKeycode(d, XK_Right))};

  // The background: the marker where it starts, then moved right and grabbed again.
  std::vector<TFrame> none;
  s.Frames(Now() + 300000000, none);
  const std::vector<uint32_t> a = s.Grab();
  keys.Send(false, true);
  s.Frames(Now() + 400000000, none);
  keys.Send(false, false);
  s.Frames(Now() + 400000000, none);
  const std::vector<uint32_t> b = s.Grab();
  if (s.Span(a, b).first < 0) {
    std::fprintf(stderr, "screen: the marker did not move in the strip\n");
    return 1;
  }
  s.SetBackground(a, b);
  const double start = s.Marker(a), moved = s.Marker(b);
  keys.Send(true, true);
  s.Frames(Now() + 400000000, none);
  keys.Send(true, false);
  s.Frames(Now() + 400000000, none);
  const std::vector<uint32_t> back = s.Grab();
  std::vector<TFrame> rest;
  s.Frames(Now() + 500000000, rest);
  int still = 0;
  for (const TFrame& f : rest) still += s.Shift(back, f.Px) == 0 ? 1 : 0;
  std::printf("marker at %.1f, moved to %.1f, back at %.1f; at rest %d of %zu frames in 0.5 s show it still\n", start,
              moved, s.Marker(back), still, rest.size());

  std::mt19937 random(7);
  std::uniform_int_distribution<int> gapMs(40, 100);  // presses fall anywhere in a frame
  // Taps and holds: press to the first frame with the marker moved.
  const auto presses = [&](int count, int holdMs, int gapMin, const char* what) {
    std::vector<double> delays;
    int lost = 0;
    for (int i = 0; i < count; ++i) {
      const std::vector<uint32_t> before = Rest(s, gapMin + gapMs(random));
      const bool left = i % 2 == 0;
      const int64_t t = Now();
      keys.Send(left, true);
      int64_t moved = -1;
      TFrame f{};
      const int64_t release = t + int64_t(holdMs) * 1000000;
      while (moved < 0 && s.NextFrame(release, f))
        if (s.Shift(before, f.Px) != 0) moved = f.At;
      keys.Send(left, false);
      if (moved < 0) moved = FirstMove(s, before, Now() + 200000000);
      if (moved < 0)
        ++lost;
      else
        delays.push_back(Ms(moved - t));
    }
    Stats(what, delays);
    std::printf("%s: %d of %d show no move\n", what, lost, count);
  };
  presses(taps, 4, 60, "4 ms tap, key to first move");
  presses(holds, 200, 300, "200 ms hold, key to first move");

  // Held 2 s with the auto-repeat on: frame spacing and marker steps from the first move on.
  std::vector<double> frameGaps, stepGaps, firsts;
  for (int i = 0; i < longHolds; ++i) {
    const std::vector<uint32_t> before = Rest(s, 400);
    const bool left = i % 2 == 0;
    const int64_t t = Now();
    keys.Send(left, true);
    std::vector<TFrame> frames;
    s.Frames(t + 2000000000, frames);
    keys.Send(left, false);
    size_t k = 0;
    while (k < frames.size() && s.Shift(before, frames[k].Px) == 0) ++k;
    if (k == frames.size()) continue;
    firsts.push_back(Ms(frames[k].At - t));
    size_t step = k;  // the frame of the marker's last step
    for (size_t j = k + 1; j < frames.size(); ++j) {
      frameGaps.push_back(Ms(frames[j].At - frames[j - 1].At));
      if (s.Shift(frames[step].Px, frames[j].Px) != 0) {
        stepGaps.push_back(Ms(frames[j].At - frames[step].At));
        step = j;
      }
    }
  }
  Stats("2 s hold, key to first move", firsts);
  Stats("2 s hold, shown-frame interval", frameGaps);
  const auto share = [&](const std::vector<double>& v, double lo, double hi) {
    return v.empty() ? 0.0 : 100.0 * double(std::count_if(v.begin(), v.end(), [&](double x) { return x >= lo && x <= hi; })) / double(v.size());
  };
  std::printf("2 s hold, shown-frame interval: %.1f %% within 15-18.5 ms, %.1f %% under 12 ms, %.1f %% over 30 ms\n",
              share(frameGaps, 15, 18.5), share(frameGaps, 0, 12), share(frameGaps, 30, 1e9));
  Stats("2 s hold, marker step gap", stepGaps);
  std::printf("2 s hold, marker step gap: %.1f %% over 25 ms\n", share(stepGaps, 25.0001, 1e9));
  return 0;  // the connection closes with the process, after the strip's memory is let go
}
