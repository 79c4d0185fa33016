// Component: a piece of data or behaviour attached to a game object. Behaviour adds the lifecycle hooks.
#pragma once

#include <string>

#include "engine/core/field_binder.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  // The object's transform (fixed when the object is made), kept beside the object pointer.
  Transform* transform() const { return transform_; }
  const std::string& tag() const;

  template <class T>
  T* GetComponent() const;

  // Names each editor-set field once (see field_binder.h). The base binds nothing.
  virtual void Bind(FieldBinder& binder) {}
  // The registered type name ("Transform", "Quarno::Entities::Button", ...), or "" when unregistered.
  const std::string& TypeName() const;
  // True for Behaviour and its subclasses.
  virtual bool IsBehaviour() const { return false; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;
};

// A component with an enabled flag and the engine's lifecycle hooks.
class Behaviour : public Component {
 public:
  bool IsBehaviour() const override { return true; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks (see the engine manual for when each runs).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { flags_.noFixedUpdate = true; }
  virtual void Update() { flags_.noUpdate = true; }
  virtual void LateUpdate() { flags_.noLateUpdate = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  // Physics contact hooks (engine/physics delivers them).
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}

  bool awakeCalled() const { return flags_.awake; }
  bool startCalled() const { return flags_.started; }

 private:
  friend class GameObject;
  friend class World;
  struct Flags {
    bool awake = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not
    bool started = false;
    bool startQueued = false;
    bool dead = false;
    bool noFixedUpdate = false;
    bool noUpdate = false;
    bool noLateUpdate = false;
  };
  bool enabled_ = true;
  Flags flags_;
  uint32_t worldIndex_ = 0xFFFFFFFFu;
  uint32_t hookIndex_[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
};

}  // namespace engine
