// Four first-run values read once at start-up.
#pragma once

namespace Quarno {

class GameDataDao;

// First-run flags from the preference store ("_hasFirstOpenTx", "_hasSelectColGame", "_skinTutorialStep",
// "_Qngold"); the game does not write them.
class GameFlags {
 public:
  static void Setup(GameDataDao* dao);

  static GameDataDao* dao;
  static bool hasFirstOpenTx;
  static bool hasSelectColGame;
  static int skinTutorialStep;
  static int savedGold;
};

}  // namespace Quarno
