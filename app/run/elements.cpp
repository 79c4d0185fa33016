/*
 * Applies one operation to a whole set of piece pools: pausing, resuming, recycling or adding up
 * their numbers. Each of these goes through ForEachPool, which holds the single list of pools,
 * while Bind connects the fields that the list points to. Clear and RecycleAll have the same
 * effect.
 */
#include "app/run/elements.h"

#include "engine/core/registry.h"

namespace Quarno::Application::Entities {

// Calls f on each listed pool that is assigned and skips empty references, so a scene may leave
// pools out. It is const so that the counters can use it, yet f receives a mutable Pool*, which
// Pause and RecycleAll need. The template is defined here, so its callers belong in this source
// file.
template <class F>
void Elements::ForEachPool(F&& f) const {
  // A new pool needs an entry here as well as in Bind; with Bind alone it would be neither paused,
  // recycled nor counted.
  const engine::Ref<Pool>* pools[] = {&decoration1, &decoration2, &decoration3, &decoration4, &decoration5,
                                      &plate, &boost, &coin, &itemCard, &characterDecoration1,
                                      &characterDecoration2, &characterDecoration3, &wheelParticle,
                                      &finishPlate, &tunnels, &shpaeTunnel3, &shpaeTunnel4, &shpaeTunnel6,
                                      &tunnelLongLong, &dangerBlock, &thinSlope, &thinSlopeS, &begin,
                                      &diskCircle, &diskDiamond, &diskTriangle, &rollerEnd, &plateCircle};
  for (const engine::Ref<Pool>* ref : pools)
    if (Pool* pool = ref->Get()) f(pool);
}

void Elements::Pause() {
  ForEachPool([](Pool* p) { p->Pause(); });
}

void Elements::Resume() {
  ForEachPool([](Pool* p) { p->Resume(); });
}

void Elements::Clear() {
  // Pool::Clear would forget every copy and leave it in the scene, so each reset would add a new set of
  // pieces; recycling keeps the copies for the next track.
  RecycleAll();
}

void Elements::RecycleAll() {
  ForEachPool([](Pool* p) { p->RecycleAll(); });
}

// Unassigned pools add nothing: two assigned pools with counts 3 and 5 give 8, and no pools give
// 0.
int Elements::LiveCount() const {
  int n = 0;
  ForEachPool([&n](Pool* p) { n += p->Count(); });
  return n;
}

// Adds up the configured capacities, whatever the pools' current counts are.
int Elements::Capacity() const {
  int n = 0;
  ForEachPool([&n](Pool* p) { n += p->parameters.capacity; });
  return n;
}

void Elements::Bind(engine::FieldBinder& b) {
  b.Field("decoration1", decoration1);
  b.Field("decoration2", decoration2);
  b.Field("decoration3", decoration3);
  b.Field("decoration4", decoration4);
  b.Field("decoration5", decoration5);
  b.Field("plate", plate);
  b.Field("boost", boost);
  b.Field("coin", coin);
  b.Field("itemCard", itemCard);
  b.Field("characterDecoration1", characterDecoration1);
  b.Field("characterDecoration2", characterDecoration2);
  b.Field("characterDecoration3", characterDecoration3);
  // `currency` is bound but isn't in ForEachPool's list, so the group operations and both totals
  // leave it out.
  b.Field("currency", currency);
  b.Field("wheelParticle", wheelParticle);
  b.Field("finishPlate", finishPlate);
  b.Field("tunnels", tunnels);
  b.Field("shpaeTunnel3", shpaeTunnel3);
  b.Field("shpaeTunnel4", shpaeTunnel4);
  b.Field("shpaeTunnel6", shpaeTunnel6);
  b.Field("tunnelLongLong", tunnelLongLong);
  b.Field("dangerBlock", dangerBlock);
  b.Field("thinSlope", thinSlope);
  b.Field("thinSlopeS", thinSlopeS);
  b.Field("begin", begin);
  b.Field("diskCircle", diskCircle);
  b.Field("diskDiamond", diskDiamond);
  b.Field("diskTriangle", diskTriangle);
  b.Field("rollerEnd", rollerEnd);
  b.Field("plateCircle", plateCircle);
}

ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Elements);

}  // namespace Quarno::Application::Entities
