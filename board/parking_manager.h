// ParkingManager: the merge board's service. It owns the twelve places, the balls and boxes on them with their
// pools, effects and sounds, and every board operation: buying, moving, swapping, merging and recycling balls,
// gold and diamond changes, income ticks, buffs and boosters, boxes, experience and player levels, the daily
// check-in and task reset, the first-run guide and offline income. It reads and writes the board record
// (GameDataModel, kept by GameDataDao). Screens and popups reach it through Instance() or the scene
// controller's parkingMgr.
//
// Board coordinates: a 1080 x 1920 space centred on the screen; they are the local positions under the board
// root (`nodeParent`'s parent), which the scene centres on its canvas.
#pragma once

#include <memory>
#include <vector>

#include "data/board_host.h"
#include "data/card_level_item.h"
#include "data/diamond_shop_biz.h"
#include "data/fly_buff_biz.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/types.h"
#include "board/board_links.h"
#include "board/merged_entity.h"

namespace engine {
class Text;
class ParticleSystem;
class AudioSource;
}  // namespace engine

namespace Quarno {
class BallItem;
class BoxItem;
class GameDataDao;
class GameDataModel;
class Pool;
class UserLevelItem;
namespace Popups {
class Popup;
}
}  // namespace Quarno

namespace Quarno::Board {

class ParkingPlace;
class Plane;
class GiftBox;

using BallChangeHandler = std::function<void()>;

// Toast types the board shows (NotificationType values).
enum BoardToast { NOTENOUGHGOLD = 7, NOTENOUGHDIAMOND = 8, NOEMPTYPLACE = 9, REMOVEERROR = 10 };

class ParkingManager : public MergedEntity, public BoardHost {
 public:
  static constexpr int placeCount = 12;
  static constexpr int maxBallLevel = 50;
  static constexpr int maxBoxBallLevel = 45;
  static constexpr float placeSize = 260;       // hit square of a place
  static constexpr float dragDepth = 480;       // z of a dragged ball
  static constexpr int offlineCap = 86400;      // seconds of time away that count
  static constexpr int offlineCatchUp = 300;    // below it, time away is fast-forwarded
  static constexpr int offlinePopupGold = 300;  // awards above it open the offline popup

  /* SCENE */
  engine::Ref<engine::Text> txtBoosterSpeed, txtBoosterMoney;
  std::vector<engine::Ref<ParkingPlace>> places;  // all 12, in index order
  engine::Ref<Node> nodeRecycle;
  engine::Ref<Node> btnDefauleBuy;  // the quick-buy button (BuyItemView)
  engine::Ref<engine::ParticleSystem> psMerge, psSpeedUp, psGoldRain;
  engine::Ref<engine::AudioSource> audioMerge, audioOpenBox, audioDropBox, audioRemoveUnit;
  engine::Ref<Node> nodeParent;  // parent of every ball and box
  engine::Ref<Pool> poolPlane, poolBigBox, poolSmallBox, poolTextGold;
  std::vector<engine::Ref<Node>> buffBtnLst;

  /* RUN-TIME */
  static engine::Event<> OnBallChange;  // the selected ball changed
  GameDataDao* data = nullptr;
  std::unique_ptr<DiamondShopBiz> diamondShopBiz;
  std::unique_ptr<FlyBuffBiz> flyBuffBiz;
  std::vector<engine::Rect> placeRects;
  engine::Rect recycleRect{};
  int openPlaceCount = 0;
  BallItem* curLevelBall = nullptr;
  BoxItem* curBox = nullptr;
  BallItem* curSelBall = nullptr;
  BallItem* curQaBall = nullptr;
  std::vector<BallItem*> recommendBalls;
  std::vector<CardLevelItem*> boosterLst;
  UserLevelItem* curUserLevel = nullptr;
  float boxTimer = 0;
  int pendingBoxes = 0;
  bool paused = false;
  bool speedBuffOn = false, goldBuffOn = false;
  int popLayerNum = 0;
  bool inUpdateBoxAd = false;
  int guideId = 0;
  int adOfferChance = 40;
  int nextAdOfferTime = 0;
  bool notifyTask = false, notifyFreeGold = false;
  bool started = false;  // InitData has run

  static ParkingManager* Instance();

  /* BOARD (state, places, layout) */
  void InitData();
  // Places, balls and boxes from the record (part of InitData).
  void InitShow();
  void Save() override;
  void AddGold(double n) override;
  // A place's income tick: credited like AddGold, written with the record's next save (at most a few
  // seconds later), not at once.
  void AddIncome(double n);
  void SubGold(double n);
  void AddDiamond(int n);
  void SubDiamond(int n) override;
  bool CheckEnoughGold(double n) const;
  bool CheckEnoughDiamond(double n) const override;
  ParkingPlace* GetEmptyPlace() const;
  int GetEmptyPlaceCount() const;
  ParkingPlace* GetPlace(int i) const;
  ParkingPlace* GetNearestPlace(float x, float y) const;
  bool InRecycle(float x, float y) const;
  void LayoutPlaces();
  void ApplyPlayerLevel();
  GameDataModel& Model() const;
  // A pointer position in screen pixels as board coordinates.
  engine::Vector2 ScreenToBoard(engine::Vector2 screen) const;

