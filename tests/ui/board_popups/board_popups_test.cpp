// The board's popups in the real "Menu" scene: every popup the board opens, each of its buttons with every
// video outcome, what it pays, whether it holds the board, and that the amounts are on disk after the close.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/user_level_item.h"
#include "engine/ui/text.h"
#include "tests/ui/board_popups/board_popups_fixture.h"

namespace {

using namespace board_popup_tests;

// What one button does: the change of each amount, and whether the popup is still open after it.
struct Effect {
  // The table fills these by position, so the order of the fields matters: {0, -50, 0, 0, 60, 0,
  // true} means 50 diamonds spent, 60 added to the gold buff and the popup still open. An empty {}
  // means nothing paid and the popup closed.
  double gold = 0;
  int diamond = 0, tickets = 0, levels = 0;
  float goldBuff = 0, speedBuff = 0;
  bool open = false;
};

// One tap in the table: the handler's name as Call knows it, the scripted video outcome and the
// change expected afterwards.
struct Press {
  const char* method;
  Outcome video;  // used when the press asks for a video
  Effect effect;
};


// Short names keep the table's rows readable. N fills the slot for OnGet, OnFree, OnDiamond and
// OnClose; the OnVideo presses use the other three.
const Outcome W = Outcome::WATCH, E = Outcome::CLOSE_EARLY, F = Outcome::FAIL, N = Outcome::PLAYER;

}  // namespace

class BoardPopupsTable : public BoardPopupsTest {
 public:
  // Public forwarders for the table's lambdas: they hold a plain BoardPopupsTable&, through which
  // the protected Row and Place cannot be reached from the derived test class.
  Quarno::BallItem* R(int level) { return Row(level); }
  ParkingPlace* P(int i) { return Place(i); }

 protected:
  // Turns a name from a table into the scene's popup, so the board must be loaded first. An
  // unknown name gives null, which the tests assert against; a new popup needs a line here as well
  // as its row.
  Popup* Get(const char* which) {
    auto& p = Scene()->popups;
    const std::string w = which;
    if (w == "getGoldLayer") return p.getGoldLayer.Get();
    if (w == "getGoldVideoLayer") return p.getGoldVideoLayer.Get();
    if (w == "getDiamondLayer") return p.getDiamondLayer.Get();
    if (w == "offline") return p.offline.Get();
    if (w == "goldBuffLayer") return p.goldBuffLayer.Get();
    if (w == "boosterLayer") return p.boosterLayer.Get();
    if (w == "getBigBall") return p.getBigBall.Get();
    if (w == "newBallUpgrade") return p.newBallUpgrade.Get();
    if (w == "getNewBallLevel") return p.getNewBallLevel.Get();
    if (w == "newBallLevel") return p.newBallLevel.Get();
    if (w == "upgradeAllBall") return p.upgradeAllBall.Get();
    if (w == "openBox") return p.openBox.Get();
    if (w == "buyTicket") return p.buyTicket.Get();
    if (w == "upgradeLv") return p.upgradeLv.Get();
    if (w == "wheelBox") return p.wheelBox.Get();
    return nullptr;
  }
};

