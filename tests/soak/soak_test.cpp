// The soak bot: the whole game on the headless back end over its real data folder, played for a
// while by a seeded random script. A pilot steers the player along cuts so claims, wins and game
// overs happen; between its plans the script presses random keys, moves and clicks the mouse on
// the scene, its buttons and the menu's controls, opens and closes the menu, switches pictures,
// sets, languages and the display mode, and quits (the game is then started again over the same
// folder). Each frame advances the fake clock by 16 ms and runs the application's message and
// idle handling, then checks the board's invariants and that no error reached the error box,
// that a round never starts over without its cause (Space, a click on a scene button, the menu, a
// new picture) and that the game clock and the clock shown on the scene never run backwards
// within a round. A print counts only when it made a job or a PDF file.
//
//   MORVA_SOAK_SECONDS  wall time to run (default 3)
//   MORVA_SOAK_SEED     the script's seed (default 1)
//   MORVA_SOAK_FRAMES   stop after this many frames instead (0: no frame limit)
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/QixBoard.h"
#include "engine/QixMovable.h"
#include "platform/app/MouseRouter.h"
#include "platform/sys/Keys.h"
#include "platform/sys/System.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinListBox.h"
#include "rtl/DataFolder.h"
#include "shell/u_PanelMenu.h"
#include "tests/shell/ShellFixture.h"
#include "tests/soak/SoakPilot.h"

namespace {

// An unset or empty variable gives the fallback. Text without leading digits reads as 0, which for
// MORVA_SOAK_FRAMES means no limit.
uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == 0) return fallback;
  return std::strtoull(v, nullptr, 10);
}

// A program folder whose DATADMOR is the folder the soak plays from, so that the game, going
// back to its own data folder (as after printing), enters that one again.
class TProgramFolder {
 public:
  explicit TProgramFolder(const std::filesystem::path& data) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "morva-program-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
    std::filesystem::create_directory_symlink(data, path_ / "DATADMOR");
    Sys::SetProgramFolder(path_.string() + "/");
  }
  ~TProgramFolder() {
    Sys::SetProgramFolder("");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TProgramFolder(const TProgramFolder&) = delete;
  TProgramFolder& operator=(const TProgramFolder&) = delete;

 private:
  std::filesystem::path path_;
};

// Sessions starts at 1 because only Restart counts up; the figures run on over all sessions.
struct TFigures {
  uint64_t Frames = 0, Sessions = 1, Claims = 0, Wins = 0, GameOvers = 0, Deaths = 0;
  uint64_t MenuOpenings = 0, PictureSwitches = 0, SetSwitches = 0, LanguageSwitches = 0;
  uint64_t Clicks = 0, Keys = 0, DisplaySwitches = 0, Prints = 0;
};

class Soak : public ShellFixture {
 protected:
  // The print runners below hold this fixture and the test's locals.
  ~Soak() override { Ui::SetModalRunner(nullptr); }

  TProgramFolder program{dir.Path()};
  std::mt19937_64 rng;
  TFigures fig;
  std::vector<std::string> faults;
  TSoakPilot pilot{rng, backend};
  bool cause = false;       // this frame's input may start the round over
  int32_t causeFrames = 0;  // a click on a scene button acts in the frame after it, too

  int32_t Rand(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }

  TWindowId Win() const { return form->Handle(); }
  void PushKey(uint16_t key, TShiftState shift = 0) {
    if (key == VK_SPACE) cause = true;
    backend.Events.push_back(Key(TEventKind::KeyDown, key, Win(), shift));
    backend.Events.push_back(Key(TEventKind::KeyUp, key, Win(), shift));
    ++fig.Keys;
  }
  void PushMove(int32_t x, int32_t y) { backend.Events.push_back(Mouse(TEventKind::MouseMove, Win(), x, y)); }
  void PushClick(int32_t x, int32_t y, TMouseButton b = TMouseButton::mbLeft) {
    const TGame::TPicSet& ps = TGame::PicSet;
    for (size_t i = 1; i <= 3; ++i)
      if (ps.ButtonX[i] <= x && x < ps.ButtonX[i] + ps.ButtonWidth && ps.ButtonY[i] <= y &&
          y < ps.ButtonY[i] + ps.ButtonHeight)
        causeFrames = 2;
    PushMove(x, y);
    backend.Events.push_back(Mouse(TEventKind::MouseDown, Win(), x, y, b));
    backend.Events.push_back(Mouse(TEventKind::MouseUp, Win(), x, y, b));
    ++fig.Clicks;
  }
  // A click somewhere inside a showing control.
  bool ClickControl(TControl* c) {
    if (c == nullptr || !c->Showing() || !c->Enabled || c->Width <= 0 || c->Height <= 0) return false;
    const TPoint o = c->ClientOrigin();
    PushClick(o.X + Rand(0, c->Width - 1), o.Y + Rand(0, c->Height - 1));
    return true;
  }

