// Shader: one of the built-in surface programs (unlit, simple lit) or a custom GLSL fragment program
// (post effects, special surfaces). A custom fragment program (GLSL 3.30 core, without #version) gets:
//   in vec2 v_uv; in vec4 v_color; in vec3 v_normal; in vec3 v_worldPos; out vec4 fragColor;
//   uniform sampler2D _MainTex; uniform vec4 _Color; uniform vec4 _MainTex_ST; uniform vec4 _Time;
//   uniform vec4 _ScreenParams (width, height, 1/width, 1/height);
// and one uniform per material property it declares by the same name (float, vec4 for colours and vectors,
// sampler2D for textures). A file may hold several passes, each starting at a line "#pass"; a line
// "#blend off|alpha|add" in a pass sets how a blit with that pass mixes into its destination (default off).
// Text before the first "#pass" is shared by every pass. Meshes drawn with a custom shader use pass 0.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

enum class ShaderKind { UNLIT, LIT, CUSTOM };

class Shader {
 public:
  static const std::shared_ptr<Shader>& Unlit();
  static const std::shared_ptr<Shader>& Lit();
  // A custom fragment program; compile errors are logged when it is first drawn (it then draws magenta).
  static std::shared_ptr<Shader> FromSource(std::string name, std::string fragmentSource);
  // "Unlit", "Lit", or a custom shader file: `name` + ".frag" (or ".glsl") as a resource path, else under
  // "shaders/" ("Game/Blur" finds shaders/Game/Blur.frag); null when missing.
  static std::shared_ptr<Shader> Find(const std::string& name);

  ShaderKind kind() const { return kind_; }
  // Custom shaders: the number of passes and each pass's fragment program (without the directive lines).
  int passCount() const { return static_cast<int>(passes_.size()); }
  const std::string& passSource(int pass) const { return passes_[pass].source; }
  enum class PassBlend { OFF, ALPHA, ADD };
  PassBlend passBlend(int pass) const { return passes_[pass].blend; }
  const std::string& name() const { return name_; }
  const std::string& fragmentSource() const { return source_; }
  detail::GpuHandle& gpu() const { return gpu_; }
  uint32_t sortId() const { return sortId_; }

  Shader(ShaderKind kind, std::string name, std::string source);
  ~Shader();

 private:
  ShaderKind kind_;
  std::string name_;
  std::string source_;
  struct Pass {
    std::string source;
    PassBlend blend = PassBlend::OFF;
  };
  std::vector<Pass> passes_;
  uint32_t sortId_;
  mutable detail::GpuHandle gpu_;
};

}  // namespace engine
