// A stand-in for the application controller: a settable state and a record of every hook the data layer calls.
#pragma once

#include <string>
#include <vector>

#include "data/app_context.h"
#include "data/game_data_dao.h"
#include "data/task_biz.h"

namespace data_tests {

class FakeApp : public Quarno::AppContext {
 public:
  FakeApp() { Quarno::AppContext::Set(this); }
  ~FakeApp() override { Quarno::AppContext::Set(nullptr); }

  bool InGame() const override { return inGame; }
  bool OnBoard() const override { return onBoard; }
  Quarno::GameDataDao* Dao() override { return dao; }
  Quarno::TaskBiz* Tasks() override { return tasks; }
  void OnBest() override { calls.push_back("OnBest"); }
  void OnMissionComplete() override { calls.push_back("OnMissionComplete"); }
  void VipIsOk() override { calls.push_back("VipIsOk"); }
  void OnBuyVipMonth() override { calls.push_back("OnBuyVipMonth"); }
  void ShowTaskRedDots() override { calls.push_back("ShowTaskRedDots"); }
  void AfPassLevel(int level, int tries) override {
    calls.push_back("AfPassLevel " + std::to_string(level) + " " + std::to_string(tries));
  }
  void AfFailLevel(int level, int tries) override {
    calls.push_back("AfFailLevel " + std::to_string(level) + " " + std::to_string(tries));
  }
  void HighestScore(int score) override { calls.push_back("HighestScore " + std::to_string(score)); }

  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }

  bool inGame = false;
  bool onBoard = false;
  Quarno::GameDataDao* dao = nullptr;
  Quarno::TaskBiz* tasks = nullptr;
  std::vector<std::string> calls;
};

}  // namespace data_tests
