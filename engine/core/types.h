// Math and value types shared by every engine module and the game: vectors, rotations, colours, rectangles.
// Coordinates: y up, z forward, x to the right; angles in degrees unless a name says otherwise.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// An RGBA colour with components in 0..1.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  Vector4 ToVector() const { return {r, g, b, a}; }
  static Color FromVector(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

// Rotation from Euler angles in degrees (applied z, then x, then y: roll, pitch, yaw).
Quaternion EulerToQuaternion(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation.
Vector3 QuaternionToEuler(const Quaternion& q);

}  // namespace engine
