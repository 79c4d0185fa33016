// Mesh: triangles with positions, normals, texture coordinates and optional vertex colours, kept on the
// CPU and uploaded lazily. Procedural shapes (unit size, centred on the origin) and mesh files.
//
// Mesh files (assets/meshes/<name>.json or .obj):
//   { "vertices": [x,y,z, ...], "normals": [x,y,z, ...], "uv": [u,v, ...], "colors": [r,g,b,a, ...],
//     "indices": [i0,i1,i2, ...] }            -- normals, uv and colors optional; missing normals are computed
//   OBJ: v, vt, vn and f lines (polygons are fanned into triangles); other lines are ignored.
// Triangles wind clockwise seen from the front.
// Resource paths "builtin/sphere", "builtin/box", "builtin/cylinder", "builtin/capsule", "builtin/quad" and
// "builtin/plane" give the shared procedural meshes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/texture.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half the size
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  bool Contains(const Vector3& p) const;
  bool Intersects(const Bounds& o) const;
  void Encapsulate(const Vector3& p);
  // The world box around this box transformed by `m`.
  Bounds Transformed(const Matrix4& m) const;
  static Bounds FromMinMax(const Vector3& min, const Vector3& max);
};

class Mesh {
 public:
  /* SHAPES */
  // Diameter 1, `segments` around and `rings` from pole to pole.
  static std::shared_ptr<Mesh> CreateSphere(int segments = 24, int rings = 16);
  // 1 x 1 x 1.
  static std::shared_ptr<Mesh> CreateBox();
  // Diameter 1, height 2 (the y axis), with caps.
  static std::shared_ptr<Mesh> CreateCylinder(int segments = 24);
  // Diameter 1, height 2 overall (the y axis).
  static std::shared_ptr<Mesh> CreateCapsule(int segments = 24, int rings = 8);
  // 1 x 1 in the xy plane, facing -z (toward a camera looking along +z).
  static std::shared_ptr<Mesh> CreateQuad();
  // 10 x 10 in the xz plane facing up, `divisions` squares a side.
  static std::shared_ptr<Mesh> CreatePlane(int divisions = 10);
  // The shared procedural mesh for "sphere", "box", "cylinder", "capsule", "quad" or "plane"; null otherwise.
  static std::shared_ptr<Mesh> Builtin(const std::string& name);

  /* FILES */
  // Parses the JSON mesh format; null with `error` on a malformed file.
  static std::shared_ptr<Mesh> FromJson(const std::string& text, std::string* error = nullptr);
  static std::shared_ptr<Mesh> FromObj(const std::string& text, std::string* error = nullptr);

  /* DATA */
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;  // empty: white
  std::vector<uint32_t> indices;
  std::string name;

  // Call after changing the data: recomputes the bounds and marks the mesh for upload.
  void MarkChanged();
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  // Checks sizes and index ranges; "" or what is wrong.
  std::string Validate() const;

  /* RENDERER SIDE */
  uint64_t version() const { return version_; }
  detail::GpuHandle& gpu() const { return gpu_; }
  // A small id for sorting draw calls.
  uint32_t sortId() const { return sortId_; }

  Mesh();
  ~Mesh();

 private:
  Bounds bounds_;
  uint64_t version_ = 1;
  uint32_t sortId_;
  mutable detail::GpuHandle gpu_;
};

}  // namespace engine
