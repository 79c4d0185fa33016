// Track generation: the driver (Generator) that keeps the track built `distance` ahead of the camera, and the
// base of a track generator (Generators::Components) with its build cursor. The plate generator is in
// plate_generator.h; the piece pools in elements.h.
#pragma once

#include "app/run/entity.h"
#include "engine/core/component.h"

namespace Quarno::Application::Generators {

class Plate;

// The base of a track generator, on a child of the Generator's object.
class Components : public engine::Behaviour {
 public:
  engine::Ref<SlopeController> controller;
  bool active = true;
  engine::Vector3 position{0, 0, 0};  // the build cursor, in the run world root's coordinates

  virtual engine::Vector3 GetPosition() const { return position; }
  // Cursor back to the origin.
  virtual void Reset();
  // Builds one step of track; nothing in the base.
  virtual void Create() {}
  // True while this generator wants more track: active and the cursor less than the Generator's distance
  // ahead of the camera.
  virtual bool State();

  SlopeController* Scene();
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Generators

namespace Quarno::Application::Entities {

// Keeps the track built ahead of the camera from the generators on its children.
class Generator : public Entity {
 public:
  struct Parts {
    engine::Ref<Generators::Plate> plate;  // the generator whose cursor the ball compares its height with
    void Bind(engine::FieldBinder& b);
  };
  Parts components;
  float distance = 400;  // how far ahead of the camera the built track must reach
  // Upper bound of generation passes in one frame: a generator that never advances cannot hang the game.
  int maxPasses = 256;

  /* STATE HOOKS (the run environment) */
  // Reset when the previous state is NONE, GAME, FINISH or MERGED.
  void OnMenu();
  // Reset when the previous state is FINISH or REVIVE.
  void OnGame();
  void UpdateGame() { UpdateComponents(); }
  void UpdateMenu() { UpdateComponents(); }

  // Every child generator's Reset.
  void Reset();
  // Passes over the child generators (Create, then State) until none wants more track; at most maxPasses.
  // Returns the number of passes made.
  int UpdateComponents();
  // The plate generator (components.plate, else the first child's).
  Generators::Plate* PlateGenerator();

  void Bind(engine::FieldBinder& b) override;

 private:
  Generators::Components* ChildGenerator(int i);
  bool warned_ = false;  // the stopped-generation warning is logged once
};

}  // namespace Quarno::Application::Entities
