#include "data/game_data_dao.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_directory.h"
#include "engine/time/clock.h"
#include "framework/times.h"

namespace Quarno {

engine::Event<> GameDataDao::OnGoldChange;
engine::Event<> GameDataDao::OnDiamondChange;
engine::Event<> GameDataDao::OnExpChange;
engine::Event<> GameDataDao::OnLoaded;

namespace {

int ToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

BallItem& FallbackBall() {
  static BallItem empty;
  return empty;
}

}  // namespace

std::string GameDataDao::SavePath() const {
  // saveDir + "/" + "/default.dat": the file system reads the doubled separator as one.
  std::string name = saveFileName;
  while (!name.empty() && name.front() == '/') name.erase(name.begin());
  return saveDir + "/" + name;
}

void GameDataDao::KeepAside(const std::string& path, const std::string& why) {
  std::string moveError;
  const std::string aside = engine::AtomicFile::KeepAside(path, moveError);
  if (!moveError.empty()) {
    saveBlockedBy = "the damaged save file could not be kept aside (" + moveError + ")";
    loadReport = path + " is damaged (" + why + ") and could not be moved aside: " + moveError +
                 "; starting from a new record, saving disabled";
  } else {
    loadReport = path + " is damaged (" + why + "); kept as " + aside + "; starting from a new record";
  }
  engine::Log::Error("save file: " + loadReport);
}

void GameDataDao::Load() {
  saveDir = engine::DataDirectory::Path() + "/userData";
  saveFileName = "/default.dat";
  loadReport.clear();
  saveBlockedBy.clear();

  GameConfig* config = GameConfig::GetInstance();
  const int rows = static_cast<int>(config->ballList.size());
  const std::string path = SavePath();
  std::error_code ec;
  bool fromFile = false;
  if (std::filesystem::exists(path, ec)) {
    std::string readError;
    const auto bytes = engine::AtomicFile::ReadAll(path, &readError);
    if (!bytes) {
      saveBlockedBy = readError;
      loadReport = path + " could not be read (" + readError + "); starting from a new record, saving disabled";
      engine::Log::Error("save file: " + loadReport);
    } else {
      const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
      GameDataModel record;
      const GameDataModel::Decoded decoded =
          GameDataModel::Decode(std::span(data, bytes->size()), record, rows > 0 ? rows : GameDataModel::ballLevels);
      if (!decoded.ok) {
        KeepAside(path, decoded.error);
      } else if (!record.WorldName.empty()) {
        dataModel = std::move(record);
        fromFile = true;
        if (!decoded.clamped.empty()) {
          std::string fields;
          for (const std::string& f : decoded.clamped) fields += (fields.empty() ? "" : ", ") + f;
          loadReport = path + ": values out of range were brought back into range: " + fields;
          engine::Log::Warning("save file: " + loadReport);
        }
      }
    }
  }
  if (!fromFile) dataModel = GameDataModel::CreateDefaults();

  const int sel = dataModel.selBall;
  curBallItem = sel >= 0 && sel < rows ? &config->ballList[static_cast<size_t>(sel)] : &FallbackBall();
  loaded = true;
  OnLoaded.Raise();
}

bool GameDataDao::Save() {
  dataModel.savaTime = Times::Now();
  const std::string path = SavePath();
  if (!saveBlockedBy.empty()) {
    engine::Log::Error("save file: not saved to " + path + ": " + saveBlockedBy);
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(saveDir, ec);
  if (ec) {
    engine::Log::Error("save file: cannot create " + saveDir + ": " + ec.message());
    return false;
  }
  const std::vector<uint8_t> bytes = dataModel.Encode();
  // Only an image the next start can load replaces the file: an empty or unreadable one would reset the player.
  GameDataModel readBack;
  const GameConfig* config = GameConfig::GetInstance();
  const int rows = config && !config->ballList.empty() ? static_cast<int>(config->ballList.size())
                                                       : GameDataModel::ballLevels;
  const GameDataModel::Decoded check =
      bytes.empty() ? GameDataModel::Decoded{false, "the record encoded to nothing", {}}
                    : GameDataModel::Decode(bytes, readBack, rows);
  if (!check.ok) {
    engine::Log::Error("save file: not saved to " + path + ": the encoded record would not load (" + check.error +
                       ")");
    return false;
  }
  const engine::FileResult written =
      engine::AtomicFile::Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!written) engine::Log::Error("save file: cannot write " + path + ": " + written.error);
  return written.ok;
}

void GameDataDao::AddGold(double n) {
  dataModel.gold += n;
  OnGoldChange.Raise();
}

void GameDataDao::SpendGold(double n) {
  dataModel.gold -= n;
  OnGoldChange.Raise();
}

void GameDataDao::AddDiamond(int n) {
  dataModel.diamond = ToInt(std::min<int64_t>(int64_t{dataModel.diamond} + n, maxDiamond));
  OnDiamondChange.Raise();
}

void GameDataDao::SpendDiamond(int n) {
  dataModel.diamond = ToInt(int64_t{dataModel.diamond} - n);
  OnDiamondChange.Raise();
}

void GameDataDao::SetLevel(int level) {
  dataModel.level = std::clamp(level, 1, maxLevel);
  dataModel.selBall = dataModel.level - 1;
}

void GameDataDao::NotifyGoldChange() { OnGoldChange.Raise(); }
void GameDataDao::NotifyDiamondChange() { OnDiamondChange.Raise(); }
void GameDataDao::NotifyExpChange() { OnExpChange.Raise(); }

void GameDataDao::NotifyAll() {
  OnExpChange.Raise();
  OnGoldChange.Raise();
  OnDiamondChange.Raise();
}

}  // namespace Quarno
