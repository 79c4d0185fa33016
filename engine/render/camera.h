// Camera: a view of the scene (perspective or orthographic) drawn into the screen or a render texture,
// with world/screen conversions. It looks along its transform's forward (+z), y up. Screen points are in
// pixels from the bottom-left corner of the screen (or the target texture); their z is the distance in
// front of the camera along its forward axis.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/types.h"
#include "engine/render/render_texture.h"

namespace engine {

enum class CameraClearFlags { SOLID_COLOR, DEPTH, NOTHING };

// A half-line: origin and unit direction.
struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
 public:
  /* PROJECTION */
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units

  /* DRAWING */
  static constexpr Color kDefaultBackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  Color backgroundColor = kDefaultBackgroundColor;
  CameraClearFlags clearFlags = CameraClearFlags::SOLID_COLOR;
  float depth = 0.0f;         // cameras draw in increasing depth
  Rect rect{0, 0, 1, 1};      // viewport, normalised to the target
  int cullingMask = -1;       // bit i: draws objects of layer i
  std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

  // The camera tagged "MainCamera" (enabled, active), or null.
  static Camera* main();
  // Enabled cameras in drawing order (target textures first, then by depth).
  static const std::vector<Camera*>& allCameras();

  /* VIEW */
  // Size in pixels of the target (the screen or targetTexture).
  Vector2 targetSize() const;
  // The viewport in target pixels.
  Rect pixelRect() const;
  float aspect() const;
  // World to view space (right-handed, looking down -z, for the GPU).
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;
  Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
  // What culling tests against: the view-projection unless a culling matrix was set.
  Matrix4 cullingMatrix() const { return hasCullingMatrix_ ? cullingMatrix_ : viewProjectionMatrix(); }
  void SetCullingMatrix(const Matrix4& m) {
    cullingMatrix_ = m;
    hasCullingMatrix_ = true;
  }
  void ResetCullingMatrix() { hasCullingMatrix_ = false; }

  /* CONVERSIONS */
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // `screen`.z is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // Viewport points are 0..1 across the viewport, z as for screen points.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  // The ray from the camera through a screen point (from the near plane).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3(screen, 0.0f)); }

  // Draws the camera now (into targetTexture, usually); nothing headless.
  void Render();

  void Bind(FieldBinder& b) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

 private:
  friend class RenderWorld;
  int listIndex_ = -1;
  bool hasCullingMatrix_ = false;
  Matrix4 cullingMatrix_{1.0f};
};

}  // namespace engine
