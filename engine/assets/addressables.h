// Addressable assets: prefabs instantiated by address ("Review/Appraise" is assets/prefabs/Review/Appraise.json),
// completing on a later frame. A request whose scene unloaded in the meantime is cancelled and calls nothing.
#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Addressables {
 public:
  using Done = std::function<void(GameObject*)>;
  using Failed = std::function<void(const std::string& error)>;
  // Instantiates the prefab at `address` under `parent` on a later frame, then calls onDone with it.
  static void InstantiateAsync(const std::string& address, Done onDone, Failed onFail = {},
                               Transform* parent = nullptr);
  // Main-loop step: completes requests made on earlier frames.
  static void Step();
  static size_t pendingCount();
  static void Reset();
};

}  // namespace engine
