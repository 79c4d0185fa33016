// Transform: position, rotation and scale of a game object, and its place in the hierarchy.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace engine {

class alignas(64) Transform : public Component {
 public:
  // Local values, relative to the parent.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    NoteMoved();
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    NoteMoved();
  }
  Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(EulerToQuaternion(e)); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    NoteMoved();
  }

  // World values.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(EulerToQuaternion(e)); }
  Vector3 lossyScale() const;
  Matrix4 localToWorldMatrix() const { return WorldMatrix(); }
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  void Translate(const Vector3& delta) { SetLocalPosition(localPosition_ + delta); }
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Makes `parent` (null: the scene's top level) the parent; worldPositionStays keeps the world placement.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_[index]; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by name or by path of names ("Menu/Start"), active or not; null when none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root() const;

  void Bind(FieldBinder& b) override;
  virtual bool IsRect() const { return false; }

  // Changes whenever the world placement may have (a new world matrix was computed); equal stamps mean this
  // object's and every ancestor's local values are bitwise those of the earlier read. Never 0.
  std::uint64_t worldStamp() const {
    WorldMatrix();
    return stamp_;
  }

  // Watching, for the engine module that mirrors world placements (physics, the one user of the record slot): it
  // hangs one record on each transform it follows. While a transform or one of its descendants has a record, a
  // write to its local values (through the setters or Bind) or a change of its parent lists it once in
  // TakeMoved's list; the module then finds the records below each listed transform. Field writes that bypass
  // the setters are not seen.
  void* watcher() const { return watcher_; }
  void SetWatcher(void* record);
  // True while this transform or a descendant has a record.
  bool watchedBelow() const { return watchedBelow_ != 0; }
  // Hands over the transforms listed since the last call (each once, in first-write order) and starts a new list;
  // `out` is cleared first. Transforms destroyed meanwhile are left out.
  static void TakeMoved(std::vector<Transform*>& out);

  ~Transform() override;

 protected:
  void NoteMoved() {
    if (watchedBelow_ != 0 && !movedListed_) ListMoved();
  }

 private:
  void ListMoved();
  // Adds `delta` to the watched counts of this transform's ancestors.
  void AddWatchedToAncestors(std::int32_t delta);

  // The world matrix, cached: valid while this object's local values, its parent and the parent's own cached
  // matrix are those it was computed from (checked on every read, so direct writes to the fields are safe too).
  const Matrix4& WorldMatrix() const;

  friend class GameObject;
  friend class World;

  // The object's first line holds its header and the hierarchy links; the local values and what a write to them
  // checks (the watch state) fill the second line alone, so that a setter touches one line (see the class's
  // alignment).
 protected:
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};

 private:
  // Records on this transform and its descendants (see SetWatcher).
  std::uint32_t watchedBelow_ = 0;
  bool movedListed_ = false;
  void* watcher_ = nullptr;

  struct LocalValues {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  mutable Matrix4 world_{1.0f};
  mutable LocalValues cachedLocal_{};
  mutable const Transform* cachedParent_ = nullptr;
  mutable std::uint64_t cachedParentStamp_ = 0;
  // Unique per computed world matrix (0: none yet); children compare it with the one they were computed from.
  mutable std::uint64_t stamp_ = 0;
};

// The rectangle of a UI object: anchors, pivot, anchored position and size (the UI layer lays it out).
class RectTransform : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector3 anchoredPosition3D{0, 0, 0};
  Vector2 sizeDelta{100, 100};

  Vector2 anchoredPosition() const { return {anchoredPosition3D.x, anchoredPosition3D.y}; }
  void SetAnchoredPosition(const Vector2& p) { anchoredPosition3D.x = p.x; anchoredPosition3D.y = p.y; }
  // The rectangle in the parent's rectangle space, with its lower-left corner relative to the pivot.
  Rect rect() const;
  // Size of the parent's rectangle (the canvas size for a top-level UI object).
  Vector2 ParentSize() const;

  bool IsRect() const override { return true; }
  void Bind(FieldBinder& b) override;
};

}  // namespace engine