  // ---------------------------------------------------------------- the script
  int32_t menuFrames = 0;
  // Frames spent in an end state since play was last seen, so that the script lets the end run for
  // a while before it goes on.
  int32_t endFrames = 0;

  void MenuStep() {
    pilot.Hold(0, false);
    ++menuFrames;
    if (!Chance(0.08)) return;
    if (s.NameEntryPage && s.NameEditing) {
      if (Chance(0.25)) return PushKey(VK_RETURN);
      if (Chance(0.1)) return PushKey(VK_BACK);
      return PushKey(uint16_t('A' + Rand(0, 25)), Chance(0.3) ? ssShift : 0);
    }
    // Long in the menu: leave it.
    if (menuFrames > 600 && Chance(0.3)) return PushKey(VK_ESCAPE);
    std::vector<TControl*> targets;
    for (size_t i = 1; i <= 6; ++i) targets.push_back(form->Buttons[i]);
    for (size_t i = 1; i <= 10; ++i) targets.push_back(form->CheckRadioBoxes[i]);
    targets.push_back(form->ListBox1);
    targets.push_back(form->Trackbar1);
    targets.push_back(form->Label1);
    targets.push_back(form->ScrollBar1);
    for (int tries = 0; tries < 8; ++tries)
      if (ClickControl(targets[size_t(Rand(0, int32_t(targets.size()) - 1))])) return;
    PushKey(VK_ESCAPE);
  }

  void PlayStep() {
    const uint8_t st = g.GameState;
    if (st == TGame::gsPlaying) {
      endFrames = 0;
      pilot.Step();
    } else {
      pilot.Hold(0, false);
      pilot.Drop();
      if (st == TGame::gsGameOver || st == TGame::gsWonShown || st == TGame::gsWon) {
        // After a while the next round: Space, or the menu.
        if (++endFrames > 60 && Chance(0.05)) PushKey(Chance(0.85) ? VK_SPACE : VK_ESCAPE);
      }
    }
    // The rest of the keyboard and the mouse, now and then.
    if (Chance(0.0015)) PushKey(VK_ESCAPE);
    if (Chance(0.002)) PushKey(VK_SPACE);
    if (Chance(0.002)) PushKey(uint16_t('A' + Rand(0, 25)));
    if (Chance(0.001)) PushKey(VK_RETURN);
    if (Chance(0.0015)) {
      backend.Events.push_back(Key(TEventKind::KeyDown, 'I', Win()));
      backend.Events.push_back(Key(TEventKind::KeyUp, 'I', Win()));
    }
    if (Chance(0.02)) PushMove(Rand(0, form->Scene->Width - 1), Rand(0, form->Scene->Height - 1));
    if (Chance(0.002)) PushClick(Rand(0, form->Scene->Width - 1), Rand(0, form->Scene->Height - 1),
                                 Chance(0.5) ? TMouseButton::mbLeft : TMouseButton::mbRight);
    if (Chance(0.003)) {
      // One of the scene's buttons.
      const size_t i = size_t(Rand(1, 3));
      const TGame::TPicSet& ps = TGame::PicSet;
      if (ps.ButtonWidth > 0 && ps.ButtonHeight > 0)
        PushClick(ps.ButtonX[i] + Rand(0, ps.ButtonWidth - 1), ps.ButtonY[i] + Rand(0, ps.ButtonHeight - 1));
    }
  }

