/*
 * Works out where the objects under the active root canvases sit on screen and what each canvas
 * draws. A pass sorts the canvases, sets each root's transform from the screen size, then walks
 * its tree depth first, writing a matrix and rectangle to each UiObject entry and appending to the
 * canvas's element list. Entries keep the inputs they were computed from and a stamp, so a child
 * whose inputs and parent stamp still match reuses its placement. RunIfChanged first makes the
 * same walk read-only and skips a pass that would write nothing new. The screen queries answer
 * from the last pass's entries.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_objects.h"

namespace engine {
namespace {

struct LayoutState {
  std::vector<Canvas*> canvases;
  std::vector<Canvas*> next;  // the candidates of a pass being decided
  uint32_t pass = 0;
  uint64_t stamps = 0;
  size_t reached = 0;  // objects the last pass reached
};
LayoutState& L() {
  static auto* s = new LayoutState();
  return *s;
}

// Inherited down the tree.
struct Inherited {
  // Handed down by value, so what one child's group or mask changes does not reach its siblings.
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;
};

Matrix4 Trs(const Vector3& p, const Quaternion& q, const Vector3& s) {
  Matrix4 m = glm::mat4_cast(q);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vector4(p, 1.0f);
  return m;
}

// Returns the axis-aligned box around the four placed corners: a square from -1 to 1 turned by 45
// degrees spans about -1.41 to 1.41.
Rect ScreenBounds(const Matrix4& m, const Rect& r) {
  const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  Vector2 lo(1e30f), hi(-1e30f);
  for (const Vector2& c : corners) {
    const Vector2 p(m[0][0] * c.x + m[1][0] * c.y + m[3][0], m[0][1] * c.x + m[1][1] * c.y + m[3][1]);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Places a rect transform in its parent and keeps localPosition and anchoredPosition in step.
Rect Place(RectTransform& rt, UiObject& entry, const Rect& parentRect) {
  Vector3 local = UiLayout::AnchoredToLocal(rt, parentRect);
  // Until a first pass has written a position, the anchored position decides. Later, if the layout
  // wrote x 10 and the object now stands at 15 while its anchors still give 10,
  // anchoredPosition3D.x grows by 5.
  if (entry.placed && rt.localPosition() != entry.lastLocalPosition) {
    // Moved through its local position since the last pass: that wins.
    const Vector3 moved = rt.localPosition();
    rt.anchoredPosition3D += moved - local;
    local = moved;
  }
  rt.SetLocalPosition(local);
  entry.lastLocalPosition = local;
  entry.placed = true;
  return UiLayout::LocalRect(rt, parentRect);
}

// Bitwise equality: equal inputs give equal results, so a match may reuse them.
template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// True when the child's placement inputs are those its entry was computed from under the parent's current
// result (then its localToScreen and rect stand, and its localPosition is what the layout last wrote).
bool Unchanged(const Transform& t, const UiObject& e, uint64_t parentStamp) {
  // A parent placed anew has a new stamp, so this first test fails for its children without
  // comparing their fields.
  if (e.stamp == 0 || e.parentStamp != parentStamp || !e.placed) return false;
  if (!Same(t.localPosition(), e.lastLocalPosition) || !Same(t.localRotation(), e.inRotation) ||
      !Same(t.localScale(), e.inScale))
    return false;
  if (!t.IsRect()) return true;
  const auto& rt = static_cast<const RectTransform&>(t);
  return Same(rt.anchorMin, e.inAnchorMin) && Same(rt.anchorMax, e.inAnchorMax) && Same(rt.pivot, e.inPivot) &&
         Same(rt.sizeDelta, e.inSizeDelta) && Same(rt.anchoredPosition3D, e.inAnchored);
}

// Records the inputs and issues the stamp that makes the object's own children recompute. For a
// rect transform it must follow Place, which may still change anchoredPosition3D and has already
// stored lastLocalPosition; other transforms store it here.
void Remember(const Transform& t, UiObject& e, uint64_t parentStamp) {
  e.stamp = ++L().stamps;
  e.parentStamp = parentStamp;
  e.inRotation = t.localRotation();
  e.inScale = t.localScale();
  if (!t.IsRect()) {
    e.lastLocalPosition = t.localPosition();
    e.placed = true;
    return;
  }
  const auto& rt = static_cast<const RectTransform&>(t);
  e.inAnchorMin = rt.anchorMin;
  e.inAnchorMax = rt.anchorMax;
  e.inPivot = rt.pivot;
  e.inSizeDelta = rt.sizeDelta;
  e.inAnchored = rt.anchoredPosition3D;
}

void Combine(const CanvasGroup* g, Inherited& in) {
  if (!g) return;
  // Replaces what the parents handed down instead of combining: under a parent alpha of 0.5, a
  // group alpha of 0.5 gives 0.5 here and 0.25 in the other branch. Clipping is untouched.
  if (g->ignoreParentGroups) {
    in.alpha = g->alpha;
    in.interactable = g->interactable;
    in.blocksRaycasts = g->blocksRaycasts;
  } else {
    in.alpha *= g->alpha;
    in.interactable = in.interactable && g->interactable;
    in.blocksRaycasts = in.blocksRaycasts && g->blocksRaycasts;
  }
}

// Appends the object's element before visiting its children, so parents precede them in the list.
// m and rect are references, so callers pass locals or temporaries, not fields of an entry that
// may move.
void Visit(Canvas* canvas, GameObject* object, UiObject& entry, const Matrix4& m, const Rect& rect, Inherited in) {
  const uint32_t pass = L().pass;
  ++L().reached;
  entry.layoutPass = pass;
  entry.canvas = canvas;
  entry.localToScreen = m;
  entry.rect = rect;

  Combine(entry.group, in);
  if (entry.graphic || entry.mesh) {
    UiElement& e = canvas->layoutElements().emplace_back();
    e.object = object;
    e.graphic = entry.graphic;
    e.mesh = entry.mesh;
    e.localToScreen = m;
    e.rect = rect;
    e.clipped = in.clipped;
    e.clip = in.clip;
    e.alpha = in.alpha;
    e.interactable = in.interactable;
    e.blocksRaycasts = in.blocksRaycasts;
    e.drawGraphic = !(entry.mask && !entry.mask->showMaskGraphic);
  }
  // Comes after the element is recorded, so a mask clips its descendants and not itself. Nested
  // masks intersect, and a rotated one clips to its bounding box.
  if (entry.mask || entry.rectMask) {
    const Rect own = ScreenBounds(m, rect);
    in.clip = in.clipped ? Intersect(in.clip, own) : own;
    in.clipped = true;
  }

  // `entry` may move with the table below; its stamp is all the children need.
  const uint64_t stamp = entry.stamp;
  for (Transform* child : object->transform()->children()) {
    GameObject* go = child->gameObject();
    if (!go->activeSelf()) continue;
    UiObject& childEntry = UiObjects::Of(go);
    // Only the placement is reused. The subtree is still walked, because groups, masks and
    // graphics are not among the inputs compared.
    if (Unchanged(*child, childEntry, stamp)) {
      // Copies: the entry table may grow (and move) while the subtree is visited.
      const Matrix4 childM = childEntry.localToScreen;
      const Rect childRect = childEntry.rect;
      Visit(canvas, go, childEntry, childM, childRect, in);
    } else if (child->IsRect()) {
      auto& rt = static_cast<RectTransform&>(*child);
      const Rect childRect = Place(rt, childEntry, rect);
      Remember(rt, childEntry, stamp);
      Visit(canvas, go, childEntry, m * Trs(rt.localPosition(), rt.localRotation(), rt.localScale()), childRect, in);
    } else {
      Remember(*child, childEntry, stamp);
      Visit(canvas, go, childEntry, m * Trs(child->localPosition(), child->localRotation(), child->localScale()),
            Rect(), in);
    }
  }
}

// True when visiting `object` again would write what the last pass wrote: every object below is one that pass
// reached with the same placement inputs, and the canvas's element list would come out the same.
bool SameAsLastPass(const Canvas* canvas, const GameObject* object, const UiObject& entry, Inherited in,
                    size_t& element, size_t& reached) {
  // Follows Visit step for step, so a change to what Visit records must be made here too. An
  // object that was inactive in the last pass carries another pass number and fails at once.
  if (entry.layoutPass != L().pass || entry.canvas != canvas) return false;
  ++reached;
  Combine(entry.group, in);
  if (entry.graphic || entry.mesh) {
    const std::vector<UiElement>& elements = canvas->elements();
    if (element >= elements.size()) return false;
    const UiElement& e = elements[element++];
    if (e.object != object || e.graphic != entry.graphic || e.mesh != entry.mesh || e.clipped != in.clipped ||
        !Same(e.clip, in.clip) || !Same(e.alpha, in.alpha) || e.interactable != in.interactable ||
        e.blocksRaycasts != in.blocksRaycasts || e.drawGraphic != !(entry.mask && !entry.mask->showMaskGraphic))
      return false;
  }
  if (entry.mask || entry.rectMask) {
    const Rect own = ScreenBounds(entry.localToScreen, entry.rect);
    in.clip = in.clipped ? Intersect(in.clip, own) : own;
    in.clipped = true;
  }
  for (Transform* child : object->transform()->children()) {
    const GameObject* go = child->gameObject();
    if (!go->activeSelf()) continue;
    const UiObject* childEntry = UiObjects::Find(go);
    if (!childEntry || !Unchanged(*child, *childEntry, entry.stamp) ||
        !SameAsLastPass(canvas, go, *childEntry, in, element, reached))
      return false;
  }
  return true;
}

// The canvas's own size and scale for the current screen.
struct CanvasFrame {
  float scale = 1.0f, ppu = 100.0f, w = 1, h = 1;
  Vector2 size{0, 0};
};
CanvasFrame FrameOf(const Canvas* canvas) {
  CanvasFrame f;
  f.w = static_cast<float>(std::max(1, Input::screenWidth()));
  f.h = static_cast<float>(std::max(1, Input::screenHeight()));
  if (auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
    f.scale = scaler->ComputeScaleFactor({f.w, f.h}, Input::dpi());
    f.ppu = scaler->ComputeReferencePixelsPerUnit();
  }
  // A 1920x1080 screen at scale 2 gives a canvas of 960x540 units.
  f.size = Vector2(f.w / f.scale, f.h / f.scale);
  return f;
}

// True when a pass over these canvases now would write exactly what the last pass wrote.
bool NothingChanged(const std::vector<Canvas*>& canvases) {
  size_t reached = 0;
  for (const Canvas* canvas : canvases) {
    const GameObject* go = canvas->gameObject();
    const RectTransform* rt = go->rectTransform();
    if (!rt) return false;
    const CanvasFrame f = FrameOf(canvas);
    if (!Same(f.scale, canvas->scaleFactor()) || !Same(f.ppu, canvas->referencePixelsPerUnit()) ||
        !Same(f.size, canvas->size()))
      return false;
    // The root's own values as the pass sets them.
    const Vector3 at(f.w * 0.5f, f.h * 0.5f, 0.0f);
    if (!Same(rt->anchorMin, Vector2(0, 0)) || !Same(rt->anchorMax, Vector2(0, 0)) ||
        !Same(rt->pivot, Vector2(0.5f, 0.5f)) || !Same(rt->sizeDelta, f.size) || !Same(rt->anchoredPosition3D, at) ||
        !Same(rt->localPosition(), at) || !Same(rt->localRotation(), Quaternion(1, 0, 0, 0)) ||
        !Same(rt->localScale(), Vector3(f.scale, f.scale, f.scale)))
      return false;
    const UiObject* entry = UiObjects::Find(go);
    if (!entry || entry->stamp == 0 || !entry->placed || !Same(entry->lastLocalPosition, at)) return false;
    const Matrix4 m = Trs(at, Quaternion(1, 0, 0, 0), Vector3(f.scale, f.scale, f.scale));
    const Rect rect{-f.size.x * 0.5f, -f.size.y * 0.5f, f.size.x, f.size.y};
    if (!Same(entry->localToScreen, m) || !Same(entry->rect, rect)) return false;
    size_t element = 0;
    if (!SameAsLastPass(canvas, go, *entry, Inherited(), element, reached) ||
        element != canvas->elements().size())
      return false;
  }
  // Nothing the last pass reached was switched off or left its canvas.
  return reached == L().reached;
}

void LayoutCanvas(Canvas* canvas) {
  canvas->layoutElements().clear();
  GameObject* go = canvas->gameObject();
  RectTransform* rt = go->rectTransform();
  if (!rt) return;
  const CanvasFrame f = FrameOf(canvas);
  const float w = f.w, h = f.h, scale = f.scale;
  const Vector2 size = f.size;
  canvas->SetLayout(scale, f.ppu, size);

  // Pins the root's centre to the screen's centre. At 1920x1080 and scale 2 the rectangle spans x
  // -480 to 480, and the matrix takes those ends to -480 * 2 + 960 = 0 and 480 * 2 + 960 = 1920.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = size;
  rt->anchoredPosition3D = {w * 0.5f, h * 0.5f, 0.0f};
  rt->SetLocalPosition(rt->anchoredPosition3D);
  rt->SetLocalRotation(Quaternion(1, 0, 0, 0));
  rt->SetLocalScale({scale, scale, scale});
  UiObject& entry = UiObjects::Of(go);
  entry.placed = true;
  entry.lastLocalPosition = rt->localPosition();

  const Matrix4 m = Trs(rt->localPosition(), rt->localRotation(), rt->localScale());
  const Rect rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  // Must be decided before Visit overwrites the entry. Keeping the stamp while matrix and
  // rectangle stand lets the children reuse their placement; a new stamp on every pass would
  // recompute the whole tree.
  if (entry.stamp == 0 || entry.localToScreen != m || !(entry.rect == rect)) {
    entry.stamp = ++L().stamps;
    entry.parentStamp = 0;
  }
  Visit(canvas, go, entry, m, rect, Inherited());
}

}  // namespace

namespace {
// The root canvases to lay out now, in draw order, into `out`.
void Candidates(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Canvas::All())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // Stable insertion sort: a handful of canvases, and std::stable_sort takes a heap buffer every pass.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && c->sortingOrder < out[j - 1]->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

void FullPass() {
  LayoutState& s = L();
  // Raised first, so entries this pass does not reach keep an older number and the queries turn
  // them down.
  ++s.pass;
  s.reached = 0;
  s.canvases.swap(s.next);
  for (Canvas* c : s.canvases) LayoutCanvas(c);
}
}  // namespace

void UiLayout::Run() {
  Candidates(L().next);
  FullPass();
}

bool UiLayout::RunIfChanged() {
  LayoutState& s = L();
  Candidates(s.next);
  // The lists are compared before NothingChanged reads through them: a canvas of the last pass may
  // be gone, and equality with the fresh candidates shows the pointers are current. It also
  // catches added, removed and reordered canvases.
  if (s.pass > 0 && s.next == s.canvases && NothingChanged(s.canvases)) return false;
  FullPass();
  return true;
}

const std::vector<Canvas*>& UiLayout::Canvases() { return L().canvases; }
uint32_t UiLayout::pass() { return L().pass; }

bool UiLayout::LocalToScreen(const GameObject* object, Matrix4& out) {
  const UiObject* e = object ? UiObjects::Find(object) : nullptr;
  // Turns down objects the last pass did not reach, such as inactive ones. Before the first pass
  // an entry's number could equal L().pass at 0, hence the extra test.
  if (!e || e->layoutPass != L().pass || L().pass == 0) return false;
  out = e->localToScreen;
  return true;
}

bool UiLayout::ScreenPointToLocal(const GameObject* object, Vector2 screen, Vector2& local) {
  Matrix4 m;
  if (!LocalToScreen(object, m)) return false;
  // Orthographic view: solve the 2x2 part for the point on the object's z = 0 plane.
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  const float x = screen.x - m[3][0], y = screen.y - m[3][1];
  // With scale 2 and translation (960, 540), the point (1000, 600) gives x 40, y 60 and det 4, so
  // local is (2 * 40 / 4, 2 * 60 / 4) = (20, 30).
  local = {(d * x - b * y) / det, (-c * x + a * y) / det};
  return true;
}

Rect UiLayout::ScreenRect(const GameObject* object) {
  Matrix4 m;
  if (!LocalToScreen(object, m)) return {};
  return ScreenBounds(m, UiObjects::Find(object)->rect);
}

Vector3 UiLayout::AnchoredToLocal(const RectTransform& rt, const Rect& parentRect) {
  const Vector2 pmin(parentRect.x, parentRect.y), psize(parentRect.width, parentRect.height);
  const Vector2 amin = pmin + rt.anchorMin * psize, amax = pmin + rt.anchorMax * psize;
  // The anchor box's point at the pivot fraction. In a parent of {-480, -270, 960, 540}, both
  // anchors at (0, 1) give (-480, 270); an anchored position of (10, -20) then gives (-470, 250).
  const Vector2 reference = amin + (amax - amin) * rt.pivot;
  return {reference.x + rt.anchoredPosition3D.x, reference.y + rt.anchoredPosition3D.y, rt.anchoredPosition3D.z};
}

Rect UiLayout::LocalRect(const RectTransform& rt, const Rect& parentRect) {
  const Vector2 psize(parentRect.width, parentRect.height);
  // With equal anchors the size is sizeDelta alone. Stretched over a parent 960 wide, a
  // sizeDelta.x of -20 gives 940, and a pivot of 0.5 puts x at -470: the pivot is the local
  // origin.
  const Vector2 size = psize * (rt.anchorMax - rt.anchorMin) + rt.sizeDelta;
  return {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

Rect UiLayout::RectInAncestor(const RectTransform& rt, const Transform& ancestor) {
  // The chain from just below the ancestor down to rt, with each level's parent rectangle.
  std::vector<const Transform*> chain;
  // If rt is itself the ancestor, the chain is empty and own stays a default Rect().
  for (const Transform* t = &rt; t && t != &ancestor; t = t->parent()) chain.push_back(t);
  Matrix4 m(1.0f);
  Rect parentRect = ancestor.IsRect() ? static_cast<const RectTransform&>(ancestor).rect() : Rect();
  Rect own;
  // From the top down, as each level's position and size need its parent's rectangle. Both come
  // from the anchors rather than the last pass's entries, so anchor edits made since then count.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform* t = *it;
    if (t->IsRect()) {
      const auto& r = static_cast<const RectTransform&>(*t);
      m = m * Trs(AnchoredToLocal(r, parentRect), r.localRotation(), r.localScale());
      own = LocalRect(r, parentRect);
    } else {
      m = m * Trs(t->localPosition(), t->localRotation(), t->localScale());
      own = Rect();
    }
    parentRect = own;
  }
  return ScreenBounds(m, own);
}

void UiLayout::Reset() {
  // The pass number and stamps run on, so counting does not start over after a reset.
  L().canvases.clear();
  L().reached = 0;
  UiObjects::Reset();
}

}  // namespace engine
