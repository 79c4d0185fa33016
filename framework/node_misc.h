// Node_Misc: a node's parent, layer, material, sprite and texture.
#pragma once

#include <memory>
#include <string>

#include "framework/node.h"

namespace engine {
class Material;
class Sprite;
class Texture;
}  // namespace engine

namespace Quarno {

struct Node_Misc {
  // The Node on the parent object, or null at the top level.
  static Node* GetParent(const Node* node);
  // Under `parent`'s object (the scene's top level when null); `transform` true keeps the world placement,
  // false the local values.
  static void SetParent(Node* node, Node* parent, bool transform = false);
  static void SetLayer(Node* node, int layer);
  // On the sprite renderer and the UI image, each that is present.
  static void SetMaterial(Node* node, std::shared_ptr<engine::Material> material);
  // On the sprite renderer and the UI image, each that is present; then the image takes the sprite's size.
  static void SetSprite(Node* node, std::shared_ptr<engine::Sprite> sprite);
  static void ChangeSprite(Node* node, std::shared_ptr<engine::Sprite> sprite) { SetSprite(node, std::move(sprite)); }
  // The same with the sprite loaded from `path` (a path without a sprite sets an empty one).
  static void SetSprite(Node* node, const std::string& path);
  // Only when the object has a UI image: loads the sprite, sets it and sizes the image to it.
  static void ChangeSprite(Node* node, const std::string& path);
  // The main texture of the mesh renderer's material.
  static void SetTexture(Node* node, std::shared_ptr<engine::Texture> texture);
  static void SetTexture(Node* node, const std::string& path);
};

}  // namespace Quarno
