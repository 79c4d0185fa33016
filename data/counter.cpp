#include "data/counter.h"

#include <cmath>

#include "data/app_context.h"
#include "data/game_data_dao.h"
#include "data/task_biz.h"
#include "engine/core/log.h"
#include "engine/time/calendar_date.h"
#include "framework/math.h"
#include "framework/storage.h"
#include "framework/times.h"

namespace Quarno {

namespace {

constexpr const char* kBest = "values.score.best";
constexpr const char* kEndlessBest = "values.score.endlessBest";
constexpr const char* kCurrency = "values.currency";
constexpr const char* kTicket = "values.ticket";
constexpr const char* kNextTickTime = "values.nextTickTime";
constexpr const char* kLevel = "values.level";
constexpr const char* kLevelTryCount = "values.levelTryCount";
constexpr const char* kLevelReviveCount = "values.levelReviveCount";
constexpr const char* kVip = "qn.vip";
constexpr const char* kVipLv = "qn.vipLv";
constexpr const char* kRankNotifyTime = "qn.rank.notifyTime";
constexpr const char* kRankWinner = "qn.rank.winer";
constexpr const char* kRankVipExpiredTime = "qn.rank.rankVipExpiredTime";

// End of the rank event: 2019-11-25 00:00:00, in the game's local seconds since 1970.
int RankEndTime() { return static_cast<int>(engine::CalendarDate{2019, 11, 25}.ToDays() * 86400); }

}  // namespace

void Counter::Load() {
  LoadValues();
  values.themeIndex = 0;
  values.levelDistanceFactor.store(defaultLevelDistanceFactor, std::memory_order_relaxed);
}

void Counter::ReloadVipFlag() {
  Storage::Save();
  values.vip = Storage::GetBool(kVip);
}

void Counter::LoadValues() {
  Reset();
  values.vip = Storage::GetInt(kVip) == 1;
  values.vipLv = Storage::GetInt(kVipLv);
  values.rankNotifyTime = Storage::GetInt(kRankNotifyTime);
  values.rankWinner = Storage::GetInt(kRankWinner);
  values.rankVipExpiredTime = Storage::GetInt(kRankVipExpiredTime);
  values.rankEndTime = RankEndTime();
  if (Times::Now() < values.rankVipExpiredTime) AppContext::Get().VipIsOk();
}

float Counter::LevelDistanceFor(int level) const {
  const float factor = static_cast<float>(LevelDistanceFactor());
  return (std::sqrt(static_cast<float>(level)) - 1.0f) * factor + 800.0f;
}

bool Counter::SetLevelDistanceFactor(int64_t value) {
  if (value < 1 || value > maxLevelDistanceFactor) {
    engine::Log::Warning("run: level-distance factor " + std::to_string(value) + " rejected; keeping " +
                         std::to_string(LevelDistanceFactor()));
    return false;
  }
  values.levelDistanceFactor.store(static_cast<int>(value), std::memory_order_relaxed);
  return true;
}

void Counter::Reset() {
  win = false;
  values.score.newBest = false;
  values.score.current = 0;
  values.canOffer = true;
  values.score.best = Storage::GetInt(kBest);
  values.score.endlessBest = Storage::GetInt(kEndlessBest);
  values.currency = Storage::GetInt(kCurrency);
  values.ticket = Storage::GetInt(kTicket);
  values.nextTickTime = Storage::GetInt(kNextTickTime);
  values.level = Storage::GetInt(kLevel);
  values.levelTryCount = Storage::GetInt(kLevelTryCount);
  values.levelReviveCount = Storage::GetInt(kLevelReviveCount);
  if (values.level < 1) values.level = 1;
  values.distanceOffset = 0;
  values.levelDistance = mode == CounterMode::ENDLESS ? endlessDistance : LevelDistanceFor(values.level);
  if (Times::Now() >= values.nextTickTime) {
    if (values.ticket < ticketsPerDay) values.ticket = ticketsPerDay;
    values.nextTickTime = Times::DayFirstSecond() + Times::Hours(24);
    Storage::SetInt(kTicket, values.ticket);
    Storage::SetInt(kNextTickTime, values.nextTickTime);
    Storage::Save();
  }
}

void Counter::OnGame(GameEntry entry) {
  if (entry == GameEntry::NEW_GAME) {
    Reset();
    reviveCount = 0;
  } else if (entry == GameEntry::AFTER_REVIVE) {
    reviveCount += 1;
  }
}

void Counter::OnWin() {
  AppContext::Get().AfPassLevel(values.level, values.levelTryCount);
  win = true;
  values.distanceOffset = 0;
  values.level += 1;
  values.levelTryCount = 1;
  values.levelReviveCount = 0;
  reviveCount = 0;
  int theme = Math::Random(0, 4);
  if (theme == values.themeIndex) theme = (theme + 1) % 5;
  values.themeIndex = theme;
  Save();
}

void Counter::OnLose() {
  AppContext::Get().AfFailLevel(values.level, values.levelTryCount);
  values.levelTryCount += 1;
  if (mode == CounterMode::ENDLESS && values.score.newBest) AppContext::Get().HighestScore(values.score.endlessBest);
  Save();
}

void Counter::OnRevive() { Save(); }
void Counter::OnFinish() { Save(); }

void Counter::OnMenu() {
  Save();
  Reset();
}

void Counter::UpdateGame() { AddScore(1); }

void Counter::AddScore(int n) {
  AppContext& app = AppContext::Get();
  if (!app.InGame()) return;
  values.score.current += n;
  int& best = mode == CounterMode::ENDLESS ? values.score.endlessBest : values.score.best;
  if (!values.score.newBest && best < values.score.current) MarkNewBest();
  if (values.score.current > best) best = values.score.current;
  if (TaskBiz* tasks = app.Tasks()) tasks->AddScore(n);
}

void Counter::MarkNewBest() {
  values.score.newBest = true;
  AppContext::Get().OnBest();
}

void Counter::AddCurrency(int n) {
  if (GameDataDao* dao = AppContext::Get().Dao()) dao->AddDiamond(n);
}

void Counter::CollectCoin(int n) { AddCurrency(values.vip ? 2 * n : n); }

void Counter::AddRevive(float z) {
  values.levelReviveCount += 1;
  Storage::SetInt(kLevelReviveCount, values.levelReviveCount);
  Storage::Save();
  values.distanceOffset += z - 50.0f;
}

void Counter::ResetTheme() { values.themeIndex = 0; }

void Counter::Save() {
  Storage::SetInt(kBest, values.score.best);
  Storage::SetInt(kEndlessBest, values.score.endlessBest);
  Storage::SetInt(kTicket, values.ticket);
  Storage::SetInt(kNextTickTime, values.nextTickTime);
  Storage::SetInt(kLevel, values.level);
  Storage::SetInt(kLevelTryCount, values.levelTryCount);
  Storage::SetInt(kLevelReviveCount, values.levelReviveCount);
  Storage::Save();
}

void Counter::GrantVip(int level) {
  values.vipLv = Storage::GetInt(kVipLv);
  values.vip = true;
  if (level == 10) {
    if (values.vipLv == 0) values.vipLv = 2;
  } else {
    values.vipLv = Math::Max(values.vipLv, level);
  }
  Storage::SetInt(kVip, 1);
  Storage::SetInt(kVipLv, values.vipLv);
  Storage::Save();
}

void Counter::GrantRankPrize() {
  values.rankWinner = 1;
  Storage::SetInt(kRankWinner, 1);
  values.rankVipExpiredTime = Times::Now() + 2592000;
  Storage::SetInt(kRankVipExpiredTime, values.rankVipExpiredTime);
  AppContext::Get().OnBuyVipMonth();
  Storage::Save();
}

void Counter::PostponeRankNotice() {
  values.rankNotifyTime = Times::Now() + 43200;
  Storage::SetInt(kRankNotifyTime, values.rankNotifyTime);
}

bool Counter::IsRankNoticeDue() const {
  const int now = Times::Now();
  return now < values.rankEndTime && values.rankNotifyTime < now;
}

}  // namespace Quarno
