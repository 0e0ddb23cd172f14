// Draws a scene with a background, layers and text through the SDL back end, presents a few
// frames and saves the sixth as the screen shows it; then lays a panel with every skinned
// control over it and saves that too. Checks the saved pictures. Then runs the loop for a
// second with a moving sprite and half a second with nothing changing: the loop must stay near
// the refresh rate, and the still scene must be neither presented nor any control painted again.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/app/Forms.h"
#include "platform/app/Image32.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlText.h"
#include "platform/text/Text.h"
#include "tests/support/DemoPanel.h"
#include "rtl/Errors.h"

namespace {

// Raises an error instead of returning a result, so the first failed check ends the run and names
// itself.
void Require(bool ok, const std::string& what) {
  if (!ok) rtl::RaiseGame("scene check failed: " + what);
}

// A pixel belongs to the disc if its centre lies within the radius. For size 120 the corner pixel
// is 59.5 from the middle in both directions, 7080.5 squared against 3600, so it stays
// transparent. Blend mode lets whatever lies below show through there.
TBitmap32 Disc(int32_t size, TColor32 rgb) {
  TBitmap32 b;
  b.SetSize(size, size);
  b.Clear(0);
  const float r = float(size) / 2;
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) {
      const float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
      if (dx * dx + dy * dy <= r * r) b.Pixel(x, y) = 0xFF000000u | rgb;
    }
  b.DrawMode = dmBlend;
  return b;
}

// CheckShot tests fixed points of this layout, so positions and colours must change in both
// places. The gradient has no red: it runs from pure blue at (0, 0) to pure green at (799, 599).
// The order of the layers counts too, since the idle handler in main finds the yellow disc as item
// 1.
void BuildScene(TImage32& scene) {
  scene.SetupBitmap(true, 0xFF000000);
  // Background: a blue-to-green gradient.
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x)
      scene.Bitmap.Pixel(x, y) = 0xFF000000u | uint32_t(x * 255 / 799) << 8 | uint32_t(255 - y * 255 / 599);
  // A small checker picture stretched to 320 x 240.
  TBitmapLayer* picture = scene.Layers.Add();
  // Stretched to 320 x 240, each cell becomes 40 pixels wide and high. The cell from x 40 to 79 is
  // dark red and the next one white, which is why CheckShot looks at x 45 and 85.
  picture->Bitmap.SetSize(8, 6);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 8; ++x) picture->Bitmap.Pixel(x, y) = (x + y) % 2 ? 0xFFFFFFFF : 0xFFC00000;
  picture->Location = FloatRect(40, 40, 360, 280);
  // A half-transparent yellow disc over the picture's corner, and a hidden magenta one.
  TBitmapLayer* sprite = scene.Layers.Add();
  sprite->Bitmap = Disc(120, 0xFFFF00);
  sprite->Bitmap.MasterAlpha = 160;
  sprite->Location = FloatRect(300, 220, 420, 340);
  TBitmapLayer* hidden = scene.Layers.Add();
  hidden->Bitmap = Disc(100, 0xFF00FF);
  hidden->Location = FloatRect(600, 400, 700, 500);
  hidden->Visible = false;
  // Text on its own transparent layer.
  TBitmapLayer* text = scene.Layers.Add();
  // The bitmap is as large as its place on the scene, so the letters are not stretched and keep
  // pure white pixels to count.
  text->Bitmap.SetSize(380, 60);
  text->Bitmap.Clear(0);
  text->Bitmap.DrawMode = dmBlend;
  TFont font;
  font.Size = 28;
  font.Bold = true;
  font.Color = 0x00FFFFFF;
  Text::TextOut(text->Bitmap, 4, 4, font, "Morva Lek \xe4\xf6\xfc 100%");
  text->Location = FloatRect(400, 60, 780, 120);
}

TBitmap32 LoadShot(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives no bytes either, so the next check covers both a missing
  // and an empty picture.
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Require(!bytes.empty(), "no screenshot at " + path);
  TBitmap32 shot;
  shot.LoadFromBmp(bytes.data(), bytes.size());
  return shot;
}

constexpr int32_t kPanelLeft = 300, kPanelTop = 230;

