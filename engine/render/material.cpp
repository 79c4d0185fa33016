#include "engine/render/material.h"

#include <algorithm>
#include <atomic>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

std::atomic<uint32_t> nextMaterialId{1};

template <class V>
auto FindProperty(V& list, const std::string& name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}

template <class V, class T>
void SetProperty(V& list, const std::string& name, T value) {
  auto it = FindProperty(list, name);
  if (it == list.end()) list.emplace_back(name, std::move(value));
  else it->second = std::move(value);
}

bool ReadNumbers(const nlohmann::json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

bool ReadColor(const nlohmann::json& j, Color& c) {
  float v[4] = {1, 1, 1, 1};
  if (j.is_array() && j.size() == 3) {
    if (!ReadNumbers(j, v, 3)) return false;
  } else if (!ReadNumbers(j, v, 4)) {
    return false;
  }
  c = {v[0], v[1], v[2], v[3]};
  return true;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

Material::Material() : sortId_(nextMaterialId.fetch_add(1)) {}

Material::Material(const Material& o)
    : shader(o.shader),
      color(o.color),
      mainTexture(o.mainTexture),
      mainTextureScale(o.mainTextureScale),
      mainTextureOffset(o.mainTextureOffset),
      fog(o.fog),
      transparent(o.transparent),
      blend(o.blend),
      doubleSided(o.doubleSided),
      specular(o.specular),
      shininess(o.shininess),
      rim(o.rim),
      decal(o.decal),
      name(o.name),
      renderQueue_(o.renderQueue_),
      vectors_(o.vectors_),
      floats_(o.floats_),
      textures_(o.textures_),
      sortId_(nextMaterialId.fetch_add(1)) {}

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader) {
  auto m = std::make_shared<Material>();
  m->shader = shader ? std::move(shader) : Shader::Unlit();
  return m;
}

std::shared_ptr<Material> Material::Copy(const Material& other) { return std::make_shared<Material>(other); }

void Material::SetColor(const std::string& property, Color c) {
  if (property == "_Color") color = c;
  else SetProperty(vectors_, property, c.ToVector());
}

Color Material::GetColor(const std::string& property) const {
  if (property == "_Color") return color;
  auto it = FindProperty(vectors_, property);
  return it == vectors_.end() ? Color::Black() : Color::FromVector(it->second);
}

void Material::SetVector(const std::string& property, Vector4 v) {
  if (property == "_Color") color = Color::FromVector(v);
  else if (property == "_MainTex_ST") {
    mainTextureScale = {v.x, v.y};
    mainTextureOffset = {v.z, v.w};
  } else {
    SetProperty(vectors_, property, v);
  }
}

Vector4 Material::GetVector(const std::string& property) const {
  if (property == "_Color") return color.ToVector();
  if (property == "_MainTex_ST") return {mainTextureScale, mainTextureOffset};
  auto it = FindProperty(vectors_, property);
  return it == vectors_.end() ? Vector4(0) : it->second;
}

void Material::SetFloat(const std::string& property, float v) { SetProperty(floats_, property, v); }

float Material::GetFloat(const std::string& property) const {
  auto it = FindProperty(floats_, property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> t) {
  if (property == "_MainTex") mainTexture = std::move(t);
  else SetProperty(textures_, property, std::move(t));
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
  if (property == "_MainTex") return mainTexture;
  auto it = FindProperty(textures_, property);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& property) const {
  if (property == "_Color" || property == "_MainTex" || property == "_MainTex_ST") return true;
  return FindProperty(vectors_, property) != vectors_.end() || FindProperty(floats_, property) != floats_.end() ||
         FindProperty(textures_, property) != textures_.end();
}

std::shared_ptr<Material> Material::FromJson(const std::string& text, std::string* error) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    SetError(error, "not a JSON object");
    return nullptr;
  }
  auto m = Material::Create(Shader::Lit());
  auto fail = [&](const std::string& why) {
    SetError(error, why);
    return nullptr;
  };
  for (const auto& [key, value] : j.items()) {
    float v[4];
    if (key == "shader") {
      if (!value.is_string()) return fail("shader needs a name");
      m->shader = Shader::Find(value.get<std::string>());
      if (!m->shader) return fail("no shader " + value.get<std::string>());
    } else if (key == "color") {
      if (!ReadColor(value, m->color)) return fail("color needs [r, g, b, a]");
    } else if (key == "texture") {
      if (!value.is_string()) return fail("texture needs a resource path");
      auto texture = Resources::Load<Texture>(value.get<std::string>());
      if (!texture) return fail("no texture " + value.get<std::string>());
      m->mainTexture = texture;
    } else if (key == "tiling") {
      if (!ReadNumbers(value, v, 2)) return fail("tiling needs [x, y]");
      m->mainTextureScale = {v[0], v[1]};
    } else if (key == "offset") {
      if (!ReadNumbers(value, v, 2)) return fail("offset needs [x, y]");
      m->mainTextureOffset = {v[0], v[1]};
    } else if (key == "fog" || key == "transparent" || key == "doubleSided") {
      if (!value.is_boolean()) return fail(key + " needs true or false");
      (key == "fog" ? m->fog : key == "transparent" ? m->transparent : m->doubleSided) = value.get<bool>();
    } else if (key == "specular" || key == "shininess" || key == "rim") {
      if (!value.is_number() || value.get<float>() < 0) return fail(key + " needs a number of 0 or more");
      (key == "specular" ? m->specular : key == "shininess" ? m->shininess : m->rim) = value.get<float>();
    } else if (key == "decal") {
      if (!value.is_boolean()) return fail("decal needs true or false");
      m->decal = value.get<bool>();
      if (m->decal) m->transparent = true;
    } else if (key == "blend") {
      if (value == "ALPHA") m->blend = BlendMode::ALPHA;
      else if (value == "ADDITIVE") m->blend = BlendMode::ADDITIVE;
      else return fail("blend is ALPHA or ADDITIVE");
    } else if (key == "renderQueue") {
      if (!value.is_number_integer()) return fail("renderQueue needs a whole number");
      m->SetRenderQueue(value.get<int>());
    } else if (key == "colors") {
      if (!value.is_object()) return fail("colors needs an object of named colours");
      for (const auto& [name, c] : value.items()) {
        Color col;
        if (!ReadColor(c, col)) return fail("colors." + name + " needs [r, g, b, a]");
        m->SetColor(name, col);
      }
    } else if (key == "floats") {
      if (!value.is_object()) return fail("floats needs an object of named numbers");
      for (const auto& [name, f] : value.items()) {
        if (!f.is_number()) return fail("floats." + name + " needs a number");
        m->SetFloat(name, f.get<float>());
      }
    } else {
      return fail("unknown field " + key);
    }
  }
  if (m->mainTexture && (m->mainTextureScale != Vector2(1, 1) || m->mainTextureOffset != Vector2(0, 0)))
    m->mainTexture->wrapMode = TextureWrapMode::REPEAT;
  return m;
}

}  // namespace engine
