// Keeps the merge board's record: loads it from and saves it to <data dir>/userData/default.dat, owns the
// currency change events, and the currency and level operations the rest of the game changes it with.
#pragma once

#include <functional>
#include <string>

#include "data/ball_item.h"
#include "data/game_data_model.h"
#include "engine/core/event.h"

namespace Quarno {

using GoldChangeHandler = std::function<void()>;
using DiamondChangeHandler = std::function<void()>;
using ExpChangeHandler = std::function<void()>;
using LoadedHandler = std::function<void()>;

// The board record's store. Main thread only; no operation saves by itself except Save.
class GameDataDao {
 public:
  static constexpr int maxDiamond = 9999;
  static constexpr int maxLevel = 50;

  /* EVENTS: raised after the change, inside the operation that made it */
  static engine::Event<> OnGoldChange;
  static engine::Event<> OnDiamondChange;
  static engine::Event<> OnExpChange;
  static engine::Event<> OnLoaded;

  /* FILE */
  // Reads the save file into dataModel; a missing file or a record without a WorldName starts from the first-run
  // record. A file that cannot be read as a record is kept aside as default.dat.damaged-<time>, reported, and
  // the game starts from the first-run record; saving stays off while such a file could not be moved away.
  // Sets curBallItem and loaded, then raises OnLoaded.
  void Load();
  // Stamps savaTime and writes the record atomically; false (logged) when the file was left as it was.
  bool Save();
  // The save file: saveDir + "/" + saveFileName with the doubled separator read as one.
  std::string SavePath() const;
  // What Load found wrong with the file (damaged, clamped values); empty when nothing.
  const std::string& LoadReport() const { return loadReport; }

  /* CURRENCIES AND LEVEL */
  void AddGold(double n);
  // No check: the caller makes sure the gold suffices.
  void SpendGold(double n);
  // Capped at 9999.
  void AddDiamond(int n);
  // No check and no floor.
  void SpendDiamond(int n);
  // Top ball level = level (at most 50, at least 1); selBall = level - 1. Raises nothing.
  void SetLevel(int level);
  void NotifyGoldChange();
  void NotifyDiamondChange();
  void NotifyExpChange();
  // Experience, then gold, then diamonds.
  void NotifyAll();

  /* DATA */
  std::string saveDir;       // data directory + "/userData"
  std::string saveFileName;  // "/default.dat"
  GameDataModel dataModel;
  bool loaded = false;
  BallItem* curBallItem = nullptr;  // the Balls row at selBall (never null after Load)

 private:
  void KeepAside(const std::string& path, const std::string& why);

  std::string loadReport;
  std::string saveBlockedBy;
};

}  // namespace Quarno