  /* BUYING, MERGING, RECYCLING */
  void RefreshLevelBall();
  void UpdateDefaultBuyItem();
  void BuyDefaultNewBall(int level);
  bool ShouldOfferAdUpgrade();
  int GetRecommendAdBallLevel(int level);
  void BuyNewBall(int level);
  void BuyNewBallUseDiamond(int level);
  void BuyNewBallByAd(int level);
  void AddWheelBalls();
  Plane* PlaceBall(int level, ParkingPlace* place);
  void MovePlaneToEmptyParkingPlace(Plane* p, ParkingPlace* from, ParkingPlace* to);
  void SwapPlace(ParkingPlace* from, ParkingPlace* to);
  void MergedPlane(ParkingPlace* from, ParkingPlace* to);
  void Recycle(ParkingPlace* place);
  void SelBall(int index);
  void GetNewBallLevel(ParkingPlace* place, int level);
  // The place is in a merge's 0.3 s: drops on it and drags from it wait.
  bool IsMerging(const ParkingPlace* place) const;

  /* INCOME, BUFFS, BOOSTERS */
  void AdjustTime(float seconds);
  double CalculateGoldGainedWhileAway(float seconds) const;
  double DiscountPrice(double price) const;
  void UseSpeedBuff(float seconds);
  void UseDoubleBuff(float seconds);
  void InitBoosters();
  void BuyBooster(CardLevelItem* card);
  void UpdateIncomeIntervals();
  void UpdateBoosterTexts();
  void OnFlyBufClicked();
  void OnHamsterClicked();
  void ShowGetBigBall();
  // One production payout of a ball row with the current buffs and boosters.
  double TickGold(const BallItem& row) const;

  /* BOXES, LEVELS, DAILY, GUIDE, OFFLINE */
  GiftBox* SpawnABox(bool big, ParkingPlace* place, int level);
  void OpenGiftBox(ParkingPlace* place);
  void ShowOpenSpcGiftBox(ParkingPlace* place);
  void OpenSpcBox(ParkingPlace* place, int n);
  bool AddExp(int n);
  void UpgradeAllBall();
  void CheckIn();
  bool HasTodyCheckIn() const;
  void InitDaily();
  void ResetDailyTasks();
  void StartGuideStep3();
  void EndGuide();
  void OnMergedUiShow();
  void OnMergedUiHide();
  bool ComputeOfflineAward();
  // The award for `seconds` away (0..86400), paid in tiers.
  double OfflineAwardFor(int seconds) const;
  double EndlessRunGold(int score, bool doubled) const;
  int EndlessRunDiamond(int score, bool doubled) const;
  bool HasNewGameAddBall() const;
  int GetNewGameAddBallLv() const;
  void AddNewGameAddBall();
  // Writes the record and stamps its save time (the pause save, and leaving the board by a scene load).
  void SaveOnLeave();

  /* BoardHost */
  double ProfitPerSecond() const override;
  int PlayerLevel() const override;
  bool HasEmptyPlace() const override { return GetEmptyPlace() != nullptr; }
  void SetNotifyFreeGold(bool on) override { notifyFreeGold = on; }
  void ShowDiamondPickup(int diamonds) override;
  void ShowBoosterOffer() override;
  void ShowGoldVideoOffer(double gold) override;
  void ShowGoldPickup(double gold) override;
  void ShowBigBallOffer() override;
  void ShowGoldBuffLayer() override;

  /* FRAME */
  // One board frame of `dt` game seconds: fly-buff, buffs, boxes, production.
  void Step(float dt);

  void OnStart() override;
  void Update() override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationFocus(bool focus) override;
  void OnDestroy() override;
  void Bind(engine::FieldBinder& b) override;

  // Preference key holding the balls owed by video boxes (the record has no field for them).
  static constexpr const char* pendingBoxesKey = "qn.pendingBoxes";

 private:
  friend class Plane;
  friend class ParkingPlace;
  friend class GiftBox;

  bool OnBoardState() const;
  BoardScreenView* ScreenView() const;
  // False when the popup is missing from the scene.
  bool ShowPopup(Popups::Popup* popup, const BoardPopupArgs& args);
  // The offline popup with the award; the award stays owed while the scene has no such popup.
  void ShowOfflinePopup();
  Popups::Popup* PopupRef(int which) const;
  void Toast(BoardToast type);
  void PlaySound(engine::AudioSource* source);
  void PlayMergeParticles(ParkingPlace* place);
  void Pop(Node* node, bool sound);
  void ShowFlyGold(Node* parent, engine::Vector3 at, double gold, bool recycle);
  void FlyBuffTimer(float dt);
  void BuffTimers(float dt);
  void BoxTimers(float dt);
  void StorePendingBoxes();
  void StoreGuide(int value);
  void DestroyBall(Plane* ball);
  void DestroyBox(GiftBox* box);
  BallItem* Row(int level) const;
  void SaveSoon();

  // The effects camera shows one world unit per board unit, so particles land where the board draws.
  void FitEffectsCamera();

  std::vector<const ParkingPlace*> merging_;  // places inside a merge's 0.3 s
  float fittedScale_ = 0;
  int fittedHeight_ = 0;
  float screenRatio_ = 0;
};

}  // namespace Quarno::Board
