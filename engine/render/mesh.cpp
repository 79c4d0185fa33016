#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/gpu_queue.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

std::atomic<uint32_t> nextMeshId{1};

// Appends a triangle wound so that its face normal points along the vertices' normals.
void AddOriented(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  const Vector3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
  if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole)
  const Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
  if (glm::dot(face, n) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a-b-c-d around
  AddOriented(m, a, b, c);
  AddOriented(m, a, c, d);
}

uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uv.push_back(uv);
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A surface of revolution from rings of a radius-0.5 sphere, top pole down; each ring is (polar angle, y offset).
// vScale > 0 maps v from height (v = 0.5 + y * vScale), else from the polar angle. u grows with the angle from +x
// towards +z, so a picture reads unmirrored from outside in this left-handed world (seen from -z, u grows to the right).
std::shared_ptr<Mesh> Revolve(const std::vector<std::pair<float, float>>& rings, int segments, float vScale) {
  auto m = std::make_shared<Mesh>();
  const int cols = segments + 1;
  for (size_t i = 0; i < rings.size(); ++i) {
    const float theta = rings[i].first, yOff = rings[i].second;
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2.0f * kPi * static_cast<float>(j) / segments;
      const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      const Vector3 p = n * 0.5f + Vector3(0, yOff, 0);
      const float v = vScale > 0 ? 0.5f + p.y * vScale : 1.0f - theta / kPi;
      AddVertex(*m, p, n, {static_cast<float>(j) / segments, v});
    }
  }
  for (size_t i = 0; i + 1 < rings.size(); ++i)
    for (int j = 0; j < segments; ++j) {
      const uint32_t a = static_cast<uint32_t>(i * cols + j), b = a + 1;
      const uint32_t c = static_cast<uint32_t>((i + 1) * cols + j + 1), d = c - 1;
      AddQuad(*m, a, b, c, d);
    }
  return m;
}

bool ReadFloats(const nlohmann::json& j, const char* key, size_t stride, std::vector<float>& out, std::string& error) {
  out.clear();
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() % stride != 0) {
    error = std::string(key) + " needs a flat list of numbers, " + std::to_string(stride) + " per vertex";
    return false;
  }
  out.reserve(it->size());
  for (const auto& v : *it) {
    if (!v.is_number()) {
      error = std::string(key) + " holds a value that is not a number";
      return false;
    }
    out.push_back(v.get<float>());
  }
  return true;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

/* BOUNDS */

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 d = glm::abs(p - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 d = glm::abs(o.center - center), e = o.extents + extents;
  return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

void Bounds::Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }

Bounds Bounds::Transformed(const Matrix4& m) const {
  Bounds b;
  b.center = Vector3(m * Vector4(center, 1.0f));
  for (int i = 0; i < 3; ++i)
    b.extents[i] = std::abs(m[0][i]) * extents.x + std::abs(m[1][i]) * extents.y + std::abs(m[2][i]) * extents.z;
  return b;
}

Bounds Bounds::FromMinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

/* MESH */

Mesh::Mesh() : sortId_(nextMeshId.fetch_add(1)) {}
Mesh::~Mesh() { detail::ReleaseGpu(detail::GpuKind::MESH, gpu_); }

void Mesh::MarkChanged() {
  RecalculateBounds();
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3(0));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) {
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
  }
  ++version_;
}

std::string Mesh::Validate() const {
  if (!normals.empty() && normals.size() != vertices.size()) return "normals and vertices differ in count";
  if (!uv.empty() && uv.size() != vertices.size()) return "uv and vertices differ in count";
  if (!colors.empty() && colors.size() != vertices.size()) return "colors and vertices differ in count";
  if (indices.size() % 3 != 0) return "indices are not whole triangles";
  for (uint32_t i : indices)
    if (i >= vertices.size()) return "index " + std::to_string(i) + " is past the last vertex";
  return "";
}