  void ScriptStep() {
    if (g.MenuVisible)
      MenuStep();
    else {
      // Counts one stay in the menu only, so it starts at 0 for the next.
      menuFrames = 0;
      PlayStep();
    }
    if (Chance(0.0003)) {
      PushKey(VK_RETURN, ssAlt);
      // Counts the requests, not whether the display really changed.
      ++fig.DisplaySwitches;
    }
  }

  // ---------------------------------------------------------------- checks
  void Fault(const std::string& what) {
    std::ostringstream o;
    o << "frame " << fig.Frames << " (state " << int(g.GameState) << ", language " << int(g.Language) << ", set " << TGame::PicSet.SetName << " "
      << int(TGame::PicSet.Selected) << "): " << what;
    if (faults.size() < 20) faults.push_back(o.str());
  }

  // Runs after the frame's messages and idle step, on the state they left. The counters and bonus
  // slots are checked in any state; the rest needs a board with walls and a player.
  void CheckInvariants() {
    static const uint8_t known[] = {0,
                                    TGame::gsMenu,
                                    TGame::gsPlaying,
                                    TGame::gsDying,
                                    TGame::gsRespawning,
                                    TGame::gsGameOver,
                                    TGame::gsWon,
                                    TGame::gsWonShown,
                                    TGame::gsLeaving,
                                    TGame::gsFadeIn};
    bool ok = false;
    for (uint8_t k : known) ok = ok || g.GameState == k;
    if (!ok) Fault("unknown game state " + std::to_string(g.GameState));
    const TGame::TGameStat& st = TGame::Vars.GameStat;
    if (st.Lives > 3) Fault("lives " + std::to_string(st.Lives));
    if (st.Nitros > 3) Fault("nitros " + std::to_string(st.Nitros));
    if (st.EnemyCount > 8) Fault("enemy count " + std::to_string(st.EnemyCount));
    if (st.HunterCount > 3) Fault("hunter count " + std::to_string(st.HunterCount));
    if (st.TimeBar > 112) Fault("time bar " + std::to_string(st.TimeBar));
    if (g.MenuVisible > 1) Fault("menu flag " + std::to_string(g.MenuVisible));
    // Slots count from 1. One without a visible layer is not in use, so its kind and cell may hold
    // old values.
    for (size_t i = 1; i <= size_t(TGame::BonusSlotCount); ++i) {
      const TGame::TBonusSlot& b = TGame::Vars.Bonuses[i];
      if (b.Layer == nullptr || !b.Layer->Visible) continue;
      if (b.Kind < TGame::bkLife || b.Kind > TGame::bkDeath)
        Fault("bonus slot " + std::to_string(i) + " in use with kind " + std::to_string(b.Kind));
      const TQixBoard* board = TGame::Vars.Board.get();
      if (board != nullptr && board->Edges && !board->InBoard(b.Cell))
        Fault("bonus slot " + std::to_string(i) + " off the board");
    }
    const TQixBoard* board = TGame::Vars.Board.get();
    if (board == nullptr || !board->Edges || board->Player == nullptr) return;
    // Written as a negated range so that a NaN, which fails both comparisons, is reported too.
    if (!(board->Percent >= 0 && board->Percent <= 100)) Fault("claimed percentage " + std::to_string(board->Percent));
    // The display counts in tenths, so 1000 is 100.0 %.
    if (TGame::ShownTenths(board->Percent) > 1000) Fault("shown percentage over 100");
    const TQixPlayer& p = *board->Player;
    if (!board->InBoard(p.Cell)) Fault("player off the board");
    // The drawn position is kept apart from the cell, so it is checked for itself, with Width and
    // Height already outside.
    if (p.PixelPos.X < 0 || p.PixelPos.Y < 0 || p.PixelPos.X >= board->Width || p.PixelPos.Y >= board->Height)
      Fault("player drawn off the board");
    const bool playing = g.GameState == TGame::gsPlaying;
    // Only while playing, and not in free walk. With a cut running, open ground and walls are both
    // allowed; without one, only walls.
    if (playing && board->InBoard(p.Cell) && !board->FreeWalk) {
      // The player walks the walls, or cuts through open ground: never inside claimed ground.
      const bool wall = board->Edges->GetBitAt(p.Cell);
      const bool claimed = board->Claimed->GetBitAt(p.Cell);
      if (claimed && !wall) Fault("player inside claimed ground");
      if (!p.Drawing && !wall) Fault("player off the walls without a cut");
    }
    // Every wall is claimed ground.
    for (int32_t y = 0; y < board->Rows; ++y)
      for (int32_t x = 0; x < board->Cols; ++x)
        if (board->Edges->GetBit(x, y) && !board->Claimed->GetBit(x, y)) {
          Fault("wall cell " + std::to_string(x) + "," + std::to_string(y) + " not claimed");
          // Ends the outer loop along with the break, so a broken board gives one fault and not
          // one for each cell.
          y = board->Rows;
          break;
        }
    for (const auto& o : board->Objects) {
      if (auto* e = dynamic_cast<const TQixFieldEnemy*>(o.get())) {
        // The claimed bit is read only for a cell on the board. A hunter is held to the board
        // alone, with no test for claimed ground.
        if (!board->InBoard(e->Cell)) {
          Fault("field enemy " + std::to_string(e->Tag) + " off the board");
        } else if (playing && board->Claimed->GetBitAt(e->Cell)) {
          Fault("field enemy " + std::to_string(e->Tag) + " on claimed ground at " + std::to_string(e->Cell.X) + "," +
                std::to_string(e->Cell.Y));
        }
      } else if (auto* h = dynamic_cast<const TQixHunter*>(o.get())) {
        if (!board->InBoard(h->Cell)) Fault("hunter off the board");
      }
    }
  }

