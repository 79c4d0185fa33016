// DisplayWheel: the lucky wheel itself: six 60-degree sectors, the weighted draw of a sector (the big sector 5
// only while more than three board places are empty), the ten-turn spin and the blinking highlight of the
// won sector, after which it hands the sector's prize to its caller.
#pragma once

#include <functional>
#include <vector>

#include "board/merged_entity.h"
#include "engine/core/object.h"
#include "ui/widgets/display_wheel_element.h"

namespace engine {
class AudioSource;
}

namespace Quarno::Application::Widgets {

class DisplayWheel : public Board::MergedEntity {
 public:
  using Handler = std::function<void(WheelRewardType, int)>;
  static constexpr int sectorCount = 6;
  static constexpr float sectorAngle = 60;
  static constexpr float spinTime = 4;
  static constexpr int turns = 10;

  struct AudioSources {
    engine::Ref<engine::AudioSource> action, complete;
    void Bind(engine::FieldBinder& b);
  };

  /* SCENE */
  AudioSources audioSources;
  engine::Ref<Node> background;  // the rotating disc
  engine::Ref<Node> nodeArrow;   // the pointer
  engine::Ref<Node> nodeSel;     // the won sector's highlight, a child of the disc
  std::vector<engine::Ref<DisplayWheelElement>> elements;  // index = sector

  // The sector a draw r (0..100) gives; `probably` is the Math.Probably(50) outcome used above 64.
  static int SectorFor(int r, int emptyPlaces, bool probably);
  // One weighted draw with the current random source.
  static int DrawSector(int emptyPlaces);

  // Draws a sector for the board's empty places, spins to it and then calls `handler` with its prize.
  void OnAction(Handler handler);
  // Spins to `index` (tests and OnAction).
  void Spin(int index, Handler handler);
  bool Spinning() const { return static_cast<bool>(handler_); }
  // Ends a spin at once: its prize is handed over now (the wheel is leaving the screen).
  void Finish();
  int LastIndex() const { return index_; }

  void OnCreate() override;
  void OnDestroyed() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  void Stop();
  // Hands the prize over once.
  void Land();
  Handler handler_;
  int index_ = -1;
};

}  // namespace Quarno::Application::Widgets
