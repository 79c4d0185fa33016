#include "data/mission.h"

#include <algorithm>

#include "data/app_context.h"
#include "data/localization.h"
#include "data/task_biz.h"
#include "data/text_format.h"
#include "framework/math.h"
#include "framework/storage.h"

namespace Quarno {

namespace {

std::string MissionKey(int index, const char* field) {
  std::string key = "missions." + std::to_string(index);
  if (*field) key += std::string(".") + field;
  return key;
}

// A stored enumeration value, or NONE when the store holds something else.
template <class E>
E StoredEnum(int value, int max) {
  return value >= 0 && value <= max ? static_cast<E>(value) : static_cast<E>(0);
}

}  // namespace

Mission::Mission(int index) : index(index) { Load(); }

std::string Mission::Key(const char* field) const { return MissionKey(index, field); }

void Mission::Load() {
  if (Generate()) {
    Save();
    return;
  }
  behaviour = StoredEnum<MissionBehaviour>(Storage::GetInt(Key("behaviour")), 3);
  state = StoredEnum<MissionState>(Storage::GetInt(Key("state")), 2);
  type = StoredEnum<MissionType>(Storage::GetInt(Key("type")), 5);
  values.complete = Storage::GetInt(Key("values.complete"));
  values.start = Storage::GetInt(Key("values.start"));
  values.games = Storage::GetInt(Key("values.games"));
  values.plays = Storage::GetInt(Key("values.plays"));
  values.attempts = Storage::GetInt(Key("values.attempts"));
  values.currency = Storage::GetInt(Key("values.currency"));
}

void Mission::Save() {
  Storage::SetInt(Key(""), 1);
  Storage::SetInt(Key("behaviour"), static_cast<int>(behaviour));
  Storage::SetInt(Key("state"), static_cast<int>(state));
  Storage::SetInt(Key("type"), static_cast<int>(type));
  Storage::SetInt(Key("values.complete"), values.complete);
  Storage::SetInt(Key("values.start"), values.start);
  Storage::SetInt(Key("values.games"), values.games);
  Storage::SetInt(Key("values.plays"), values.plays);
  Storage::SetInt(Key("values.attempts"), values.attempts);
  Storage::SetInt(Key("values.currency"), values.currency);
  Storage::Save();
}

bool Mission::Generate() {
  if (Storage::GetInt(Key("")) != 0) return false;
  const int before2 = Storage::GetInt(MissionKey(index - 2, "type"));
  const int before1 = Storage::GetInt(MissionKey(index - 1, "type"));
  int t = Math::Random(1, 5);
  while (t == before2 || t == before1) t = Math::Random(1, 5);

  values = MissionValues{};
  values.currency = 10 * Math::Random(2, 5);
  behaviour = MissionBehaviour::PROGRESSIVE;
  const bool early = index < earlyMissions;
  const MissionType mt = static_cast<MissionType>(t);
  if (mt == MissionType::GAMES) {
    values.complete = early ? 2 : Math::Random(2, 6);
  } else if (early) {
    switch (mt) {
      case MissionType::CURRENCY: values.complete = 10 * Math::Random(1, 2); break;
      case MissionType::SCORE: values.complete = 1000 * Math::Random(1, 2); break;
      case MissionType::JUMP: values.complete = Math::Random(10, 20); break;
      default: values.complete = Math::Random(5, 20); break;
    }
  } else if (Math::Probably(50)) {
    switch (mt) {
      case MissionType::CURRENCY: values.complete = 10 * Math::Random(1, 10); break;
      case MissionType::SCORE: values.complete = 1000 * Math::Random(2, 40); break;
      case MissionType::JUMP: values.complete = Math::Random(20, 200); break;
      default: values.complete = Math::Random(10, 100); break;
    }
  } else {
    behaviour = MissionBehaviour::GAMES;
    values.games = Math::Random(1, 5);
    switch (mt) {
      case MissionType::CURRENCY: values.complete = values.games * Math::Random(1, 2) * 5; break;
      case MissionType::SCORE: values.complete = values.games * Math::Random(2, 4) * 1000; break;
      case MissionType::JUMP: values.complete = Math::Random(20, 50) * values.games; break;
      default: values.complete = Math::Random(5, 10) * values.games; break;
    }
  }
  state = MissionState::NORMAL;
  type = mt;
  values.start = 0;
  values.plays = 0;
  values.attempts = 0;
  return true;
}

std::string Mission::GetDescription() const {
  struct Texts {
    const char* progressive;
    const char* inGames;
    const char* gamesLeft;
  };
  static constexpr Texts kTexts[] = {
      {"PLAY {0} GAMES", "PLAY {0} GAMES", "PLAY {0} GAMES"},
      {"COLLECT {0} GEMS", "COLLECT {0} GEMS IN {1} GAME{2}", "COLLECT {0} GEMS ({1} GAME{2} LEFT)"},
      {"GET {0} POINTS", "GET {0} POINTS IN {1} GAME{2}", "GET {0} POINTS ({1} GAME{2} LEFT)"},
      {"JUMP {0} TIMES", "JUMP {0} TIMES IN {1} GAME{2}", "JUMP {0} TIMES ({1} GAME{2} LEFT)"},
      {"TAKE BOOST {0} TIMES", "TAKE BOOST {0} TIMES IN {1} GAME{2}", "TAKE BOOST {0} TIMES ({1} GAME{2} LEFT)"},
  };
  const int t = static_cast<int>(type);
  if (t < 1 || t > 5) return {};
  const Texts& texts = kTexts[t - 1];
  const char* format = nullptr;
  int games = 0;
  if (type == MissionType::GAMES || behaviour == MissionBehaviour::PROGRESSIVE) {
    format = texts.progressive;
  } else if (behaviour == MissionBehaviour::GAMES) {
    const bool whole = values.plays == 0 || state == MissionState::COMPLETE;
    format = whole ? texts.inGames : texts.gamesLeft;
    games = whole ? values.games : values.games - values.plays;
  } else {
    return {};
  }
  const std::string translated = Localization::GetInstance()->Translate(format);
  return TextFormat(translated, {std::to_string(values.complete), std::to_string(games), games == 1 ? "" : "S"});
}

void Mission::SetState(MissionState s) {
  if (s == state) return;
  state = s;
  if (s == MissionState::COMPLETE) OnComplete();
  else if (s == MissionState::NORMAL) OnNormal();
}

void Mission::Advance(int n) {
  if (state != MissionState::NORMAL) return;
  values.current += n;
  if (values.current + values.start >= values.complete) {
    SetState(MissionState::COMPLETE);
    if (TaskBiz* tasks = AppContext::Get().Tasks()) tasks->ShowRedDot();
  }
}

void Mission::AddScore(int n) {
  if (type == MissionType::SCORE) Advance(n);
}
void Mission::AddJump(int n) {
  if (type == MissionType::JUMP) Advance(n);
}
void Mission::AddBoost(int n) {
  if (type == MissionType::BOOST) Advance(n);
}
void Mission::AddCurrency(int n) {
  if (type == MissionType::CURRENCY) Advance(n);
}

void Mission::OnGame() {
  values.start += values.current;
  values.current = 0;
  if (type == MissionType::GAMES) Advance(1);
}

void Mission::OnComplete() {
  AppContext::Get().OnMissionComplete();
  CommitProgress();
}

void Mission::CommitProgress() {
  values.start += values.current;
  values.current = 0;
  Save();
}

}  // namespace Quarno
