// A seeded soak: 100,000 random board actions keep every board invariant, and every reload brings back what the
// save file holds.
#include <fstream>
#include <iterator>
#include <random>

#include "framework/storage.h"
#include "tests/board/board_fixture.h"
#include "tests/support/board_invariants.h"

namespace board_tests {
namespace {

using Quarno::GameDataModel;

class SoakTest : public BoardTest {
 protected:
  std::mt19937 rng{20261230};
  int Pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }

  ParkingPlace* RandomOpenPlace() { return Place(Pick(Board()->openPlaceCount)); }
  ParkingPlace* RandomBallPlace() {
    for (int tries = 0; tries < 12; ++tries)
      if (ParkingPlace* p = RandomOpenPlace(); p->plane) return p;
    return nullptr;
  }

  // A pointer drag of the ball on `from` to a board position, through the ball's own handlers.
  void Drag(ParkingPlace* from, engine::Vector3 to) {
    Plane* ball = from->plane.Get();
    if (!ball) return;
    ball->Press();
    ball->DragTo(ScreenOf((from->BoardPosition() + to) * 0.5f));
    ball->DragTo(ScreenOf(to));
    ball->Release();
  }

  GameDataModel ReadSaveFile() {
    GameDataModel stored;
    std::ifstream in(Quarno::Application::Controller::Get().dao->SavePath(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(GameDataModel::Decode(bytes, stored).ok);
    return stored;
  }

  // Leaves the board by a scene load and comes back: the new board shows what the file holds.
  void Reload() {
    ASSERT_EQ(engine::SceneManager::LoadSceneNow("Menu"), "");
    const GameDataModel stored = ReadSaveFile();
    const GameDataModel& live = Record();
    EXPECT_EQ(live.plantLvs, stored.plantLvs);
    EXPECT_DOUBLE_EQ(live.gold, stored.gold);
    EXPECT_EQ(live.diamond, stored.diamond);
    EXPECT_EQ(live.level, stored.level);
    EXPECT_EQ(live.playerLevel, stored.playerLevel);
    EXPECT_EQ(live.exp, stored.exp);
    EXPECT_EQ(live.mergedCountAcc, stored.mergedCountAcc);
    EXPECT_EQ(live.goldBuyTimes, stored.goldBuyTimes);
    EXPECT_EQ(live.diamondBuyTimes, stored.diamondBuyTimes);
    EXPECT_EQ(Board()->pendingBoxes, Quarno::Storage::GetInt(ParkingManager::pendingBoxesKey, 0));
    for (int i = 0; i < Board()->openPlaceCount; ++i) {
      const int v = stored.plantLvs[i];
      if (v >= 1 && v <= 50) {
        EXPECT_EQ(LevelOn(i), v) << "place " << i;
      } else if (v > 50) {
        EXPECT_NE(Place(i)->giftBox.Get(), nullptr) << "place " << i;
      } else {
        EXPECT_TRUE(Place(i)->IsEmpty()) << "place " << i;
      }
    }
  }
};

TEST_F(SoakTest, HundredThousandRandomActionsKeepEveryInvariant) {
  LoadBoard([](GameDataModel& m) {
    m.gold = 5e6;
    m.diamond = 500;
  });
  int64_t clock = kNoon;
  int reloads = 0, merges = 0;
  for (int action = 0; action < 100000; ++action) {
    ParkingManager* board = Board();
    switch (Pick(20)) {
      case 0:
      case 1:
        board->BuyNewBall(std::max(1, board->curQaBall->level - Pick(2)));
        break;
      case 2:
        board->BuyDefaultNewBall(board->curQaBall->level);
        break;
      case 3:
      case 4: {  // merge: a twin found on the board
        ParkingPlace* a = RandomBallPlace();
        if (!a) break;
        for (int i = 0; i < board->openPlaceCount; ++i)
          if (Place(i) != a && LevelOn(i) == LevelOn(a->index)) {
            Drag(a, Place(i)->BoardPosition());
            ++merges;
            break;
          }
        break;
      }
      case 5:
      case 6:
        if (ParkingPlace* a = RandomBallPlace()) Drag(a, RandomOpenPlace()->BoardPosition());
        break;
      case 7:  // recycle, or a drop anywhere
        if (ParkingPlace* a = RandomBallPlace())
          Drag(a, Chance(50) ? Quarno::Board::BoardPositionOf(board->nodeRecycle.Get())
                             : engine::Vector3(Pick(1080) - 540, Pick(1920) - 960, 0));
        break;
      case 8:
        if (ParkingPlace* p = board->GetEmptyPlace()) board->SpawnABox(Chance(30), p, 1 + Pick(45));
        break;
      case 9:  // open a box: a tap, or the special box's popup claim
        for (int i = 0; i < board->openPlaceCount; ++i)
          if (Quarno::Board::GiftBox* box = Place(i)->giftBox.Get()) {
            if (box->isSpc && Chance(50))
              board->OpenSpcBox(Place(i), Chance(50) ? 1 : 5);
            else
              box->Release();
            break;
          }
        break;
      case 10:
        if (Chance(50))
          board->UseSpeedBuff(static_cast<float>(1 + Pick(30)));
        else
          board->UseDoubleBuff(static_cast<float>(1 + Pick(30)));
        break;
      case 11:
        board->AddExp(Pick(40));
        break;
      case 12:
        engine::Application::Get().NotifyFocusLost();
        break;
      case 13:  // time away, sometimes backwards
        clock += Pick(4000) - 1000;
        engine::Clock::SetFixedLocal(clock);
        engine::Application::Get().NotifyFocusGained();
        break;
      case 14:
        board->Save();
        break;
      case 15:
        if (Chance(5)) {
          board->Save();
          Reload();
          ++reloads;
        }
        break;
      case 16:
        if (Chance(5)) board->UpgradeAllBall();
        break;
      case 17:
        if (Record().gold < 1000) board->AddGold(1e5 + Pick(1000000));
        // The board screen shows again (its popups are gone): input is back.
        if (board->popLayerNum > 0 && Chance(30)) board->OnMergedUiShow();
        break;
      default:
        Step(1 + Pick(Chance(10) ? 25 : 3));
        break;
    }
    const std::string broken = CheckBoard(*Board());
    ASSERT_EQ(broken, "") << "after action " << action;
    if (HasFatalFailure()) return;
  }
  Step(40);
  EXPECT_EQ(CheckBoard(*Board()), "");
  EXPECT_GT(reloads, 10);
  EXPECT_GT(merges, 1000);
  EXPECT_GT(Record().level, 5);
}

}  // namespace
}  // namespace board_tests
