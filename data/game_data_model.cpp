#include "data/game_data_model.h"

#include <algorithm>
#include <cmath>

#include "engine/serialization/nrbf.h"
#include "framework/math.h"
#include "framework/times.h"

namespace Quarno {

namespace nrbf = engine::nrbf;

namespace {

// One stored field: its name and how to reach it in a record.
enum class Kind { STRING, INT, DOUBLE, FLOAT, INT_ARRAY };

struct Field {
  const char* name;
  Kind kind;
  std::string GameDataModel::*text = nullptr;
  int GameDataModel::*integer = nullptr;
  double GameDataModel::*real = nullptr;
  float GameDataModel::*single = nullptr;
  int* (*array)(GameDataModel&) = nullptr;
  size_t length = 0;
};

template <auto Member>
int* ArrayOf(GameDataModel& m) {
  return (m.*Member).data();
}

constexpr Field S(const char* n, std::string GameDataModel::*p) { return {n, Kind::STRING, p}; }
constexpr Field I(const char* n, int GameDataModel::*p) { return {n, Kind::INT, nullptr, p}; }
constexpr Field D(const char* n, double GameDataModel::*p) { return {n, Kind::DOUBLE, nullptr, nullptr, p}; }
constexpr Field F(const char* n, float GameDataModel::*p) { return {n, Kind::FLOAT, nullptr, nullptr, nullptr, p}; }
constexpr Field A(const char* n, int* (*a)(GameDataModel&), size_t length) {
  return {n, Kind::INT_ARRAY, nullptr, nullptr, nullptr, nullptr, a, length};
}

using M = GameDataModel;
const Field kFields[M::storedFieldCount] = {
    S("WorldName", &M::WorldName),
    D("gold", &M::gold),
    I("diamond", &M::diamond),
    I("level", &M::level),
    I("playerLevel", &M::playerLevel),
    I("exp", &M::exp),
    I("selBall", &M::selBall),
    I("checkInDay", &M::checkInDay),
    I("accuCheckInDay", &M::accuCheckInDay),
    I("nextCheckInTime", &M::nextCheckInTime),
    D("offlineAward", &M::offlineAward),
    F("nextFlyBuffShowTime", &M::nextFlyBuffShowTime),
    F("nextUpgradeAllShowTime", &M::nextUpgradeAllShowTime),
    I("mergedCountAcc", &M::mergedCountAcc),
    I("mergedCount", &M::mergedCount),
    I("goldBuffUseCount", &M::goldBuffUseCount),
    I("boosterBuffUseCount", &M::boosterBuffUseCount),
    I("boosterMoneyLv", &M::boosterMoneyLv),
    I("boosterSpeedLv", &M::boosterSpeedLv),
    I("discountLv", &M::discountLv),
    I("mergedUiEnterCount", &M::mergedUiEnterCount),
    F("nextMergedUiNotify", &M::nextMergedUiNotify),
    I("bigBallTabCount", &M::bigBallTabCount),
    F("nextBigBallTipNotify", &M::nextBigBallTipNotify),
    I("freeWheelCount", &M::freeWheelCount),
    I("nextWheelCountRecove", &M::nextWheelCountRecove),
    I("ticketCount", &M::ticketCount),
    I("nextTickCheckTime", &M::nextTickCheckTime),
    I("hp", &M::hp),
    I("nextDayTime", &M::nextDayTime),
    A("plantLvs", &ArrayOf<&M::plantLvs>, M::placeCount),
    A("goldBuyTimes", &ArrayOf<&M::goldBuyTimes>, M::ballLevels),
    A("diamondBuyTimes", &ArrayOf<&M::diamondBuyTimes>, M::ballLevels),
    I("savaTime", &M::savaTime),
    I("version", &M::version),
};

// Brings `value` into [lo, hi], noting the field when it had to move.
void Clamp(int& value, int lo, int hi, const char* name, std::vector<std::string>& clamped) {
  const int c = std::clamp(value, lo, hi);
  if (c != value) clamped.emplace_back(name);
  value = c;
}

template <class T>
void Finite(T& value, T fallback, const char* name, std::vector<std::string>& clamped) {
  if (std::isfinite(value)) return;
  value = fallback;
  clamped.emplace_back(name);
}

}  // namespace

GameDataModel GameDataModel::CreateDefaults() {
  GameDataModel m;
  m.WorldName = "Default";
  m.gold = 20000;
  m.diamond = 0;
  m.level = 1;
  m.playerLevel = 1;
  m.exp = 0;
  m.selBall = 0;
  m.checkInDay = 0;
  m.accuCheckInDay = 0;
  m.nextCheckInTime = Times::Now() - 10;
  m.offlineAward = 0;
  m.nextFlyBuffShowTime = static_cast<float>(Math::Random(60, 120));
  m.nextUpgradeAllShowTime = static_cast<float>(Times::Now() + 120);
  m.nextMergedUiNotify = static_cast<float>(Times::Now());
  m.nextBigBallTipNotify = static_cast<float>(Times::Now());
  m.freeWheelCount = 1;
  m.nextWheelCountRecove = Times::DayFirstSecond() + Times::Hours(8);
  m.ticketCount = 3;
  m.nextTickCheckTime = Times::DayFirstSecond() + Times::Hours(24);
  m.hp = 1;
  m.nextDayTime = Times::DayFirstSecond() + Times::Hours(24);
  m.plantLvs.fill(0);
  m.plantLvs[0] = 1;
  m.goldBuyTimes.fill(0);
  m.diamondBuyTimes.fill(0);
  m.savaTime = Times::Now();
  m.version = 1;
  return m;
}

std::vector<uint8_t> GameDataModel::Encode() const {
  nrbf::ClassObject root;
  root.libraryName = libraryName;
  root.className = className;
  root.members.reserve(storedFieldCount);
  GameDataModel& self = const_cast<GameDataModel&>(*this);  // the array accessors are shared with Decode
  for (const Field& f : kFields) {
    switch (f.kind) {
      case Kind::STRING:
        root.members.push_back({f.name, nrbf::Value(self.*f.text), nrbf::MemberType::String()});
        break;
      case Kind::INT:
        root.members.push_back({f.name, nrbf::Value(int32_t{self.*f.integer}), nrbf::MemberType::Of(nrbf::PrimitiveType::Int32)});
        break;
      case Kind::DOUBLE:
        root.members.push_back({f.name, nrbf::Value(self.*f.real), nrbf::MemberType::Of(nrbf::PrimitiveType::Double)});
        break;
      case Kind::FLOAT:
        root.members.push_back({f.name, nrbf::Value(self.*f.single), nrbf::MemberType::Of(nrbf::PrimitiveType::Single)});
        break;
      case Kind::INT_ARRAY: {
        const int* values = f.array(self);
        nrbf::PrimitiveArray array{nrbf::PrimitiveType::Int32, {}};
        array.items.reserve(f.length);
        for (size_t i = 0; i < f.length; ++i) array.items.emplace_back(int32_t{values[i]});
        root.members.push_back({f.name, nrbf::Value(std::move(array)), nrbf::MemberType::ArrayOf(nrbf::PrimitiveType::Int32)});
        break;
      }
    }
  }
  auto bytes = nrbf::Write(root);
  // Every field has a declared type that accepts its value and no array is near the format's limits.
  return bytes.Ok() ? std::move(bytes).Get() : std::vector<uint8_t>();
}

GameDataModel::Decoded GameDataModel::Decode(std::span<const uint8_t> bytes, GameDataModel& out, int ballRows) {
  Decoded result;
  nrbf::ReadLimits limits;
  limits.maxObjects = 64;
  limits.maxArrayLength = 1024;
  limits.maxStringLength = 4096;
  limits.maxMembers = 256;
  limits.maxNesting = 8;
  limits.maxDecodedBytes = 1 << 20;
  const nrbf::Result<nrbf::ClassObject> read = nrbf::Read(bytes, limits);
  if (!read.Ok()) {
    result.error = read.GetError().message;
    return result;
  }
  const nrbf::ClassObject& root = read.Get();
  if (root.className != className) {
    result.error = "the root object is a \"" + root.className + "\", not a " + className;
    return result;
  }

  GameDataModel m;
  for (const Field& f : kFields) {
    const nrbf::Value* v = root.Get(f.name);
    if (!v) {
      result.error = std::string("the field ") + f.name + " is missing";
      return result;
    }
    bool fits = false;
    switch (f.kind) {
      case Kind::STRING:
        if (v->IsNull()) {
          m.*f.text = std::string();
          fits = true;
        } else if (const std::string* s = v->AsString()) {
          m.*f.text = *s;
          fits = true;
        }
        break;
      case Kind::INT:
        if (const int32_t* p = v->As<int32_t>()) m.*f.integer = *p, fits = true;
        break;
      case Kind::DOUBLE:
        if (const double* p = v->As<double>()) m.*f.real = *p, fits = true;
        break;
      case Kind::FLOAT:
        if (const float* p = v->As<float>()) m.*f.single = *p, fits = true;
        break;
      case Kind::INT_ARRAY: {
        const nrbf::PrimitiveArray* array = v->AsPrimitiveArray();
        if (!array || array->elementType != nrbf::PrimitiveType::Int32) break;
        if (array->items.size() != f.length) {
          result.error = std::string("the field ") + f.name + " holds " + std::to_string(array->items.size()) +
                         " values instead of " + std::to_string(f.length);
          return result;
        }
        int* values = f.array(m);
        fits = true;
        for (size_t i = 0; i < f.length && fits; ++i) {
          const int32_t* p = std::get_if<int32_t>(&array->items[i]);
          if (p) values[i] = *p;
          fits = p != nullptr;
        }
        break;
      }
    }
    if (!fits) {
      result.error = std::string("the field ") + f.name + " has the wrong type";
      return result;
    }
  }

  // A record read from a file has zero in every field that is not stored; the board sets them when it starts.
  m.profitPerSecond = 0;
  m.maxExp = 0;
  m.rainSpeedBuffTime = m.rainMoneyBuffTime = 0;
  m.boosterMoney = m.boosterSpeed = m.discount = 0;

  std::vector<std::string>& c = result.clamped;
  Clamp(m.level, 1, ballLevels, "level", c);
  Clamp(m.playerLevel, 1, ballLevels, "playerLevel", c);
  Clamp(m.selBall, 0, std::max(0, ballRows - 1), "selBall", c);
  Clamp(m.exp, 0, INT32_MAX, "exp", c);
  Clamp(m.checkInDay, 0, 7, "checkInDay", c);
  Clamp(m.boosterMoneyLv, 0, 8, "boosterMoneyLv", c);
  Clamp(m.discountLv, 0, 8, "discountLv", c);
  Clamp(m.boosterSpeedLv, 0, 8, "boosterSpeedLv", c);
  for (int& n : m.goldBuyTimes) Clamp(n, 0, INT32_MAX, "goldBuyTimes", c);
  for (int& n : m.diamondBuyTimes) Clamp(n, 0, INT32_MAX, "diamondBuyTimes", c);
  Finite(m.gold, 0.0, "gold", c);
  Finite(m.offlineAward, 0.0, "offlineAward", c);
  if (m.offlineAward < 0) m.offlineAward = 0, c.emplace_back("offlineAward");
  Finite(m.nextFlyBuffShowTime, 0.0f, "nextFlyBuffShowTime", c);
  Finite(m.nextUpgradeAllShowTime, 0.0f, "nextUpgradeAllShowTime", c);
  Finite(m.nextMergedUiNotify, 0.0f, "nextMergedUiNotify", c);
  Finite(m.nextBigBallTipNotify, 0.0f, "nextBigBallTipNotify", c);
  c.erase(std::unique(c.begin(), c.end()), c.end());

  out = std::move(m);
  result.ok = true;
  return result;
}

}  // namespace Quarno
