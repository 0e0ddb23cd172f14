// The real program with a counting SDL back end: at the end it reports, per window, the frames
// presented and the time from the process start to its first frame. Run by bench/play/play.sh.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlPlatform.h"
#include "platform/sys/Keys.h"
#include "shell/SdlProgram.h"

namespace {

using TClock = std::chrono::steady_clock;
const TClock::time_point ProcessStart = TClock::now();

// SIGUSR1 from the script marks the start and the end of the measured play.
volatile std::sig_atomic_t MarkWanted = 0;
void OnMark(int) { MarkWanted = 1; }

double Since(TClock::time_point t) { return std::chrono::duration<double>(TClock::now() - t).count(); }

// The key-to-screen log: when the loop took each arrow event from the back end and when each
// present came back, with the arrows the frame saw held. Written to MORVA_KEYLOG at the end
// (steady-clock nanoseconds, the injector's CLOCK_MONOTONIC).
class TKeyLog {
 public:
  TKeyLog() : path_(std::getenv("MORVA_KEYLOG") ? std::getenv("MORVA_KEYLOG") : "") {}
  bool On() const { return !path_.empty(); }
  void Event(const TPlatformEvent& e) {
    if (!On() || (e.Kind != TEventKind::KeyDown && e.Kind != TEventKind::KeyUp)) return;
    if (e.Key != VK_LEFT && e.Key != VK_RIGHT) return;
    lines_.push_back((e.Kind == TEventKind::KeyDown ? "down " : "up ") + std::to_string(e.Key) + " " + Stamp());
  }
  void Presented() {
    if (!On()) return;
    const int held = (Sys::GetAsyncKeyState(VK_LEFT) ? 1 : 0) | (Sys::GetAsyncKeyState(VK_RIGHT) ? 2 : 0);
    lines_.push_back("present " + std::to_string(held) + " " + Stamp());
  }
  void Write() const {
    if (!On()) return;
    if (std::FILE* f = std::fopen(path_.c_str(), "w")) {
      for (const std::string& l : lines_) std::fprintf(f, "%s\n", l.c_str());
      std::fclose(f);
    }
  }

 private:
  static std::string Stamp() {
    return std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(TClock::now().time_since_epoch()).count());
  }
  std::string path_;
  std::vector<std::string> lines_;
};

class TCountingSdl : public TSdlPlatform {
 public:
  struct TWindowFigures {
    std::string Caption;
    double FirstFrame = -1;  // seconds from the process start
    double Last = 0;
    int64_t Frames = 0;
  };

  void SetCaption(TWindowId w, const std::string& utf8) override {
    figures_[w].Caption = utf8;
    TSdlPlatform::SetCaption(w, utf8);
  }
  bool PollEvent(TPlatformEvent& e) override {
    if (!TSdlPlatform::PollEvent(e)) return false;
    keys_.Event(e);
    return true;
  }
  void Present(TWindowId w, const uint32_t* argb, int32_t width, int32_t height,
               const std::vector<TRect>& changed) override {
    const int64_t before = PresentedFrames(w);
    ++calls_;
    TSdlPlatform::Present(w, argb, width, height, changed);
    keys_.Presented();
    TWindowFigures& f = figures_[w];
    // A mark counts every window's frames up to now, shown or not (a still menu shows none).
    if (MarkWanted) Mark();
    if (PresentedFrames(w) == before) return;  // nothing changed: not shown
    f.Last = Since(ProcessStart);
    if (f.FirstFrame < 0) f.FirstFrame = f.Last;
    ++f.Frames;
  }
  void Mark() {
    MarkWanted = 0;
    int64_t frames = 0;
    for (const auto& [id, f] : figures_) frames += f.Frames;
    std::fprintf(stderr, "mark %.3f %lld %lld\n", Since(ProcessStart), static_cast<long long>(frames),
                 static_cast<long long>(calls_));
  }
  void Report() const {
    keys_.Write();
    for (const auto& [id, f] : figures_) {
      if (f.Frames == 0) continue;
      const double span = f.Last - f.FirstFrame;
      std::fprintf(stderr, "window \"%s\": first frame %.3f s after start, %lld frames, %.1f fps\n",
                   f.Caption.c_str(), f.FirstFrame, static_cast<long long>(f.Frames),
                   span > 0 ? double(f.Frames - 1) / span : 0.0);
    }
  }

 private:
  std::map<TWindowId, TWindowFigures> figures_;
  TKeyLog keys_;
  int64_t calls_ = 0;  // frames composed and handed over, shown or not
};

}  // namespace

int main() {
  std::signal(SIGUSR1, OnMark);
  std::unique_ptr<TCountingSdl> sdl;
  try {
    sdl = std::make_unique<TCountingSdl>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cannot start: %s\n", e.what());
    return 1;
  }
  const int rc = SdlProgram::Run(*sdl);
  sdl->Report();
  return rc;
}
