#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace engine {
namespace {
struct Pointer {
  int id;
  Vector2 position;
  Vector2 lastPosition;
  bool down;
  bool pressedThisFrame;
  bool releasedThisFrame;
};
struct State {
  std::vector<Pointer> pointers;  // currently known pointers (down, or released this frame)
  Vector2 mouse{0, 0};
  bool multiTouch = true;
  std::array<bool, static_cast<size_t>(Key::COUNT)> keys{};
  std::array<bool, static_cast<size_t>(Key::COUNT)> keysDown{};
  std::array<bool, static_cast<size_t>(Key::COUNT)> keysUp{};
  std::vector<Touch> touches;
  float scroll = 0;
  Vector2 mouseDelta{0, 0};
  bool cursorLocked = false;
  int width = 1080, height = 1920;
  float dpi = 420;
};
State& S() {
  static State s;
  return s;
}
Pointer* Find(int id) {
  for (auto& p : S().pointers)
    if (p.id == id) return &p;
  return nullptr;
}
void RebuildTouches() {
  State& s = S();
  s.touches.clear();
  for (const Pointer& p : s.pointers) {
    if (!s.multiTouch && !s.touches.empty()) break;
    Touch t;
    t.fingerId = p.id;
    t.position = p.position;
    t.deltaPosition = p.position - p.lastPosition;
    t.phase = p.pressedThisFrame    ? TouchPhase::BEGAN
              : p.releasedThisFrame ? TouchPhase::ENDED
              : (t.deltaPosition != Vector2(0, 0)) ? TouchPhase::MOVED
                                                   : TouchPhase::STATIONARY;
    s.touches.push_back(t);
  }
}

struct ScriptEvent {
  enum Kind { PRESS, MOVE, RELEASE, KEY_DOWN, KEY_UP } kind;
  Vector2 position;
  int pointer;
  Key key;
};
std::function<void(bool)>& LockHandler() {
  static std::function<void(bool)> handler;
  return handler;
}
std::multimap<int, ScriptEvent>& Script() {
  static std::multimap<int, ScriptEvent> script;
  return script;
}
}  // namespace

Vector2 Input::mousePosition() { return S().mouse; }

bool Input::GetMouseButton(int button) {
  const Pointer* p = Find(button == 0 ? 0 : -button);
  return p && p->down;
}
bool Input::GetMouseButtonDown(int button) {
  const Pointer* p = Find(button == 0 ? 0 : -button);
  return p && p->pressedThisFrame;
}
bool Input::GetMouseButtonUp(int button) {
  const Pointer* p = Find(button == 0 ? 0 : -button);
  return p && p->releasedThisFrame;
}
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) {
  S().multiTouch = enabled;
  RebuildTouches();
}

