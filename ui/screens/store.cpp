/*
 * Builds the shop's rows once, opens on the first tab at each show and counts visits towards an
 * interstitial. OnCreate clones ball rows from the game config and booster rows from the board
 * through MakeRow, and keeps them in elements and boosters. A tab press ends in SelectTab, which
 * swaps the two pages and refreshes the rows of both lists. UpdateBoosterLst gives the existing
 * booster rows their items again from the board's current list.
 */
#include "ui/screens/store.h"

#include <string>

#include "app/controller.h"
#include "board/parking_manager.h"
#include "data/game_config.h"
#include "engine/core/game_object.h"
#include "engine/core/handler_list.h"
#include "engine/core/instantiate.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "framework/button.h"
#include "framework/node_color.h"
#include "framework/node_misc.h"
#include "framework/node_position.h"
#include "framework/text.h"
#include "services/ads_manager.h"
#include "services/um_constants.h"
#include "ui/widgets/display_store_ball.h"
#include "ui/widgets/display_store_booster.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Screens::Store);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Store, OnSection1);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Store, OnSection2);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Store, OnClose);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Store, OnVideo);

namespace Quarno::Application::Screens {

void Store::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("section1", section1);
  b.Field("section2", section2);
  b.Field("close", close);
}

void Store::Texts::Bind(engine::FieldBinder& b) {
  b.Field("tab1", tab1);
  b.Field("tab2", tab2);
}

void Store::RowLayout::Bind(engine::FieldBinder& b) {
  b.Field("firstY", firstY);
  b.Field("spacing", spacing);
}

// The strings are keys apart from the member names, so renaming a member need not change them.
void Store::Bind(engine::FieldBinder& b) {
  MergedScreen::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("background", background);
  b.Field("foreground", foreground);
  b.Field("section1", section1);
  b.Field("section2", section2);
  b.Field("sectionContent1", sectionContent1);
  b.Field("sectionContent2", sectionContent2);
  b.Field("rootNode", rootNode);
  b.Field("nodeTabBg1", nodeTabBg1);
  b.Field("nodeTabBg2", nodeTabBg2);
  b.Field("spTabNor", spTabNor);
  b.Field("spTabSel", spTabSel);
  b.Field("ballReference", ballReference);
  b.Field("boosterReference", boosterReference);
  b.Field("ballRows", ballRows);
  b.Field("boosterRows", boosterRows);
  b.Field("tabTextSelected", tabTextSelected);
  b.Field("tabTextNormal", tabTextNormal);
}

void Store::OnCreate() {
  MergedScreen::OnCreate();
  // Rows are built on the first call only; later calls just refresh them.
  if (!inited) {
    inited = true;
    OnContent();
    showCount = 0;
  }
  OnUpdateData(false);
}

namespace {
// Clones the reference row under the parent at height y. Names count from 1, so index 0 gives a
// name ending in 1. Returns null when the reference, the parent, the clone or its Row component is
// absent.
template <class Row>
Row* MakeRow(const engine::Ref<Row>& reference, Node* parent, float y, size_t index) {
  Row* ref = reference.Get();
  if (!ref || !parent) return nullptr;
  engine::GameObject* go = engine::Instantiate(ref->gameObject(), parent->transform(), false);
  if (go) go->name = ref->gameObject()->name + std::to_string(index + 1);
  Row* row = go ? go->template GetComponent<Row>() : nullptr;
  if (!row) return nullptr;
  go->SetActive(true);
  row->Create(true);
  Node_Position::SetPosition(row, 0, y, 0);
  return row;
}
}  // namespace

