// ParkingManager: board state, start, places and layout, the per-frame order, pause and focus.
#include "board/parking_manager.h"

#include <algorithm>
#include <array>

#include "app/controller.h"
#include "app/merged_controller.h"
#include "app/saves.h"
#include "board/board_util.h"
#include "board/gift_box.h"
#include "board/parking_place.h"
#include "board/plane.h"
#include "data/app_context.h"
#include "data/counter.h"
#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "engine/app/time.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "framework/math.h"
#include "framework/pool.h"
#include "framework/screen.h"
#include "framework/sound.h"
#include "framework/storage.h"
#include "framework/times.h"

ENGINE_REGISTER_COMPONENT(Quarno::Board::ParkingManager);

namespace Quarno::Board {

namespace {
// The board that started last; null before OnStart and after that board's OnDestroy, so callers of
// Instance() have to test it.
ParkingManager* instance = nullptr;

// x of places 0.. for each open-place count (y comes from the scene).
const std::vector<float>& LayoutFor(int n) {
  // Row n holds exactly n values, one per open place in index order. Rows 0 to 3 are empty, and a
  // count outside 0..12 gets the empty vector, so LayoutPlaces then leaves the x values alone.
  static const std::array<std::vector<float>, 13> table = {{
      {}, {}, {}, {},
      {-123, 128, -123, 128},
      {-123, 128, -123, 128, 0},
      {-123, 128, -123, 128, -123, 128},
      {-260, 0, -123, 128, -123, 128, 260},
      {-260, 0, -260, 0, -123, 128, 260, 260},
      {-260, 0, -260, 0, -260, 0, 260, 260, 260},
      {-123, 128, -260, 0, -260, 0, 400, 260, 260, -383},
      {-123, 128, -123, 128, -260, 0, 400, 400, 260, -383, -383},
      {-123, 128, -123, 128, -123, 128, 400, 400, 400, -383, -383, -383},
  }};
  static const std::vector<float> none;
  return n >= 0 && n <= 12 ? table[n] : none;
}

// The hit square centred on p. With placeSize 260, a place at x = -123 covers x from -253 to 7.
engine::Rect SquareAt(engine::Vector3 p) {
  const float h = ParkingManager::placeSize / 2;
  return {p.x - h, p.y - h, ParkingManager::placeSize, ParkingManager::placeSize};
}
}  // namespace

// Belongs to the class and not to one board, so it outlives each ParkingManager.
engine::Event<> ParkingManager::OnBallChange;

ParkingManager* ParkingManager::Instance() { return instance; }

// The strings are the names the scene's values are bound by, so an odd spelling such as
// btnDefauleBuy has to stay in step with the scene.
void ParkingManager::Bind(engine::FieldBinder& b) {
  MergedEntity::Bind(b);
  b.Field("txtBoosterSpeed", txtBoosterSpeed);
  b.Field("txtBoosterMoney", txtBoosterMoney);
  b.Field("places", places);
  b.Field("nodeRecycle", nodeRecycle);
  b.Field("btnDefauleBuy", btnDefauleBuy);
  b.Field("psMerge", psMerge);
  b.Field("psSpeedUp", psSpeedUp);
  b.Field("psGoldRain", psGoldRain);
  b.Field("audioMerge", audioMerge);
  b.Field("audioOpenBox", audioOpenBox);
  b.Field("audioDropBox", audioDropBox);
  b.Field("audioRemoveUnit", audioRemoveUnit);
  b.Field("nodeParent", nodeParent);
  b.Field("poolPlane", poolPlane);
  b.Field("poolBigBox", poolBigBox);
  b.Field("poolSmallBox", poolSmallBox);
  b.Field("poolTextGold", poolTextGold);
  b.Field("buffBtnLst", buffBtnLst);
}

void ParkingManager::OnStart() {
  MergedEntity::OnStart();
  instance = this;
}

void ParkingManager::OnDestroy() {
  // Leaving the board by a scene load: the record keeps what the board earned and when it was left (unless the
  // application and its record went first, as at shutdown).
  if (started && data && AppContext::Get().Dao() == data) SaveOnLeave();
  // Clears the pointer only if it is still this board; a board that has registered since then
  // stays reachable.
  if (instance == this) instance = nullptr;
  MergedEntity::OnDestroy();
}

// Follows data without a test, so it may be used only once InitData has found the record.
// ProfitPerSecond and PlayerLevel test data first and answer 0 and 1 without it.
GameDataModel& ParkingManager::Model() const { return data->dataModel; }

// Ball levels count from 1 and table rows from 0. Levels out of range are clamped: in a table of
// 50 rows, level 0 gives the first row and level 60 the last. Null comes back only for an empty
// table.
BallItem* ParkingManager::Row(int level) const {
  auto& rows = GameConfig::GetInstance()->ballList;
  if (rows.empty()) return nullptr;
  return &rows[std::clamp(level, 1, static_cast<int>(rows.size())) - 1];
}

/* START */

void ParkingManager::InitData() {
  data = AppContext::Get().Dao();
  if (!data) {
    engine::Log::Error("ParkingManager: no board record to start from");
    return;
  }
  GameConfig* config = GameConfig::GetInstance();
  // The loop below indexes maxBallLevel rows, and ApplyPlayerLevel clamps to the size of the level
  // table, so neither table may be short or empty. Returning here leaves started false, which
  // keeps Update, pause and focus idle.
  if (config->ballList.size() < static_cast<size_t>(maxBallLevel) || config->userLevelList.empty()) {
    engine::Log::Error("ParkingManager: the ball or player-level table is missing");
    return;
  }
  GameDataModel& m = Model();
  guideId = Storage::GetInt("qn.guideId", 0);
  boxTimer = Math::Random(10.0f, 15.0f);
  // The config rows are shared through GetInstance, so each one is set up again with this record's
  // purchase counts.
  for (int i = 0; i < maxBallLevel; ++i) config->ballList[i].Init(m.goldBuyTimes[i], m.diamondBuyTimes[i]);
  curQaBall = &config->ballList[0];
  InitBoosters();
  InitShow();
  InitDaily();
  ResetDailyTasks();
  // A new shop object for each InitData, so its videoUsed flag does not carry over from an earlier
  // board.
  diamondShopBiz = std::make_unique<DiamondShopBiz>();
  diamondShopBiz->Init(this);
  flyBuffBiz = std::make_unique<FlyBuffBiz>();
  flyBuffBiz->Init(this);
  inUpdateBoxAd = false;
  adOfferChance = 40;
  nextAdOfferTime = Times::Now();
  // Balls owed by video boxes survive a restart in their own preference key (the record has no field).
  pendingBoxes = std::max(0, Storage::GetInt(pendingBoxesKey, 0));
  // Set last: from here on Update steps the board and OnDestroy may save it, and both need
  // everything above.
  started = true;
}

void ParkingManager::InitShow() {
  GameDataModel& m = Model();
  placeRects.assign(places.size(), engine::Rect{});
  for (size_t i = 0; i < places.size(); ++i)
    if (ParkingPlace* p = places[i].Get()) placeRects[i] = SquareAt(p->BoardPosition());
  const engine::Vector3 bin = BoardPositionOf(nodeRecycle.Get());
  const float w = std::max(1.0f, static_cast<float>(engine::Input::screenWidth()));
  const float h = std::max(1.0f, static_cast<float>(engine::Input::screenHeight()));
  screenRatio_ = w / h;
  // Screens narrower than half their height, such as 1080 x 2400 (0.45), get a taller bin area
  // that starts 100 above the bin. Wider ones, such as 1080 x 1920 (0.5625), get one reaching from
  // 150 below it to 130 above.
  recycleRect = screenRatio_ < 0.5f ? engine::Rect{bin.x - 200, bin.y + 100, 400, 320}
                                    : engine::Rect{bin.x - 200, bin.y - 150, 400, 280};
  recommendBalls.clear();
  RefreshLevelBall();
  // selBall counts from 0 while Row expects a level from 1, so a stored 0 selects the level 1
  // ball.
  curSelBall = Row(m.selBall + 1);
  data->curBallItem = curSelBall;
  // Has to come before the loop: it sets openPlaceCount, which bounds the loop, and lays the
  // places out, so balls and boxes are put at final positions.
  ApplyPlayerLevel();
  // Summed afresh from the balls found below, so starting again does not count them twice.
  m.profitPerSecond = 0;
  for (int j = 0; j < openPlaceCount && j < static_cast<int>(places.size()); ++j) {
    ParkingPlace* place = places[j].Get();
    if (!place) continue;
    place->Create(true);
    // One number codes what stands on the place: below 1 nothing, 1 to 50 a ball of that level,
    // above 50 a box, where 101 means a big box and any other value a small one.
    const int v = m.plantLvs[j];
    if (v < 1) {
      place->SetPlane(nullptr);
    } else if (v <= maxBallLevel) {
      Plane* ball = poolPlane ? dynamic_cast<Plane*>(poolPlane->Create()) : nullptr;
      if (!ball) continue;
      ball->SetBallItem(Row(v));
      ball->gameObject()->transform()->SetParent(nodeParent ? nodeParent->gameObject()->transform() : nullptr, false);
      ball->parkingPlace = place;
      SetBoardPosition(ball, place->BoardPosition());
      place->SetPlane(ball);
      m.profitPerSecond += Row(v)->outPutGoldSecond;
    } else {
      Pool* pool = v == 101 ? poolBigBox.Get() : poolSmallBox.Get();
      GiftBox* box = pool ? dynamic_cast<GiftBox*>(pool->Create()) : nullptr;
      if (!box) continue;
      box->big = v == 101;
      // The stored number tells only the kind of box, so the level inside comes from the current
      // level ball, or is 1 when there is none.
      box->level = curLevelBall ? curLevelBall->bonusBallLevel : 1;
      box->gameObject()->transform()->SetParent(nodeParent ? nodeParent->gameObject()->transform() : nullptr, false);
      box->parkingPlace = place;
      SetBoardPosition(box, place->BoardPosition());
      place->giftBox = box;
    }
  }
  for (int j = openPlaceCount; j < static_cast<int>(places.size()); ++j)
    if (ParkingPlace* p = places[j].Get()) p->Destroy(true);
  LayoutPlaces();
  ComputeOfflineAward();
  data->NotifyAll();
}

void ParkingManager::ApplyPlayerLevel() {
  GameDataModel& m = Model();
  auto& levels = GameConfig::GetInstance()->userLevelList;
  // Player levels count from 1. A level past the end of the table uses its last row, and one below
  // 1 uses the first.
  const int row = std::clamp(m.playerLevel, 1, static_cast<int>(levels.size())) - 1;
  curUserLevel = &levels[row];
  m.maxExp = curUserLevel->exp;
  const int n = std::min(GameConfig::GetPlaceCount(m.playerLevel), static_cast<int>(places.size()));
  // The count only grows, so this can run again at any level without closing a place. Places added
  // here are created before the layout below shows them.
  if (openPlaceCount < n) {
    for (int i = openPlaceCount; i < n; ++i)
      if (ParkingPlace* p = places[i].Get()) p->Create(true);
    openPlaceCount = n;
  }
  LayoutPlaces();
}

// Spreads the open places by their count and then rebuilds the hit squares. Whatever moves a place
// has to be followed by this, or drops are tested against the old square.
void ParkingManager::LayoutPlaces() {
  const std::vector<float>& xs = LayoutFor(openPlaceCount);
  for (size_t i = 0; i < xs.size() && i < places.size(); ++i) {
    ParkingPlace* p = places[i].Get();
    if (!p) continue;
    engine::Vector3 pos = p->BoardPosition();
    // Only x is replaced; y and z stay as they were. With 7 open places, place 6 goes to x = 260.
    pos.x = xs[i];
    SetBoardPosition(p, pos);
  }
  placeRects.resize(places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    ParkingPlace* p = places[i].Get();
    if (!p) continue;
    placeRects[i] = SquareAt(p->BoardPosition());
    p->OnShow();
  }
}

/* CURRENCIES */

void ParkingManager::Save() {
  if (data) data->Save();
}

void ParkingManager::SaveSoon() { Application::Saves::BoardSoon(); }

// Pending boxes are stored separately, because saving the record does not cover them.
void ParkingManager::SaveOnLeave() {
  if (data) data->Save();
  StorePendingBoxes();
}

void ParkingManager::AddGold(double n) {
  data->AddGold(n);
  UpdateDefaultBuyItem();
  SaveSoon();
}

void ParkingManager::AddIncome(double n) {
  data->AddGold(n);
  UpdateDefaultBuyItem();
  Application::Saves::BoardLater();
}

// The balance is not tested here; CheckEnoughGold is the test to make beforehand. The quick-buy
// button is updated after the change so that it works from the new balance.
void ParkingManager::SubGold(double n) {
  data->SpendGold(n);
  UpdateDefaultBuyItem();
  SaveSoon();
}

void ParkingManager::AddDiamond(int n) {
  data->AddDiamond(n);
  SaveSoon();
}

void ParkingManager::SubDiamond(int n) {
  data->SpendDiamond(n);
  SaveSoon();
}

bool ParkingManager::CheckEnoughGold(double n) const { return n <= Model().gold; }
bool ParkingManager::CheckEnoughDiamond(double n) const { return n <= Model().diamond; }
double ParkingManager::ProfitPerSecond() const { return data ? Model().profitPerSecond : 0; }
int ParkingManager::PlayerLevel() const { return data ? Model().playerLevel : 1; }

/* PLACES */

ParkingPlace* ParkingManager::GetEmptyPlace() const {
  for (int i = 0; i < openPlaceCount && i < static_cast<int>(places.size()); ++i)
    if (ParkingPlace* p = places[i].Get(); p && p->IsEmpty()) return p;
  return nullptr;
}

int ParkingManager::GetEmptyPlaceCount() const {
  int n = 0;
  for (int i = 0; i < openPlaceCount && i < static_cast<int>(places.size()); ++i)
    if (ParkingPlace* p = places[i].Get(); p && p->IsEmpty()) ++n;
  return n;
}

ParkingPlace* ParkingManager::GetPlace(int i) const {
  return i >= 0 && i < static_cast<int>(places.size()) ? places[i].Get() : nullptr;
}

// Returns the first open place whose square holds the point, not the closest centre. Neighbours at
// x = -123 and 128 are 251 apart but 260 wide, so x = 3 lies in both squares and goes to the lower
// index.
ParkingPlace* ParkingManager::GetNearestPlace(float x, float y) const {
  for (int i = 0; i < openPlaceCount && i < static_cast<int>(placeRects.size()); ++i)
    if (placeRects[i].Contains({x, y})) return places[i].Get();
  return nullptr;
}

bool ParkingManager::InRecycle(float x, float y) const { return recycleRect.Contains({x, y}); }

engine::Vector2 ParkingManager::ScreenToBoard(engine::Vector2 screen) const {
  engine::Vector2 local;
  if (nodeParent && engine::UiLayout::ScreenPointToLocal(nodeParent->gameObject(), screen, local)) return local;
  // No layout yet: the screen stretched onto the 1080 x 1920 board.
  const int w = std::max(1, engine::Input::screenWidth()), h = std::max(1, engine::Input::screenHeight());
  // On a 540 x 960 screen the point (540, 960) becomes (540, 960) on the board, a corner of the
  // 1080 x 1920 space: 270 and 480 pixels from the centre, each doubled.
  return {(screen.x - w / 2) * 1080.0f / w, (screen.y - h / 2) * 1920.0f / h};
}

bool ParkingManager::IsMerging(const ParkingPlace* place) const {
  // Compares addresses only, so a null place is simply not found.
  return std::find(merging_.begin(), merging_.end(), place) != merging_.end();
}

/* VIEWS */

bool ParkingManager::OnBoardState() const {
  const Application::MergedController* c = controller.Get();
  // A board without a controller counts as being on screen.
  return !c || c->state == Application::MergedState::MERGED;
}

BoardScreenView* ParkingManager::ScreenView() const {
  Application::MergedController* c = controller.Get();
  return c ? dynamic_cast<BoardScreenView*>(c->screens.mergedLayer.Get()) : nullptr;
}

bool ParkingManager::ShowPopup(Popups::Popup* popup, const BoardPopupArgs& args) {
  if (!popup) return false;
  // Popups that implement BoardPopupView receive the arguments; for the others a plain Show drops
  // them.
  if (auto* view = dynamic_cast<BoardPopupView*>(popup))
    view->ShowFromBoard(args);
  else
    popup->Show();
  return true;
}

void ParkingManager::ShowOfflinePopup() {
  BoardPopupArgs a;
  a.gold = Model().offlineAward;
  auto* c = controller.Get();
  // The award is already copied into the arguments, so it can be cleared once the popup has been
  // shown, which keeps it from being paid out twice.
  if (!c || !ShowPopup(c->popups.offline.Get(), a)) return;
  Model().offlineAward = 0;
  SaveSoon();
}

void ParkingManager::Toast(BoardToast type) {
  if (Application::MergedController* c = controller.Get()) c->ShowNotification(type);
}

void ParkingManager::PlaySound(engine::AudioSource* source) {
  if (source) Audio::Sound::Play(source);
}

void ParkingManager::PlayMergeParticles(ParkingPlace* place) {
  engine::ParticleSystem* ps = psMerge.Get();
  if (!ps || !place) return;
  engine::Vector3 at = place->BoardPosition() + engine::Vector3(0, 50, -350);
  ps->gameObject()->transform()->SetLocalPosition(at);
  ps->Play();
}

void ParkingManager::ShowDiamondPickup(int diamonds) {
  BoardPopupArgs a;
  a.count = diamonds;
  if (auto* c = controller.Get()) ShowPopup(c->popups.getDiamondLayer.Get(), a);
}

void ParkingManager::ShowBoosterOffer() {
  if (auto* c = controller.Get()) ShowPopup(c->popups.boosterLayer.Get(), {});
}

void ParkingManager::ShowGoldVideoOffer(double gold) {
  BoardPopupArgs a;
  a.gold = gold;
  if (auto* c = controller.Get()) ShowPopup(c->popups.getGoldVideoLayer.Get(), a);
}

void ParkingManager::ShowGoldPickup(double gold) {
  BoardPopupArgs a;
  a.gold = gold;
  if (auto* c = controller.Get()) ShowPopup(c->popups.getGoldLayer.Get(), a);
}

void ParkingManager::ShowBigBallOffer() {
  inUpdateBoxAd = true;
  ShowGetBigBall();
}

void ParkingManager::ShowGoldBuffLayer() {
  if (auto* c = controller.Get()) ShowPopup(c->popups.goldBuffLayer.Get(), {});
}

/* FRAME */

void ParkingManager::Update() {
  if (!started) return;
  FitEffectsCamera();
  Step(static_cast<float>(engine::Time::deltaTime()));
}

void ParkingManager::FitEffectsCamera() {
  Application::MergedController* c = controller.Get();
  engine::Camera* camera = c ? c->cameraMain.Get() : nullptr;
  engine::Canvas* canvas = nodeParent ? nodeParent->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
  // Nothing has been remembered yet at this point, so the fit is tried again on the next frame
  // until camera and canvas are both there.
  if (!camera || !canvas || !camera->orthographic) return;
  const float scale = canvas->scaleFactor();
  const int height = engine::Input::screenHeight();
  // Refits only when scale or height changes. The exact float comparison works because the stored
  // value is a copy of the earlier reading.
  if (scale <= 0 || (scale == fittedScale_ && height == fittedHeight_)) return;
  fittedScale_ = scale;
  fittedHeight_ = height;
  // An orthographic size is half the visible height. A screen 2400 pixels high at scale 1.25 is
  // 1920 board units, which gives 960.
  camera->orthographicSize = height / scale / 2;
}

// Places run last, so production in this frame sees the buffs as the timers have just left them.
// UpdateLogic gets no dt, so a new time-based step for places cannot rely on one being passed.
void ParkingManager::Step(float dt) {
  FlyBuffTimer(dt);
  BuffTimers(dt);
  BoxTimers(dt);
  for (int i = 0; i < openPlaceCount && i < static_cast<int>(places.size()); ++i)
    if (ParkingPlace* p = places[i].Get()) p->UpdateLogic();
}

void ParkingManager::OnApplicationPause(bool pause) {
  // The paused flag lets one save through per absence; repeated pause calls do nothing until focus
  // returns.
  if (!started || !pause || paused) return;
  paused = true;
  SaveOnLeave();
}

void ParkingManager::OnApplicationFocus(bool focus) {
  // Gaining focus without an earlier pause is ignored, as no leave time was saved for it.
  if (!started || !focus || !paused) return;
  paused = false;
  // The order of the tests matters: an absence of 2 seconds or less computes no award, and the
  // award is computed even when another screen is up. In that case only the popup is held back.
  if (data->loaded && Times::Now() - Model().savaTime > 2 && ComputeOfflineAward() && OnBoardState())
    ShowOfflinePopup();
}

}  // namespace Quarno::Board
