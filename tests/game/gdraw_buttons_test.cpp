/*
 * Checks how the scene buttons follow the mouse: which one becomes hot, which picture is copied to
 * the scene, whether a sound starts and when the game leaves. The fixture puts three buttons at
 * known places; a test then writes mouse, state and flags into the globals, runs
 * UpdateSceneButtons or DrawButtons and reads the result back from the scene's pixels. That works
 * because a copied block still tells where in the sheet it came from. Globals and scene keep their
 * values between calls, so each table case first sets or clears what it depends on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"
#include "tests/game/gdraw_Fixture.h"

namespace {

class Buttons : public gdraw::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    TGame::TPicSet& p = TGame::PicSet;
    p.ButtonWidth = 104;
    p.ButtonHeight = 29;
    // Buttons count from 1, so index 0 is a filler. Button 1 covers columns 629 to 732 and rows
    // 350 to 378.
    p.ButtonX = {0, 629, 629, 629};
    p.ButtonY = {0, 350, 395, 440};
  }
  // Per button: '.' not drawn, 'n' normal, 'h' hover, 'p' pressed image, '?' anything else.
  std::string Drawn() {
    std::string out;
    for (int32_t i = 1; i <= 3; ++i) {
      const TGame::TPicSet& p = TGame::PicSet;
      const TPoint s = gdraw::BlockSource(SceneBmp(), p.ButtonX[size_t(i)], p.ButtonY[size_t(i)], 104, 29);
      // No single sheet block fits here, so the corner pixel decides between an untouched place
      // and one painted with something else.
      if (s.X < 0) {
        out += SceneBmp().Pixel(p.ButtonX[size_t(i)], p.ButtonY[size_t(i)]) == gdraw::Nothing ? '.' : '?';
        continue;
      }
      // Button i has its own sheet row at i * 29 + 18, with its three pictures 104 apart. Button 2
      // under the mouse must come from (104, 76), which gives index 1 and so 'h'.
      const bool ownRow = s.Y == i * 29 + 18 && s.X % 104 == 0 && s.X <= 208;
      out += ownRow ? "nhp"[s.X / 104] : '?';
    }
    return out;
  }
  static std::string Lit() {
    std::string out;
    for (int32_t i = 1; i <= 3; ++i) out += TGlobal::Vars.ButtonLit[size_t(i)] ? '1' : '0';
    return out;
  }
};

// A negative hot number means the button is held down. The lit flag is kept apart from it: "onto a
// lit button" draws the hover picture but plays nothing, because the sound needs a button that was
// unlit and is not pressed. Pictures are drawn on a change only, so "still on 2" leaves the scene
// bare.
TEST_F(Buttons, MouseAgainstTheButtonsInEveryState) {
  struct Case {
    const char* what;
    int32_t hot;
    const char* lit;
    TPoint mouse;
    bool down;
    uint8_t state;
    bool won, setWon;
    int32_t hotAfter;
    const char* litAfter;
    const char* drawn;
    bool hoverSound, leaves;
  } cases[] = {
      {"onto 2", 0, "000", {650, 400}, false, 100, false, false, 2, "010", ".h.", true, false},
      {"off 2", 2, "010", {10, 10}, false, 100, false, false, 0, "000", ".n.", false, false},
      {"press 2", 2, "010", {650, 400}, true, 100, false, false, -2, "010", ".p.", false, true},
      {"onto 2 held down", 0, "000", {650, 400}, true, 100, false, false, -2, "010", ".p.", false, true},
      {"from 1 to 2", 1, "100", {700, 420}, false, 100, false, false, 2, "010", "nh.", true, false},
      {"still on 2", 2, "010", {640, 396}, false, 100, false, false, 2, "010", "...", false, false},
      {"onto a lit button", 0, "100", {629, 350}, false, 100, false, false, 1, "100", "h..", false, false},
      {"right edge", 0, "000", {733, 360}, false, 100, false, false, 0, "000", "...", false, false},
      {"last column and row", 0, "000", {732, 378}, false, 100, false, false, 1, "100", "h..", true, false},
      {"bottom edge", 0, "000", {650, 379}, false, 100, false, false, 0, "000", "...", false, false},
      {"left of", 0, "000", {628, 360}, false, 100, false, false, 0, "000", "...", false, false},
      {"above", 0, "000", {650, 349}, false, 100, false, false, 0, "000", "...", false, false},
      {"3 after a win", 0, "000", {650, 450}, false, 105, true, false, 3, "001", "..h", true, false},
      {"3 pressed", 3, "001", {650, 450}, true, 105, true, false, -3, "001", "..p", false, false},
      {"no 3 once the set is won", 0, "000", {650, 450}, false, 105, true, true, 0, "000", "...", false, false},
      {"no 3 before a win", 0, "000", {650, 450}, false, 100, false, false, 0, "000", "...", false, false},
      {"3 left lit when it goes", 3, "001", {10, 10}, false, 105, true, true, 0, "001", "...", false, false},
      {"dying: off 2 waits", 2, "010", {10, 10}, false, 101, false, false, 2, "010", "...", false, false},
      {"dying: onto 1", 2, "010", {650, 360}, false, 101, false, false, 1, "100", "hn.", true, false},
      {"respawning: onto 2 waits", 0, "000", {650, 400}, false, 102, false, false, 0, "000", "...", false, false},
      {"respawning: press 1", 1, "100", {650, 360}, true, 102, false, false, -1, "100", "p..", false, false},
      {"respawning: off 1", 1, "100", {10, 10}, false, 102, false, false, 1, "100", "...", false, false},
      {"game over: onto 2", 0, "000", {650, 400}, false, 103, false, false, 2, "010", ".h.", true, false},
      {"leaving: onto 2", 0, "000", {650, 400}, false, 110, false, false, 2, "010", ".h.", true, false},
      {"fading in: press 2", 2, "010", {650, 400}, true, 120, false, false, -2, "010", ".p.", false, true},
  };
  for (const Case& c : cases) {
    TGlobal::TGlobalVars& g = TGlobal::Vars;
    SceneBmp().Clear(gdraw::Nothing);
    g.HotButton = c.hot;
    for (size_t i = 1; i <= 3; ++i) g.ButtonLit[i] = c.lit[i - 1] == '1';
    g.MousePos = c.mouse;
    g.MouseButtonDown = c.down;
    g.GameState = c.state;
    g.PictureWon = c.won;
    g.SetWon = c.setWon;
    g.GameTime = 7777;
    // The state alone cannot tell a leave begun by this update from one already running. StateTime
    // can: it becomes 7777 only when the update starts the leave.
    g.StateTime = 1;
    TGame::PlaySlot(4);  // the cut's loop
    // Empties the record of started sounds, so that the loop just begun is not counted with the
    // hover sound.
    Played();
    TGlobal::UpdateSceneButtons();
    EXPECT_EQ(g.HotButton, c.hotAfter) << c.what;
    EXPECT_EQ(Lit(), c.litAfter) << c.what;
    EXPECT_EQ(Drawn(), c.drawn) << c.what;
    EXPECT_EQ(Played(), c.hoverSound ? std::vector<int32_t>{1} : std::vector<int32_t>{}) << c.what;
    EXPECT_EQ(g.GameState == TGame::gsLeaving && g.StateTime == 7777u, c.leaves) << c.what;
    // Leaving has to silence the loop in slot 4; with any other outcome it must go on.
    EXPECT_EQ(Sounding(4), !c.leaves) << c.what;
    if (!c.leaves) {
      EXPECT_EQ(g.GameState, c.state) << c.what;
    }
    TGame::StopSlot(4);
  }
}

TEST_F(Buttons, NoHoverSoundWithSoundOff) {
  TGlobal::Vars.SoundOn = 0;
  TGlobal::Vars.GameState = TGame::gsPlaying;
  TGlobal::Vars.MousePos = {650, 400};
  TGlobal::UpdateSceneButtons();
  EXPECT_EQ(TGlobal::Vars.HotButton, 2);
  EXPECT_EQ(Drawn(), ".h.");
  EXPECT_TRUE(Played().empty());
}

TEST_F(Buttons, ALaterButtonOverAnEarlierOneWins) {
  // Both rectangles now hold the mouse, and the higher number is taken. Button 3 takes part only
  // after a win, hence the flag and the state below.
  TGame::PicSet.ButtonY[3] = 395;  // over button 2
  TGlobal::Vars.PictureWon = 1;
  TGlobal::Vars.GameState = TGame::gsWonShown;
  TGlobal::Vars.MousePos = {650, 400};
  TGlobal::UpdateSceneButtons();
  EXPECT_EQ(TGlobal::Vars.HotButton, 3);
}

TEST_F(Buttons, DrawButtonsBringsOnlyTheGivenRange) {
  TGlobal::Vars.HotButton = -3;
  TGlobal::Vars.ButtonLit = {0, 1, 1, 0};
  // Button 2 is lit but not hot, so it returns to the normal picture and loses its flag. Button 3
  // is held and gains its flag with the pressed picture. Button 1 is outside the range and keeps
  // its flag.
  TGraphGr32::DrawButtons(2, 3);
  EXPECT_EQ(Drawn(), ".np");
  EXPECT_EQ(Lit(), "101");
  SceneBmp().Clear(gdraw::Nothing);
  TGraphGr32::DrawButtons(1, 1);
  EXPECT_EQ(Drawn(), "n..");
  EXPECT_EQ(Lit(), "001");
  SceneBmp().Clear(gdraw::Nothing);
  TGraphGr32::DrawButtons(1, 2);
  EXPECT_EQ(Drawn(), "...") << "a button neither hot nor lit is not drawn";
}

}  // namespace
