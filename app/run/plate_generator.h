// The plate generator: each Create appends one piece of track at the build cursor (start tunnel, plate
// chain, slope, roller, plate circle, disks, tunnel, long tunnel or finish plate), chosen from probability
// tables by the last piece, hard mode and level, with coins, trampolines, boosts, side decorations and drops.
#pragma once

#include "app/run/generator.h"

namespace Quarno::Application::Entities {
class Element;
class Elements;
}  // namespace Quarno::Application::Entities

namespace Quarno::Application::Generators {

// The piece a choice-table draw picks.
enum class PieceChoice { TUNNEL, SLOPE, SLOPE_OR_PLATES, DISKS, PLATES };

class Plate : public Components {
 public:
  struct PlateSettings {
    bool active = true;
    int minSize = 1, maxSize = 4;           // not read
    engine::Vector3 size{6, 0.5f, 1.3f};    // x: width unit for coins; y, z: plate scale; step (y*10, z*12)
    engine::Vector3 space{8, 10, 10};       // x: lane half-width; y, z: the gap after each chain
    void Bind(engine::FieldBinder& b);
  };
  struct DecorationSettings {
    bool active = true;  // not read
    int minCount = 1, maxCount = 3;
    int space1 = 40, space2 = 14;
    void Bind(engine::FieldBinder& b);
  };
  struct Settings {
    PlateSettings plate;
    DecorationSettings decoration;
    void Bind(engine::FieldBinder& b);
  };
  Settings settings;

  /* RUN FIELDS */
  int index = 0;
  int dropCounter = 0;  // not touched by Reset
  float decorationZ = 0;
  bool drop = false;
  bool afterSlope = false;
  bool afterTunnel = false;
  bool hard = false;
  int lv = 1;
  int tunnelCount = 0;
  int rollerCount = 0;
  bool finished = false;
  bool endless = false;

  // Starts a new track: cursor at the origin, run level and mode read, start decorations placed.
  void Reset() override;
  // One generation step.
  void Create() override;

  /* BUILDERS */
  void CreateBegin();
  void CreatePlates();
  void CreateSlope();
  void CreatePlateCircle();
  void CreateRoller();
  void CreateDisks();
  void CreateTunnel();
  void CreateTunnelLongLong();
  void CreateFinish();
  void CreateDecorations();

  /* TABLES (pure, for the builders and their tests) */
  // The choice table: draw a in 0..100 after a tunnel, after a slope, or otherwise. SLOPE_OR_PLATES is a slope
  // from level 10 on, else plates.
  static PieceChoice Choose(int a, bool hardMode, bool lastTunnel, bool lastSlope);
  // The disk kind of a group by level and draw a: 0 circle, 1 diamond, 2 triangle, 3 mixed.
  static int DiskKind(int level, int a);
  // A mixed group's per-disk kind by draw r: 0 circle, 1 diamond, 2 triangle.
  static int MixedDiskKind(int r);
  // The first plate's ball speed for a chain of c plates at build count index.
  static double ChainSpeed(int c, int index);
  // A thin slope's mesh x scale at a level.
  static float ThinSlopeScale(int level);

  void Bind(engine::FieldBinder& b) override;

 private:
  Entities::Elements* Pools();
  // A live piece from a pool, placed at `at` under the run's world root (null when the pool is missing).
  Entities::Element* Place(Pool* pool, const engine::Vector3& at);
  // The sideways shift of the cursor with half-range k.
  void Shift(int k);
  // A looping slide between the cursor's x and the target x (plate chains and moving disks).
  void Slide(Entities::Element* piece, float targetX, float time);
  // A coin from the coin pool parented to `piece` at a local position, rotation and scale.
  void PlaceCoin(Entities::Element* piece, const engine::Vector3& at, const engine::Vector3& euler,
                 const engine::Vector3& scale);
  int Level() const;
  int ThemeIndex() const;
};

}  // namespace Quarno::Application::Generators
