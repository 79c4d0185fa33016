// What the board reward services need from the merge board: its record values, its currency operations and
// the popups its rewards open. The board's manager implements it and hands itself to FlyBuffBiz and
// DiamondShopBiz when it starts.
#pragma once

namespace Quarno {

// The merge board seen from its reward services.
class BoardHost {
 public:
  virtual ~BoardHost() = default;

  /* RECORD */
  // Gold per second of the whole board.
  virtual double ProfitPerSecond() const = 0;
  virtual int PlayerLevel() const = 0;
  virtual bool HasEmptyPlace() const = 0;

  /* CURRENCIES */
  virtual bool CheckEnoughDiamond(double n) const = 0;
  virtual void SubDiamond(int n) = 0;
  virtual void AddGold(double n) = 0;
  // Writes the board record.
  virtual void Save() = 0;
  // The flag the more panel reads to point at the free gold pack.
  virtual void SetNotifyFreeGold(bool on) = 0;

  /* REWARD POPUPS */
  // The diamond pickup popup offering `diamonds`.
  virtual void ShowDiamondPickup(int diamonds) = 0;
  // The speed-buff offer.
  virtual void ShowBoosterOffer() = 0;
  // The video gold popup offering `gold`.
  virtual void ShowGoldVideoOffer(double gold) = 0;
  // The gold pickup popup offering `gold`.
  virtual void ShowGoldPickup(double gold) = 0;
  // Marks the box video as running and shows the big-ball offer (only called with an empty place).
  virtual void ShowBigBallOffer() = 0;
  // The gold-buff popup.
  virtual void ShowGoldBuffLayer() = 0;
};

}  // namespace Quarno
