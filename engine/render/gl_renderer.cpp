#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/gpu_queue.h"
#include "engine/render/light.h"
#include "engine/render/post_effect.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_world.h"
#include "engine/render/ui_batch.h"

namespace engine {
namespace {

constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProj;
uniform mat4 u_view;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_normal;
out vec3 v_worldPos;
out float v_depth;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  mat3 m = mat3(a_model);
  v_normal = abs(determinant(m)) > 1e-12 ? transpose(inverse(m)) * a_normal : a_normal;
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  v_color = a_color;
  v_depth = -(u_view * world).z;
  gl_Position = u_viewProj * world;
}
)";

constexpr const char* kSurfaceFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec3 v_normal;
in vec3 v_worldPos;
in float v_depth;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform int u_lit;
uniform int u_fog;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec4 u_fogColor;
uniform vec2 u_fogRange;
uniform vec3 u_cameraPos;
uniform vec3 u_gloss;  // specular strength, shininess, rim strength
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
  if (u_lit == 1) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float d = max(dot(n, -u_lightDir), 0.0);
    c.rgb *= u_ambient + u_lightColor * d;
    vec3 v = normalize(u_cameraPos - v_worldPos);
    if (u_gloss.x > 0.0) {
      vec3 h = normalize(v - u_lightDir);
      float s = pow(max(dot(n, h), 0.0), max(u_gloss.y, 1.0)) * step(0.0, d);
      c.rgb += u_lightColor * (s * u_gloss.x);
    }
    if (u_gloss.z > 0.0) {
      float r = 1.0 - max(dot(n, v), 0.0);
      c.rgb += (u_ambient + u_lightColor * 0.5) * (r * r * r * u_gloss.z);
    }
  }
  if (u_fog == 1) {
    float f = clamp((v_depth - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 1e-5), 0.0, 1.0);
    c.rgb = mix(c.rgb, u_fogColor.rgb, f);
  }
  fragColor = c;
}
)";

constexpr const char* kBlitVertex = R"(#version 330 core
out vec2 v_uv;
out vec4 v_color;
out vec3 v_normal;
out vec3 v_worldPos;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  v_color = vec4(1.0);
  v_normal = vec3(0.0, 0.0, -1.0);
  v_worldPos = vec3(0.0);
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kCopyFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * _Color; }
)";

constexpr const char* kCustomPrelude = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec3 v_normal;
in vec3 v_worldPos;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Color;
uniform vec4 _MainTex_ST;
uniform vec4 _Time;
uniform vec4 _ScreenParams;
#line 1
)";

constexpr const char* kMagentaFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Uniform locations of one program (-1 when the program has no such uniform).
struct Program {
  GLuint id = 0;
  GLint viewProj = -1, view = -1, mainTexST = -1, mainTex = -1, color = -1, lit = -1, fog = -1;
  GLint lightDir = -1, lightColor = -1, ambient = -1, fogColor = -1, fogRange = -1;
  GLint texelSize = -1, time = -1, screenParams = -1;
  GLint cameraPos = -1, gloss = -1;
};

GLuint Compile(GLenum type, const std::string& source, std::string& log) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    glGetShaderInfoLog(s, sizeof(buffer) - 1, nullptr, buffer);
    log = buffer;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

Program Link(const std::string& vertex, const std::string& fragment, std::string& log) {
  Program p;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
  if (!vs) return p;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
  if (!fs) {
    glDeleteShader(vs);
    return p;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    glGetProgramInfoLog(id, sizeof(buffer) - 1, nullptr, buffer);
    log = buffer;
    glDeleteProgram(id);
    return p;
  }
  p.id = id;
  p.viewProj = glGetUniformLocation(id, "u_viewProj");
  p.view = glGetUniformLocation(id, "u_view");
  p.mainTexST = glGetUniformLocation(id, "_MainTex_ST");
  p.mainTex = glGetUniformLocation(id, "_MainTex");
  p.color = glGetUniformLocation(id, "_Color");
  p.lit = glGetUniformLocation(id, "u_lit");
  p.fog = glGetUniformLocation(id, "u_fog");
  p.lightDir = glGetUniformLocation(id, "u_lightDir");
  p.lightColor = glGetUniformLocation(id, "u_lightColor");
  p.ambient = glGetUniformLocation(id, "u_ambient");
  p.fogColor = glGetUniformLocation(id, "u_fogColor");
  p.fogRange = glGetUniformLocation(id, "u_fogRange");
  p.texelSize = glGetUniformLocation(id, "_MainTex_TexelSize");
  p.time = glGetUniformLocation(id, "_Time");
  p.screenParams = glGetUniformLocation(id, "_ScreenParams");
  p.cameraPos = glGetUniformLocation(id, "u_cameraPos");
  p.gloss = glGetUniformLocation(id, "u_gloss");
  return p;
}

