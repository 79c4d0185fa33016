/*
 * Keeps the table of gallery entries, records what each does as steps tied to frame numbers, and
 * plays the steps back as frames pass. Entries are registered by static initializers in other
 * files. A Runner lets the chosen entry fill a Script, and each Before() call then runs the steps
 * that are due. Steps act through scripted input and object lookups, and trouble goes to a shared
 * failure list without stopping the script. A separate check walks the scene's texts for layout
 * problems.
 */
#include "tools/gallery/gallery.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/time.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace gallery {
namespace {

// Built on first use, because Register is called from static initializers in other files, whose
// order is not fixed. It is never deleted, so it also stays usable during exit.
std::vector<Entry>& Table() {
  static auto* table = new std::vector<Entry>();
  return *table;
}

std::vector<std::string>& FailureList() {
  static auto* list = new std::vector<std::string>();
  return *list;
}

// Frames the scene gets to wake and lay out before the first step, and after the last one.
constexpr int kLeadIn = 2;
constexpr int kSettle = 2;

}  // namespace

// Adds a step at the current frame without moving time on, so consecutive Do calls share a frame
// and run in the order added.
Script& Script::Do(std::function<void()> step) {
  steps_.push_back({frame_, std::move(step)});
  return *this;
}

// Rounds up to whole frames at 60 per second: 0.25 s gives 15 and 1.01 s gives 61. The small
// subtraction stops a float product just above a whole number from costing an extra frame.
Script& Script::Wait(float seconds) { return WaitFrames(static_cast<int>(std::ceil(std::max(0.0f, seconds) * 60.0f - 1e-3f))); }

Script& Script::WaitFrames(int frames) {
  // Negative counts are dropped, so the steps stay sorted by frame, which Runner::Before relies
  // on.
  frame_ += std::max(0, frames);
  return *this;
}

Script& Script::TapAt(engine::Vector2 screen) {
  // The frame count is read when the step runs, not when the script is built.
  Do([screen] { engine::ScriptedInput::Tap(engine::Time::frameCount() + 1, screen); });
  return WaitFrames(3);  // press, release, and the frame the click lands in
}

Script& Script::Tap(const std::string& path) {
  // Shared by the two steps below. It stays empty when the first step fails, which keeps the
  // second silent, so one tap reports at most one failure.
  auto target = std::make_shared<engine::Ref<engine::GameObject>>();
  Do([path, target] {
    engine::GameObject* go = Find(path);
    if (!go) return;
    if (!go->activeInHierarchy()) return Fail("tap on " + path + ": the object is inactive");
    const engine::Rect r = engine::UiLayout::ScreenRect(go);
    const engine::Vector2 c = r.center();
    if (r.width <= 0 || r.height <= 0 || c.x < 0 || c.y < 0 || c.x > engine::Input::screenWidth() ||
        c.y > engine::Input::screenHeight())
      return Fail("tap on " + path + ": the object is not on the screen");
    *target = go;
    engine::ScriptedInput::Tap(engine::Time::frameCount() + 1, c);
  });
  // After the press frame: the finger lands on whatever is drawn on top there; say so when that is not the
  // object (the release follows on the next frame).
  WaitFrames(1);
  Do([path, target] {
    engine::GameObject* go = target->Get();
    if (!go) return;  // not tapped (already reported) or destroyed by the press
    const engine::PointerEventData* pointer = engine::EventSystem::Pointer(0);
    engine::GameObject* hit = pointer ? pointer->rawPointerPress.Get() : nullptr;
    // The press may land on a child, such as a button's label, so the object's ancestors are
    // searched for the target too.
    engine::GameObject* up = hit;
    while (up && up != go) up = up->parent();
    if (!hit) Fail("tap on " + path + ": the press reached no object");
    else if (!up) Fail("tap on " + path + ": covered by " + hit->Path());
  });
  return WaitFrames(2);
}

const std::vector<Entry>& Entries() { return Table(); }

// The pointer leads into the table, so a later Register, which inserts there, can invalidate it.
const Entry* FindEntry(const std::string& name) {
  for (const Entry& e : Table())
    if (e.name == name) return &e;
  return nullptr;
}

bool Register(Entry entry) {
  std::vector<Entry>& table = Table();
  if (FindEntry(entry.name)) {
    engine::Log::Error("gallery: entry \"" + entry.name + "\" registered twice");
    return false;
  }
  // Inserting in name order makes the listing independent of the order in which files register.
  // Names compare by character, so "run-game" comes before "run_game".
  auto at = std::lower_bound(table.begin(), table.end(), entry.name,
                             [](const Entry& e, const std::string& name) { return e.name < name; });
  table.insert(at, std::move(entry));
  return true;
}

std::string AssetsDir() { return SLOPEMERGE_GALLERY_ASSETS_DIR; }

// Only logs and records. The script carries on, so a step that cannot continue has to return by
// itself.
void Fail(const std::string& why) {
  engine::Log::Error("gallery: " + why);
  FailureList().push_back(why);
}

const std::vector<std::string>& Failures() { return FailureList(); }
void ClearFailures() { FailureList().clear(); }

engine::GameObject* Find(const std::string& path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  // Inactive objects too: below an active root, by the children's names.
  const size_t slash = path.find('/');
  // For "Canvas/Popups" the root is "Canvas" and the rest "Popups". A path without a slash has no
  // such second try.
  if (!go && slash != std::string::npos)
    if (engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash)))
      if (engine::Transform* t = root->transform()->Find(path.substr(slash + 1))) go = t->gameObject();
  if (!go) Fail("no object " + path);
  return go;
}

std::vector<std::string> TextProblems() {
  std::vector<std::string> problems;
  std::vector<engine::Text*> texts;
  for (engine::GameObject* root : engine::World::Get().roots()) {
    texts.clear();
    root->GetComponentsInChildren(texts);
    for (engine::Text* t : texts) {
      if (!t->isActiveAndEnabled() || t->text.empty()) continue;
      const engine::TextLayout& layout = t->layout();
      std::string why;
      if (layout.missingGlyphs() > 0) why += ", missing glyphs";
      if (layout.totalLines() > static_cast<int>(layout.lines().size())) why += ", lines cut off";
      const std::u32string& chars = layout.characters();
      // Starts at 1, since the first line has no break before it.
      for (size_t i = 1; i < layout.lines().size(); ++i) {
        const uint32_t start = layout.lines()[i].start;
        const char32_t before = start > 0 ? chars[start - 1] : U' ';
        // A break without a space, away from CJK text (which breaks between characters) and hyphens.
        if (before != U' ' && before != U'\n' && before != U'-' && before < 0x2E80 && chars[start] < 0x2E80) {
          why += ", a word cut";
          break;
        }
      }
      // Each reason starts with a comma and a space, and substr(2) drops the first pair: "missing
      // glyphs, lines cut off".
      if (!why.empty()) problems.push_back(t->gameObject()->Path() + " \"" + t->text + "\": " + why.substr(2));
    }
  }
  return problems;
}

// The setup only records steps here; none of them runs yet. The lead-in goes first, so the setup's
// own frames count from 2.
Runner::Runner(const Entry& entry) {
  script_.WaitFrames(kLeadIn);
  if (entry.setup) entry.setup(script_);
  script_.WaitFrames(kSettle);
}

void Runner::Before() {
  // Runs every step that is due, in order, before counting the frame. After the lead-in, a step
  // behind Wait(0.25f) is due at frame 17.
  const auto& steps = script_.steps();
  while (next_ < steps.size() && steps[next_].frame <= elapsed_) steps[next_++].run();
  ++elapsed_;
}

}  // namespace gallery