// The panel covers the scene where it stands and leaves it alone elsewhere.
void CheckControlsShot(const std::string& path, const TRect& panel) {
  const TBitmap32 shot = LoadShot(path);
  Require(shot.Width() == 800 && shot.Height() == 600, "controls screenshot is 800 x 600");
  auto rgb = [&](int32_t x, int32_t y) { return shot.Pixel(x, y) & 0xFFFFFF; };
  Require(rgb(0, 0) == 0x0000FF, "the scene still shows beside the panel");
  int differing = 0;
  // Takes one row of the caption bar, 40 pixels in from both ends, and counts the pixels that
  // differ from the first. A bar without text in one colour would give 0.
  const TColor32 caption = rgb(panel.Left + 40, panel.Top + 4);
  for (int32_t x = panel.Left + 40; x < panel.Right - 40; ++x) differing += rgb(x, panel.Top + 4) != caption;
  Require(panel.Right - panel.Left > 100 && panel.Bottom - panel.Top > 100, "the panel has a size");
  Require(differing > 0, "the caption bar carries its caption");
  std::vector<TColor32> colours;
  // Samples every seventh pixel in both directions, starting 20 rows down to leave out the caption
  // bar. An unpainted panel would show few colours, while skinned controls bring many.
  for (int32_t y = panel.Top + 20; y < panel.Bottom; y += 7)
    for (int32_t x = panel.Left; x < panel.Right; x += 7) {
      const TColor32 c = rgb(x, y);
      if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    }
  Require(colours.size() > 8, "the controls are drawn (" + std::to_string(colours.size()) + " colours)");
}