  // A round runs from a level reset to the next. Within it the game clock, the clock shown on
  // the scene and the claimed share only grow; a reset needs a cause in the same frame and
  // starts the clock from 0.
  struct TRound {
    bool Valid = false;
    int32_t GameTime = 0;
    int32_t Shown = -1;  // seconds the scene's clock shows, -1 before the first playing frame
    float Percent = 0;
  } round;
  static constexpr int32_t FreshRound = 50;  // milliseconds: a clock this low has just been reset

  void CheckRound(bool menuBefore, uint8_t stateBefore) {
    const TQixBoard* board = TGame::Vars.Board.get();
    const float percent = board != nullptr ? board->Percent : 0;
    const bool newPicture = TGame::PicSet.SetName != seen.Set || TGame::PicSet.Selected != seen.Selected;
    const bool caused = cause || causeFrames > 0 || menuBefore || g.MenuVisible || newPicture;
    if (causeFrames > 0) --causeFrames;
    const int32_t t = g.GameTime;
    const bool fresh = t <= FreshRound;
    TRound next{true, t, round.Shown, percent};
    if (round.Valid && (t < round.GameTime || percent < round.Percent)) {
      const std::string what = "game time " + std::to_string(round.GameTime) + " -> " + std::to_string(t) +
                               " ms, claimed " + std::to_string(round.Percent) + " -> " + std::to_string(percent);
      if (!fresh) Fault("the game clock ran backwards within a round: " + what);
      else if (!caused) Fault("the round started over without its cause: " + what);
      next.Shown = -1;
    }
    if (stateBefore == TGame::gsPlaying && g.GameState == TGame::gsPlaying && !caused && t < 3600000) {
      // The playing frame step has just drawn the clock for this game time.
      const int32_t seconds = t / 1000;
      if (seconds % 60 != TGame::Vars.ClockSecond)
        Fault("the clock shows second " + std::to_string(TGame::Vars.ClockSecond) + " at game time " +
              std::to_string(t) + " ms");
      else if (seconds < next.Shown)
        Fault("the shown time ran backwards within a round: " + std::to_string(next.Shown) + " -> " +
              std::to_string(seconds) + " s");
      next.Shown = seconds;
    }
    round = next;
  }

