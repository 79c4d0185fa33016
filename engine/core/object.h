// Base of every engine object (game objects and components) and the generation-checked handle Ref<T>.
// A destroyed object's handles read as null at once, though its memory is freed only at the end of the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

// Something with an identity that handles can point at.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t InstanceIndex() const { return index_; }
  uint32_t Generation() const { return generation_; }
  // False once the object was destroyed (even before its memory is freed).
  bool IsAlive() const;

 protected:
  // Makes every handle to this object read null from now on.
  void InvalidateHandles();

 private:
  uint32_t index_;
  uint32_t generation_;
};

namespace detail {
// One entry of the handle table; `generation` changes when its object is destroyed (never to 0).
struct HandleSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// The table's storage as it stands (kept by object.cpp), read inline by every handle. `live` holds, entry for
// entry, the generation while the object is alive and 0 once it is not: a liveness check reads 4 bytes.
struct HandleSlots {
  const HandleSlot* data = nullptr;
  const uint32_t* live = nullptr;
  uint32_t size = 0;
};
inline constinit HandleSlots handleSlots{};
// Counts the objects that have stopped being alive: while it stands still, every handle found alive still is.
inline constinit uint32_t handleDeaths = 0;

// True while the handle's object lives.
inline bool HandleAlive(uint32_t index, uint32_t generation) {
  return index < handleSlots.size && handleSlots.live[index] == generation && generation != 0;
}
inline Object* ResolveHandle(uint32_t index, uint32_t generation) {
  return HandleAlive(index, generation) ? handleSlots.data[index].object : nullptr;
}
}

// A weak, generation-checked reference to an engine object; compares equal to nullptr once it is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Reset(object); }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) {
    Reset(other.Get());
  }

  void Reset(T* object = nullptr) {
    if (object && object->IsAlive()) {
      const Object* base = object;
      index_ = base->InstanceIndex();
      generation_ = base->Generation();
    } else {
      index_ = kNone;
      generation_ = 0;
    }
  }

  T* Get() const {
    if (index_ == kNone) return nullptr;
    Object* o = detail::ResolveHandle(index_, generation_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator!=(std::nullptr_t) const { return Get() != nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }

  // True when this handle was ever pointed at something (even if it is gone now).
  bool WasSet() const { return index_ != kNone; }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  uint32_t index_ = kNone;
  uint32_t generation_ = 0;
};

}  // namespace engine
