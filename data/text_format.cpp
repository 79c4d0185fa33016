#include "data/text_format.h"

#include <vector>

namespace Quarno {

std::string TextFormat(std::string_view format, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> values(args);
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t j = i + 1;
      size_t index = 0;
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i <= 3) {
        index = index * 10 + static_cast<size_t>(format[j] - '0');
        ++j;
      }
      if (j > i + 1 && j < format.size() && format[j] == '}' && index < values.size()) {
        out += values[index];
        i = j;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace Quarno
