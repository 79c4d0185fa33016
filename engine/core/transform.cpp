#include "engine/core/transform.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {
std::uint64_t nextWorldStamp = 0;
// Watched transforms written since the last TakeMoved (null: destroyed meanwhile). Never freed, so transforms
// destroyed at exit can still reach it.
std::vector<Transform*>& MovedTransforms() {
  static auto* list = new std::vector<Transform*>();
  return *list;
}
}  // namespace

Transform::~Transform() {
  if (!movedListed_) return;
  std::vector<Transform*>& list = MovedTransforms();
  *std::find(list.begin(), list.end(), this) = nullptr;
}

void Transform::ListMoved() {
  movedListed_ = true;
  MovedTransforms().push_back(this);
}

void Transform::TakeMoved(std::vector<Transform*>& out) {
  out.clear();
  out.swap(MovedTransforms());
  std::erase(out, nullptr);
  for (Transform* t : out) t->movedListed_ = false;
}

void Transform::AddWatchedToAncestors(std::int32_t delta) {
  for (Transform* a = parent_; a; a = a->parent_) a->watchedBelow_ += static_cast<std::uint32_t>(delta);
}

void Transform::SetWatcher(void* record) {
  if ((record != nullptr) != (watcher_ != nullptr)) {
    const std::int32_t delta = record ? 1 : -1;
    watchedBelow_ += static_cast<std::uint32_t>(delta);
    AddWatchedToAncestors(delta);
  }
  watcher_ = record;
}

static_assert(sizeof(Vector3) * 2 + sizeof(Quaternion) == 40, "local values are compared as packed floats");

const Matrix4& Transform::WorldMatrix() const {
  const Matrix4* parentWorld = parent_ ? &parent_->WorldMatrix() : nullptr;
  const std::uint64_t parentStamp = parent_ ? parent_->stamp_ : 0;
  // Bitwise comparison: the cached matrix is reused only when recomputing would give the very same bits.
  const LocalValues local{localPosition_, localRotation_, localScale_};
  if (stamp_ != 0 && cachedParent_ == parent_ && cachedParentStamp_ == parentStamp &&
      std::memcmp(&cachedLocal_, &local, sizeof local) == 0)
    return world_;
  const Matrix4 localMatrix = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                              glm::scale(Matrix4(1.0f), localScale_);
  world_ = parentWorld ? *parentWorld * localMatrix : localMatrix;
  cachedLocal_ = local;
  cachedParent_ = parent_;
  cachedParentStamp_ = parentStamp;
  stamp_ = ++nextWorldStamp;
  return world_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vector3(parent_->WorldMatrix() * Vector4(localPosition_, 1.0f));
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (const Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  GameObject* go = gameObject();
  World& world = World::Get();
  const auto watched = static_cast<std::int32_t>(watchedBelow_);
  if (watched != 0) {
    AddWatchedToAncestors(-watched);
    NoteMoved();
  }
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else {
    world.RemoveRoot(go);
  }
  const int scene = go->scene();
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
  } else {
    go->scene_ = scene == GameObject::kDontDestroyScene ? world.activeScene() : scene;
    world.AddRoot(go);
  }
  if (watched != 0) AddWatchedToAncestors(watched);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
    localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
  }
  if (!go->IsDormant()) world.RefreshActiveState(go);
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  std::vector<Transform*> roots;
  if (parent_) {
    list = &parent_->children_;
  } else {
    for (GameObject* r : World::Get().roots()) roots.push_back(r->transform());
    list = &roots;
  }
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

void Transform::Bind(FieldBinder& b) {
  b.Field("position", localPosition_);
  b.Field("rotation", localRotation_);
  b.Field("scale", localScale_);
  NoteMoved();
}

Rect RectTransform::rect() const {
  const Vector2 parentSize = ParentSize();
  const Vector2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ParentSize() const {
  if (parent() && parent()->IsRect()) {
    const Rect r = static_cast<RectTransform*>(parent())->rect();
    return {r.width, r.height};
  }
  return sizeDelta;
}

void RectTransform::Bind(FieldBinder& b) {
  b.Field("anchorMin", anchorMin);
  b.Field("anchorMax", anchorMax);
  b.Field("pivot", pivot);
  b.Field("anchoredPosition", anchoredPosition3D);
  b.Field("sizeDelta", sizeDelta);
  b.Field("rotation", localRotation_);
  b.Field("scale", localScale_);
  NoteMoved();
}

}  // namespace engine