std::shared_ptr<Mesh> Mesh::CreateSphere(int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<std::pair<float, float>> list;
  for (int i = 0; i <= rings; ++i) list.emplace_back(kPi * static_cast<float>(i) / rings, 0.0f);
  auto m = Revolve(list, segments, 0.0f);
  m->name = "sphere";
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Mesh::CreateCapsule(int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);  // per hemisphere
  std::vector<std::pair<float, float>> list;
  for (int i = 0; i <= rings; ++i) list.emplace_back(0.5f * kPi * static_cast<float>(i) / rings, 0.5f);
  for (int i = 0; i <= rings; ++i) list.emplace_back(0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / rings, -0.5f);
  auto m = Revolve(list, segments, 0.5f);
  m->name = "capsule";
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Mesh::CreateBox() {
  auto m = std::make_shared<Mesh>();
  const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : axes) {
    // Two in-face directions u, v with u x v = n.
    const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : glm::normalize(glm::cross(Vector3(0, 1, 0), n));
    const Vector3 v = glm::cross(n, u);
    const uint32_t a = AddVertex(*m, (n - u - v) * 0.5f, n, {0, 0});
    const uint32_t b = AddVertex(*m, (n + u - v) * 0.5f, n, {1, 0});
    const uint32_t c = AddVertex(*m, (n + u + v) * 0.5f, n, {1, 1});
    const uint32_t d = AddVertex(*m, (n - u + v) * 0.5f, n, {0, 1});
    AddQuad(*m, a, b, c, d);
  }
  m->name = "box";
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(int segments) {
  segments = std::max(segments, 3);
  auto m = std::make_shared<Mesh>();
  for (int j = 0; j <= segments; ++j) {
    const float phi = 2.0f * kPi * static_cast<float>(j) / segments;
    const Vector3 n(std::cos(phi), 0, std::sin(phi));
    const float u = static_cast<float>(j) / segments;
    AddVertex(*m, n * 0.5f + Vector3(0, 1, 0), n, {u, 1});
    AddVertex(*m, n * 0.5f + Vector3(0, -1, 0), n, {u, 0});
  }
  for (int j = 0; j < segments; ++j) {
    const uint32_t a = static_cast<uint32_t>(j * 2);
    AddQuad(*m, a, a + 2, a + 3, a + 1);
  }
  for (float side : {1.0f, -1.0f}) {
    const Vector3 n(0, side, 0);
    const uint32_t centre = AddVertex(*m, n, n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(m->vertices.size());
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2.0f * kPi * static_cast<float>(j) / segments;
      const Vector3 r(std::cos(phi) * 0.5f, 0, std::sin(phi) * 0.5f);
      AddVertex(*m, r + n, n, {0.5f + r.x, 0.5f + r.z});
    }
    for (int j = 0; j < segments; ++j) AddOriented(*m, centre, first + j, first + j + 1);
  }
  m->name = "cylinder";
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
  auto m = std::make_shared<Mesh>();
  const Vector3 n(0, 0, -1);
  const uint32_t a = AddVertex(*m, {-0.5f, -0.5f, 0}, n, {0, 0});
  const uint32_t b = AddVertex(*m, {0.5f, -0.5f, 0}, n, {1, 0});
  const uint32_t c = AddVertex(*m, {0.5f, 0.5f, 0}, n, {1, 1});
  const uint32_t d = AddVertex(*m, {-0.5f, 0.5f, 0}, n, {0, 1});
  AddQuad(*m, a, b, c, d);
  m->name = "quad";
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Mesh::CreatePlane(int divisions) {
  divisions = std::clamp(divisions, 1, 256);
  auto m = std::make_shared<Mesh>();
  const Vector3 n(0, 1, 0);
  const int cols = divisions + 1;
  for (int i = 0; i <= divisions; ++i)
    for (int j = 0; j <= divisions; ++j) {
      const float u = static_cast<float>(j) / divisions, v = static_cast<float>(i) / divisions;
      AddVertex(*m, {(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, n, {u, v});
    }
  for (int i = 0; i < divisions; ++i)
    for (int j = 0; j < divisions; ++j) {
      const uint32_t a = static_cast<uint32_t>(i * cols + j);
      AddQuad(*m, a, a + 1, a + cols + 1, a + cols);
    }
  m->name = "plane";
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Mesh::Builtin(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Mesh>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<Mesh> m;
  if (name == "sphere") m = CreateSphere();
  else if (name == "box") m = CreateBox();
  else if (name == "cylinder") m = CreateCylinder();
  else if (name == "capsule") m = CreateCapsule();
  else if (name == "quad") m = CreateQuad();
  else if (name == "plane") m = CreatePlane();
  if (m) cache[name] = m;
  return m;
}

std::shared_ptr<Mesh> Mesh::FromJson(const std::string& text, std::string* error) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    SetError(error, "not a JSON object");
    return nullptr;
  }
  for (const auto& [key, value] : j.items())
    if (key != "vertices" && key != "normals" && key != "uv" && key != "colors" && key != "indices") {
      SetError(error, "unknown field " + key);
      return nullptr;
    }
  std::string why;
  std::vector<float> v, n, t, c;
  if (!ReadFloats(j, "vertices", 3, v, why) || !ReadFloats(j, "normals", 3, n, why) || !ReadFloats(j, "uv", 2, t, why) ||
      !ReadFloats(j, "colors", 4, c, why)) {
    SetError(error, why);
    return nullptr;
  }
  auto m = std::make_shared<Mesh>();
  for (size_t i = 0; i + 2 < v.size(); i += 3) m->vertices.emplace_back(v[i], v[i + 1], v[i + 2]);
  for (size_t i = 0; i + 2 < n.size(); i += 3) m->normals.emplace_back(n[i], n[i + 1], n[i + 2]);
  for (size_t i = 0; i + 1 < t.size(); i += 2) m->uv.emplace_back(t[i], t[i + 1]);
  for (size_t i = 0; i + 3 < c.size(); i += 4) m->colors.emplace_back(c[i], c[i + 1], c[i + 2], c[i + 3]);
  if (auto it = j.find("indices"); it != j.end()) {
    if (!it->is_array()) {
      SetError(error, "indices needs a list of vertex numbers");
      return nullptr;
    }
    for (const auto& i : *it) {
      if (!i.is_number_unsigned()) {
        SetError(error, "indices holds a value that is not a vertex number");
        return nullptr;
      }
      m->indices.push_back(i.get<uint32_t>());
    }
  } else {
    for (uint32_t i = 0; i < m->vertices.size(); ++i) m->indices.push_back(i);
  }
  if (std::string bad = m->Validate(); !bad.empty()) {
    SetError(error, bad);
    return nullptr;
  }
  if (m->normals.empty()) m->RecalculateNormals();
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Mesh::FromObj(const std::string& text, std::string* error) {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  auto m = std::make_shared<Mesh>();
  std::map<std::tuple<int, int, int>, uint32_t> seen;
  bool anyNormal = false;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    SetError(error, "line " + std::to_string(lineNo) + ": " + why);
    return nullptr;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream ls(line);
    std::string kind;
    ls >> kind;
    if (kind == "v") {
      Vector3 p;
      if (!(ls >> p.x >> p.y >> p.z)) return fail("v needs three numbers");
      positions.push_back(p);
    } else if (kind == "vn") {
      Vector3 p;
      if (!(ls >> p.x >> p.y >> p.z)) return fail("vn needs three numbers");
      normals.push_back(p);
    } else if (kind == "vt") {
      Vector2 p;
      if (!(ls >> p.x >> p.y)) return fail("vt needs two numbers");
      uvs.push_back(p);
    } else if (kind == "f") {
      std::vector<uint32_t> face;
      std::string corner;
      while (ls >> corner) {
        int idx[3] = {0, 0, 0};
        size_t start = 0;
        for (int k = 0; k < 3 && start <= corner.size(); ++k) {
          const size_t slash = corner.find('/', start);
          const std::string part = corner.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
          if (!part.empty()) {
            try {
              idx[k] = std::stoi(part);
            } catch (...) {
              return fail("bad face index " + corner);
            }
          }
          if (slash == std::string::npos) break;
          start = slash + 1;
        }
        const int sizes[3] = {static_cast<int>(positions.size()), static_cast<int>(uvs.size()),
                              static_cast<int>(normals.size())};
        for (int k = 0; k < 3; ++k) {
          if (idx[k] < 0) idx[k] += sizes[k] + 1;  // relative index
          if (idx[k] < 0 || idx[k] > sizes[k] || (k == 0 && idx[k] == 0)) return fail("face index out of range " + corner);
        }
        auto key = std::make_tuple(idx[0], idx[1], idx[2]);
        auto it = seen.find(key);
        if (it == seen.end()) {
          m->vertices.push_back(positions[idx[0] - 1]);
          m->uv.push_back(idx[1] ? uvs[idx[1] - 1] : Vector2(0));
          m->normals.push_back(idx[2] ? normals[idx[2] - 1] : Vector3(0));
          anyNormal = anyNormal || idx[2] != 0;
          it = seen.emplace(key, static_cast<uint32_t>(m->vertices.size() - 1)).first;
        }
        face.push_back(it->second);
      }
      if (face.size() < 3) return fail("a face needs three corners");
      for (size_t k = 1; k + 1 < face.size(); ++k) m->indices.insert(m->indices.end(), {face[0], face[k], face[k + 1]});
    }
  }
  if (m->vertices.empty()) {
    SetError(error, "no faces");
    return nullptr;
  }
  if (!anyNormal) m->RecalculateNormals();
  m->MarkChanged();
  return m;
}

}  // namespace engine
