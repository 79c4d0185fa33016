#include "data/game_flags.h"

#include "framework/storage.h"

namespace Quarno {

GameDataDao* GameFlags::dao = nullptr;
bool GameFlags::hasFirstOpenTx = false;
bool GameFlags::hasSelectColGame = false;
int GameFlags::skinTutorialStep = 0;
int GameFlags::savedGold = 0;

void GameFlags::Setup(GameDataDao* gameDao) {
  dao = gameDao;
  hasFirstOpenTx = Storage::GetInt("_hasFirstOpenTx") == 1;
  hasSelectColGame = Storage::GetInt("_hasSelectColGame") == 1;
  skinTutorialStep = Storage::GetInt("_skinTutorialStep");
  savedGold = Storage::GetInt("_Qngold");
}

}  // namespace Quarno
