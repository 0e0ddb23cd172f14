// The soak bot: the whole game on the headless back end over its real data folder, played for a
// while by a seeded random script. A pilot steers the player along cuts so claims, wins and game
// overs happen; between its plans the script presses random keys, moves and clicks the mouse on
// the scene, its buttons and the menu's controls, opens and closes the menu, switches pictures,
// sets, languages and the display mode, and quits (the game is then started again over the same
// folder). Each frame advances the fake clock by 16 ms and runs the application's message and
// idle handling, then checks the board's invariants and that no error reached the error box.
//
//   MORVA_SOAK_SECONDS  wall time to run (default 3)
//   MORVA_SOAK_SEED     the script's seed (default 1)
//   MORVA_SOAK_FRAMES   stop after this many frames instead (0: no frame limit)
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/QixBoard.h"
#include "engine/QixMovable.h"
#include "platform/sys/Keys.h"
#include "rtl/DataFolder.h"
#include "tests/shell/ShellFixture.h"

namespace {

// An unset or empty variable gives the fallback. Text without leading digits reads as 0, which for
// MORVA_SOAK_FRAMES means no limit.
uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == 0) return fallback;
  return std::strtoull(v, nullptr, 10);
}

// Sessions starts at 1 because only Restart counts up; the figures run on over all sessions.
struct TFigures {
  uint64_t Frames = 0, Sessions = 1, Claims = 0, Wins = 0, GameOvers = 0, Deaths = 0;
  uint64_t MenuOpenings = 0, PictureSwitches = 0, SetSwitches = 0, LanguageSwitches = 0;
  uint64_t Clicks = 0, Keys = 0, DisplaySwitches = 0, Prints = 0;
};

class Soak : public ShellFixture {
 protected:
  // Every random choice of the script comes from this one engine, so a seed repeats a run with the
  // same build. One draw added anywhere changes everything the script does after it.
  std::mt19937_64 rng;
  TFigures fig;
  std::vector<std::string> faults;

  int32_t Rand(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }

  TWindowId Win() const { return form->Handle(); }
  // Queues the press and the release together, for a tap. Keys that must stay down over several
  // frames go through Hold instead.
  void PushKey(uint16_t key, TShiftState shift = 0) {
    backend.Events.push_back(Key(TEventKind::KeyDown, key, Win(), shift));
    backend.Events.push_back(Key(TEventKind::KeyUp, key, Win(), shift));
    ++fig.Keys;
  }
  void PushMove(int32_t x, int32_t y) { backend.Events.push_back(Mouse(TEventKind::MouseMove, Win(), x, y)); }
  void PushClick(int32_t x, int32_t y, TMouseButton b = TMouseButton::mbLeft) {
    // The move comes first, so the pointer is already over the target when the button goes down.
    PushMove(x, y);
    backend.Events.push_back(Mouse(TEventKind::MouseDown, Win(), x, y, b));
    backend.Events.push_back(Mouse(TEventKind::MouseUp, Win(), x, y, b));
    ++fig.Clicks;
  }
  // A click somewhere inside a showing control.
  bool ClickControl(TControl* c) {
    // Returns false with nothing queued if the control cannot take a click. The size test also
    // keeps the Rand ranges below valid, since an upper bound of -1 would lie under the lower one.
    if (c == nullptr || !c->Showing() || !c->Enabled || c->Width <= 0 || c->Height <= 0) return false;
    const TPoint o = c->ClientOrigin();
    PushClick(o.X + Rand(0, c->Width - 1), o.Y + Rand(0, c->Height - 1));
    return true;
  }

  // ---------------------------------------------------------------- the pilot
  // A plan: into the open area for Depth cells, sideways for Length cells, then back until the
  // cut closes on a wall.
  struct TPlan {
    bool Active = false;
    int Phase = 0;
    uint16_t Keys[3] = {0, 0, 0};
    // Cells[2] stays 0, because the way back has no set length: it ends when the cut does.
    int32_t Cells[3] = {0, 0, 0};
    // Frames in which the cell changed during the current phase. A frame that crosses two cells
    // counts once, so a leg can come out longer than planned.
    int32_t Moved = 0;
    int32_t Frames = 0;
    TPoint LastCell;
    bool Started = false;  // the cut has begun
  } plan;
  uint16_t walkKey = 0;
  int32_t walkFrames = 0;

  // X is looked at before Y, and a zero direction gives VK_DOWN.
  static uint16_t KeyOf(TPoint d) {
    if (d.X < 0) return VK_LEFT;
    if (d.X > 0) return VK_RIGHT;
    return d.Y < 0 ? VK_UP : VK_DOWN;
  }

  // Replaces the whole set of held keys, so whatever the last frame held is released unless it is
  // named again. Key 0 holds no direction.
  void Hold(uint16_t key, bool nitro) {
    backend.KeysHeld.clear();
    if (key != 0) backend.KeysHeld.push_back(key);
    if (nitro) backend.KeysHeld.push_back(VK_CONTROL);
  }

