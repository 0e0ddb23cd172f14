// The soak bot's pilot: steers the player along cuts so claims, wins and game overs happen. A
// plan goes into the open area for some cells, sideways for some more, then back until the cut
// closes on a wall; between plans the pilot walks the walls. Off open ground (on walls that
// border only claimed ground) it takes the shortest way along the walls back to open ground. It
// holds keys on the headless back end and draws every choice from the generator it is given.
#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "engine/QixBoard.h"
#include "engine/QixMovable.h"
#include "game/u_Game.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sys/Keys.h"

class TSoakPilot {
 public:
  TSoakPilot(std::mt19937_64& rng, THeadlessPlatform& backend) : rng_(rng), backend_(backend) {}

  void Hold(uint16_t key, bool nitro) {
    backend_.KeysHeld.clear();
    if (key != 0) backend_.KeysHeld.push_back(key);
    if (nitro) backend_.KeysHeld.push_back(VK_CONTROL);
  }
  void Drop() { plan_.Active = false; }
  // Forgets every plan and walk, so a run from the same seed steers the same way.
  void Reset() {
    plan_ = TPlan{};
    walkKey_ = 0;
    walkFrames_ = 0;
  }

  // One frame of steering in the playing state.
  void Step() {
    TQixBoard* board = TGame::Vars.Board.get();
    if (board == nullptr || board->Player == nullptr || !board->Edges) return Hold(0, false);
    TQixPlayer& p = *board->Player;
    const bool nitro = p.Drawing && Chance(0.01);
    if (plan_.Active) {
      ++plan_.Frames;
      if (!(p.Cell == plan_.LastCell)) {
        ++plan_.Moved;
        plan_.LastCell = p.Cell;
      }
      if (p.Drawing) plan_.Started = true;
      const bool closed = plan_.Started && !p.Drawing;
      if (closed || plan_.Frames > 1500 || (!plan_.Started && plan_.Frames > 60)) {
        plan_.Active = false;
        return Hold(0, false);
      }
      if (plan_.Phase < 2 && plan_.Moved >= plan_.Cells[plan_.Phase]) {
        ++plan_.Phase;
        plan_.Moved = 0;
      }
      return Hold(plan_.Keys[plan_.Phase], nitro);
    }
    if (p.Drawing) return Hold(p.Direction.X == 0 && p.Direction.Y == 0 ? KeyOf(TPoint{0, 1}) : 0, false);
    // On the rails: a new plan into an open neighbour, or a walk along the rails.
    const TPoint dirs[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<TPoint> open;
    for (const TPoint& d : dirs) {
      const TPoint n{p.Cell.X + d.X, p.Cell.Y + d.Y};
      if (board->InBoard(n) && !board->Claimed->GetBitAt(n)) open.push_back(d);
    }
    if (!open.empty() && Chance(0.2)) {
      const TPoint d = open[size_t(Rand(0, int32_t(open.size()) - 1))];
      const TPoint side = Chance(0.5) ? TPoint{d.Y, d.X} : TPoint{-d.Y, -d.X};
      plan_ = TPlan{};
      plan_.Active = true;
      plan_.Keys[0] = KeyOf(d);
      plan_.Keys[1] = KeyOf(side);
      plan_.Keys[2] = KeyOf(TPoint{-d.X, -d.Y});
      plan_.Cells[0] = Rand(3, Chance(0.3) ? 40 : 12);
      plan_.Cells[1] = Rand(3, Chance(0.3) ? 80 : 25);
      plan_.LastCell = p.Cell;
      return Hold(plan_.Keys[0], false);
    }
    // No open ground here: the way back to it. A random walk along walls far from open ground
    // could take longer than a round lasts.
    if (open.empty())
      if (const uint16_t way = WayToOpenGround(*board, p.Cell); way != 0) return Hold(way, false);
    // The walk goes along a wall; a walk that meets no wall ahead picks a new way.
    std::vector<TPoint> rails;
    for (const TPoint& d : dirs) {
      const TPoint n{p.Cell.X + d.X, p.Cell.Y + d.Y};
      if (board->InBoard(n) && board->Edges->GetBitAt(n)) rails.push_back(d);
    }
    bool ahead = false;
    for (const TPoint& d : rails) ahead = ahead || KeyOf(d) == walkKey_;
    if (walkFrames_-- <= 0 || !ahead) {
      walkKey_ = rails.empty() ? KeyOf(dirs[size_t(Rand(0, 3))]) : KeyOf(rails[size_t(Rand(0, int32_t(rails.size()) - 1))]);
      walkFrames_ = Rand(5, 60);
    }
    Hold(walkKey_, false);
  }

 private:
  struct TPlan {
    bool Active = false;
    int Phase = 0;
    uint16_t Keys[3] = {0, 0, 0};
    int32_t Cells[3] = {0, 0, 0};
    int32_t Moved = 0;
    int32_t Frames = 0;
    TPoint LastCell;
    bool Started = false;  // the cut has begun
  };

  static uint16_t KeyOf(TPoint d) {
    if (d.X < 0) return VK_LEFT;
    if (d.X > 0) return VK_RIGHT;
    return d.Y < 0 ? VK_UP : VK_DOWN;
  }
  // The key of the first step along the walls towards the nearest wall cell beside open ground;
  // 0 when no wall reached from Start has open ground beside it.
  static uint16_t WayToOpenGround(const TQixBoard& board, TPoint start) {
    const TPoint dirs[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    auto index = [&board](TPoint c) { return size_t(c.Y) * size_t(board.Cols) + size_t(c.X); };
    auto rail = [&board](TPoint c) { return board.InBoard(c) && board.Edges->GetBitAt(c); };
    auto besideOpen = [&board](TPoint c) {
      const TPoint ds[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const TPoint& d : ds) {
        const TPoint n{c.X + d.X, c.Y + d.Y};
        if (board.InBoard(n) && !board.Claimed->GetBitAt(n)) return true;
      }
      return false;
    };
    if (!rail(start)) return 0;
    // Each reached cell keeps the first step that led to it.
    std::vector<uint16_t> first(size_t(board.Cols) * size_t(board.Rows), 0);
    std::deque<TPoint> queue;
    for (const TPoint& d : dirs) {
      const TPoint n{start.X + d.X, start.Y + d.Y};
      if (!rail(n)) continue;
      first[index(n)] = KeyOf(d);
      queue.push_back(n);
    }
    first[index(start)] = 1;
    while (!queue.empty()) {
      const TPoint c = queue.front();
      queue.pop_front();
      if (besideOpen(c)) return first[index(c)];
      for (const TPoint& d : dirs) {
        const TPoint n{c.X + d.X, c.Y + d.Y};
        if (!rail(n) || first[index(n)] != 0) continue;
        first[index(n)] = first[index(c)];
        queue.push_back(n);
      }
    }
    return 0;
  }

  int32_t Rand(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  std::mt19937_64& rng_;
  THeadlessPlatform& backend_;
  TPlan plan_;
  uint16_t walkKey_ = 0;
  int32_t walkFrames_ = 0;
};
