#include "engine/render/sprite.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool ReadVector(const nlohmann::json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// Sprite settings from "<path>.sprite.json"; false with `error` on a malformed file.
struct SpriteMeta {
  Vector4 border{0, 0, 0, 0};
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  int width = 0, height = 0;
  float scale = 1.0f;
  FilterMode filter = FilterMode::BILINEAR;
  bool filterSet = false;
  std::string atlas;  // shared texture the sprite is a rectangle of; empty = the sprite's own image
  Rect rect;
  bool rectSet = false;
};

bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

bool ReadMeta(const std::string& path, SpriteMeta& meta, std::string& error) {
  auto file = Resources::FindFile(path + ".sprite.json", {""});
  if (!file) return true;
  std::ifstream in(*file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  const std::string name = file->string();
  if (j.is_discarded() || !j.is_object()) {
    error = name + ": not a JSON object";
    return false;
  }
  for (const auto& [key, value] : j.items()) {
    float v[4];
    if (key == "border") {
      if (!ReadVector(value, v, 4)) return Fail(error, name + ": border needs [left, bottom, right, top]");
      meta.border = {v[0], v[1], v[2], v[3]};
    } else if (key == "pivot") {
      if (!ReadVector(value, v, 2)) return Fail(error, name + ": pivot needs [x, y]");
      meta.pivot = {v[0], v[1]};
    } else if (key == "pixelsPerUnit") {
      if (!value.is_number() || value.get<float>() <= 0) return Fail(error, name + ": pixelsPerUnit needs a positive number");
      meta.pixelsPerUnit = value.get<float>();
    } else if (key == "size") {
      if (!ReadVector(value, v, 2) || v[0] < 0 || v[1] < 0) return Fail(error, name + ": size needs [width, height]");
      meta.width = static_cast<int>(v[0]);
      meta.height = static_cast<int>(v[1]);
    } else if (key == "scale") {
      if (!value.is_number() || value.get<float>() <= 0) return Fail(error, name + ": scale needs a positive number");
      meta.scale = value.get<float>();
    } else if (key == "filter") {
      if (value == "POINT") meta.filter = FilterMode::POINT;
      else if (value == "BILINEAR") meta.filter = FilterMode::BILINEAR;
      else
        return Fail(error, name + ": filter is POINT or BILINEAR");
      meta.filterSet = true;
    } else if (key == "atlas") {
      if (!value.is_string() || value.get<std::string>().empty() || value.get<std::string>() == path)
        return Fail(error, name + ": atlas needs the path of another texture");
      meta.atlas = value.get<std::string>();
    } else if (key == "rect") {
      if (!ReadVector(value, v, 4) || v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0)
        return Fail(error, name + ": rect needs [x, y, width, height] with a positive size");
      meta.rect = {v[0], v[1], v[2], v[3]};
      meta.rectSet = true;
    } else {
      error = name + ": unknown field " + key;
      return false;
    }
  }
  if (meta.rectSet != !meta.atlas.empty()) return Fail(error, name + ": atlas and rect go together");
  if (!meta.atlas.empty() && (meta.width > 0 || meta.height > 0 || meta.scale != 1.0f || meta.filterSet))
    return Fail(error, name + ": size, scale and filter belong to the atlas texture, not to a sprite of it");
  return true;
}

// The shared texture of an atlas sprite, loaded once through Resources (so every sprite of it batches).
std::shared_ptr<Texture> AtlasTexture(const std::string& path, const SpriteMeta& meta, std::string& error) {
  auto texture = Resources::Load<Texture>(meta.atlas);
  if (!texture) {
    error = path + ": atlas " + meta.atlas + " not found";
    return nullptr;
  }
  const Rect& r = meta.rect;
  if (r.x + r.width > static_cast<float>(texture->width()) || r.y + r.height > static_cast<float>(texture->height())) {
    error = path + ": rect lies outside atlas " + meta.atlas;
    return nullptr;
  }
  return texture;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
  auto s = std::make_shared<Sprite>();
  if (!texture) texture = Texture::White();
  if (rect.width <= 0 || rect.height <= 0)
    rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  s->border = border;
  return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
  auto file = Resources::FindFile(path, {".png", ".svg"});
  const bool hasMeta = Resources::FindFile(path + ".sprite.json", {""}).has_value();
  if (!file && !hasMeta) return nullptr;
  SpriteMeta meta;
  std::string error;
  if (!ReadMeta(path, meta, error)) {
    Log::Error(error);
    return nullptr;
  }
  if (!meta.atlas.empty()) {
    auto texture = AtlasTexture(path, meta, error);
    if (!texture) {
      Log::Error(error);
      return nullptr;
    }
    auto s = Create(std::move(texture), meta.rect, meta.pivot, meta.pixelsPerUnit, meta.border);
    s->name = path;
    return s;
  }
  if (!file) return nullptr;
  std::shared_ptr<Texture> texture = file->extension() == ".svg"
                                         ? Texture::LoadSvg(file->string(), meta.width, meta.height, meta.scale, &error)
                                         : Texture::LoadPng(file->string(), &error);
  if (!texture) {
    Log::Error(error);
    return nullptr;
  }
  texture->filterMode = meta.filter;
  texture->name = path;
  auto s = Create(texture, {}, meta.pivot, meta.pixelsPerUnit, meta.border);
  s->name = path;
  return s;
}

Vector4 Sprite::uv() const {
  if (!texture) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
}

}  // namespace engine
