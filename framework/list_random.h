// A random pick from a list.
#pragma once

#include <span>
#include <stdexcept>
#include <vector>

#include "framework/math.h"

namespace Quarno {

// Picks one element of a list with equal chance.
class List_Random {
 public:
  // The element at Math::Random(0, count - 1); throws std::out_of_range when the list is empty.
  template <class T>
  static const T& Random(std::span<const T> list) {
    if (list.empty()) throw std::out_of_range("List_Random::Random: empty list");
    return list[static_cast<size_t>(Math::Random(0, static_cast<int>(list.size()) - 1))];
  }
  template <class T>
  static const T& Random(const std::vector<T>& list) {
    return Random(std::span<const T>(list));
  }
};

}  // namespace Quarno