  // ---------------------------------------------------------------- sessions
  // The print dialog, driven like a user: a row of its list (the PDF file or a printer), then
  // OK or Cancel. What OK chose is checked after the frame.
  std::string pdfExpected;
  size_t jobsExpected = 0;
  void InstallPrintRunner() {
    Ui::SetModalRunner([this](TModalBox& box) {
      auto* dlg = dynamic_cast<TPrintDialogBox*>(&box);
      if (dlg == nullptr) {
        box.ModalResult = box.DefaultResult;
        return;
      }
      TMouseRouter router(box);
      const int32_t row = Rand(0, dlg->List->Items.Count() - 1);
      const int32_t y = dlg->List->Top + 1 + row * dlg->List->DefaultItemHeight + 3;
      router.Down(TMouseButton::mbLeft, dlg->List->Left + 5, y);
      router.Up(TMouseButton::mbLeft, dlg->List->Left + 5, y);
      const bool ok = Chance(0.7);
      if (ok) {
        const Printing::TPrintTarget t = dlg->Choice();
        if (t.Printer.empty())
          pdfExpected = t.FileName.empty() ? Printing::DefaultFileName(form->Caption()) : t.FileName;
        else
          jobsExpected = scope.printers.Jobs.size() + 1;
      }
      TbsSkinButton* b = ok ? dlg->OkButton : dlg->CancelButton;
      router.Down(TMouseButton::mbLeft, b->Left + 3, b->Top + 3);
      router.Up(TMouseButton::mbLeft, b->Left + 3, b->Top + 3);
      if (box.ModalResult == mrNone) box.ModalResult = box.CancelResult;
    });
  }
  void CheckPrint() {
    if (!pdfExpected.empty()) {
      std::error_code ec;
      if (std::filesystem::file_size(pdfExpected, ec) > 0 && !ec) ++fig.Prints;
      else Fault("printing to a PDF file made no file " + pdfExpected);
      std::filesystem::remove(pdfExpected, ec);
      pdfExpected.clear();
    }
    if (jobsExpected != 0) {
      if (scope.printers.Jobs.size() >= jobsExpected) ++fig.Prints;
      else Fault("printing made no job");
      scope.printers.Jobs.clear();
      jobsExpected = 0;
    }
  }

  // As the start-up does, the game enters its data folder first.
  void StartSession() {
    Sys::ChDir(Sys::ProgramFolder() + "DATADMOR");
    Create();
    form->Show();
    InstallPrintRunner();
  }
  void Restart() {
    Forms::ResetApplication();
    ResetShellModules();
    SoundLib::SetBackend(&rec);
    Application->OnException = [this](const std::exception& e) { errors.push_back(e.what()); };
    backend.KeysHeld.clear();
    backend.Events.clear();
    pilot.Drop();
    ++fig.Sessions;
    StartSession();
  }

  // What the last counted frame looked like. Comparing with it turns lasting states into single
  // events.
  struct TSeen {
    uint8_t State = 0, Menu = 0, Language = 0, Selected = 0;
    float Percent = 0;
    std::string Set;
  } seen;

  // Counts changes from one frame to the next, so a dying state of 50 frames is one death. A state
  // that comes and goes within one frame is not seen.
  void Count() {
    const TQixBoard* board = TGame::Vars.Board.get();
    const float percent = board != nullptr ? board->Percent : 0;
    if (g.GameState != seen.State) {
      if (g.GameState == TGame::gsWon) ++fig.Wins;
      if (g.GameState == TGame::gsGameOver) ++fig.GameOvers;
      if (g.GameState == TGame::gsDying) ++fig.Deaths;
    }
    if (g.MenuVisible && !seen.Menu) ++fig.MenuOpenings;
    if (g.Language != seen.Language) ++fig.LanguageSwitches;
    // A new set usually brings another picture as well; the else keeps that from counting twice.
    if (TGame::PicSet.SetName != seen.Set) ++fig.SetSwitches;
    else if (TGame::PicSet.Selected != seen.Selected) ++fig.PictureSwitches;
    // A rise counts as one claim, however large. The fall to a new board's percentage counts as
    // nothing.
    if (percent > seen.Percent) ++fig.Claims;
    // The values must stand in the order in which TSeen declares its fields.
    seen = TSeen{g.GameState, g.MenuVisible, g.Language, TGame::PicSet.Selected, percent, TGame::PicSet.SetName};
  }

