// The board's invariants, checked against the live board and its record. Empty result: all hold.
#pragma once

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "board/gift_box.h"
#include "board/parking_manager.h"
#include "board/parking_place.h"
#include "board/plane.h"
#include "data/ball_item.h"
#include "data/game_data_model.h"
#include "framework/pool.h"

namespace board_tests {

inline std::string CheckBoard(Quarno::Board::ParkingManager& board) {
  using namespace Quarno::Board;
  const Quarno::GameDataModel& m = board.Model();
  std::ostringstream err;
  bool merging = false;
  for (int i = 0; i < 12; ++i) merging |= board.IsMerging(board.places[i].Get());
  std::set<const void*> seen;
  double profit = 0;
  int balls = 0;
  for (int i = 0; i < 12; ++i) {
    ParkingPlace* p = board.places[i].Get();
    if (!p) return "place " + std::to_string(i) + " missing";
    Plane* ball = p->plane.Get();
    GiftBox* box = p->giftBox.Get();
    if (i >= board.openPlaceCount) {
      if (ball || box) err << "item on closed place " << i << "; ";
      if (p->states.create) err << "closed place " << i << " shown; ";
      continue;
    }
    if (ball && box) err << "ball and box on place " << i << "; ";
    if (ball) {
      if (!seen.insert(ball).second) err << "ball on two places (" << i << "); ";
      if (ball->parkingPlace.Get() != p) err << "ball on place " << i << " belongs elsewhere; ";
      if (ball->Level() < 1 || ball->Level() > 50) err << "ball level " << ball->Level() << " on " << i << "; ";
      if (!ball->states.create) err << "hidden ball on place " << i << "; ";
      profit += ball->ballItem ? ball->ballItem->outPutGoldSecond : 0;
      ++balls;
    }
    if (box) {
      if (!seen.insert(box).second) err << "box on two places (" << i << "); ";
      if (box->parkingPlace.Get() != p) err << "box on place " << i << " belongs elsewhere; ";
      if (!box->states.create) err << "box on place " << i << " was given back to its pool; ";
    }
    if (board.IsMerging(p)) continue;
    const int v = m.plantLvs[i];
    const int want = ball ? ball->Level() : box ? (box->big ? 101 : 100) : 0;
    if (v != want) err << "record says " << v << " on place " << i << ", board holds " << want << "; ";
  }
  if (m.gold < 0) err << "gold " << m.gold << "; ";
  if (m.diamond < 0) err << "diamonds " << m.diamond << "; ";
  if (m.level < 1 || m.level > 50) err << "top level " << m.level << "; ";
  if (m.playerLevel < 1 || m.playerLevel > 50) err << "player level " << m.playerLevel << "; ";
  if (!merging) {
    if (std::fabs(profit - m.profitPerSecond) > 1e-6 * std::max(1.0, profit))
      err << "profit per second " << m.profitPerSecond << " but balls make " << profit << "; ";
    if (board.poolPlane && board.poolPlane->Count() != balls)
      err << board.poolPlane->Count() << " live balls in the pool, " << balls << " on places; ";
  }
  return err.str();
}

}  // namespace board_tests
