// The store in the board scene: opened from the board screen and closed back to it, each ball row state with
// its price, toast or ball, the booster rows, and purchases through scripted taps.
#include "tests/ui/board_screens/board_screens_fixture.h"

#include "board/board_links.h"
#include "data/ball_item.h"
#include "data/game_config.h"
#include "data/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/money_format.h"
#include "framework/text.h"
#include "ui/screens/merged.h"
#include "ui/screens/store.h"
#include "ui/widgets/display_store_ball.h"
#include "ui/widgets/display_store_booster.h"

namespace board_screens_tests {
namespace {

using Quarno::Application::AppState;
using Quarno::Application::Screens::Store;
using Quarno::Application::Widgets::DisplayStoreBall;

// The helpers keep no pointers: screen, rows and paths are looked up in the scene at each call, so
// LoadBoard has to run first.
class StoreTest : public BoardScreensTest {
 protected:
  void OpenStore() {
    Tap("Canvas/Screens/Merged/Top/Shop", 4);
    ASSERT_EQ(App().state, AppState::STORE);
    ASSERT_TRUE(Screen()->IsShown());
  }
  Store* Screen() { return dynamic_cast<Store*>(Scene()->screens.store.Get()); }
  DisplayStoreBall* Row(int i) { return Screen()->elements[i].Get(); }
  std::string Path(DisplayStoreBall* row, const std::string& child) { return row->gameObject()->Path() + "/" + child; }
  std::string Text(const engine::Ref<Quarno::Entities::Text>& t) {
    return t ? t->gameObject()->GetComponent<engine::Text>()->text : std::string("<none>");
  }
};

TEST_F(StoreTest, OpensFromTheBoardScreenAndClosesBackToIt) {
  LoadBoard();
  OpenStore();
  EXPECT_EQ(Screen()->elements.size(), Quarno::GameConfig::GetInstance()->ballList.size());
  EXPECT_EQ(Screen()->boosters.size(), Board()->boosterLst.size());
  Tap("Canvas/Screens/Store/Root/Close", 4);
  EXPECT_EQ(App().state, AppState::MERGED);
  EXPECT_FALSE(Screen()->IsShown());
  EXPECT_TRUE(Scene()->screens.mergedLayer->IsShown());
  OpenStore();
  EXPECT_EQ(Screen()->showCount, 2);
}

TEST_F(StoreTest, EachBallRowStateShowsItsPriceOrNone) {
  // Levels count from 1 and the card list from 0: level 3 is compared below with
  // discountCardList[2].
  LoadBoard([](Quarno::GameDataModel& r) { r.discountLv = 3; });
  OpenStore();
  DisplayStoreBall* row = Row(5);
  struct Case {
    int state;
    bool unopen, gold, diamond, free;
    // Null stands for the ball's own name. States 0 and 1 are both locked, but only 0 hides the
    // name.
    const char* name;
  };
  const Case cases[] = {
      {0, true, false, false, false, "???"},
      {1, true, false, false, false, nullptr},
      {2, false, false, true, false, nullptr},
      {3, false, false, false, true, nullptr},
      {4, false, true, false, false, nullptr},
  };
  for (const Case& c : cases) {
    // One row goes through the states in turn, so each update must also switch off what the last
    // one showed: the lock of state 1 has to be gone at state 2. The state is plain data, and
    // OnUpdateData redraws the row from it.
    row->ball->state = c.state;
    row->OnUpdateData();
    SCOPED_TRACE(c.state);
    EXPECT_EQ(Active(Path(row, "Locked")), c.unopen);
    EXPECT_EQ(Active(Path(row, "Gold")), c.gold);
    EXPECT_EQ(Active(Path(row, "Diamond")), c.diamond);
    EXPECT_EQ(Active(Path(row, "Free")), c.free);
    EXPECT_EQ(Text(row->txtName), c.name ? std::string(c.name) : row->ball->name);
    const engine::Color tint = row->imgBall->gameObject()->GetComponent<engine::Image>()->color;
    // Red alone is read: 0 in state 0, where the ball is darkened, and 1 in the other states,
    // state 1 included although it is locked too.
    EXPECT_EQ(tint.r, c.state == 0 ? 0.0f : 1.0f);
    if (c.diamond) { EXPECT_EQ(Text(row->txtDiamond), std::to_string(row->ball->curBuyDiamond)); }
    if (c.gold) {
      EXPECT_EQ(Text(row->txtBuyGold), Quarno::MoneyFormat::Default(Board()->DiscountPrice(row->ball->curBuyGold)));
      EXPECT_TRUE(Active(Path(row, "Discount")));
      EXPECT_EQ(Text(row->txtDiscount),
                std::to_string(Quarno::GameConfig::GetInstance()->discountCardList[2].num) + "%");
    } else {
      EXPECT_FALSE(Active(Path(row, "Discount")));
    }
  }
}

TEST_F(StoreTest, BallNamesAreShownInTheLanguageOfTheDevice) {
  LoadBoard();
  OpenStore();
  Quarno::Localization* texts = Quarno::Localization::GetInstance();
  // Localization is one shared instance, so a language loaded here would carry over; the name kept
  // here is loaded again at the end.
  const std::string shown = texts->language;
  DisplayStoreBall* row = Row(5);  // "Pebble Ball"
  row->ball->state = 1;
  const std::pair<const char*, const char*> cases[] = {{"German", "Kieselball"}, {"Arab", "كرة الحصى"}};
  for (const auto& [language, name] : cases) {
    ASSERT_TRUE(texts->Load(language));
    row->OnUpdateData();
    EXPECT_EQ(Text(row->txtName), name) << language;
  }
  // Every ball of the table has a name and a description of its own in every language file (the table's
  // descriptions are written in Chinese, so the Chinese files may keep them as they are).
  for (const char* language : {"English", "Chinese", "ChineseZh", "German", "Spanish", "French", "Portuguese",
                               "Russian", "Ukrainian", "Romanian", "Turkish", "Arab", "Korean", "Japanese"}) {
    ASSERT_TRUE(texts->Load(language));
    const bool english = std::string(language) == "English";
    // rfind from position 0 can match at the very start only, so this is a prefix test that takes
    // in both Chinese and ChineseZh.
    const bool chinese = std::string(language).rfind("Chinese", 0) == 0;  // a line may read the same in both scripts
    for (const Quarno::BallItem& ball : Quarno::GameConfig::GetInstance()->ballList) {
      const std::string name = texts->Translate(ball.name), desc = texts->Translate(ball.desc);
      EXPECT_TRUE(!name.empty() && (english || name != ball.name)) << language << ": " << ball.name;
      // The count proves that the file has an entry for the description. This matters for Chinese,
      // where a text equal to its key is accepted and the comparison alone could not reveal a
      // missing line.
      EXPECT_TRUE(texts->texts.count(ball.desc) && !desc.empty() && (chinese || desc != ball.desc))
          << language << ": " << ball.desc;
    }
  }
  ASSERT_TRUE(texts->Load(shown));
}

TEST_F(StoreTest, TheNewBallPopupShowsTheDescriptionInTheLanguageOfTheDevice) {
  LoadBoard();
  Quarno::Localization* texts = Quarno::Localization::GetInstance();
  const std::string shown = texts->language;
  ASSERT_TRUE(texts->Load("German"));
  auto* popup = dynamic_cast<Quarno::Board::BoardPopupView*>(Scene()->popups.newBallLevel.Get());
  ASSERT_NE(popup, nullptr);
  Quarno::Board::BoardPopupArgs args;
  args.ball = &Quarno::GameConfig::GetInstance()->ballList[5];
  popup->ShowFromBoard(args);
  Step(180);
  const auto* desc = Find<engine::Text>("Canvas/Popups/NewBallLevel/Panel/Ball/Desc");
  ASSERT_NE(desc, nullptr);
  EXPECT_EQ(desc->text, "Vom Bachufer, liebt Sonnenbaden");
  ASSERT_TRUE(texts->Load(shown));
}

TEST_F(StoreTest, RowButtonsBuyOrToastWhenTheBoardIsFull) {
  // The answers are used in order: the first tap on Free gets the early close, the second the
  // watched video.
  sdk.shows = {engine::AdShowOutcome::CLOSE_EARLY, engine::AdShowOutcome::WATCH};
  LoadBoard([](Quarno::GameDataModel& r) {
    // Plenty of both currencies, so that the refusal at the end is down to the full board and not
    // to the price.
    r.gold = 1e9;
    r.diamond = 500;
  });
  OpenStore();
  DisplayStoreBall* row = Row(0);
  row->ball->state = 4;
  row->OnUpdateData();
  const int empty = Board()->GetEmptyPlaceCount();
  const double gold = Record().gold;
  Tap(Path(row, "Gold"));
  EXPECT_EQ(Board()->GetEmptyPlaceCount(), empty - 1);
  EXPECT_LT(Record().gold, gold);

  row->ball->state = 2;
  row->OnUpdateData();
  const int diamonds = Record().diamond;
  // Read before the tap, so that the expected sum uses the price in force at the purchase even if
  // buying changes it.
  const int price = row->ball->curBuyDiamond;
  Tap(Path(row, "Diamond"));
  EXPECT_EQ(Record().diamond, diamonds - price);
  EXPECT_EQ(Board()->GetEmptyPlaceCount(), empty - 2);

  row->ball->state = 3;
  row->OnUpdateData();
  auto* free = Find<Quarno::Entities::Button>(Path(row, "Free"));
  // The button is held while the video's answer is awaited. The two steps let the tap take hold
  // first; without them the loop could find the button still free and end at once. It gives up
  // after 600 steps, ten seconds at 60 a second.
  auto waitForAnswer = [&] {
    Step(2);
    for (int i = 0; i < 600 && !free->IsInteractable(); ++i) Step(1);
    ASSERT_TRUE(free->IsInteractable());
  };
  Tap(Path(row, "Free"));
  waitForAnswer();
  EXPECT_EQ(Board()->GetEmptyPlaceCount(), empty - 2) << "a video closed early places nothing";
  Tap(Path(row, "Free"));
  waitForAnswer();
  EXPECT_EQ(Board()->GetEmptyPlaceCount(), empty - 3);

  while (Board()->GetEmptyPlace()) Board()->BuyNewBallByAd(1);
  row->ball->state = 4;
  row->OnUpdateData();
  const double before = Record().gold;
  // Cleared so that an older notification cannot pass for the one this tap must raise.
  Scene()->lastNotification = 0;
  Tap(Path(row, "Gold"));
  EXPECT_EQ(Scene()->lastNotification, Quarno::Board::NOEMPTYPLACE);
  EXPECT_EQ(Record().gold, before);
}

TEST_F(StoreTest, BoosterRowsShowBoughtNextAndHiddenLevelsAndRebindAfterAPurchase) {
  LoadBoard([](Quarno::GameDataModel& r) { r.diamond = 5000; });
  OpenStore();
  Tap("Canvas/Screens/Store/Root/Tabs/Tab2", 4);
  auto& rows = Screen()->boosters;
  ASSERT_FALSE(rows.empty());
  int current = 0;
  for (auto& r : rows) {
    const auto* card = r->card;
    const std::string path = r->gameObject()->Path();
    // Bought and hidden levels have no price button; it belongs to a current level that is not
    // bought yet.
    EXPECT_EQ(Active(path + "/Diamond"), card->current && !card->bought);
    if (card->current) ++current;
    if (!card->current && !card->bought) { EXPECT_EQ(Text(r->txtUnopen), "???"); }
  }
  EXPECT_EQ(current, 2);
  auto* first = rows[0].Get();
  ASSERT_TRUE(first->card->current);
  const int price = first->card->price;
  Tap(first->gameObject()->Path() + "/Diamond", 4);
  EXPECT_EQ(Record().diamond, 5000 - price);
  // Compares which card each row points to, not its contents, so a row still holding the card from
  // before the purchase fails.
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->card, Board()->boosterLst[i]);
}

}  // namespace
}  // namespace board_screens_tests