// Rows run downwards from firstY: with the default layout ball row 0 lies at 5820, row 1 at 5580
// and row 2 at 5340. Each call clones a new set, hence the guard in OnCreate.
void Store::OnContent() {
  GameConfig* config = GameConfig::GetInstance();
  elements.clear();
  boosters.clear();
  for (size_t i = 0; i < config->ballList.size(); ++i) {
    auto* row = MakeRow(ballReference, sectionContent1.Get(), ballRows.firstY - ballRows.spacing * i, i);
    // A missing reference or parent would fail for the later rows too, so the loop ends here.
    if (!row) break;
    row->SetItem(&config->ballList[i]);
    elements.emplace_back(row);
  }
  // The board must exist by this point: without it no booster rows are made.
  Board::ParkingManager* board = Board::ParkingManager::Instance();
  if (!board) return;
  for (size_t i = 0; i < board->boosterLst.size(); ++i) {
    auto* row = MakeRow(boosterReference, sectionContent2.Get(), boosterRows.firstY - boosterRows.spacing * i, i);
    if (!row) break;
    // The link to the shop is set first, so the row already has it when SetItem runs.
    row->store = this;
    row->SetItem(board->boosterLst[i]);
    boosters.emplace_back(row);
  }
}

bool Store::CustomShow() {
  Create(true);
  OnShow();
  showCount += 1;
  if (auto* ads = Services::AdsManager::Ins()) ads->AfEvent(Services::UMConstants::screenShop, "1");
  OnSection1();
  return true;
}

bool Store::CustomHide() {
  OnHide();
  Destroy(true);
  // Visits 1 and 2 only count; the hide that ends visit 3 clears the count and asks for the ad, so
  // the next request comes with visit 6. The count is cleared even without an ads manager.
  if (showCount >= visitsPerInterstitial) {
    showCount = 0;
    if (auto* ads = Services::AdsManager::Ins()) ads->ShowInterstitial("store", nullptr);
  }
  return true;
}

void Store::OnClose() {
  Hide([] {
    if (Controller* app = Controller::Instance()) app->ChangeState(AppState::NONE);
  });
}

namespace {
// The tab's picture changes; its size stays the one the layout gave it.
void Picture(Node* node, const engine::AssetRef<engine::Sprite>& sprite) {
  // An unset sprite leaves the tab's present picture in place.
  if (!node || !sprite) return;
  if (auto* image = node->gameObject()->GetComponent<engine::Image>()) image->SetSprite(sprite.shared());
}
}  // namespace

// The open tab's button is made non-interactive and the other one enabled. Buttons, colours,
// pictures and pages are all set on each call, so the result does not depend on which tab was open
// before.
void Store::SelectTab(bool first) {
  if (auto* b = buttons.section1.Get()) b->SetInteractions(!first);
  if (auto* b = buttons.section2.Get()) b->SetInteractions(first);
  if (auto* t = texts.tab1.Get()) Node_Color::SetColor(t, first ? tabTextSelected : tabTextNormal);
  if (auto* t = texts.tab2.Get()) Node_Color::SetColor(t, first ? tabTextNormal : tabTextSelected);
  Picture(nodeTabBg1.Get(), first ? spTabSel : spTabNor);
  Picture(nodeTabBg2.Get(), first ? spTabNor : spTabSel);
  // Create's result is cast to void because both arms of the conditional must have the same type.
  if (Node* page = section1.Get()) first ? (void)page->Create(true) : page->Destroy(true);
  if (Node* page = section2.Get()) first ? page->Destroy(true) : (void)page->Create(true);
  OnUpdateData(true);
}

void Store::OnSection1() { SelectTab(true); }

void Store::OnSection2() { SelectTab(false); }

void Store::OnUpdateData(bool) {
  for (auto& e : elements)
    if (auto* row = e.Get()) row->OnUpdateData();
  for (auto& e : boosters)
    if (auto* row = e.Get()) row->OnUpdateData();
}

// Matches rows to boosters by index and makes no new rows: with 5 rows and 4 entries, row 4 keeps
// its previous item.
void Store::UpdateBoosterLst() {
  Board::ParkingManager* board = Board::ParkingManager::Instance();
  if (!board) return;
  for (size_t i = 0; i < boosters.size(); ++i)
    if (auto* row = boosters[i].Get(); row && i < board->boosterLst.size()) row->SetItem(board->boosterLst[i]);
}

}  // namespace Quarno::Application::Screens