// Runs every press of every row as its own case on one loaded scene: rebuild the board, note the
// amounts, open the popup, press, compare, close, press again and compare with the disk. Since the
// cases share one record, the checks use differences from the noted amounts, not totals.
TEST_F(BoardPopupsTable, EveryBoardPopupOpensHoldsTheBoardAndPaysPerButton) {
  struct Row {
    const char* popup;
    // True when the open popup must raise popLayerNum to 1 and keep the board from taking drags;
    // only wheelBox is false.
    bool blocks;
    // A function rather than a value, so the arguments are built for each press, after the board
    // has been set up again.
    std::function<BoardPopupArgs(BoardPopupsTable&)> args;
    std::vector<Press> presses;
  };
  auto gold = [](double g) { return [g](BoardPopupsTable&) { BoardPopupArgs a; a.gold = g; return a; }; };
  auto none = [](BoardPopupsTable&) { return BoardPopupArgs{}; };
  // Amounts follow from the arguments: with 1500 gold, the video pays five times that (7500) in
  // getGoldLayer and ten times (15000) in getGoldVideoLayer.
  const std::vector<Row> rows = {
      {"getGoldLayer", true, gold(1500),
       {{"OnGet", N, {1500}}, {"OnVideo", W, {7500}}, {"OnVideo", E, {}}, {"OnVideo", F, {}}, {"OnClose", N, {}}}},
      {"getGoldVideoLayer", true, gold(1500),
       {{"OnVideo", W, {15000}}, {"OnVideo", E, {}}, {"OnVideo", F, {}}, {"OnClose", N, {}}}},
      {"getDiamondLayer", true, [](BoardPopupsTable&) { BoardPopupArgs a; a.count = 100; return a; },
       {{"OnVideo", W, {0, 100}}, {"OnVideo", E, {}}, {"OnVideo", F, {}}, {"OnClose", N, {}}}},
      {"offline", true, gold(1000),
       {{"OnGet", N, {1000}}, {"OnVideo", W, {5000}}, {"OnVideo", E, {0, 0, 0, 0, 0, 0, true}},
        {"OnVideo", F, {0, 0, 0, 0, 0, 0, true}}, {"OnClose", N, {}}}},
      {"goldBuffLayer", true, none,
       {{"OnFree", N, {0, 0, 0, 0, 60, 0, true}}, {"OnDiamond", N, {0, -50, 0, 0, 60, 0, true}},
        {"OnVideo", W, {0, 0, 0, 0, 60, 0, true}}, {"OnVideo", E, {}}, {"OnVideo", F, {}}, {"OnClose", N, {}}}},
      {"boosterLayer", true, none,
       {{"OnFree", N, {0, 0, 0, 0, 0, 150, true}}, {"OnDiamond", N, {0, -50, 0, 0, 0, 150, true}},
        {"OnVideo", W, {0, 0, 0, 0, 0, 150, true}}, {"OnVideo", F, {}}, {"OnClose", N, {}}}},
      {"getBigBall", true, [](BoardPopupsTable& t) { BoardPopupArgs a; a.ball = t.R(3); return a; },
       {{"OnVideo", W, {0, 0, 0, 3}}, {"OnVideo", E, {}}, {"OnVideo", F, {}}, {"OnClose", N, {}}}},
      {"newBallUpgrade", true,
       [](BoardPopupsTable& t) { BoardPopupArgs a; a.ball = t.R(1); a.offer = t.R(4); return a; },
       {{"OnVideo", W, {0, 0, 0, 4}}, {"OnVideo", F, {}}, {"OnClose", N, {}}}},
      {"getNewBallLevel", true,
       [](BoardPopupsTable& t) {
         // Place 0 holds a level-2 ball and the offer is level 5, so a watched video raises the
         // level sum by 3, not 5: the ball is replaced, not joined by another.
         BoardPopupArgs a; a.place = t.P(0); a.ball = t.R(2); a.offer = t.R(5); return a; },
       {{"OnVideo", W, {0, 0, 0, 3}}, {"OnVideo", E, {}}, {"OnVideo", F, {}}, {"OnClose", N, {}}}},
      {"newBallLevel", true, [](BoardPopupsTable& t) { BoardPopupArgs a; a.ball = t.R(6); a.flag = true; return a; },
       {{"OnClose", N, {}}}},
      {"upgradeAllBall", true, none, {{"OnVideo", W, {0, 0, 0, 2}}, {"OnVideo", F, {}}, {"OnClose", N, {}}}},
      {"openBox", true, [](BoardPopupsTable& t) { BoardPopupArgs a; a.place = t.P(3); return a; },
       {{"OnGet", N, {0, 0, 0, 1}}, {"OnVideo", W, {0, 0, 0, 10}}, {"OnVideo", F, {0, 0, 0, 0, 0, 0, true}},
        {"OnClose", N, {}}}},
      {"buyTicket", true, none,
       {{"OnGet", N, {0, -50, 1}}, {"OnVideo", W, {0, 0, 1}}, {"OnVideo", E, {0, 0, 0, 0, 0, 0, true}},
        {"OnClose", N, {}}}},
      {"upgradeLv", true,
       [](BoardPopupsTable& t) {
         // Static because the arguments keep only a pointer to the row, which must outlive this
         // lambda. The video doubles both amounts: 400 gold and 5 diamonds become 800 and 10.
         static Quarno::UserLevelItem row;
         row.level = 12; row.gold = 400; row.diamond = 5;
         BoardPopupArgs a; a.userLevel = &row; return a; },
       {{"OnGet", N, {400, 5}}, {"OnVideo", W, {800, 10}}, {"OnVideo", F, {0, 0, 0, 0, 0, 0, true}},
        {"OnClose", N, {}}}},
      {"wheelBox", false, [](BoardPopupsTable&) { BoardPopupArgs a; a.count = 1; return a; }, {{"OnGet", N, {}}}},
  };

  LoadBoard([](Quarno::GameDataModel& m) {
    // Enough diamonds for every press that costs 50.
    m.diamond = 5000;
    m.playerLevel = 12;  // every place open
  });
  auto* parking = Board();
  // The balls earn nothing here, so every gold change is the popup's.
  std::vector<Quarno::BallItem> saved = Quarno::GameConfig::GetInstance()->ballList;
  for (auto& b : Quarno::GameConfig::GetInstance()->ballList) b.outputGold = 0;
  // The config is a singleton that outlives this test, so the destructor puts the original rows
  // back even when a failed ASSERT returns early. The copy in saved has to be taken before the
  // loop above sets the incomes to zero.
  struct Restore {
    std::vector<Quarno::BallItem>& rows;
    std::vector<Quarno::BallItem> keep;
    ~Restore() { rows = keep; }
  } restore{Quarno::GameConfig::GetInstance()->ballList, saved};
  for (const Row& row : rows) {
    for (const Press& press : row.presses) {
      SCOPED_TRACE(std::string(row.popup) + " " + press.method + " outcome " +
                   std::to_string(static_cast<int>(press.video)));
      Popup* popup = Get(row.popup);
      ASSERT_NE(popup, nullptr);
      // A board for every case: two level-2 balls, a level-1 ball and a special box.
      for (int i = 0; i < ParkingManager::placeCount; ++i) {
        if (BallOn(i)) parking->Recycle(Place(i));
        if (Place(i)->giftBox) parking->OpenGiftBox(Place(i));
        // The second Recycle clears a ball that opening the box may have left on the place.
        if (BallOn(i)) parking->Recycle(Place(i));
      }
      parking->PlaceBall(2, Place(0));
      parking->PlaceBall(1, Place(1));
      parking->SpawnABox(true, Place(3), 1);
      Step(2);
      // Starts the count from zero, so a layer left over from a failed case cannot shift the check
      // for 1 or 0 below.
      parking->popLayerNum = 0;
      parking->inUpdateBoxAd = false;
      Videos({press.video});

      auto& rec = Record();
      const double gold0 = rec.gold;
      // Taken after the board is rebuilt, so the setup's own balls (levels 2 and 1) are not
      // counted as the popup's effect.
      const int diamond0 = rec.diamond, tickets0 = rec.ticketCount, levels0 = LevelSum();
      const float gb0 = rec.rainMoneyBuffTime, sb0 = rec.rainSpeedBuffTime;

      dynamic_cast<Quarno::Board::BoardPopupView*>(popup)->ShowFromBoard(row.args(*this));
      Seconds(0.6);
      ASSERT_TRUE(popup->IsShown());
      EXPECT_EQ(parking->popLayerNum, row.blocks ? 1 : 0);
      if (row.blocks) {
        // Place 1 holds the level-1 ball and place 6 is empty; under a blocking popup both must
        // stay as they are.
        DragPlace(1, 6);
        EXPECT_EQ(LevelOn(1), 1) << "the board took a drag under the popup";
        EXPECT_EQ(LevelOn(6), 0);
      }
      const double g1 = rec.gold;  // income of the open seconds is not the popup's
      Call(popup, press.method);
      // A double tap pays once; the buff popups stack purchases on purpose, but only by their paid buttons.
      const bool stacks = std::string(row.popup) == "goldBuffLayer" || std::string(row.popup) == "boosterLayer";
      // The second press comes with no frame in between. For the two buff popups only OnFree is
      // repeated: a second OnDiamond would be a real purchase, giving 120 s for 100 diamonds where
      // the table expects 60 and 50.
      if (!stacks || std::string(press.method) == "OnFree") Call(popup, press.method);
      // Long enough for the 0.5 s video, its reward and the popup's closing.
      Seconds(3);
      const Effect& e = press.effect;
      EXPECT_EQ(popup->IsShown(), e.open);
      EXPECT_NEAR(rec.gold - g1, e.gold, 1e-6 + 0 * gold0);
      EXPECT_EQ(rec.diamond - diamond0, e.diamond);
      EXPECT_EQ(rec.ticketCount - tickets0, e.tickets);
      // Summed over all places, so it does not matter where a ball lands: upgradeAllBall takes
      // levels 2 and 1 to 3 and 2, a change of 2.
      EXPECT_EQ(LevelSum() - levels0, e.levels);
      // The wide tolerance allows for buff time that runs down during the 3 s wait, so a 60 s buff
      // may read about 57.
      EXPECT_NEAR(rec.rainMoneyBuffTime - gb0, e.goldBuff, 3.5f);
      EXPECT_NEAR(rec.rainSpeedBuffTime - sb0, e.speedBuff, 3.5f);
      // Some outcomes leave the popup open by design; it is closed here so that the checks below
      // hold for every case.
      if (popup->IsShown()) {
        dynamic_cast<Quarno::Popups::RecipePopup*>(popup)->OnClose();
        Seconds(1);
      }
      EXPECT_FALSE(popup->IsShown());
      // The board's own follow-ups (a new ball level after an upgrade) closed too.
      for (const Row& other : rows)
        if (Popup* p = Get(other.popup); p && p->IsShown()) dynamic_cast<Quarno::Popups::RecipePopup*>(p)->OnClose();
      Seconds(1);
      // Each layer that was opened, follow-ups included, must have been given back, or the board
      // would stay blocked.
      EXPECT_EQ(parking->popLayerNum, 0);
      // A late answer or a second tap after the close pays nothing more.
      const double after = rec.gold;
      const int afterDiamonds = rec.diamond;
      Call(popup, press.method);
      Seconds(1);
      EXPECT_NEAR(rec.gold, after, 1e-6 + 0.0);
      EXPECT_EQ(rec.diamond, afterDiamonds);
      const Quarno::GameDataModel disk = OnDisk();
      EXPECT_EQ(disk.diamond, rec.diamond);
      EXPECT_EQ(disk.ticketCount, rec.ticketCount);
      // The tolerance grows with the amount, since a large double may lose its last digits on the
      // way through the file.
      EXPECT_NEAR(disk.gold, rec.gold, 1e-6 + rec.gold * 1e-9);
      // Buffs reset for the next row.
      rec.rainMoneyBuffTime = 0;
      rec.rainSpeedBuffTime = 0;
    }
  }
}

// The diamond buttons read the price their popup takes.
TEST_F(BoardPopupsTable, TheDiamondButtonsShowThePriceTheyTake) {
  LoadBoard();
  struct Case {
    const char* popup;
    const char* label;
  };
  // These are the three popups whose presses cost 50 diamonds in the table above. A changed price
  // has to be changed in both tests.
  for (const Case& c : {Case{"buyTicket", "Panel/Get/Price"}, Case{"goldBuffLayer", "Panel/Diamond/Price"},
                        Case{"boosterLayer", "Panel/Diamond/Price"}}) {
    SCOPED_TRACE(c.popup);
    Popup* popup = Get(c.popup);
    ASSERT_NE(popup, nullptr);
    // Plain Show is enough, as these popups take no board arguments in the table either.
    popup->Show();
    Seconds(1);
    // The path is relative to the popup's own transform, so a renamed node in the prefab fails at
    // the assertion below.
    engine::Transform* label = popup->transform()->Find(c.label);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->gameObject()->GetComponent<engine::Text>(), nullptr);
    EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text, "50");
    dynamic_cast<Quarno::Popups::RecipePopup*>(popup)->OnClose();
    Seconds(1);
  }
}
