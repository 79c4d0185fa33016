#include "data/game_config.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "data/text_format.h"
#include "engine/core/log.h"
#include "engine/time/system_language.h"

namespace Quarno {

namespace {

// Reads the cells of one data row, naming the table, row and column of the first cell that does not convert.
class RowReader {
 public:
  RowReader(const char* table, const TsvList& list, int row) : table_(table), list_(list), row_(row) {}

  const std::string& Text(int column) {
    static const std::string empty;
    if (column >= list_.ColumnCount()) {
      Error(column, "is missing");
      return empty;
    }
    return list_(row_, column);
  }
  int Int(int column) {
    const std::string& cell = Text(column);
    int value = 0;
    if (!ParseInt(cell, value)) Error(column, "\"" + cell + "\" is not a whole number");
    return value;
  }
  double Real(int column) {
    const std::string& cell = Text(column);
    double value = 0;
    const char* begin = cell.data() + (!cell.empty() && cell[0] == '+' ? 1 : 0);
    const char* end = cell.data() + cell.size();
    const auto result = std::from_chars(begin, end, value);
    if (cell.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
      Error(column, "\"" + cell + "\" is not a number");
    return value;
  }
  // Two whole numbers joined by a vertical bar.
  std::pair<int, int> Pair(int column) {
    const std::string& cell = Text(column);
    const size_t bar = cell.find('|');
    std::pair<int, int> value{0, 0};
    if (bar == std::string::npos || !ParseInt(std::string_view(cell).substr(0, bar), value.first) ||
        !ParseInt(std::string_view(cell).substr(bar + 1), value.second))
      Error(column, "\"" + cell + "\" is not two whole numbers joined by |");
    return value;
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  static bool ParseInt(std::string_view cell, int& value) {
    if (!cell.empty() && cell[0] == '+') cell.remove_prefix(1);
    const auto result = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return !cell.empty() && result.ec == std::errc() && result.ptr == cell.data() + cell.size();
  }

 private:
  void Error(int column, const std::string& what) {
    if (!error_.empty()) return;
    error_ = std::string(table_) + " row " + std::to_string(row_ + 1) + " column " + std::to_string(column) + ": " + what;
  }

  const char* table_;
  const TsvList& list_;
  int row_;
  std::string error_;
};

}  // namespace

GameConfig* GameConfig::GetInstance() {
  static GameConfig config;
  return &config;
}

bool GameConfig::Init() { return InitFrom("Config", "BallParameters"); }

bool GameConfig::InitFrom(const std::string& folder, const std::string& meshSet) {
  lastError.clear();
  isChinese = engine::SystemLanguage::Get() == "zh";
  parser = TsvParser("\t", true, "\\N", "");
  if (!LoadTable(folder, "Balls", &GameConfig::LoadBalls)) return false;
  if (!LoadTable(folder, "Boxs", &GameConfig::LoadBoxs)) return false;
  if (!LoadTable(folder, "UserLevelData", &GameConfig::LoadUserLevels)) return false;
  LoadPromotions();
  LoadCards();
  if (!LoadTable(folder, "DailyTask", &GameConfig::LoadDailyTasks)) return false;
  std::string error;
  const auto set = BallParameters::Load(meshSet, &error);
  if (!set) return Fail(meshSet + ": " + error);
  return LoadMeshes(*set);
}

bool GameConfig::LoadTable(const std::string& folder, const std::string& name,
                           bool (GameConfig::*load)(const TsvList&)) {
  const std::string path = folder + "/" + name;
  const auto table = parser.ParseResource(path);
  if (!table) return Fail(path + ": the table is missing");
  return (this->*load)(*table);
}

bool GameConfig::Fail(std::string message) {
  lastError = "configuration: " + std::move(message);
  engine::Log::Error(lastError);
  return false;
}

bool GameConfig::LoadBalls(const TsvList& table) {
  ballList.clear();
  ballList.reserve(static_cast<size_t>(table.RowCount()));
  for (int r = 0; r < table.RowCount(); ++r) {
    RowReader row("Balls", table, r);
    BallItem b;
    b.oid = row.Int(0);
    const std::string& chineseName = row.Text(1);
    b.level = row.Int(3);
    b.outputGold = row.Real(4);
    b.goldInterval = static_cast<float>(row.Int(5)) / 1000.0f;
    b.outPutGoldSecond = row.Real(6);
    b.bonusBallLevel = row.Int(7);
    b.unlockBuyGoldLevel = row.Int(8);
    b.buyGold = row.Real(9);
    b.addGold = static_cast<float>(row.Real(10));
    b.unlockBuyDiamondLevel = row.Int(11);
    b.buyDiamond = row.Int(12);
    b.sellGold = row.Real(13);
    b.mergeExp = row.Int(14);
    b.model = row.Text(15);
    b.descPic = row.Text(16);
    b.pic = row.Text(17);
    b.ballModel = row.Text(18);
    b.eff = row.Int(19);
    b.control = row.Int(20);
    const std::string& englishName = row.Text(21);
    if (!row.ok()) return Fail(row.error());
    if (b.oid < 1 || b.oid > ballCount)
      return Fail("Balls row " + std::to_string(r + 1) + ": oid " + std::to_string(b.oid) + " is outside 1 to 50");
    b.name = isChinese ? chineseName : englishName;
    b.desc = ballDescriptions[b.oid - 1];
    b.exp = BallExp(b.level);
    b.curBuyGold = b.realBuyGold = b.buyGold;
    b.curBuyDiamond = b.buyDiamond;
    b.priceFactor = 1;
    b.curGoldInterval = b.goldInterval;
    b.skinPic = b.pic;
    ballList.push_back(std::move(b));
  }
  return true;
}

bool GameConfig::LoadBoxs(const TsvList& table) {
  boxList.clear();
  for (int r = 0; r < table.RowCount(); ++r) {
    RowReader row("Boxs", table, r);
    BoxItem b;
    b.oid = row.Int(0);
    b.level1 = row.Int(1);
    b.rate1 = row.Int(2);
    b.level2 = row.Int(3);
    b.rate2 = row.Int(4);
    if (!row.ok()) return Fail(row.error());
    boxList.push_back(b);
  }
  return true;
}

bool GameConfig::LoadUserLevels(const TsvList& table) {
  userLevelList.clear();
  for (int r = 0; r < table.RowCount(); ++r) {
    RowReader row("UserLevelData", table, r);
    UserLevelItem u;
    u.level = row.Int(0);
    u.exp = row.Int(1);
    u.plane = row.Int(2);
    u.gold = row.Real(3);
    u.diamond = row.Int(4);
    if (!row.ok()) return Fail(row.error());
    userLevelList.push_back(u);
  }
  return true;
}

bool GameConfig::LoadDailyTasks(const TsvList& table) {
  dailyTaskList.clear();
  achievementList.clear();
  for (int r = 0; r < table.RowCount(); ++r) {
    RowReader row("DailyTask", table, r);
    TaskItem t;
    t.oid = row.Int(0);
    t.taskId = row.Int(1);
    t.taskType = row.Int(2);
    row.Int(3);  // a further number the game does not use
    t.taskLogic = static_cast<TaskLogic>(row.Int(4));
    const std::string& chineseName = row.Text(5);
    const std::string& chineseDesc = row.Text(6);
    t.acceptLevel = row.Int(7);
    std::tie(t.conditionLevel, t.target) = row.Pair(8);
    const auto [awardType, awardNum] = row.Pair(9);
    t.icon = row.Text(10);
    const std::string& englishName = row.Text(11);
    const std::string& englishDesc = row.Text(12);
    if (!row.ok()) return Fail(row.error());
    t.awardType = static_cast<CurrencyType>(awardType);
    t.awardNum = awardNum;
    t.taskName = isChinese ? chineseName : englishName;
    const std::string& format = isChinese ? chineseDesc : englishDesc;
    const std::string target = std::to_string(t.target);
    const std::string condition = std::to_string(t.conditionLevel);
    t.taskDesc = t.conditionLevel != 0 ? TextFormat(format, {target, condition}) : TextFormat(format, {target});
    t.state = 0;
    t.progress = 0;
    t.Load();
    if (t.taskType == TaskItem::DAILY)
      dailyTaskList.push_back(std::move(t));
    else if (t.state == 0 || t.state == 1)
      achievementList.push_back(std::move(t));
  }
  return true;
}

void GameConfig::LoadPromotions() {
  static constexpr int diamonds[7] = {50, 100, 200, 200, 300, 300, 500};
  promotionList.clear();
  for (int i = 0; i < 7; ++i) promotionList.emplace_back(i, 0, diamonds[i]);
}

void GameConfig::LoadCards() {
  static constexpr int gainNum[8] = {5, 10, 20, 40, 70, 110, 160, 200};
  static constexpr int gainPrice[8] = {200, 500, 1000, 1500, 3000, 5000, 8000, 9999};
  static constexpr int discountNum[8] = {5, 15, 25, 35, 50, 55, 60, 65};
  static constexpr int discountPrice[8] = {150, 300, 800, 1500, 2500, 4000, 6000, 8000};
  const bool chinese = isChinese;
  const char* gainName = chinese ? "增益卡等级{0}" : "Gain card level {0}";
  const char* discountName = chinese ? "打折卡等级{0}" : "Discount Card Level {0}";
  const char* gainDesc = chinese ? "小球赚钱倍率增加{0}%" : "Balls gain rate increased {0}%";
  const char* discountDesc = chinese ? "小球价格降价{0}%" : "Balls price reduction {0}%";
  gainCardList.clear();
  discountCardList.clear();
  for (int i = 0; i < 8; ++i) {
    const std::string level = std::to_string(i + 1);
    gainCardList.emplace_back(i, TextFormat(gainName, {level}), CardLevelItem::GAIN, gainNum[i], gainPrice[i],
                              TextFormat(gainDesc, {std::to_string(gainNum[i])}));
    discountCardList.emplace_back(i, TextFormat(discountName, {level}), CardLevelItem::DISCOUNT, discountNum[i],
                                  discountPrice[i], TextFormat(discountDesc, {std::to_string(discountNum[i])}));
  }
}

bool GameConfig::LoadMeshes(const BallParameters& set) {
  meshMap.clear();
  ballMeshMap.clear();
  for (const BallMesh& m : set.meshs)
    if (!meshMap.emplace(m.name, m.mesh).second)
      return Fail("BallParameters: the mesh name \"" + m.name + "\" is used twice");
  for (const BallMesh& m : set.ballMeshes)
    if (!ballMeshMap.emplace(m.name, m.mesh).second)
      return Fail("BallParameters: the ball mesh name \"" + m.name + "\" is used twice");
  return true;
}

std::shared_ptr<engine::Mesh> GameConfig::GetMesh(const std::string& name) const {
  const auto it = meshMap.find(name);
  return it == meshMap.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Mesh> GameConfig::GetBallMesh(const std::string& name) const {
  auto it = ballMeshMap.find(name);
  if (it == ballMeshMap.end()) it = ballMeshMap.find("Character");
  if (it == ballMeshMap.end()) {
    engine::Log::Error("configuration: the ball mesh set has no \"Character\" mesh");
    return nullptr;
  }
  return it->second;
}

int GameConfig::GetPlaceCount(int playerLevel) { return playerLevel < 10 ? playerLevel + 3 : 12; }

uint64_t GameConfig::BallExp(int level) {
  if (level < 0) return 0;
  if (level > 63) return UINT64_MAX;
  return uint64_t{1} << level;
}

}  // namespace Quarno
