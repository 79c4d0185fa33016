#include "engine/core/types.h"

#include <cmath>

namespace engine {
namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

Quaternion EulerToQuaternion(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}

Vector3 QuaternionToEuler(const Quaternion& qIn) {
  // Inverse of y * x * z: pitch from the forward/up terms, then yaw and roll.
  const Quaternion q = glm::normalize(qIn);
  const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float x, y, z;
  if (std::abs(sinX) >= 0.99999f) {
    x = std::copysign(glm::half_pi<float>(), sinX);
    y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    z = 0.0f;
  } else {
    x = std::asin(sinX);
    y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine
