#include "tests/support/journey.h"

#include <cctype>

#include "app/controller.h"
#include "engine/app/application.h"
#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "framework/screen.h"

namespace testing_support {

using Quarno::Application::AppState;
using Quarno::Application::Controller;

engine::GameObject* Journey::Object(const std::string& path) {
  const size_t slash = path.find('/');
  engine::GameObject* top = engine::GameObject::Find(path.substr(0, slash));
  if (!top || slash == std::string::npos) return top;
  engine::Transform* t = top->transform()->Find(std::string_view(path).substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

bool Journey::Visible(const std::string& path) {
  engine::GameObject* go = Object(path);
  return go && go->activeInHierarchy() && engine::UiLayout::ScreenRect(go).width > 0;
}

static void Collect(engine::Transform* t, const std::string& path, const std::string& name,
                    std::string& found) {
  if (!found.empty()) return;
  for (engine::Transform* child : t->children()) {
    const std::string p = path + "/" + child->gameObject()->name;
    if (!child->gameObject()->activeInHierarchy()) continue;
    if (child->gameObject()->name == name && engine::UiLayout::ScreenRect(child->gameObject()).width > 0) {
      found = p;
      return;
    }
    Collect(child, p, name, found);
    if (!found.empty()) return;
  }
}

std::string Journey::FindVisible(const std::string& root, const std::vector<std::string>& names) {
  engine::GameObject* go = Object(root);
  if (!go || !go->activeInHierarchy()) return "";
  for (const std::string& name : names) {
    std::string found;
    Collect(go->transform(), root, name, found);
    if (!found.empty()) return found;
  }
  return "";
}

std::vector<std::string> Journey::ShownPopups() {
  std::vector<std::string> out;
  engine::GameObject* popups = Object("Canvas/Popups");
  if (!popups) return out;
  for (engine::Transform* child : popups->transform()->children())
    if (auto* p = child->gameObject()->GetComponent<Quarno::Popups::Popup>(); p && p->IsShown())
      out.push_back(child->gameObject()->name);
  return out;
}

std::vector<std::string> Journey::DismissPopups(std::string* stuck) {
  std::vector<std::string> closed;
  // The rating request sits on its own canvas object, above the popups.
  if (Visible("Canvas/Appraise/Panel")) {
    const std::string button = FindVisible("Canvas/Appraise", {"Close"});
    if (!button.empty() && Tap(button, 2).empty()) {
      closed.push_back("Appraise");
      Seconds(0.8);
    } else if (stuck) {
      *stuck = "Appraise";
    }
  }
  for (int round = 0; round < 8; ++round) {
    const std::vector<std::string> shown = ShownPopups();
    if (shown.empty()) break;
    bool any = false;
    for (const std::string& name : shown) {
      const std::string root = "Canvas/Popups/" + name;
      const std::string button = FindVisible(root, {"Close", "Ok", "OK", "Continue", "Claim", "Get", "NoThanks"});
      if (button.empty() || !Tap(button, 2).empty()) {
        if (stuck) *stuck = name;
        continue;
      }
      closed.push_back(name);
      any = true;
    }
    Seconds(0.8);  // the hide animations
    if (!any) break;
  }
  return closed;
}

void Journey::Frames(int frames) { engine::Application::Get().Step(frames); }

bool Journey::Until(const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames && !done(); ++i) Frames(1);
  return done();
}

bool Journey::UntilState(AppState state, int frames) {
  return Until([state] { return State() == state; }, frames);
}

bool Journey::UntilVisible(const std::string& path, int frames) {
  return Until([&path] { return Visible(path); }, frames);
}

std::string Journey::Tap(const std::string& path, int settleFrames) {
  engine::GameObject* go = Object(path);
  if (!go) return path + ": no such object";
  return Tap(go, settleFrames);
}

std::string Journey::Tap(engine::GameObject* go, int settleFrames) {
  const std::string path = go->Path();
  if (!go->activeInHierarchy()) return path + ": not shown";
  if (engine::UiLayout::ScreenRect(go).width <= 0) Frames(1);  // shown this frame: laid out on the next
  const engine::Rect r = engine::UiLayout::ScreenRect(go);
  if (r.width <= 0) return path + ": not laid out";
  engine::ScriptedInput::Tap(engine::Time::frameCount() + 1, r.center());
  // After the press frame the finger is on whatever is drawn on top there.
  Frames(1);
  const engine::PointerEventData* pointer = engine::EventSystem::Pointer(0);
  engine::GameObject* hit = pointer ? pointer->rawPointerPress.Get() : nullptr;
  engine::GameObject* up = hit;
  while (up && up != go) up = up->parent();
  Frames(settleFrames);
  if (!hit) return path + ": the press reached no object";
  if (!up) return path + ": covered by " + hit->Path();
  return "";
}

void Journey::Drag(engine::Vector2 from, engine::Vector2 to, int frames, int settleFrames) {
  engine::ScriptedInput::Drag(engine::Time::frameCount() + 1, from, to, frames);
  Frames(frames + 2 + settleFrames);
}

std::string Journey::BarText(const std::string& bar, const std::string& child) {
  engine::GameObject* go = Object(bar + "/" + child + "/Value");
  auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string();
}

double Journey::Shown(const std::string& bar, const std::string& child) {
  // "12,345", or a shortened amount such as "126.9K" / "3.5M".
  const std::string s = BarText(bar, child);
  double whole = 0, fraction = 0, scale = 1;
  bool any = false, point = false;
  for (char c : s) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      any = true;
      if (point) fraction += (c - '0') * (scale /= 10);
      else whole = whole * 10 + (c - '0');
    } else if (c == '.') {
      point = true;
    } else if (c == ',' || c == ' ') {
    } else {
      static const std::string units = "KMBT";
      const size_t u = units.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
      if (u == std::string::npos || !any) return -1;
      double m = 1;
      for (size_t i = 0; i <= u; ++i) m *= 1000;
      return (whole + fraction) * m;
    }
  }
  return any ? whole + fraction : -1;
}

AppState Journey::State() {
  Controller* app = Controller::Instance();
  return app ? app->state : AppState{};
}

}  // namespace testing_support
