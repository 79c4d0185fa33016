/*
 * Grows the track from a moving cursor: a builder places a pooled piece at position, then moves
 * position down and forward past it, so the next builder carries on from there. Reset has to run
 * before the first Create of a track, because it clears the cursor and caches lv, endless and
 * hard. Create settles a drop, tests for the finish, draws a piece through the tables and then
 * adds decorations. The afterTunnel and afterSlope flags carry the last piece into the next draw,
 * while index feeds ball speeds and difficulty.
 */
#include "app/run/plate_generator.h"

#include <algorithm>
#include <cmath>

#include "app/run/elements.h"
#include "app/run/pieces.h"
#include "app/run/run_links.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "data/counter.h"
#include "framework/math.h"
#include "framework/tweener_families.h"

namespace Quarno::Application::Generators {

using Entities::Element;

void Plate::PlateSettings::Bind(engine::FieldBinder& b) {
  b.Field("active", active);
  b.Field("minSize", minSize);
  b.Field("maxSize", maxSize);
  b.Field("size", size);
  b.Field("space", space);
}

void Plate::DecorationSettings::Bind(engine::FieldBinder& b) {
  b.Field("active", active);
  b.Field("minCount", minCount);
  b.Field("maxCount", maxCount);
  b.Field("space1", space1);
  b.Field("space2", space2);
}

void Plate::Settings::Bind(engine::FieldBinder& b) {
  b.Field("plate", plate);
  b.Field("decoration", decoration);
}

void Plate::Bind(engine::FieldBinder& b) {
  Components::Bind(b);
  b.Field("settings", settings);
}

/* TABLES */

PieceChoice Plate::Choose(int a, bool hardMode, bool lastTunnel, bool lastSlope) {
  // The same draw means different pieces by what came before: 30 gives PLATES after a tunnel,
  // SLOPE_OR_PLATES after a slope and SLOPE otherwise. lastTunnel is tested first, so it wins if
  // both flags are set.
  if (!hardMode) {
    if (lastTunnel) {
      if (a <= 14) return PieceChoice::TUNNEL;
      if (a >= 85) return PieceChoice::DISKS;
      return PieceChoice::PLATES;
    }
    if (lastSlope) {
      if (a <= 19) return PieceChoice::TUNNEL;
      if (a <= 39) return PieceChoice::SLOPE_OR_PLATES;
      if (a >= 85) return PieceChoice::DISKS;
      return PieceChoice::PLATES;
    }
    if (a <= 14) return PieceChoice::TUNNEL;
    if (a <= 44) return PieceChoice::SLOPE;
    if (a >= 90) return PieceChoice::DISKS;
    return PieceChoice::PLATES;
  }
  if (lastTunnel) {
    if (a <= 19) return PieceChoice::TUNNEL;
    if (a <= 44) return PieceChoice::SLOPE;
    if (a <= 59) return PieceChoice::DISKS;
    return PieceChoice::PLATES;
  }
  if (lastSlope) {
    if (a <= 34) return PieceChoice::TUNNEL;
    if (a <= 49) return PieceChoice::SLOPE_OR_PLATES;
    if (a >= 85) return PieceChoice::DISKS;
    return PieceChoice::PLATES;
  }
  if (a <= 24) return PieceChoice::TUNNEL;
  if (a <= 54) return PieceChoice::SLOPE;
  if (a <= 59) return PieceChoice::DISKS;
  return PieceChoice::PLATES;
}

int Plate::DiskKind(int level, int a) {
  if (level >= 7) {
    if (a <= 35) return 0;
    if (a <= 55) return 1;
    if (a <= 75) return 2;
    return 3;
  }
  // At levels 5 and 6 the middle band, 41 to 70, is kind 2 and the top band kind 1. A draw of 50
  // gives 2 here but 1 from level 7 on.
  if (level >= 5) {
    if (a <= 40) return 0;
    if (a >= 71) return 1;
    return 2;
  }
  if (level == 4) return a <= 60 ? 0 : 1;
  return 0;
}

int Plate::MixedDiskKind(int r) {
  if (r <= 39) return 0;
  if (r >= 70) return 2;
  return 1;
}

double Plate::ChainSpeed(int c, int index) {
  // The build count stops adding speed at 100. A chain of 4 at index 20 gets 20 * 0.2 + 60 = 64,
  // and at most 80.
  const double i = std::min(index, 100);
  switch (c) {
    case 1: return i * 0.3 + 35;
    case 2: return i * 0.3 + 45;
    case 3: return i * 0.2 + 55;
    default: return i * 0.2 + 60;
  }
}

// Narrows by 0.02 a level: 1.0 at level 1, 0.82 at level 10, and held at 0.6 from level 21 on.
float Plate::ThinSlopeScale(int level) { return std::max(0.6f, 1.02f - 0.02f * static_cast<float>(level)); }

/* HELPERS */

int Plate::Level() const {
  const Counter* c = Run::Progress();
  return c ? c->values.level : 1;
}

int Plate::ThemeIndex() const {
  const Counter* c = Run::Progress();
  return c ? c->values.themeIndex : 0;
}

Entities::Elements* Plate::Pools() { return Run::Pools(Scene()); }

// Returns null for a missing pool or an empty Create, and builders must allow for that: they still
// move the cursor, so the track keeps its spacing.
Element* Plate::Place(Pool* pool, const engine::Vector3& at) {
  Node* node = pool ? pool->Create() : nullptr;
  auto* piece = dynamic_cast<Element*>(node);
  if (!piece) {
    // A node that is not an Element cannot be handed to the builders, so it is removed at once
    // instead of being left in the scene.
    if (node) node->Destroy(true);
    return nullptr;
  }
  piece->transform()->SetLocalPosition(at);
  return piece;
}

// The piece must not be null. The coin is parented first because position, rotation and scale are
// all relative to the piece; a scaled piece therefore scales its coins too.
void Plate::PlaceCoin(Element* piece, const engine::Vector3& at, const engine::Vector3& euler,
                      const engine::Vector3& scale) {
  Entities::Elements* pools = Pools();
  Node* coin = pools ? (pools->coin ? pools->coin->Create() : nullptr) : nullptr;
  if (!coin) return;
  coin->transform()->SetParent(piece->transform(), false);
  coin->transform()->SetLocalPosition(at);
  coin->transform()->SetLocalEulerAngles(euler);
  coin->transform()->SetLocalScale(scale);
}

// A positive d moves the cursor toward the centre and a negative one away from it: with d = 3, x =
// 4 becomes 1 and x = -4 becomes -1. Nothing is clamped here; callers that need a limit apply it
// afterwards.
void Plate::Shift(int k) {
  const int d = Math::Random(0, 2 * k) - k;
  position.x = position.x > 0 ? position.x - static_cast<float>(d) : position.x + static_cast<float>(d);
}

// Queues a move out and a move back, then loops the pair. Both ends are held within the lane: with
// a half-width of 8, a slide from 5 to 12 turns at 8. The cursor itself is left alone.
void Plate::Slide(Element* piece, float targetX, float time) {
  const float lane = settings.plate.space.x;
  const float from = std::clamp(position.x, -lane, lane);
  const float to = std::clamp(targetX, -lane, lane);
  piece->transform()->SetLocalPosition({from, position.y, position.z});
  Tweener_Move::Move(piece, time, to, position.y, position.z).SetEase(engine::Ease::InOutSine);
  Tweener_Move::Move(piece, time, from, position.y, position.z).SetEase(engine::Ease::InOutSine);
  Tweener_Misc::Loops(piece);
  piece->Sequence();
}

/* GENERATION */

void Plate::Reset() {
  index = 0;
  position = engine::Vector3(0, 0, 0);
  afterTunnel = drop = afterSlope = finished = false;
  decorationZ = 0;
  tunnelCount = rollerCount = 0;
  const Counter* counter = Run::Progress();
  lv = counter ? counter->values.level : 1;
  endless = counter && counter->mode == CounterMode::ENDLESS;
  // Endless runs use the hard tables at any level, so hard does not imply level 10.
  hard = lv >= 10 || endless;
  // Theme 4 gets no start decorations; its rows all come from CreateDecorations. The run fields
  // are already reset by this point.
  if (ThemeIndex() == 4) return;
  Entities::Elements* pools = Pools();
  Pool* pool = pools ? pools->decoration1.Get() : nullptr;
  if (!pool) return;
  const DecorationSettings& d = settings.decoration;
  for (int i = 1; i <= 9; ++i)
    for (int sign = -1; sign <= 1; sign += 2)
      for (int k = 0; k < Math::Random(d.minCount, d.maxCount); ++k) {
        const float x = static_cast<float>((d.space1 + d.space2 * k) * sign);
        // The nine rows lie behind the origin, centred from z = -6 back to z = -230, while
        // CreateDecorations covers the track from decorationZ = 0 onward.
        const float z = static_cast<float>(22 - 28 * i + Math::Random(-15, 15));
        Place(pool, {x, -50.0f, z});
      }
}

void Plate::Create() {
  if (!Components::State()) return;
  // Once the finish plate is placed, further steps only push the cursor on; no piece or decoration
  // follows it.
  if (finished) {
    position.z += 1200;
    return;
  }
  drop = false;
  // Keeps drops apart. After a drop sets dropCounter to 10, the next eleven steps read 10 down to
  // 0 and cannot drop; the twelfth is the first that can.
  if (index >= 11) {
    const int before = dropCounter--;
    if (before < 0 && Math::Probably(10)) drop = true;
  }
  const Counter* counter = Run::Progress();
  const float offset = counter ? counter->values.distanceOffset : 0.0f;
  const float target = counter ? counter->values.levelDistance : 800.0f;
  // The finish comes 50 units early: with no offset and a target of 800, the first step that
  // starts at z = 750 or beyond builds it. This test precedes the index test, so it also outranks
  // the start tunnel.
  if (position.z + 50 + offset >= target) {
    finished = true;
    CreateFinish();
  } else if (index == 0) {
    CreateBegin();
  } else {
    const int a = Math::Random(0, 100);
    // Save the flags before clearing them: the draw needs the last piece, and the chosen builder
    // sets them afresh for the next step.
    const bool lastTunnel = afterTunnel;
    const bool lastSlope = !afterTunnel && afterSlope;
    if (afterTunnel) {
      afterTunnel = false;
      afterSlope = false;
    } else if (afterSlope) {
      afterSlope = false;
    }
    switch (Choose(a, hard, lastTunnel, lastSlope)) {
      case PieceChoice::TUNNEL: CreateTunnel(); break;
      case PieceChoice::SLOPE: CreateSlope(); break;
      case PieceChoice::SLOPE_OR_PLATES:
        // Matters in endless mode, where hard holds below level 10 too: there this choice still
        // gives plates.
        if (Level() >= 10)
          CreateSlope();
        else
          CreatePlates();
        break;
      case PieceChoice::DISKS: CreateDisks(); break;
      case PieceChoice::PLATES: CreatePlates(); break;
    }
  }
  CreateDecorations();
  if (drop) {
    // The fall comes after the builder and the decorations, so it lowers only what later steps
    // place. The drop flag is decided earlier because CreatePlates reads it.
    position.y -= Math::Random(100.0f, 300.0f);
    dropCounter = 10;
  }
  if (finished) position.y -= 10;
}

void Plate::CreateBegin() {
  ++index;
  Entities::Elements* pools = Pools();
  Place(pools ? pools->begin.Get() : nullptr, position);
  // The start piece counts as a tunnel, so the second step draws from the after-tunnel table.
  afterTunnel = true;
  position.y -= 120;
  position.z += 70;
}

void Plate::CreateFinish() {
  position.x = 0;
  ++index;
  Entities::Elements* pools = Pools();
  if (auto* finish = dynamic_cast<Entities::FinishPlate*>(Place(pools ? pools->finishPlate.Get() : nullptr, position))) {
    finish->SetIndex(index);
    finish->SetSpeed(5);
  }
  position.y -= 500;
  position.z += 1200;
}

void Plate::CreateTunnel() {
  ++index;
  position.z += 10;
  Shift(5);
  position.x = std::clamp(position.x, -10.0f, 10.0f);
  Entities::Elements* pools = Pools();
  Element* tunnel = Place(pools ? pools->tunnels.Get() : nullptr, position);
  if (tunnel && Math::Probably(50)) {
    const int n = Math::Random(1, 4);
    // Coins go down as far as they go forward, following a 45 degree descent. With n = 4, s is 15
    // and they sit at z 0, 15, 30, 45 and y -15, -30, -45, -60.
    const int s = 60 / n;
    for (int i = 0; i < n; ++i)
      PlaceCoin(tunnel, {static_cast<float>(Math::Random(0, 3)), static_cast<float>(-15 - s * i), static_cast<float>(s * i)},
                {45, 0, 0}, {2, 2, 2});
  }
  afterTunnel = true;
  position.y -= 120;
  position.z += 75;
}

void Plate::CreateTunnelLongLong() {
  ++index;
  position.z += 10;
  Shift(5);
  position.x = std::clamp(position.x, -10.0f, 10.0f);
  Entities::Elements* pools = Pools();
  Element* tunnel = Place(pools ? pools->tunnelLongLong.Get() : nullptr, position);
  if (tunnel) {
    const int n = Math::Random(3, 8);
    const int s = 280 / n;
    for (int i = 0; i < n; ++i)
      PlaceCoin(tunnel, {0, static_cast<float>(-15 - s * i), static_cast<float>(s * i)}, {45, 0, 0}, {2, 2, 2});
    const int m = Math::Random(8, 18);
    // The two extra shares keep the last block short of the end: with m = 8, sb is 28 and the
    // blocks run from z = 28 to z = 224.
    const int sb = 280 / (m + 2);
    // A non-null tunnel came out of one of these pools, so pools needs no check here.
    Pool* blocks = pools->dangerBlock.Get();
    for (int k = 1; k <= m && blocks; ++k) {
      Node* block = blocks->Create();
      if (!block) break;
      // Blocks stand to one side, at 1.6 to 2.1 or at -2.0 to -1.5, which leaves the middle open.
      const float x = Math::Probably(50) ? Math::Random(1.6f, 2.1f) : Math::Random(1.0f, 1.5f) - 3.0f;
      engine::Transform* t = block->transform();
      t->SetParent(tunnel->transform(), false);
      t->SetLocalEulerAngles({45, 0, 0});
      t->SetLocalPosition({x, static_cast<float>(-12 - sb * k), static_cast<float>(sb * k)});
      t->SetLocalScale({2, 2, 2});
    }
  }
  afterTunnel = false;
  position.y -= 300;
  position.z += 300;
}

void Plate::CreateSlope() {
  if (lv <= 2) {
    if (Math::Probably(40))
      CreateRoller();
    else
      CreatePlates();
    return;
  }
  // Levels 3 and 4 get no roller here unless the run is endless, which makes hard true.
  if (!((lv == 3 || lv == 4) && !hard) && Math::Probably(20)) {
    CreateRoller();
    return;
  }
  afterSlope = true;
  ++index;
  if (index >= 2) Shift(4);
  Entities::Elements* pools = Pools();
  const int level = Level();
  if (level >= 7 && !Math::Probably(40)) {
    auto* slope = dynamic_cast<Entities::Slope*>(
        Place(pools ? pools->thinSlopeS.Get() : nullptr, {position.x * 0.5f, position.y, position.z}));
    // The plate circle follows directly in the same step. It clears afterSlope and raises index
    // again, so the next draw does not see a slope.
    if (Math::Probably(30)) {
      position.z += 120;
      position.x *= 0.5f;
      position.y -= 96;
      CreatePlateCircle();
    } else {
      const float leng = slope ? slope->leng : 100.0f;
      position.z += leng;
      position.y -= 1.2f * leng;
    }
    return;
  }
  auto* slope = dynamic_cast<Entities::Slope*>(Place(pools ? pools->thinSlope.Get() : nullptr, position));
  // The fallback equals the default leng of Slope, so the cursor advances even without a piece:
  // 100 forward and 120 down.
  const float leng = slope ? slope->leng : 100.0f;
  if (slope)
    if (engine::MeshRenderer* mesh = slope->meshRender.Get()) {
      mesh->transform()->SetLocalScale({ThinSlopeScale(level), 1, 1});
    }
  position.y -= 1.2f * leng;
  position.z += leng;
}

void Plate::CreatePlateCircle() {
  afterSlope = false;
  ++index;
  Entities::Elements* pools = Pools();
  auto* circle = dynamic_cast<Entities::PlateCircle*>(Place(pools ? pools->plateCircle.Get() : nullptr, position));
  const float leng = circle ? circle->leng : 60.0f;
  position.y -= 1.2f * leng;
  position.z += leng;
}

void Plate::CreateRoller() {
  // A roller counts as a slope for the next draw.
  afterSlope = true;
  ++index;
  if (index >= 2) {
    Shift(4);
    position.x = std::clamp(position.x, -11.0f, 11.0f);
  }
  ++rollerCount;
  Entities::Elements* pools = Pools();
  if (auto* roller = dynamic_cast<Entities::Roller*>(Place(pools ? pools->rollerEnd.Get() : nullptr, position)))
    roller->SetSpeed(std::min(index, 100) * 0.3 + 55);
  position.y -= 100;
  position.z += 170;
}

void Plate::CreateDisks() {
  if (lv <= 1) {
    CreatePlates();
    return;
  }
  const int n = Math::Random(1, 5);
  const int kind = DiskKind(Level(), Math::Random(0, 100));
  Entities::Elements* pools = Pools();
  const float lane = settings.plate.space.x;
  for (int i = 0; i < n; ++i) {
    // Each disk raises index twice, so a group of 3 adds 6 and every disk is faster than the one
    // before it until index reaches 100.
    ++index;
    if (index >= 2) Shift(3);
    ++index;
    int diskKind = kind;
    if (kind == 3) diskKind = MixedDiskKind(Math::Random(0, 100));
    Pool* pool = nullptr;
    if (pools) pool = diskKind == 0 ? pools->diskCircle.Get() : diskKind == 1 ? pools->diskDiamond.Get() : pools->diskTriangle.Get();
    bool moving = false;
    float t = 1, target = position.x;
    // Only groups of kind 0 can slide; a circle drawn within a mixed group stays still because the
    // test is on kind, not diskKind.
    if (kind == 0 && lv >= 10 && index >= 21) {
      moving = Math::Probably(3 * lv + 10);
      const int dir = Math::Random(0, 1);
      t = Math::Random(1.0f, 2.0f);
      const int e = Math::Random(5, 10);
      target = dir == 1 ? position.x + static_cast<float>(e) : position.x - static_cast<float>(e);
    }
    // Scales both the disk and its step: s = 0.5 with leng 40 moves the cursor 60 down and 20
    // forward. Without a disk, 40 is used as the length.
    const float s = Math::Random(0.0f, 0.4f) + 0.3f;
    auto* disk = dynamic_cast<Entities::Disk*>(Place(pool, position));
    if (!disk) {
      position.z += s * 40.0f;
      position.y -= 3 * s * 40.0f;
      continue;
    }
    if (moving) {
      disk->transform()->SetLocalPosition({std::clamp(position.x, -lane, lane), position.y, position.z});
      Slide(disk, target, t);
    }
    disk->transform()->SetLocalScale({s, 1, s});
    disk->SetSpeed(std::min(index, 100) * 0.3 + 55);
    position.y -= 3 * s * disk->leng;
    position.z += s * disk->leng;
  }
}

void Plate::CreatePlates() {
  if (endless) {
    const Counter* counter = Run::Progress();
    if (counter && counter->values.score.current > 1500 && Math::Probably(30)) {
      CreateTunnelLongLong();
      return;
    }
  }
  if (position.x > 5) position.x = 5;
  if (position.x < -4.5f) position.x = -4.5f;
  ++index;
  int c, chains = 1;
  // Early chains are short and may repeat; past index 9 there is one chain of 3 or 4 plates.
  if (index > 9) {
    c = Math::Random(3, 4);
  } else {
    c = Math::Random(1, 2);
    if (c == 2) chains = Math::Random(1, 3);
  }
  const bool moving = index >= 21 && lv >= 10 && Math::Probably(3 * lv + 10);
  // Drawn once, before the loops, so that all plates of a moving chain slide in step.
  const int dir = Math::Random(0, 1);
  const float t = Math::Random(1.0f, 2.0f);
  const int e = Math::Random(5, 10);
  const float shift = Math::Random(0.5f, 1.0f);
  const bool coinChains = (Math::Probably(20) || endless) && c == 4;

  const PlateSettings& ps = settings.plate;
  const engine::Vector3 size = ps.size;
  const float lane = ps.space.x;
  Entities::Elements* pools = Pools();
  Pool* pool = pools ? pools->plate.Get() : nullptr;
  for (int chain = 0; chain < chains; ++chain) {
    const int w = moving ? Math::Random(4, 6) : 6;
    const float wf = static_cast<float>(w);
    for (int j = 0; j < c; ++j) {
      Entities::Plate* plate = nullptr;
      if (ps.active) plate = dynamic_cast<Entities::Plate*>(Place(pool, position));
      if (plate) {
        plate->transform()->SetLocalScale({wf / 6.0f, size.y, size.z});
        plate->SetIndex(index);
        if (moving) {
          const float target = dir == 1 ? position.x + static_cast<float>(e) : position.x - static_cast<float>(e);
          Slide(plate, target, t);
        }
        // Undoes the plate's scale, which a coin inherits: at w = 4 the plate's x scale is 0.67,
        // the coin's is 3, and the product is 2 again.
        const engine::Vector3 coinScale{2.0f / (wf / 6.0f), 2.0f / size.y, 2.0f / size.z};
        if (j == 0) {
          // The first plate carries the colliders and the speed for the whole chain. The others
          // switch theirs off explicitly, since a pooled plate may have led a chain in earlier
          // use.
          plate->EnableColliders(c);
          plate->SetSpeed(ChainSpeed(c, index));
        } else {
          plate->DisableColliders();
          // A coin chain replaces trampoline, boost and the sideways shift, and is laid even when
          // a drop is due.
          if (coinChains) {
            const float r = Math::Random(-0.2f, 0.2f);
            const int count = j == c - 1 ? 2 : 4;
            for (int k = 0; k < count; ++k) PlaceCoin(plate, {r, 0.5f, 4.0f * static_cast<float>(k)}, {0, 0, 0}, coinScale);
          } else if (!drop) {
            if (j == c - 1) {
              bool trampolineOn = false;
              if (Math::Probably(40)) {
                if (Entities::Trampoline* tr = plate->trampoline.Get()) {
                  tr->Create(true);
                  trampolineOn = true;
                  if (Node* el = tr->element.Get()) {
                    const engine::Vector3 ls = el->transform()->localScale();
                    // Multiplied by the plate's x scale wf / 6 this gives 1/3 for each width.
                    el->transform()->SetLocalScale({2.0f / wf, ls.y, ls.z});
                  }
                  if (moving && Math::Probably(50)) {
                    tr->transform()->SetLocalPosition({0, 0, 0});
                  } else {
                    tr->transform()->SetLocalPosition({0, 0, 15.62f});
                    if (Math::Probably(50))
                      if (Entities::Boost* b = plate->boost.Get()) b->Create(true);
                  }
                }
              }
              if (!trampolineOn && Math::Probably(50))
                if (Entities::Boost* b = plate->boost.Get()) b->Create(true);
              // Moves the cursor for the next piece; this last plate is already placed, so the
              // chain stays straight. With lane 8 and l = 4, x = -5 goes to -1, x = 5 goes to 1,
              // and x = 2 goes to -2 or 6.
              const float l = shift * wf;
              if (position.x < l - lane)
                position.x += l;
              else if (position.x > lane - l)
                position.x -= l;
              else
                position.x = std::clamp(Math::Probably(50) ? position.x - l : position.x + l, -lane, lane);
            } else if (j >= 2 && Math::Probably(50)) {
              const float x = Math::Random(-0.5f * size.x + 1.5f, 0.5f * size.x - 1.5f) / size.x;
              PlaceCoin(plate, {x, 0.5f, 6}, {0, 0, 0}, coinScale);
            }
          }
        }
      }
      // Runs even when no plate was placed. With the default size a plate takes 5 down and 15.6
      // forward.
      position.y -= size.y * 10;
      position.z += size.z * 12;
    }
    position.y -= ps.space.y;
    position.z += ps.space.z;
  }
}

void Plate::CreateDecorations() {
  Entities::Elements* pools = Pools();
  if (!pools) return;
  const DecorationSettings& d = settings.decoration;
  int a = static_cast<int>(position.z);
  if (ThemeIndex() != 4) {
    Pool* pool = pools->decoration1.Get();
    if (!pool) return;
    // decorationZ persists between calls, so each call resumes where the last one stopped and no
    // row is laid twice.
    while (decorationZ < static_cast<float>(a)) {
      for (int sign = -1; sign <= 1; sign += 2)
        for (int k = 0; k < Math::Random(d.minCount, d.maxCount); ++k)
          Place(pool, {static_cast<float>((d.space1 + d.space2 * k) * sign), position.y + 100, decorationZ});
      decorationZ += 28;
    }
    return;
  }
  a += 100;
  int b = 0;
  Pool* themed[4] = {pools->decoration5.Get(), pools->decoration2.Get(), pools->decoration3.Get(),
                     pools->decoration4.Get()};
  // Each further row in a call hangs 42 lower. Four columns stand 41 apart on either side, so c =
  // 5 puts them at 45, 86, 127 and 168.
  while (decorationZ < static_cast<float>(a)) {
    for (int sign = -1; sign <= 1; sign += 2) {
      const int c = Math::Random(0, 10);
      for (int dd = 0; dd <= 123; dd += 41) {
        Pool* pool = themed[Math::Random(0, 3)];
        Place(pool, {static_cast<float>(sign * (c + 40 + dd)), position.y - 42.0f * static_cast<float>(b),
                     decorationZ + Math::Random(-1.0f, 1.0f)});
      }
    }
    decorationZ += 45;
    ++b;
  }
}

ENGINE_REGISTER_COMPONENT(Quarno::Application::Generators::Components);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Generators::Plate);

}  // namespace Quarno::Application::Generators