  // Decides afresh in each playing frame which keys are down. A running plan comes first, then a
  // cut left without a plan, and only a player on the rails may start a new plan or walk.
  void Pilot() {
    TQixBoard* board = TGame::Vars.Board.get();
    if (board == nullptr || board->Player == nullptr || !board->Edges) return Hold(0, false);
    TQixPlayer& p = *board->Player;
    // The chance is drawn only during a cut, so walking uses no random number here.
    const bool nitro = p.Drawing && Chance(0.01);
    if (plan.Active) {
      ++plan.Frames;
      if (!(p.Cell == plan.LastCell)) {
        ++plan.Moved;
        plan.LastCell = p.Cell;
      }
      if (p.Drawing) plan.Started = true;
      // A cut that had begun and is no longer being drawn has ended, by closing or by a death.
      // Testing Started keeps a plan alive in its first frames, before the cut begins.
      const bool closed = plan.Started && !p.Drawing;
      // The limits stop a player who is stuck: 1500 frames are 24 s for the whole plan, and 60
      // frames, about 1 s, for getting the cut started.
      if (closed || plan.Frames > 1500 || (!plan.Started && plan.Frames > 60)) {
        plan.Active = false;
        return Hold(0, false);
      }
      if (plan.Phase < 2 && plan.Moved >= plan.Cells[plan.Phase]) {
        ++plan.Phase;
        // Each leg counts its own cells, so the counter starts again.
        plan.Moved = 0;
      }
      return Hold(plan.Keys[plan.Phase], nitro);
    }
    // The plan ran out in the middle of a cut. A player standing still is sent down; one who is
    // moving gets no key.
    if (p.Drawing) return Hold(p.Direction.X == 0 && p.Direction.Y == 0 ? KeyOf(TPoint{0, 1}) : 0, false);
    // On the rails: a new plan into an open neighbour, or a walk along the rails.
    const TPoint dirs[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<TPoint> open;
    for (const TPoint& d : dirs) {
      const TPoint n{p.Cell.X + d.X, p.Cell.Y + d.Y};
      // The bounds are tested first, so no bit outside the board is read.
      if (board->InBoard(n) && !board->Claimed->GetBitAt(n)) open.push_back(d);
    }
    if (!open.empty() && Chance(0.2)) {
      const TPoint d = open[size_t(Rand(0, int32_t(open.size()) - 1))];
      // Swapping the coordinates turns the direction by a right angle: (1, 0) gives (0, 1), or (0,
      // -1) with the signs changed.
      const TPoint side = Chance(0.5) ? TPoint{d.Y, d.X} : TPoint{-d.Y, -d.X};
      plan = TPlan{};
      plan.Active = true;
      plan.Keys[0] = KeyOf(d);
      plan.Keys[1] = KeyOf(side);
      plan.Keys[2] = KeyOf(TPoint{-d.X, -d.Y});
      // The upper limit is drawn first: in 30 % of the plans the leg is 3 to 40 cells deep,
      // otherwise 3 to 12. Short cuts close often, long ones meet the enemies more.
      plan.Cells[0] = Rand(3, Chance(0.3) ? 40 : 12);
      plan.Cells[1] = Rand(3, Chance(0.3) ? 80 : 25);
      // Without this the first frame would compare with (0, 0) or an old cell and count a move
      // that never happened.
      plan.LastCell = p.Cell;
      return Hold(plan.Keys[0], false);
    }
    // The counter is tested before it is lowered, so a key drawn with 5 is held in this frame and
    // five more.
    if (walkFrames-- <= 0) {
      walkKey = KeyOf(dirs[size_t(Rand(0, 3))]);
      walkFrames = Rand(5, 60);
    }
    Hold(walkKey, false);
  }

  // ---------------------------------------------------------------- the script
  int32_t menuFrames = 0;
  // Frames spent in an end state since play was last seen, so that the script lets the end run for
  // a while before it goes on.
  int32_t endFrames = 0;

  // Releases the pilot's keys, then acts in 8 % of the frames, about every 12th, which leaves the
  // menu time to react between inputs.
  void MenuStep() {
    Hold(0, false);
    ++menuFrames;
    if (!Chance(0.08)) return;
    if (s.NameEntryPage && s.NameEditing) {
      // The chances apply one after the other: 25 % Return, 7.5 % Back and 67.5 % a letter.
      if (Chance(0.25)) return PushKey(VK_RETURN);
      if (Chance(0.1)) return PushKey(VK_BACK);
      return PushKey(uint16_t('A' + Rand(0, 25)), Chance(0.3) ? ssShift : 0);
    }
    // Long in the menu: leave it.
    if (menuFrames > 600 && Chance(0.3)) return PushKey(VK_ESCAPE);
    std::vector<TControl*> targets;
    // Both arrays are used from index 1.
    for (size_t i = 1; i <= 6; ++i) targets.push_back(form->Buttons[i]);
    for (size_t i = 1; i <= 10; ++i) targets.push_back(form->CheckRadioBoxes[i]);
    targets.push_back(form->ListBox1);
    targets.push_back(form->Trackbar1);
    targets.push_back(form->Label1);
    targets.push_back(form->ScrollBar1);
    // Many targets are hidden on any one page, so several are tried. If all eight draws miss,
    // Escape keeps the script from getting stuck.
    for (int tries = 0; tries < 8; ++tries)
      if (ClickControl(targets[size_t(Rand(0, int32_t(targets.size()) - 1))])) return;
    PushKey(VK_ESCAPE);
  }

  // Lets the pilot steer only in the playing state. In any other state the keys are released and
  // the plan dropped, because a new round starts from another place.
  void PlayStep() {
    const uint8_t st = g.GameState;
    if (st == TGame::gsPlaying) {
      endFrames = 0;
      Pilot();
    } else {
      Hold(0, false);
      plan.Active = false;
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
      // Queued without PushKey, so these presses are not in the key figure.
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

  // ---------------------------------------------------------------- sessions
  void StartSession() {
    Create();
    form->Show();
  }
  void Restart() {
    // The application goes first, then the module state beneath it. The sound recorder and the
    // error handler are set again before Create, so that the new session reports to this test as
    // well.
    Forms::ResetApplication();
    ResetShellModules();
    SoundLib::SetBackend(&rec);
    Application->OnException = [this](const std::exception& e) { errors.push_back(e.what()); };
    backend.KeysHeld.clear();
    // Events still waiting carry the handle of the old window, and the plan belongs to the old
    // board.
    backend.Events.clear();
    plan.Active = false;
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
    // The input is queued before the messages are handled, so it takes effect in the same frame.
    ScriptStep();
    Application->ProcessMessages();
    // The messages above may have closed the form; then no idle step runs on it.
    if (!form->Quitting()) Application->HandleMessage();
    backend.Advance(16);
    ++fig.Frames;
    for (const std::string& e : errors) Fault("error shown: " + e);
    // Cleared once reported, so an error belongs to the frame that caused it.
    errors.clear();
    for (const auto& box : backend.ErrorBoxes) Fault("error box: " + box.first + ": " + box.second);
    backend.ErrorBoxes.clear();
    if (TGame::Vars.PendingError) Fault("a board error left pending");
    // Printing the manual enters the program's own data folder again, as the start-up does;
    // here that is the build's scrambled folder, so the soak goes back to its plain one.
    if (rtl::DataFolder::Root() != dir.Path()) {
      std::filesystem::current_path(dir.Path());
      // The changed root is also the sign that a manual was printed, so the figure is counted here
      // and not at the key press.
      rtl::DataFolder::SetRoot(dir.Path());
      ++fig.Prints;
    }
    if (form->Quitting()) {
      // A shut-down is checked for its own error and followed by a new session. The board checks
      // and the counting are left out for this frame.
      if (form->QuitError()) Fault("the shut-down met an error");
      return Restart();
    }
    CheckInvariants();
    Count();
  }
};

TEST_F(Soak, TheWholeGamePlaysOnWithItsBoardInOrder) {
  const uint64_t seconds = EnvNumber("MORVA_SOAK_SECONDS", 3);
  const uint64_t seed = EnvNumber("MORVA_SOAK_SEED", 1);
  const uint64_t frames = EnvNumber("MORVA_SOAK_FRAMES", 0);
  // Seeded before the first session, so no draw comes from the engine's default state.
  rng.seed(seed);
  PutGameCfg("Soak", "Demo");
  StartSession();
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::seconds(seconds);
  while (faults.empty()) {
    Frame();
    // A frame limit replaces the time limit, which makes a run end at the same frame on any
    // machine. Otherwise the clock is read every 64 frames, so even 0 seconds plays 64 frames.
    if (frames != 0 ? fig.Frames >= frames : (fig.Frames % 64 == 0 && std::chrono::steady_clock::now() >= end)) break;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The casts fit the arguments to %llu, as uint64_t is a different type on some platforms. At 16
  // ms a frame, 3750 frames are one game minute.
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
  // The loop stops after the first frame with a fault, so these all come from one frame; the seed
  // lets the run be repeated.
  for (const std::string& f : faults) ADD_FAILURE() << "seed " << seed << ", " << f;
  // The script reached the game's main paths.
  if (fig.Frames >= 20000) {
    // Asked only of runs of 20000 frames or more, over 5 game minutes, since a short run may by
    // chance make no claim or never open the menu.
    EXPECT_GT(fig.Claims, 0u);
    EXPECT_GT(fig.MenuOpenings, 0u);
  }
}

}  // namespace
