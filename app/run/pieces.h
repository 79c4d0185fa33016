// The track pieces: what each sets up when taken from its pool and what it hands to the ball. Every piece
// is an Element (recycled behind the ball); the solid and trigger volumes of its prefab carry the tags the
// ball reads ("PLATE", "SLOP", "DISK", ...).
#pragma once

#include <vector>

#include "app/run/entity.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Material;
class MeshRenderer;
class ParticleSystem;
class Texture;
}  // namespace engine

namespace Quarno::Application::Entities {

class Trampoline;
class Boost;

// A piece that gives the ball a speed.
class SpeedElement : public Element {
 public:
  double ballSpeed = 0;
  void SetSpeed(double s) { ballSpeed = s; }
  double GetSpeed() const { return ballSpeed; }
  void Bind(engine::FieldBinder& b) override;
};

// Parents itself to the run's world root (not keeping its world position).
void ParentToWorld(Node* node);

// A track plate with its trampoline, boost and the chain's two colliders.
class Plate : public SpeedElement {
 public:
  static constexpr float kLength = 15.63f;  // one plate's collider length per chain plate

  engine::Ref<Trampoline> trampoline;
  engine::Ref<Boost> boost;
  engine::Ref<engine::BoxCollider> collider1, collider2;
  int index = 0;

  void SetIndex(int i) { index = i; }
  int GetIndex() const { return index; }
  // Both colliders on, sized for a chain of n plates.
  void EnableColliders(int n);
  void DisableColliders();

  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;
};

class FinishPlate : public SpeedElement {
 public:
  engine::Ref<engine::ParticleSystem> psGameWin;
  engine::Ref<engine::MeshRenderer> meshRender;
  int index = 0;

  void SetIndex(int i) { index = i; }
  int GetIndex() const { return index; }
  void PlayPsWin();
  // Removes the plate (back to its pool).
  void HideTexture() { Destroy(true); }
  // Its texture: "Plates/" + (theme index + 2002).
  void ApplySkin() override;

  void OnCreate() override;
  void OnDestroyed() override;
  void Bind(engine::FieldBinder& b) override;
};

// A slope with coin spots.
class Slope : public SpeedElement {
 public:
  engine::Ref<engine::MeshRenderer> meshRender;
  float leng = 100;
  std::vector<engine::Ref<engine::Transform>> poss;

  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;
};

class PlateCircle : public SpeedElement {
 public:
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenders;
  float leng = 60;
  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;
};

class Disk : public SpeedElement {
 public:
  int diskType = 0;
  engine::Ref<engine::MeshRenderer> meshRender;
  float leng = 40;
  float jumpRate = 1;
  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;
};

class Roller : public SpeedElement {
 public:
  engine::Ref<engine::MeshRenderer> meshRender;
  float leng = 170;
  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;
};

// A tunnel with its danger cover and two side objects.
class Tunnel : public SpeedElement {
 public:
  engine::Ref<engine::MeshRenderer> topRender, dangerRender, roadRender;
  engine::Ref<engine::GameObject> left, right;
  float leng = 75;
  void OnCreate() override;
  // The side objects at level L (see the tunnel rules).
  void PlaceSideObjects(int level);
  void Bind(engine::FieldBinder& b) override;
};

class TunnelLongLong : public SpeedElement {
 public:
  std::vector<engine::Ref<engine::MeshRenderer>> landRenders;
  std::vector<engine::Ref<engine::GameObject>> blocks;
  float leng = 300;
  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;
};

class BeginTunnel : public SpeedElement {
 public:
  engine::Ref<engine::MeshRenderer> meshRender, topRender, roadRender;
  float leng = 70;
  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;
};

class ShapeTunnel : public SpeedElement {
 public:
  engine::Ref<engine::MeshRenderer> topRender, roadRender;
  float leng = 60;
  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;
};

// Pieces placed by their creators (base step only).
class Trampoline : public Element {
 public:
  engine::Ref<Node> element;
  void Bind(engine::FieldBinder& b) override;
};
class Boost : public Element {};
class DangerBlock : public Element {};
class CharacterDecoration1 : public Element {};
// A speed streak. Hundreds fly at speed, so the environment moves and fades each one once a frame from a
// table of flights it keeps (Environment::LaunchStreak) instead of giving it tween sequences. It lives under
// the camera and never recycles behind the ball.
class CharacterDecoration2 : public Element {
 public:
  // The streak's row in its environment's flight table while it flies, else -1.
  int flightRow = -1;

  // Leaves the per-frame walk: nothing under the camera recycles.
  void Update() override;
};
class CharacterDecoration3 : public Element {
 public:
  engine::Ref<Node> element;
  void Bind(engine::FieldBinder& b) override;
};

// A coin that bobs up and down; the ball picks it up.
class Coin : public Element {
 public:
  struct AudioSources {
    engine::Ref<engine::AudioSource> coin;
    void Bind(engine::FieldBinder& b);
  };
  AudioSources audioSources;
  engine::Ref<Node> spin;  // the face that turns (none: the coin only bobs)
  float spinTime = 1.2f;   // seconds a turn
  // The child that carries the visuals and bobs, so that the trigger on the coin itself stays still (sized
  // to the whole bob). None: the coin itself bobs.
  engine::Ref<engine::Transform> bob;
  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;

  // The loops run only while the coin can be seen.
  bool Animating() const { return animating_; }

 protected:
  void Update() override;

 private:
  void StartLoops();
  void StopLoops();
  bool animating_ = false;
  bool restKnown_ = false;  // the values below were read from the prefab's copy
  engine::Vector3 bobRest_{0}, triggerCenter_{0}, triggerSize_{1};
  KeptPosition position_;
};
class ItemCard : public Coin {};

// A side decoration with a bobbing element.
class Decoration : public Element {
 public:
  engine::Ref<Node> element;
  engine::Ref<engine::MeshRenderer> meshRender;
  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;
};

class Circle : public Entity {
 public:
  engine::Ref<engine::MeshRenderer> meshRender;
  float leng = 60;
  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;
};

// A tunnel floor: narrows the lanes to the tunnel while the ball touches it.
class TunnelPlate : public engine::Behaviour {
 public:
  float width = 10;  // not used
  engine::Ref<SlopeController> controller;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Entities