void CheckShot(const std::string& path) {
  const TBitmap32 shot = LoadShot(path);
  Require(shot.Width() == 800 && shot.Height() == 600,
          "screenshot is " + std::to_string(shot.Width()) + " x " + std::to_string(shot.Height()));
  auto rgb = [&](int32_t x, int32_t y) { return shot.Pixel(x, y) & 0xFFFFFF; };
  Require(rgb(0, 0) == 0x0000FF, "top-left is the gradient's blue");
  Require(rgb(799, 599) == 0x00FF00, "bottom-right is the gradient's green");
  Require(rgb(45, 45) == 0xC00000 && rgb(85, 45) == 0xFFFFFF, "the stretched checker");
  // This point is the centre of the hidden disc, so its magenta would surely show here if the
  // layer were drawn.
  Require(rgb(650, 450) != 0xFF00FF, "the hidden layer stays hidden");
  // Only exact white counts, so the blended edges of the letters are left out. The gradient has no
  // red and the checker ends at x 360, so white in this area can come only from the text.
  int white = 0;
  for (int32_t y = 60; y < 120; ++y)
    for (int32_t x = 400; x < 780; ++x) white += rgb(x, y) == 0xFFFFFF;
  Require(white > 300, "the text is drawn (" + std::to_string(white) + " white pixels)");
  // The point is 20 pixels below the disc's centre and just outside the checker. The gradient
  // there has red 0 and green 114; blended at 160 of 255 this becomes about 160 and 202, both
  // above 0x80.
  const uint32_t over = rgb(360, 300);  // the disc blended over the gradient
  Require((over >> 16) > 0x80 && ((over >> 8) & 0xFF) > 0x80, "the disc is blended in");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: scene_e2e SCENE.bmp CONTROLS.bmp\n");
    return 2;
  }
  const std::string out = argv[1], controlsOut = argv[2];
  for (const std::string& p : {out, controlsOut}) {
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    // Old pictures are removed first, so a run that saves nothing cannot pass on the files of an
    // earlier one.
    std::filesystem::remove(p);
  }
  // Lives outside both RunProgram calls: the first one fills it while the panel exists, and the
  // second needs it after the form is gone.
  TRect panelRect;
  const int rc = Application->RunProgram([&] {
    TSdlPlatform sdl;
    Platform::SetBackend(&sdl);
    // Cleans up however the function is left, by error too. The application goes first, while its
    // back end is still set. As restore is declared after sdl, it is destroyed before it, so the
    // back end outlives this cleanup.
    struct TRestore {
      ~TRestore() {
        Forms::ResetApplication();
        Platform::SetBackend(nullptr);
        SdlText::Uninstall();
      }
    } restore;
    SdlText::Install();
    Application->Title = "Morva Lek";
    TForm* form = Application->CreateForm<TForm>();
    form->SetCaption("Morva Lek");
    form->SetClientWidth(800);
    form->SetClientHeight(600);
    form->SetPosition(TPosition::poScreenCenter);
    auto* scene = new TImage32(form);
    scene->Name = "Scene";
    scene->SetParent(form);
    // The size must match the 800 x 600 pixels that BuildScene fills.
    scene->SetBounds(0, 0, 800, 600);
    BuildScene(*scene);
    form->Show();
    int frames = 0;
    using TClock = std::chrono::steady_clock;
    TClock::time_point phase;
    int phaseFrames = 0, movingFrames = 0;
    double movingSeconds = 0;
    int64_t presentedAtStill = 0, presentedStill = 0, paintsAtStill = 0, paintsStill = 0;
    // Steps through the run by counting frames: the scene is captured at 6, the panel added at 7,
    // the whole captured at 10, and the timing starts at 11. Then the sprite moves for a second,
    // one frame goes by to settle, and half a second passes with no change. Leaving done false
    // keeps the loop calling.
    Application->OnIdle = [&](bool& done) {
      done = false;
      ++frames;
      if (frames == 6) sdl.CaptureNextFrame(form->Handle(), out);
      // The capture asked for in the last call happens when that frame is presented, so its result
      // can be read only now. The panel must also wait until then, or it would be in the first
      // picture.
      if (frames == 7) {
        Require(sdl.LastCaptureOk(), "the scene frame could not be read back");
        TControl* panel = Ui::BuildDemoPanel(form, form, kPanelLeft, kPanelTop);
        panelRect = panel->BoundsRect();
      }
      if (frames == 10) sdl.CaptureNextFrame(form->Handle(), controlsOut);
      // The clock has no starting point before frame 11, so the times below would mean nothing.
      if (frames < 11) return;
      const double t = std::chrono::duration<double>(TClock::now() - phase).count();
      if (frames == 11) {
        phase = TClock::now();
        phaseFrames = 0;
      } else if (movingFrames == 0 && t >= 1.0) {
        // A nonzero count also marks the end of the moving phase, and from here on the sprite is
        // left alone. The -1 set below marks that the counters for the still phase have not been
        // read yet.
        movingFrames = phaseFrames;
        movingSeconds = t;
        phase = TClock::now();
        presentedAtStill = -1;
      } else if (movingFrames > 0 && presentedAtStill < 0) {
        // Read one call later, so that presenting the last movement is not charged to the still
        // phase.
        presentedAtStill = sdl.PresentedFrames(form->Handle());  // the last moved frame is shown
        paintsAtStill = TControl::PaintCount();
      } else if (movingFrames > 0 && t >= 0.5) {
        presentedStill = sdl.PresentedFrames(form->Handle()) - presentedAtStill;
        paintsStill = TControl::PaintCount() - paintsAtStill;
        Application->Terminate();
        return;
      }
      ++phaseFrames;
      if (movingFrames == 0) {
        // The disc starts at x 301 and goes right by one pixel a frame to 499, then jumps back to
        // 300. Each frame thus differs from the last and has to be presented.
        TBitmapLayer& sprite = *scene->Layers.Items(1);
        const float x = float(300 + phaseFrames % 200);
        sprite.Location = FloatRect(x, 220, x + 120, 340);
      }
    };
    Application->Run();
    // This is the capture asked for at frame 10; the one of the scene was checked before the panel
    // was added.
    Require(sdl.LastCaptureOk(), "the controls frame could not be read back");
    // For example, 60 frames in 1.0 seconds give 60, which lies between the limits of 20 and 90.
    const double fps = movingFrames / movingSeconds;
    std::printf("presented %d frames (vsync %s, %s); moving %.1f fps, still scene presented %lld times, "
                "%lld control paints; screenshot %s\n",
                frames, sdl.HasVSync(form->Handle()) ? "on" : "off",
                sdl.PresentsThroughSurface(form->Handle()) ? "window surface" : "texture", fps,
                static_cast<long long>(presentedStill), static_cast<long long>(paintsStill), out.c_str());
    // Xvfb reports no refresh rate, so the loop paces to 60 Hz; far above that it spins.
    Require(fps < 90, "the loop runs far above the refresh rate");
#if defined(__SANITIZE_ADDRESS__)
    constexpr double slowest = 8;  // the sanitizers slow every frame down several times
#else
    constexpr double slowest = 20;
#endif
    Require(fps > slowest, "the loop runs far below the refresh rate");
    Require(presentedStill == 0, "a still scene is presented again");
    Require(paintsStill == 0, "a still panel of controls is painted again");
  });
  // If the first part failed, its code is passed on and the pictures are not looked at.
  if (rc != 0) return rc;
  // The pictures are checked in a second RunProgram call, so a failed check here is handled in the
  // same way as an error in the first part.
  return Application->RunProgram([&] {
    CheckShot(out);
    CheckControlsShot(controlsOut, panelRect);
  });
}
