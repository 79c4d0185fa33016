// Writing a label's text whether or not its object has woken yet: a widget that fills its labels when it is
// enabled may run before its children's creation steps have found their UI text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/text.h"

namespace Quarno::Application::Widgets::Labels {

inline engine::Text* UiText(Quarno::Entities::Text* t) {
  if (!t) return nullptr;
  return t->components.text ? t->components.text : t->gameObject()->GetComponent<engine::Text>();
}

// The template and the shown text become `value`.
inline void Set(Quarno::Entities::Text* t, const std::string& value) {
  if (!t) return;
  t->parameter = value;
  if (engine::Text* ui = UiText(t)) ui->text = value;
}

// The template filled with `values`.
inline void Fill(Quarno::Entities::Text* t, const std::vector<std::string>& values) {
  if (!t) return;
  if (engine::Text* ui = UiText(t)) ui->text = Quarno::Entities::Text::Fill(t->parameter, values);
}

inline void Fill(Quarno::Entities::Text* t, const std::vector<int>& values) {
  std::vector<std::string> s;
  s.reserve(values.size());
  for (int v : values) s.push_back(std::to_string(v));
  Fill(t, s);
}

}  // namespace Quarno::Application::Widgets::Labels