  // One frame: the script's input, the messages, the idle step, the clock, the checks.
  void Frame() {
    const bool menuBefore = g.MenuVisible != 0;
    const uint8_t stateBefore = g.GameState;
    cause = false;
    ScriptStep();
    Application->ProcessMessages();
    if (!form->Quitting()) Application->HandleMessage();
    backend.Advance(16);
    ++fig.Frames;
    for (const std::string& e : errors) Fault("error shown: " + e);
    errors.clear();
    for (const auto& box : backend.ErrorBoxes) Fault("error box: " + box.first + ": " + box.second);
    backend.ErrorBoxes.clear();
    if (TGame::Vars.PendingError) Fault("a board error left pending");
    std::error_code ec;
    if (rtl::DataFolder::Root() != "." || !std::filesystem::equivalent(std::filesystem::current_path(), dir.Path(), ec))
      Fault("the game left its data folder for " + (std::filesystem::current_path(ec) / rtl::DataFolder::Root()).string());
    CheckPrint();
    if (form->Quitting()) {
      if (form->QuitError()) Fault("the shut-down met an error");
      round = TRound{};
      return Restart();
    }
    CheckInvariants();
    CheckRound(menuBefore, stateBefore);
    Count();
  }
};

TEST_F(Soak, TheWholeGamePlaysOnWithItsBoardInOrder) {
  const uint64_t seconds = EnvNumber("MORVA_SOAK_SECONDS", 3);
  const uint64_t seed = EnvNumber("MORVA_SOAK_SEED", 1);
  const uint64_t frames = EnvNumber("MORVA_SOAK_FRAMES", 0);
  rng.seed(seed);
  // A manual printed to a PDF file lands in the soak's folder.
  setenv("HOME", std::string(dir.Path()).c_str(), 1);
  PutGameCfg("Soak", "Demo");
  StartSession();
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::seconds(seconds);
  while (faults.empty()) {
    Frame();
    if (frames != 0 ? fig.Frames >= frames : (fig.Frames % 64 == 0 && std::chrono::steady_clock::now() >= end)) break;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "soak: seed %llu, %.0f s, %llu frames (%.1f game minutes), %llu sessions, %llu claims, %llu wins, "
      "%llu game overs, %llu deaths, %llu menu openings, %llu picture and %llu set switches, %llu language "
      "switches, %llu display switches, %llu manual prints, %llu clicks, %llu keys\n",
      (unsigned long long)seed, wall, (unsigned long long)fig.Frames, fig.Frames * 16.0 / 60000.0,
      (unsigned long long)fig.Sessions, (unsigned long long)fig.Claims, (unsigned long long)fig.Wins,
      (unsigned long long)fig.GameOvers, (unsigned long long)fig.Deaths, (unsigned long long)fig.MenuOpenings,
      (unsigned long long)fig.PictureSwitches, (unsigned long long)fig.SetSwitches,
      (unsigned long long)fig.LanguageSwitches, (unsigned long long)fig.DisplaySwitches, (unsigned long long)fig.Prints,
      (unsigned long long)fig.Clicks, (unsigned long long)fig.Keys);
  for (const std::string& f : faults) ADD_FAILURE() << "seed " << seed << ", " << f;
  // The script reached the game's main paths.
  if (fig.Frames >= 20000) {
    EXPECT_GT(fig.Claims, 0u);
    EXPECT_GT(fig.MenuOpenings, 0u);
  }
}

// Printing enters the program's data folder again; a page laid out in the same frame (Alt+Return
// after a cancelled print) is read from there.
TEST_F(Soak, APrintCancelledAndAltReturnInOneFrameKeepTheManualPage) {
  PutGameCfg("Soak", "Demo");
  StartSession();
  ASSERT_TRUE(g.DisplayModeAvailable);
  s.CurrentPage = 11;
  TPanelMenu::BuildPage(11);
  ASSERT_TRUE(errors.empty()) << errors[0];
  int dialogs = 0;
  Ui::SetModalRunner([&](TModalBox& box) {
    dialogs += dynamic_cast<TPrintDialogBox*>(&box) != nullptr;
    box.ModalResult = box.CancelResult;
  });
  const uint8_t fullScreen = g.FullScreen;
  ASSERT_TRUE(ClickControl(form->Buttons[1]));  // Print
  PushKey(VK_RETURN, ssAlt);
  Frame();
  EXPECT_EQ(dialogs, 1);
  EXPECT_NE(g.FullScreen, fullScreen) << "the display mode switched";
  for (const std::string& f : faults) ADD_FAILURE() << f;
  EXPECT_EQ(s.CurrentPage, 11);
  EXPECT_GT(form->RichEdit1->Lines.Count(), 3) << "the manual is shown again";
}

}  // namespace