bool Input::GetKey(Key key) { return S().keys[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(Key key) { return S().keysDown[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(Key key) { return S().keysUp[static_cast<size_t>(key)]; }

int Input::screenWidth() { return S().width; }
int Input::screenHeight() { return S().height; }
float Input::dpi() { return S().dpi; }

void Input::SetScreen(int width, int height, float dpi) {
  S().width = width;
  S().height = height;
  S().dpi = dpi;
}

void Input::BeginFrame() {
  State& s = S();
  std::erase_if(s.pointers, [](const Pointer& p) { return !p.down; });
  for (Pointer& p : s.pointers) {
    p.pressedThisFrame = p.releasedThisFrame = false;
    p.lastPosition = p.position;
  }
  s.keysDown.fill(false);
  s.keysUp.fill(false);
  s.scroll = 0;
  s.mouseDelta = {0, 0};
  RebuildTouches();
}

float Input::mouseScrollDelta() { return S().scroll; }

void Input::FeedScroll(float notches) { S().scroll += notches; }

Vector2 Input::mouseDelta() { return S().mouseDelta; }

void Input::FeedMouseMotion(Vector2 delta) { S().mouseDelta += delta; }

void Input::SetCursorLockHandler(std::function<void(bool)> handler) { LockHandler() = std::move(handler); }

bool Input::cursorLocked() { return S().cursorLocked; }

void Input::SetCursorLocked(bool locked) {
  if (S().cursorLocked == locked) return;
  S().cursorLocked = locked;
  if (LockHandler()) LockHandler()(locked);
}

void Input::FeedPointer(int id, Vector2 position, bool down) {
  State& s = S();
  Pointer* p = Find(id);
  if (!p) {
    if (!down) {
      if (id == 0) {
        s.mouseDelta += position - s.mouse;
        s.mouse = position;
      }
      return;
    }
    s.pointers.push_back({id, position, position, false, false, false});
    p = &s.pointers.back();
  }
  if (down && !p->down) p->pressedThisFrame = true;
  if (!down && p->down) p->releasedThisFrame = true;
  p->down = down;
  p->position = position;
  if (id == 0 || (s.pointers.size() == 1)) {
    s.mouseDelta += position - s.mouse;
    s.mouse = position;
  }
  RebuildTouches();
}

void Input::FeedKey(Key key, bool down) {
  State& s = S();
  const size_t k = static_cast<size_t>(key);
  if (down && !s.keys[k]) s.keysDown[k] = true;
  if (!down && s.keys[k]) s.keysUp[k] = true;
  s.keys[k] = down;
}

void Input::Suppress() {
  State& s = S();
  s.pointers.clear();
  s.touches.clear();
  s.keys.fill(false);
  s.keysDown.fill(false);
  s.keysUp.fill(false);
  s.scroll = 0;
}

void Input::Reset() {
  State& s = S();
  const int w = s.width, h = s.height;
  const float d = s.dpi;
  if (s.cursorLocked && LockHandler()) LockHandler()(false);
  s = State();
  s.width = w;
  s.height = h;
  s.dpi = d;
}

void ScriptedInput::Press(int frame, Vector2 position, int pointer) {
  Script().insert({frame, {ScriptEvent::PRESS, position, pointer, Key::COUNT}});
}
void ScriptedInput::Move(int frame, Vector2 position, int pointer) {
  Script().insert({frame, {ScriptEvent::MOVE, position, pointer, Key::COUNT}});
}
void ScriptedInput::Release(int frame, Vector2 position, int pointer) {
  Script().insert({frame, {ScriptEvent::RELEASE, position, pointer, Key::COUNT}});
}
void ScriptedInput::Drag(int frame, Vector2 from, Vector2 to, int frames, int pointer) {
  frames = std::max(1, frames);
  Press(frame, from, pointer);
  for (int i = 1; i <= frames; ++i) Move(frame + i, from + (to - from) * (static_cast<float>(i) / frames), pointer);
  Release(frame + frames + 1, to, pointer);
}
void ScriptedInput::Tap(int frame, Vector2 position, int pointer) {
  Press(frame, position, pointer);
  Release(frame + 1, position, pointer);
}
void ScriptedInput::KeyPress(int frame, Key key) {
  Script().insert({frame, {ScriptEvent::KEY_DOWN, {}, 0, key}});
  Script().insert({frame + 1, {ScriptEvent::KEY_UP, {}, 0, key}});
}

void ScriptedInput::Apply(int frame) {
  auto& script = Script();
  auto [begin, end] = script.equal_range(frame);
  for (auto it = begin; it != end; ++it) {
    const ScriptEvent& e = it->second;
    switch (e.kind) {
      case ScriptEvent::PRESS: Input::FeedPointer(e.pointer, e.position, true); break;
      case ScriptEvent::MOVE: Input::FeedPointer(e.pointer, e.position, true); break;
      case ScriptEvent::RELEASE: Input::FeedPointer(e.pointer, e.position, false); break;
      case ScriptEvent::KEY_DOWN: Input::FeedKey(e.key, true); break;
      case ScriptEvent::KEY_UP: Input::FeedKey(e.key, false); break;
    }
  }
  script.erase(begin, end);
}

void ScriptedInput::Clear() { Script().clear(); }
bool ScriptedInput::empty() { return Script().empty(); }

}  // namespace engine
