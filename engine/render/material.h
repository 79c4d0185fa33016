// Material: how a surface draws: shader (unlit, simple lit or custom), colour, main texture with tiling and
// offset, fog on or off, transparency, plus named properties game code sets by name (SetColor("_Color", c)).
//
// Material files (assets/materials/<name>.json):
//   { "shader": "Lit" | "Unlit" | "shaders/<file>", "color": [r, g, b, a], "texture": "<sprite or texture path>",
//     "tiling": [x, y], "offset": [x, y], "fog": true, "transparent": false, "blend": "ALPHA" | "ADDITIVE",
//     "doubleSided": false, "renderQueue": 2000, "colors": { "_Tint": [r, g, b, a] }, "floats": { "_Amount": 1 },
//     "specular": 0.6, "shininess": 48, "rim": 0.3, "decal": false }
// Lit surfaces add a Blinn-Phong highlight (`specular` strength, `shininess` exponent) and a soft rim light.
// A decal ("decal": true, also transparent) is blended over what lies under it, pulled toward the camera in
// depth so it never fights with the surface it lies on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

enum class BlendMode { ALPHA, ADDITIVE };

class Material {
 public:
  // A material of `shader` (null: unlit).
  static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader = nullptr);
  // A copy with its own properties (what a renderer's per-object material is).
  static std::shared_ptr<Material> Copy(const Material& other);
  // Parses the material file format; null with `error` on a malformed file.
  static std::shared_ptr<Material> FromJson(const std::string& text, std::string* error = nullptr);

  /* SURFACE */
  std::shared_ptr<Shader> shader;
  Color color = Color::White();           // "_Color"
  std::shared_ptr<Texture> mainTexture;   // "_MainTex"; null = white
  Vector2 mainTextureScale{1, 1};         // tiling
  Vector2 mainTextureOffset{0, 0};
  bool fog = true;
  bool transparent = false;               // drawn after opaque surfaces, back to front, blended
  BlendMode blend = BlendMode::ALPHA;
  bool doubleSided = false;
  float specular = 0.0f;   // lit: highlight strength (0 = none)
  float shininess = 32.0f; // lit: highlight exponent
  float rim = 0.0f;        // lit: rim light strength
  bool decal = false;
  // Draw order class: below 2500 opaque pass, 2500 and above transparent pass (set by `transparent` by default).
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : transparent ? 3000 : 2000; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  std::string name;

  /* NAMED PROPERTIES */
  void SetColor(const std::string& property, Color c);
  Color GetColor(const std::string& property) const;
  void SetFloat(const std::string& property, float v);
  float GetFloat(const std::string& property) const;
  void SetVector(const std::string& property, Vector4 v);
  Vector4 GetVector(const std::string& property) const;
  void SetTexture(const std::string& property, std::shared_ptr<Texture> t);
  std::shared_ptr<Texture> GetTexture(const std::string& property) const;
  bool HasProperty(const std::string& property) const;

  const std::vector<std::pair<std::string, Vector4>>& vectorProperties() const { return vectors_; }
  const std::vector<std::pair<std::string, float>>& floatProperties() const { return floats_; }
  const std::vector<std::pair<std::string, std::shared_ptr<Texture>>>& textureProperties() const { return textures_; }

  // A small id for sorting draw calls; copies get their own.
  uint32_t sortId() const { return sortId_; }

  Material();
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

 private:
  int renderQueue_ = -1;
  std::vector<std::pair<std::string, Vector4>> vectors_;  // named colours and vectors, except _Color
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;  // except _MainTex
  uint32_t sortId_;
};

}  // namespace engine
