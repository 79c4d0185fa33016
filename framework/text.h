// Entities::Text: shows a text template whose placeholders "^1", "^2", ... are filled from parameters, on
// the object's UI text.
#pragma once

#include <string>
#include <vector>

#include "framework/node.h"

namespace Quarno::Entities {

class Text : public Node {
 public:
  std::string parameter;  // the template

  // Stores the template and shows it as it is.
  void SetText(const std::string& text);
  // The template with "^i" replaced by the i-th parameter, i = 1, 2, ... in order; the template is kept.
  // A placeholder without a parameter stays as written.
  void SetData(const std::vector<std::string>& parameters);
  void SetData(const std::vector<int>& parameters);
  // Puts `value` on the object's UI text (nothing without one).
  void SetValue(const std::string& value);

  // The template filled with `parameters`.
  static std::string Fill(std::string text, const std::vector<std::string>& parameters);

  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Entities
