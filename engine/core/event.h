// A multicast event. Subscriptions tied to an owner end when the owner is destroyed, and raising the event
// while handlers subscribe or unsubscribe is safe (new handlers are first called on the next raise).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Identifies one subscription, for Unsubscribe.
using SubscriptionId = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Subscribes a handler that lives until unsubscribed.
  SubscriptionId Subscribe(Handler handler) { return Add(nullptr, false, std::move(handler)); }
  // Subscribes a handler that ends when `owner` is destroyed.
  SubscriptionId Subscribe(Object* owner, Handler handler) { return Add(owner, true, std::move(handler)); }
  void Unsubscribe(SubscriptionId id) {
    for (auto& e : entries_)
      if (e.id == id) e.removed = true;
    Compact();
  }
  void UnsubscribeAll(Object* owner) {
    for (auto& e : entries_)
      if (e.owned && e.owner.Get() == owner) e.removed = true;
    Compact();
  }
  void Clear() {
    for (auto& e : entries_) e.removed = true;
    Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (const auto& e : entries_)
      if (!e.removed && (!e.owned || e.owner != nullptr)) ++n;
    return n;
  }

  void Raise(Args... args) {
    ++depth_;
    const size_t n = entries_.size();  // handlers added during the raise wait for the next one
    for (size_t i = 0; i < n; ++i) {
      if (entries_[i].removed) continue;
      if (entries_[i].owned && entries_[i].owner == nullptr) {
        entries_[i].removed = true;
        continue;
      }
      Handler h = entries_[i].handler;  // a copy: the handler may unsubscribe itself
      h(args...);
    }
    --depth_;
    Compact();
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  struct Entry {
    SubscriptionId id;
    Ref<Object> owner;
    bool owned;
    bool removed;
    Handler handler;
  };
  SubscriptionId Add(Object* owner, bool owned, Handler handler) {
    const SubscriptionId id = ++nextId_;
    entries_.push_back(Entry{id, Ref<Object>(owner), owned, false, std::move(handler)});
    return id;
  }
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed || (e.owned && e.owner == nullptr); });
  }

  std::vector<Entry> entries_;
  SubscriptionId nextId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
