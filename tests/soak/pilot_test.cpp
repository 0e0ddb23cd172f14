// The soak bot's pilot on small boards drawn as text.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/u_Game.h"
#include "tests/soak/SoakPilot.h"
#include "tests/support/HeadlessApp.h"

namespace {

class Pilot : public HeadlessApp {
 protected:
  ~Pilot() override { TGame::Vars.Board.reset(); }

  // '#' wall, 'c' claimed, '.' open, 'P' the player on a wall.
  void Put(const std::vector<std::string>& rows) {
    auto board = std::make_unique<TQixBoard>();
    const int32_t cols = int32_t(rows[0].size()), nrows = int32_t(rows.size());
    ASSERT_EQ(board->Setup(cols * 4, nrows * 4, 4, false), S_OK);
    TPoint start{0, 0};
    for (int32_t y = 0; y < nrows; ++y)
      for (int32_t x = 0; x < cols; ++x) {
        const char ch = rows[size_t(y)][size_t(x)];
        board->Edges->SetBit(x, y, ch == '#' || ch == 'P');
        board->Claimed->SetBit(x, y, ch != '.');
        if (ch == 'P') start = {x, y};
      }
    auto p = std::make_unique<TQixPlayer>();
    p->StartCell = start;
    p->Speed = 40;
    p->Radius = 2;
    board->AddObject(std::move(p));
    TGame::Vars.Board = std::move(board);
  }
  uint16_t Held() const { return backend.KeysHeld.empty() ? 0 : backend.KeysHeld[0]; }

  std::mt19937_64 rng{1};
  TSoakPilot pilot{rng, backend};
};

// On walls that border no open ground a random walk can last longer than a round: the pilot
// heads for the nearest wall beside open ground instead.
TEST_F(Pilot, OffOpenGroundItTakesTheShortestWayAlongTheWalls) {
  const struct {
    std::vector<std::string> rows;
    uint16_t key;
  } cases[] = {
      // Left and up (6 cells) beats right, up and left (10).
      {{"#######",
        "#...#c#",
        "#####c#",
        "#ccccc#",
        "###P###"},
       VK_LEFT},
      // Up and left (5) beats down, left and up (11).
      {{"#######",
        "#...#c#",
        "#####cP",
        "#ccccc#",
        "#######"},
       VK_UP},
      // Up between two claimed regions and on (6) beats right and up along the ring (9).
      {{"#########",
        "#cc#....#",
        "#cc######",
        "#cc#cccc#",
        "#########",
        "#ccc#ccc#",
        "####P####"},
       VK_UP},
  };
  for (const auto& c : cases) {
    Put(c.rows);
    for (int step = 0; step < 20; ++step) {
      pilot.Step();
      ASSERT_EQ(Held(), c.key) << c.rows.back() << ", step " << step;
    }
  }
}

}  // namespace