struct MeshSlot {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};
struct TextureSlot {
  GLuint id = 0;
  int width = 0, height = 0;
  int filter = -1, wrap = -1;
};
struct TargetSlot {
  GLuint fbo = 0, depth = 0;
};

template <class T>
uint32_t Allocate(std::vector<T>& slots, std::vector<uint32_t>& freeList) {
  if (!freeList.empty()) {
    const uint32_t i = freeList.back();
    freeList.pop_back();
    return i;
  }
  slots.emplace_back();
  return static_cast<uint32_t>(slots.size() - 1);
}

uint32_t nextContextGeneration = 1;

}  // namespace

struct GlRenderer::Impl {
  uint32_t context = 0;
  Program surface, copy, magenta;
  GLuint blitVao = 0;
  GLuint dynamicVao = 0, dynamicVbo = 0;
  size_t dynamicCapacity = 0;
  GLuint instanceVbo = 0;
  size_t instanceCapacity = 0;
  std::vector<MeshSlot> meshes;
  std::vector<uint32_t> freeMeshes;
  std::vector<TextureSlot> textures;
  std::vector<uint32_t> freeTextures;
  std::vector<TargetSlot> targets;
  std::vector<uint32_t> freeTargets;
  std::unordered_map<uint64_t, Program> custom;  // (shader id, pass, blit variant)
  std::vector<std::pair<detail::GpuKind, uint32_t>> releases;

  // Per-frame scratch, reused.
  DrawList list;
  std::vector<Matrix4> instances;
  std::vector<GpuVertex> uiVertices;
  std::vector<GpuVertex> uploadScratch;
  std::vector<PostEffect*> effects;
  RenderStats stats;

  // The framebuffer cameras without a target texture draw into, and its size.
  GLuint screenFbo = 0;
  int screenWidth = 1, screenHeight = 1;
  GLuint captureFbo = 0, captureColor = 0, captureDepth = 0;
  int captureWidth = 0, captureHeight = 0;

  const Program* currentProgram = nullptr;

  /* RESOURCES */

  void ProcessReleases() {
    detail::TakeGpuReleases(releases);
    for (const auto& [kind, id] : releases) {
      const uint32_t slot = id - 1;
      switch (kind) {
        case detail::GpuKind::MESH:
          if (slot < meshes.size()) {
            MeshSlot& m = meshes[slot];
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
            m = {};
            freeMeshes.push_back(slot);
          }
          break;
        case detail::GpuKind::TEXTURE:
          if (slot < textures.size()) {
            glDeleteTextures(1, &textures[slot].id);
            textures[slot] = {};
            freeTextures.push_back(slot);
          }
          break;
        case detail::GpuKind::RENDER_TARGET:
          if (slot < targets.size()) {
            glDeleteFramebuffers(1, &targets[slot].fbo);
            if (targets[slot].depth) glDeleteRenderbuffers(1, &targets[slot].depth);
            targets[slot] = {};
            freeTargets.push_back(slot);
          }
          break;
        case detail::GpuKind::SHADER:
          for (auto it = custom.begin(); it != custom.end();) {
            if ((it->first >> 32) == id) {
              if (it->second.id && it->second.id != magenta.id) glDeleteProgram(it->second.id);
              it = custom.erase(it);
            } else {
              ++it;
            }
          }
          break;
      }
    }
  }

