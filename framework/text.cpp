#include "framework/text.h"

#include "engine/core/registry.h"
#include "engine/ui/text.h"

namespace Quarno::Entities {

ENGINE_REGISTER_COMPONENT(Quarno::Entities::Text);

std::string Text::Fill(std::string text, const std::vector<std::string>& parameters) {
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string key = "^" + std::to_string(i + 1);
    const std::string& value = parameters[i];
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  }
  return text;
}

void Text::SetText(const std::string& text) {
  parameter = text;
  SetValue(text);
}

void Text::SetData(const std::vector<std::string>& parameters) { SetValue(Fill(parameter, parameters)); }

void Text::SetData(const std::vector<int>& parameters) {
  std::vector<std::string> strings;
  strings.reserve(parameters.size());
  for (int p : parameters) strings.push_back(std::to_string(p));
  SetData(strings);
}

void Text::SetValue(const std::string& value) {
  if (engine::Text* t = components.text) t->text = value;
}

void Text::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("parameter", parameter);
}

}  // namespace Quarno::Entities
