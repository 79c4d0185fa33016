#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/render_device.h"
#include "engine/render/render_world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(Camera, "Camera");

Camera* Camera::main() {
  for (Camera* c : RenderWorld::Get().SortedCameras())
    if (c->tag() == "MainCamera") return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return RenderWorld::Get().SortedCameras(); }

Vector2 Camera::targetSize() const {
  if (targetTexture) return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
  return {static_cast<float>(std::max(1, Input::screenWidth())), static_cast<float>(std::max(1, Input::screenHeight()))};
}

Rect Camera::pixelRect() const {
  const Vector2 size = targetSize();
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x, std::max(0.0f, y1 - y0) * size.y};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  const Vector3 p = t ? t->position() : Vector3(0);
  const Quaternion q = t ? t->rotation() : Quaternion(1, 0, 0, 0);
  // Inverse of the camera's placement (no scale), then z flipped: forward (+z) becomes the GPU's -z.
  Matrix4 inverse = glm::mat4_cast(glm::conjugate(q)) * glm::translate(Matrix4(1.0f), -p);
  return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * inverse;
}

Matrix4 Camera::projectionMatrix() const {
  const float a = aspect();
  const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, n, f);
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)), a, n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
  const Vector4 clip = projectionMatrix() * view;
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
  const float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f, depth = vp.z;
  Vector3 view;
  if (orthographic) {
    view = {nx * orthographicSize * aspect(), ny * orthographicSize, -depth};
  } else {
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
    view = {nx * depth * tanHalf * aspect(), ny * depth * tanHalf, -depth};
  }
  return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(view, 1.0f));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 vp = WorldToViewportPoint(world);
  const Rect r = pixelRect();
  return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Rect r = pixelRect();
  const float w = r.width > 0 ? r.width : 1.0f, h = r.height > 0 ? r.height : 1.0f;
  return ViewportToWorldPoint({(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z});
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  if (orthographic) return {nearPoint, transform() ? transform()->forward() : Vector3(0, 0, 1)};
  const Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

void Camera::Render() {
  if (RenderDevice* device = RenderDevices::Current()) device->RenderCamera(*this);
}

void Camera::Bind(FieldBinder& b) {
  b.Field("fieldOfView", fieldOfView);
  b.Field("nearClipPlane", nearClipPlane);
  b.Field("farClipPlane", farClipPlane);
  b.Field("orthographic", orthographic);
  b.Field("orthographicSize", orthographicSize);
  b.Field("backgroundColor", backgroundColor);
  b.Enum("clearFlags", clearFlags, {"SOLID_COLOR", "DEPTH", "NOTHING"});
  b.Field("depth", depth);
  b.Field("rect", rect);
  b.Field("cullingMask", cullingMask);
}

void Camera::OnEnable() { RenderWorld::Get().Add(this); }
void Camera::OnDisable() { RenderWorld::Get().Remove(this); }
Camera::~Camera() { RenderWorld::Get().Remove(this); }

}  // namespace engine