  MeshSlot* EnsureMesh(const Mesh& mesh) {
    detail::GpuHandle& h = mesh.gpu();
    if (h.context != context || h.id == 0) {
      h.id = Allocate(meshes, freeMeshes) + 1;
      h.context = context;
      h.version = 0;
      MeshSlot& m = meshes[h.id - 1];
      glGenVertexArrays(1, &m.vao);
      glGenBuffers(1, &m.vbo);
      glGenBuffers(1, &m.ibo);
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
      SetVertexLayout();
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
      for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4), reinterpret_cast<void*>(sizeof(Vector4) * c));
        glVertexAttribDivisor(4 + c, 1);
      }
    }
    MeshSlot& m = meshes[h.id - 1];
    if (h.version != mesh.version()) {
      h.version = mesh.version();
      uploadScratch.resize(mesh.vertices.size());
      for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        GpuVertex& v = uploadScratch[i];
        v.position = mesh.vertices[i];
        v.normal = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        v.uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0);
        v.color = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
      }
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploadScratch.size() * sizeof(GpuVertex)),
                   uploadScratch.data(), GL_STATIC_DRAW);
      // Indices past the vertices would read out of bounds: such a mesh draws nothing.
      const bool valid = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                     [&](uint32_t i) { return i < mesh.vertices.size(); });
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
      m.indexCount = valid ? static_cast<GLsizei>(mesh.indices.size()) : 0;
    }
    return &m;
  }

  static void SetVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, color)));
  }

  TextureSlot& CreateTextureSlot(const Texture& t) {
    detail::GpuHandle& h = t.gpu();
    h.id = Allocate(textures, freeTextures) + 1;
    h.context = context;
    h.version = 0;
    TextureSlot& s = textures[h.id - 1];
    s = {};
    glGenTextures(1, &s.id);
    s.width = t.width();
    s.height = t.height();
    return s;
  }

  // The GL texture showing `t`, uploaded or updated as needed.
  GLuint EnsureTexture(const Texture* t) {
    if (!t) t = Texture::White().get();
    if (t->isRenderTexture()) {
      auto* rt = const_cast<RenderTexture*>(static_cast<const RenderTexture*>(t));
      EnsureTarget(*rt);
      TextureSlot& s = textures[rt->gpu().id - 1];
      glBindTexture(GL_TEXTURE_2D, s.id);
      ApplySampling(s, *rt);
      return s.id;
    }
    detail::GpuHandle& h = t->gpu();
    auto* mut = const_cast<Texture*>(t);
    if (h.context != context || h.id == 0) {
      TextureSlot& s = CreateTextureSlot(*t);
      glBindTexture(GL_TEXTURE_2D, s.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
      int x, y, w, hh;
      mut->TakeDirtyRect(x, y, w, hh);
      h.version = t->version();
      mut->ReleasePixels();  // a picture from a file keeps no CPU copy once the GPU has it
    }
    TextureSlot& s = textures[h.id - 1];
    glBindTexture(GL_TEXTURE_2D, s.id);
    if (h.version != t->version()) {
      int x, y, w, hh;
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      if (s.width != t->width() || s.height != t->height()) {
        s.width = t->width();
        s.height = t->height();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.width, s.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
        mut->TakeDirtyRect(x, y, w, hh);
      } else if (mut->TakeDirtyRect(x, y, w, hh)) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, t->width());
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, hh, GL_RGBA, GL_UNSIGNED_BYTE,
                        t->pixels().data() + (static_cast<size_t>(y) * t->width() + x) * 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      }
      h.version = t->version();
    }
    ApplySampling(s, *t);
    return s.id;
  }

  static void ApplySampling(TextureSlot& s, const Texture& t) {
    const int filter = static_cast<int>(t.filterMode), wrap = static_cast<int>(t.wrapMode);
    if (s.filter == filter && s.wrap == wrap) return;
    const GLint f = t.filterMode == FilterMode::POINT ? GL_NEAREST : GL_LINEAR;
    const GLint w = t.wrapMode == TextureWrapMode::REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    s.filter = filter;
    s.wrap = wrap;
  }

  // The framebuffer of a render texture (its colour image is the texture slot).
  GLuint EnsureTarget(RenderTexture& rt) {
    detail::GpuHandle& th = rt.target();
    detail::GpuHandle& ch = rt.gpu();
    const bool fresh = th.context != context || th.id == 0 || ch.context != context || ch.id == 0 ||
                       textures[ch.id - 1].width != rt.width() || textures[ch.id - 1].height != rt.height();
    if (!fresh) return targets[th.id - 1].fbo;
    GLint previous = 0;  // making the framebuffer binds it; drawing may be going on elsewhere
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (ch.context == context && ch.id != 0) detail::ReleaseGpu(detail::GpuKind::TEXTURE, ch);
    if (th.context == context && th.id != 0) detail::ReleaseGpu(detail::GpuKind::RENDER_TARGET, th);
    TextureSlot& s = CreateTextureSlot(rt);
    const bool r8 = rt.format() == RenderTextureFormat::R8;
    glBindTexture(GL_TEXTURE_2D, s.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (r8) {
      std::vector<uint8_t> red(static_cast<size_t>(rt.width()) * rt.height());
      for (size_t i = 0; i < red.size(); ++i) red[i] = rt.pixels()[i * 4];
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, rt.width(), rt.height(), 0, GL_RED, GL_UNSIGNED_BYTE, red.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rt.pixels().data());
    }
    ApplySampling(s, rt);
    ch.version = rt.version();

    th.id = Allocate(targets, freeTargets) + 1;
    th.context = context;
    TargetSlot& t = targets[th.id - 1];
    t = {};
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.id, 0);
    if (rt.depthBits() > 0) {
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, rt.depthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                            rt.width(), rt.height());
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("render texture " + std::to_string(rt.width()) + "x" + std::to_string(rt.height()) +
                 " cannot be drawn into");
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return t.fbo;
  }

  const Program& CustomProgram(const Shader& shader, int pass, bool blit) {
    const uint64_t key = static_cast<uint64_t>(shader.sortId()) << 32 | static_cast<uint64_t>(pass) << 1 | (blit ? 1 : 0);
    auto it = custom.find(key);
    if (it != custom.end()) return it->second;
    std::string log;
    Program p = Link(blit ? kBlitVertex : kSurfaceVertex, std::string(kCustomPrelude) + shader.passSource(pass), log);
    if (!p.id) {
      Log::Error("shader " + shader.name() + " pass " + std::to_string(pass) + ": " + log);
      p = magenta;
    }
    shader.gpu().id = shader.sortId();
    shader.gpu().context = context;
    return custom.emplace(key, p).first->second;
  }

  /* STATE */

  void Use(const Program& p) {
    if (currentProgram == &p) return;
    currentProgram = &p;
    glUseProgram(p.id);
  }

  void SetFrameUniforms(const Program& p, const Matrix4& viewProj, const Matrix4& view, bool fog) {
    if (p.viewProj >= 0) glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    if (p.view >= 0) glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(view));
    if (p.cameraPos >= 0) {
      const Vector4 eye = glm::inverse(view)[3];
      glUniform3f(p.cameraPos, eye.x, eye.y, eye.z);
    }
    const Light* light = Light::main();
    const Vector3 dir = light ? glm::normalize(light->direction()) : Vector3(0, -1, 0);
    const Color lc = light ? light->color : Color::Black();
    const float li = light ? light->intensity : 0.0f;
    if (p.lightDir >= 0) glUniform3f(p.lightDir, dir.x, dir.y, dir.z);
    if (p.lightColor >= 0) glUniform3f(p.lightColor, lc.r * li, lc.g * li, lc.b * li);
    const Color a = RenderSettings::ambientLight;
    if (p.ambient >= 0) glUniform3f(p.ambient, a.r, a.g, a.b);
    const Color fc = RenderSettings::fogColor;
    if (p.fogColor >= 0) glUniform4f(p.fogColor, fc.r, fc.g, fc.b, fc.a);
    if (p.fogRange >= 0) glUniform2f(p.fogRange, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    if (p.fog >= 0) glUniform1i(p.fog, fog && RenderSettings::fog ? 1 : 0);
    if (p.time >= 0) {
      const float t = Time::time();
      glUniform4f(p.time, t / 20.0f, t, t * 2.0f, t * 3.0f);
    }
    if (p.screenParams >= 0)
      glUniform4f(p.screenParams, static_cast<float>(screenWidth), static_cast<float>(screenHeight),
                  1.0f / std::max(1, screenWidth), 1.0f / std::max(1, screenHeight));
  }

  void SetMaterialUniforms(const Program& p, const Material& m, const Texture* textureOverride) {
    const Texture* tex = textureOverride ? textureOverride : m.mainTexture.get();
    glActiveTexture(GL_TEXTURE0);
    EnsureTexture(tex);
    if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
    if (p.color >= 0) glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
    if (p.mainTexST >= 0) {
      // A sprite's texture comes with its own coordinates: no tiling.
      const Vector2 s = textureOverride ? Vector2(1) : m.mainTextureScale;
      const Vector2 o = textureOverride ? Vector2(0) : m.mainTextureOffset;
      glUniform4f(p.mainTexST, s.x, s.y, o.x, o.y);
    }
    if (p.texelSize >= 0) {
      const Texture* t = tex ? tex : Texture::White().get();
      glUniform4f(p.texelSize, 1.0f / t->width(), 1.0f / t->height(), static_cast<float>(t->width()),
                  static_cast<float>(t->height()));
    }
    if (p.lit >= 0) glUniform1i(p.lit, m.shader && m.shader->kind() == ShaderKind::LIT ? 1 : 0);
    if (p.gloss >= 0) glUniform3f(p.gloss, m.specular, m.shininess, m.rim);
    if (m.shader && m.shader->kind() == ShaderKind::CUSTOM) SetCustomProperties(p, m);
  }

  void SetCustomProperties(const Program& p, const Material& m) {
    for (const auto& [name, v] : m.vectorProperties())
      if (GLint loc = glGetUniformLocation(p.id, name.c_str()); loc >= 0) glUniform4f(loc, v.x, v.y, v.z, v.w);
    for (const auto& [name, f] : m.floatProperties())
      if (GLint loc = glGetUniformLocation(p.id, name.c_str()); loc >= 0) glUniform1f(loc, f);
    int unit = 1;
    for (const auto& [name, t] : m.textureProperties()) {
      GLint loc = glGetUniformLocation(p.id, name.c_str());
      if (loc < 0 || unit >= 8) continue;
      glActiveTexture(GL_TEXTURE0 + unit);
      EnsureTexture(t.get());
      glUniform1i(loc, unit);
      ++unit;
    }
    glActiveTexture(GL_TEXTURE0);
  }

  void SetBlend(bool transparent, BlendMode mode) {
    if (!transparent) {
      glDisable(GL_BLEND);
      return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::ADDITIVE) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  // Binds what `m` needs to draw a surface; returns the program.
  const Program& ApplyMaterial(const Material& m, const Texture* textureOverride, const Matrix4& viewProj,
                               const Matrix4& view, bool allowFog) {
    const Program& p = m.shader && m.shader->kind() == ShaderKind::CUSTOM ? CustomProgram(*m.shader, 0, false) : surface;
    Use(p);
    SetFrameUniforms(p, viewProj, view, allowFog && m.fog);
    SetMaterialUniforms(p, m, textureOverride);
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    SetBlend(m.transparent, m.blend);
    glDepthMask(m.transparent ? GL_FALSE : GL_TRUE);
    if (m.decal) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-2.0f, -8.0f);
    } else {
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    return p;
  }

  void EnsureInstanceCapacity(size_t count) {
    if (count <= instanceCapacity) return;
    instanceCapacity = std::max(count, instanceCapacity * 2);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Matrix4)), nullptr, GL_STREAM_DRAW);
  }

  void UploadInstances() {
    EnsureInstanceCapacity(std::max<size_t>(instances.size(), 64));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Matrix4)), nullptr, GL_STREAM_DRAW);
    if (!instances.empty())
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(Matrix4)), instances.data());
  }

  void UploadDynamic(const std::vector<GpuVertex>& v) {
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    if (v.size() > dynamicCapacity) dynamicCapacity = std::max(v.size(), dynamicCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(dynamicCapacity, 1) * sizeof(GpuVertex)), nullptr,
                 GL_STREAM_DRAW);
    if (!v.empty()) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(v.size() * sizeof(GpuVertex)), v.data());
  }

  void DrawMeshInstances(MeshSlot& m, size_t firstInstance, size_t count) {
    if (m.indexCount == 0 || count == 0) return;
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (int c = 0; c < 4; ++c)
      glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                            reinterpret_cast<void*>(firstInstance * sizeof(Matrix4) + sizeof(Vector4) * c));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++stats.drawCalls;
  }

  void DrawDynamic(uint32_t first, uint32_t count) {
    if (count == 0) return;
    glBindVertexArray(dynamicVao);
    glVertexAttrib4f(4, 1, 0, 0, 0);
    glVertexAttrib4f(5, 0, 1, 0, 0);
    glVertexAttrib4f(6, 0, 0, 1, 0);
    glVertexAttrib4f(7, 0, 0, 0, 1);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    ++stats.drawCalls;
  }

  /* CAMERAS */

  void BindTarget(GLuint fbo, const Rect& r) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const GLint x = static_cast<GLint>(std::floor(r.x)), y = static_cast<GLint>(std::floor(r.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(r.width)), h = static_cast<GLsizei>(std::lround(r.height));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
  }

  // Draws the scene as `camera` sees it into the bound framebuffer's viewport.
  void DrawScene(const Camera& camera) {
    glEnable(GL_SCISSOR_TEST);
    if (camera.clearFlags != CameraClearFlags::NOTHING) {
      GLbitfield bits = GL_DEPTH_BUFFER_BIT;
      if (camera.clearFlags == CameraClearFlags::SOLID_COLOR) {
        const Color c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
      }
      glDepthMask(GL_TRUE);
      glClear(bits);
    }
    list.Build(camera);
    stats.batches += list.batches.size();

    instances.clear();
    for (const DrawItem& it : list.opaque) instances.push_back(it.model);
    const size_t transparentBase = instances.size();
    for (const DrawItem& it : list.transparent)
      if (it.mesh) instances.push_back(it.model);
    UploadInstances();
    UploadDynamic(list.vertices);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    currentProgram = nullptr;
    for (const DrawBatch& b : list.batches) {
      const DrawItem& first = list.opaque[b.first];
      MeshSlot* m = EnsureMesh(*first.mesh);
      ApplyMaterial(*first.material, nullptr, list.viewProjection, list.view, true);
      DrawMeshInstances(*m, b.first, b.count);
    }
    size_t nextInstance = transparentBase;
    for (const DrawItem& it : list.transparent) {
      ApplyMaterial(*it.material, it.texture, list.viewProjection, list.view, true);
      if (it.mesh) DrawMeshInstances(*EnsureMesh(*it.mesh), nextInstance++, 1);
      else DrawDynamic(it.first, it.count);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
  }

  void RenderCamera(Camera& camera, GLuint screen) {
    ++stats.cameras;
    RenderTexture* target = camera.targetTexture.get();
    const GLuint fbo = target ? EnsureTarget(*target) : screen;
    const Rect viewport = camera.pixelRect();
    if (viewport.width < 1 || viewport.height < 1) return;

    effects.clear();
    if (GameObject* go = camera.gameObject())
      for (const auto& c : go->components())
        if (auto* e = dynamic_cast<PostEffect*>(c.get()); e && e->IsAlive() && e->isActiveAndEnabled()) effects.push_back(e);

    if (effects.empty()) {
      BindTarget(fbo, viewport);
      DrawScene(camera);
    } else {
      // Draw into an image of the viewport's size, run the effects over it, then copy it into place.
      const int w = static_cast<int>(std::lround(viewport.width)), h = static_cast<int>(std::lround(viewport.height));
      auto image = RenderTexture::GetTemporary(w, h, 24);
      BindTarget(EnsureTarget(*image), {0, 0, static_cast<float>(w), static_cast<float>(h)});
      if (camera.clearFlags == CameraClearFlags::DEPTH || camera.clearFlags == CameraClearFlags::NOTHING) {
        // A pooled image holds an older picture: start from nothing where the camera keeps the colour.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      }
      DrawScene(camera);
      for (PostEffect* e : effects) {
        auto next = RenderTexture::GetTemporary(w, h, 0);
        e->OnRenderImage(*image, *next);
        RenderTexture::ReleaseTemporary(image);
        image = next;
      }
      BindTarget(fbo, viewport);
      GLint sampleBuffers = 0;
      glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
      if (sampleBuffers == 0) {
        // A single-sampled target takes the image as a memory copy.
        const GLint x = static_cast<GLint>(std::floor(viewport.x)), y = static_cast<GLint>(std::floor(viewport.y));
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, EnsureTarget(*image));
        glBlitFramebuffer(0, 0, w, h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        ++stats.drawCalls;
        RenderTexture::ReleaseTemporary(image);
        if (target) target->gpuNewer = true;
        return;
      }
      Use(copy);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_BLEND);
      glDisable(GL_CULL_FACE);
      glActiveTexture(GL_TEXTURE0);
      // The image is the viewport's size, so each pixel takes its own texel: point sampling, half the cost.
      const FilterMode filter = image->filterMode;
      image->filterMode = FilterMode::POINT;
      EnsureTexture(image.get());
      image->filterMode = filter;
      glUniform1i(copy.mainTex, 0);
      glUniform4f(copy.color, 1, 1, 1, 1);
      glBindVertexArray(blitVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++stats.drawCalls;
      RenderTexture::ReleaseTemporary(image);
    }
    if (target) target->gpuNewer = true;
  }

  /* UI */

  void DrawUi(GLuint fbo, int width, int height) {
    const auto& commands = UiBatch::commands();
    stats.uiCommands = commands.size();
    if (commands.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    const Matrix4 ortho = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    const auto& src = UiBatch::vertices();
    uiVertices.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i)
      uiVertices[i] = {Vector3(src[i].position, 0), Vector3(0, 0, -1), src[i].uv, src[i].color};
    UploadDynamic(uiVertices);

    static const std::shared_ptr<Material> uiMaterial = [] {
      auto m = Material::Create(Shader::Unlit());
      m->transparent = true;
      m->fog = false;
      m->doubleSided = true;
      return m;
    }();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    currentProgram = nullptr;
    for (size_t i = 0; i < commands.size();) {
      const UiBatch::Command& c = commands[i];
      if (c.clipped) {
        glEnable(GL_SCISSOR_TEST);
        const GLint x = static_cast<GLint>(std::floor(c.clip.x)), y = static_cast<GLint>(std::floor(c.clip.y));
        glScissor(x, y, std::max(0, static_cast<GLint>(std::ceil(c.clip.x + c.clip.width)) - x),
                  std::max(0, static_cast<GLint>(std::ceil(c.clip.y + c.clip.height)) - y));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      if (c.kind == UiBatch::Command::TRIANGLES) {
        // Merge the following commands that continue this one with the same texture and clip.
        size_t end = i + 1;
        size_t count = c.vertexCount;
        while (end < commands.size()) {
          const UiBatch::Command& n = commands[end];
          if (n.kind != UiBatch::Command::TRIANGLES || n.texture != c.texture || n.clipped != c.clipped ||
              (c.clipped && !(n.clip == c.clip)) || n.firstVertex != c.firstVertex + count)
            break;
          count += n.vertexCount;
          ++end;
        }
        ApplyMaterial(*uiMaterial, c.texture ? c.texture.get() : Texture::White().get(), ortho, Matrix4(1.0f), false);
        DrawDynamic(static_cast<uint32_t>(c.firstVertex), static_cast<uint32_t>(count));
        i = end;
      } else {
        if (c.mesh) {
          MeshSlot* m = EnsureMesh(*c.mesh);
          instances.clear();
          instances.push_back(c.model);
          UploadInstances();
          glDepthMask(GL_TRUE);
          glClear(GL_DEPTH_BUFFER_BIT);
          glEnable(GL_DEPTH_TEST);
          glDepthFunc(GL_LEQUAL);
          glFrontFace(GL_CW);
          glCullFace(GL_BACK);
          ApplyMaterial(c.material ? *c.material : DefaultMaterialForUi(), nullptr, c.viewProjection, Matrix4(1.0f), false);
          DrawMeshInstances(*m, 0, 1);
          glDisable(GL_DEPTH_TEST);
          glDisable(GL_CULL_FACE);
          glDepthMask(GL_TRUE);
        }
        ++i;
      }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
  }

  static const Material& DefaultMaterialForUi() {
    static const std::shared_ptr<Material> m = Material::Create(Shader::Lit());
    return *m;
  }

  /* CAPTURE */

  void EnsureCapture(int w, int h) {
    if (captureFbo && captureWidth == w && captureHeight == h) return;
    if (captureFbo) {
      glDeleteFramebuffers(1, &captureFbo);
      glDeleteTextures(1, &captureColor);
      glDeleteRenderbuffers(1, &captureDepth);
    }
    captureWidth = w;
    captureHeight = h;
    glGenTextures(1, &captureColor);
    glBindTexture(GL_TEXTURE_2D, captureColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &captureDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, captureDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &captureFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, captureFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, captureColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, captureDepth);
  }

  // Leaves the framebuffer binding and viewport as they were (blits run in the middle of a camera's drawing).
  struct SavedTarget {
    GLint fbo = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    GLboolean scissor = GL_FALSE;
    SavedTarget() {
      glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
      glGetIntegerv(GL_VIEWPORT, viewport);
      scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    ~SavedTarget() {
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(fbo));
      glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
      if (scissor) glEnable(GL_SCISSOR_TEST);
      else glDisable(GL_SCISSOR_TEST);
    }
  };
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
  if (RenderDevices::Current() == this) RenderDevices::SetCurrent(nullptr);
  Impl& s = *impl_;
  if (!s.context) return;
  for (MeshSlot& m : s.meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (TextureSlot& t : s.textures) glDeleteTextures(1, &t.id);
  for (TargetSlot& t : s.targets) {
    glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  }
  for (auto& [key, p] : s.custom)
    if (p.id && p.id != s.magenta.id) glDeleteProgram(p.id);
  for (GLuint p : {s.surface.id, s.copy.id, s.magenta.id})
    if (p) glDeleteProgram(p);
  glDeleteVertexArrays(1, &s.blitVao);
  glDeleteVertexArrays(1, &s.dynamicVao);
  glDeleteBuffers(1, &s.dynamicVbo);
  glDeleteBuffers(1, &s.instanceVbo);
  if (s.captureFbo) {
    glDeleteFramebuffers(1, &s.captureFbo);
    glDeleteTextures(1, &s.captureColor);
    glDeleteRenderbuffers(1, &s.captureDepth);
  }
  // Resources still alive forget their GPU side: the next context starts afresh.
  detail::SetGpuContext(0);
  RenderTexture::ClearTemporaryPool();
}

std::string GlRenderer::Init() {
  Impl& s = *impl_;
  if (epoxy_gl_version() < 33) return "OpenGL 3.3 is not available (found " + std::to_string(epoxy_gl_version()) + ")";
  std::string log;
  s.surface = Link(kSurfaceVertex, kSurfaceFragment, log);
  if (!s.surface.id) return "built-in surface shader: " + log;
  s.copy = Link(kBlitVertex, kCopyFragment, log);
  if (!s.copy.id) return "built-in copy shader: " + log;
  s.magenta = Link(kBlitVertex, kMagentaFragment, log);
  glGenVertexArrays(1, &s.blitVao);
  glGenBuffers(1, &s.instanceVbo);
  s.EnsureInstanceCapacity(256);
  glGenVertexArrays(1, &s.dynamicVao);
  glGenBuffers(1, &s.dynamicVbo);
  glBindVertexArray(s.dynamicVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.dynamicVbo);
  Impl::SetVertexLayout();
  glBindVertexArray(0);
  // Smooth edges wherever the window was made with sample buffers (a no-op without them).
  glEnable(GL_MULTISAMPLE);
  s.context = nextContextGeneration++;
  detail::SetGpuContext(s.context);
  RenderDevices::SetCurrent(this);
  return "";
}

const RenderStats& GlRenderer::stats() const { return impl_->stats; }

void GlRenderer::RenderFrame(int width, int height, std::vector<uint8_t>* capture) {
  Impl& s = *impl_;
  s.ProcessReleases();
  s.stats = {};
  s.screenWidth = std::max(1, width);
  s.screenHeight = std::max(1, height);
  GLuint screen = 0;
  if (capture) {
    s.EnsureCapture(s.screenWidth, s.screenHeight);
    screen = s.captureFbo;
  }
  s.screenFbo = screen;
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  glViewport(0, 0, s.screenWidth, s.screenHeight);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // Where no camera draws (a scene without one, say) the screen shows the default camera background.
  const Color empty = Camera::kDefaultBackgroundColor;
  glClearColor(empty.r, empty.g, empty.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // The list is copied: post effects and camera hooks may enable or disable cameras.
  static thread_local std::vector<Camera*> cameras;
  cameras = RenderWorld::Get().SortedCameras();
  for (Camera* c : cameras)
    if (c->IsAlive() && c->isActiveAndEnabled()) s.RenderCamera(*c, screen);
  s.DrawUi(screen, s.screenWidth, s.screenHeight);

  if (capture) {
    capture->resize(static_cast<size_t>(s.screenWidth) * s.screenHeight * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.captureFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.screenWidth, s.screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, capture->data());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, s.screenWidth, s.screenHeight, 0, 0, s.screenWidth, s.screenHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  s.screenFbo = 0;
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    static bool reported = false;
    if (!reported) Log::Warning("OpenGL error " + std::to_string(e) + " while drawing a frame");
    reported = true;
  }
}

void GlRenderer::RenderCamera(Camera& camera) {
  Impl::SavedTarget saved;
  impl_->RenderCamera(camera, impl_->screenFbo);
}

void GlRenderer::Blit(const Texture* source, RenderTexture& destination, const Material* material, int pass) {
  Impl& s = *impl_;
  Impl::SavedTarget saved;
  std::shared_ptr<RenderTexture> copyOfSource;
  if (source == &destination) {
    // Reading and writing one image at once is undefined: read from a copy.
    copyOfSource = RenderTexture::GetTemporary(destination.width(), destination.height(), 0, destination.format());
    Blit(&destination, *copyOfSource, nullptr, -1);
    source = copyOfSource.get();
  }
  const GLuint fbo = s.EnsureTarget(destination);
  if (!material && source && source->isRenderTexture() && source->width() == destination.width() &&
      source->height() == destination.height() &&
      static_cast<const RenderTexture*>(source)->format() == destination.format()) {
    // A plain copy between images of one size and format: the driver copies the memory, no shader runs.
    const GLuint from = s.EnsureTarget(*const_cast<RenderTexture*>(static_cast<const RenderTexture*>(source)));
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glBlitFramebuffer(0, 0, source->width(), source->height(), 0, 0, destination.width(), destination.height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ++s.stats.drawCalls;
    destination.gpuNewer = true;
    if (copyOfSource) RenderTexture::ReleaseTemporary(copyOfSource);
    return;
  }
  s.BindTarget(fbo, {0, 0, static_cast<float>(destination.width()), static_cast<float>(destination.height())});
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(s.blitVao);
  s.currentProgram = nullptr;

  const bool custom = material && material->shader && material->shader->kind() == ShaderKind::CUSTOM;
  const int passes = custom ? material->shader->passCount() : 1;
  const int firstPass = pass < 0 ? 0 : std::min(pass, passes - 1);
  const int lastPass = pass < 0 ? passes - 1 : firstPass;
  for (int p = firstPass; p <= lastPass; ++p) {
    const Program& program = custom ? s.CustomProgram(*material->shader, p, true) : s.copy;
    s.Use(program);
    if (custom) {
      const Shader::PassBlend blend = material->shader->passBlend(p);
      if (blend == Shader::PassBlend::OFF) glDisable(GL_BLEND);
      else s.SetBlend(true, blend == Shader::PassBlend::ADD ? BlendMode::ADDITIVE : BlendMode::ALPHA);
      s.SetFrameUniforms(program, Matrix4(1.0f), Matrix4(1.0f), false);
    } else {
      glDisable(GL_BLEND);
    }
    glActiveTexture(GL_TEXTURE0);
    s.EnsureTexture(source);
    if (program.mainTex >= 0) glUniform1i(program.mainTex, 0);
    const Color tint = material ? material->color : Color::White();
    if (program.color >= 0) glUniform4f(program.color, tint.r, tint.g, tint.b, tint.a);
    if (program.mainTexST >= 0) glUniform4f(program.mainTexST, 1, 1, 0, 0);
    if (program.texelSize >= 0) {
      const Texture* t = source ? source : Texture::White().get();
      glUniform4f(program.texelSize, 1.0f / t->width(), 1.0f / t->height(), static_cast<float>(t->width()),
                  static_cast<float>(t->height()));
    }
    if (custom) s.SetCustomProperties(program, *material);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++s.stats.drawCalls;
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  s.currentProgram = nullptr;
  destination.gpuNewer = true;
  if (copyOfSource) RenderTexture::ReleaseTemporary(copyOfSource);
}

void GlRenderer::Clear(RenderTexture& target, Color color) {
  Impl::SavedTarget saved;
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->EnsureTarget(target));
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  target.gpuNewer = true;
}

bool GlRenderer::ReadPixels(RenderTexture& target, int x, int y, int w, int h, uint8_t* out) {
  Impl::SavedTarget saved;
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->EnsureTarget(target));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
