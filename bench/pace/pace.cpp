// Runs the real application loop through the SDL back end with an 800 x 600 scene and 30
// moving sprite layers for a while, then prints frames per second, the CPU time of the process
// as a share of one core (utime + stime from /proc), the resident memory and the time from the
// start to the first presented frame. A last stretch with nothing moving shows what a still
// screen costs. Run by bench/pace/pace.sh under Xvfb, with and without GL.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Forms.h"
#include "platform/app/Image32.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlText.h"

namespace {

using TClock = std::chrono::steady_clock;

// utime + stime of this process in seconds.
double CpuSeconds() {
  // Counts the whole process, all threads together, so over a stretch the result can exceed the
  // elapsed time.
  std::ifstream in("/proc/self/stat");
  std::string line;
  std::getline(in, line);
  // The second field is the program name in parentheses and may itself contain spaces or
  // parentheses. Searching for the last one and skipping two characters makes field 3 the first
  // one read.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string f;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stoull(f);
    if (i == 15) stime = std::stoull(f);
  }
  // The fields are in clock ticks: 250 ticks at 100 per second give 2.5 s.
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

long ResidentKb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      in >> kb;
      return kb;
    }
    // Drops the rest of the line so that the next read starts at a key and not at a value.
    in.ignore(4096, '\n');
  }
  return 0;
}

// Figures of one stretch, each a difference between its end and its start. Frames counts idle
// passes, Presented the frames the back end says it showed, so the two can differ.
struct TStretch {
  int Frames = 0;
  double Seconds = 0, Cpu = 0;
  int64_t Presented = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const auto start = TClock::now();
  // Text that is not a number becomes 0, which ends the moving stretch at its first pass.
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const double stillSeconds = argc > 2 ? std::atof(argv[2]) : 3.0;
  TStretch moving, still;
  double firstFrame = 0;
  std::string path;
  const int rc = Application->RunProgram([&] {
    TSdlPlatform sdl;
    Platform::SetBackend(&sdl);
    // Declared after sdl and therefore destroyed before it, also when an exception leaves the
    // body: the application is reset and the back end detached while sdl still exists.
    struct TRestore {
      ~TRestore() {
        Forms::ResetApplication();
        Platform::SetBackend(nullptr);
        SdlText::Uninstall();
      }
    } restore;
    SdlText::Install();
    TForm* form = Application->CreateForm<TForm>();
    form->SetCaption("Morva Lek pace");
    form->SetClientWidth(800);
    form->SetClientHeight(600);
    auto* scene = new TImage32(form);
    scene->SetParent(form);
    scene->SetBounds(0, 0, 800, 600);
    scene->SetupBitmap(true, 0xFF000000);
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        scene->Bitmap.Pixel(x, y) = 0xFF000000u | uint32_t(x * 255 / 799) << 8 | uint32_t(255 - y * 255 / 599);
    std::vector<TBitmapLayer*> sprites;
    for (int i = 0; i < 30; ++i) {
      TBitmapLayer* l = scene->Layers.Add();
      l->Bitmap.SetSize(32, 32);
      // Red is i * 8, at most 232, so it stays within its byte and leaves the alpha of 0xC0 alone.
      l->Bitmap.Clear(0xC0000000u | uint32_t(i * 8) << 16 | 0xFF00u);
      l->Bitmap.DrawMode = dmBlend;
      sprites.push_back(l);
    }
    form->Show();
    int frame = 0;
    TClock::time_point phase;
    double phaseCpu = 0;
    int64_t phasePresented = 0;
    bool inStill = false;
    // Must run before phase, phaseCpu and phasePresented are set anew, because it subtracts them
    // from the current values.
    auto close = [&](TStretch& s) {
      s.Seconds = std::chrono::duration<double>(TClock::now() - phase).count();
      s.Cpu = CpuSeconds() - phaseCpu;
      s.Presented = sdl.PresentedFrames(form->Handle()) - phasePresented;
    };
    // Steps through three states: waiting for the first presented frame, moving the sprites, then
    // leaving them still until Terminate.
    Application->OnIdle = [&](bool& done) {
      done = false;
      if (firstFrame == 0 && sdl.FirstPresentCounter() != 0) {
        // The present happened before this pass noticed it, so the time since then is taken off:
        // noticed at 0.500 s, presented 0.020 s earlier, gives 0.480 s.
        firstFrame = std::chrono::duration<double>(TClock::now() - start).count() -
                     double(sdl.PerformanceCounter() - sdl.FirstPresentCounter()) /
                         double(sdl.PerformanceFrequency());
        // The moving stretch starts here, which keeps the start-up cost out of its figures.
        phase = TClock::now();
        phaseCpu = CpuSeconds();
        phasePresented = sdl.PresentedFrames(form->Handle());
      }
      if (firstFrame == 0) return;
      const double t = std::chrono::duration<double>(TClock::now() - phase).count();
      if (!inStill) {
        ++moving.Frames;
        for (size_t i = 0; i < sprites.size(); ++i) {
          // The remainders are the scene size less the 32-pixel sprite, so sprites stay wholly
          // inside. For frame 10 and i = 2, x is (30 + 194) % 768 = 224 and y is (30 + 106) % 568
          // = 136.
          const float x = float((frame * int(i + 1) + int(i) * 97) % 768);
          const float y = float((frame * 3 + int(i) * 53) % 568);
          sprites[i]->Location = FloatRect(x, y, x + 32, y + 32);
        }
        ++frame;
        if (t >= seconds) {
          close(moving);
          inStill = true;
          phase = TClock::now();
          phaseCpu = CpuSeconds();
          phasePresented = sdl.PresentedFrames(form->Handle());
        }
      } else {
        ++still.Frames;
        if (t >= stillSeconds) {
          close(still);
          Application->Terminate();
        }
      }
    };
    Application->Run();
    // Asked inside the body, while the window and back end still exist; the printing comes after
    // both are gone.
    path = sdl.PresentsThroughSurface(form->Handle()) ? "window surface" : "texture";
    if (sdl.HasVSync(form->Handle())) path += ", vsync claimed";
  });
  if (rc != 0) return rc;
  auto show = [](const char* what, const TStretch& s) {
    std::printf("%-8s %6.1f fps  %6.1f presents/s  %5.1f %% of one core\n", what, s.Frames / s.Seconds,
                double(s.Presented) / s.Seconds, 100.0 * s.Cpu / s.Seconds);
  };
  std::printf("present path: %s\n", path.c_str());
  show("moving", moving);
  show("still", still);
  std::printf("resident %.1f MB, first frame after %.3f s\n", double(ResidentKb()) / 1024.0, firstFrame);
  return 0;
}
