// Small boards drawn as text, and a recorder of the board's events.
#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/QixBoard.h"
#include "engine/QixMovable.h"

namespace qixtest {

constexpr int kCell = 4;

// One line per event: "claimed 3,1", "line 3,1", "trail 2,2", "erase 2,2",
// "percent 83.3333", "event 4" (the contact kinds). OnCell also records what
// Claimed and Percent held at that moment.
struct Recorder {
  std::vector<std::string> Log;
  std::vector<int64_t> ClaimedSeen;
  std::vector<float> PercentSeen;
  std::function<void(uint8_t, void*)> Extra;  // runs inside OnEvent after logging

  void Attach(TQixBoard& B) {
    B.OnCell = [this, &B](const TRect& R, uint8_t Kind) {
      static const char* const kNames[] = {"claimed", "trail", "line", "erase"};
      const int x = R.Left / B.CellSize, y = R.Top / B.CellSize;
      std::string line = std::string(Kind < 4 ? kNames[Kind] : "cell?") + " " +
                         std::to_string(x) + "," + std::to_string(y);
      if (R.Right - R.Left != B.CellSize || R.Bottom - R.Top != B.CellSize ||
          R.Left != x * B.CellSize || R.Top != y * B.CellSize)
        line += " (bad rect)";
      Log.push_back(line);
      ClaimedSeen.push_back(B.Claimed->CountCells());
      PercentSeen.push_back(B.Percent);
    };
    B.OnPercent = [this](float P) {
      std::ostringstream s;
      s << "percent " << P;
      Log.push_back(s.str());
    };
    B.OnEvent = [this](uint8_t Kind, void* Info) {
      Log.push_back("event " + std::to_string(Kind));
      if (Extra) Extra(Kind, Info);
    };
  }
  void Clear() {
    Log.clear();
    ClaimedSeen.clear();
    PercentSeen.clear();
  }
};

// A board drawn as rows of text:
//   '#' wall (Edges and Claimed)  'c' claimed, not a wall   '.' open
//   'T' a cell of the trail        'E' a field enemy on open ground
//   'X' a field enemy on a trail cell   'P' the player (open, else on the ring at 0,0)
struct MapBoard {
  TQixBoard Board;
  Recorder Rec;
  std::unique_ptr<TBitField> Trail;
  std::vector<TQixFieldEnemy*> Enemies;
  TQixPlayer* Player = nullptr;

  explicit MapBoard(const std::vector<std::string>& rows, bool freeWalk = false) {
    const int cols = static_cast<int>(rows[0].size()), nrows = static_cast<int>(rows.size());
    Rec.Attach(Board);
    EXPECT_EQ(Board.Setup(cols * kCell, nrows * kCell, kCell, freeWalk), S_OK);
    Trail = std::make_unique<TBitField>(cols, nrows);
    TPoint playerCell{0, 0};
    std::vector<TPoint> enemyCells;
    for (int y = 0; y < nrows; ++y)
      for (int x = 0; x < cols; ++x) {
        const char ch = rows[y][x];
        if (ch == '#') {
          Board.Edges->SetBit(x, y, true);
          Board.Claimed->SetBit(x, y, true);
        }
        if (ch == 'c') Board.Claimed->SetBit(x, y, true);
        if (ch == 'T' || ch == 'X') Trail->SetBit(x, y, true);
        if (ch == 'E' || ch == 'X') enemyCells.push_back({x, y});
        if (ch == 'P') playerCell = {x, y};
      }
    auto p = std::make_unique<TQixPlayer>();
    p->StartCell = playerCell;
    p->Speed = 40;
    p->Radius = 2;
    Player = static_cast<TQixPlayer*>(Board.AddObject(std::move(p)));
    for (const TPoint& c : enemyCells) {
      auto e = std::make_unique<TQixFieldEnemy>();
      e->StartCell = c;
      e->Speed = 20;
      e->Radius = 2;
      Enemies.push_back(static_cast<TQixFieldEnemy*>(Board.AddObject(std::move(e))));
    }
  }

  // '#' wall, 'c' claimed only, 'w' wall not claimed, '.' open.
  std::vector<std::string> Render() const {
    std::vector<std::string> out;
    for (int y = 0; y < Board.Rows; ++y) {
      std::string row;
      for (int x = 0; x < Board.Cols; ++x) {
        const bool e = Board.Edges->GetBit(x, y), c = Board.Claimed->GetBit(x, y);
        row += e ? (c ? '#' : 'w') : (c ? 'c' : '.');
      }
      out.push_back(row);
    }
    return out;
  }
};

}  // namespace qixtest
