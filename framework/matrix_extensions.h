// Row and column copies of a rectangular grid.
#pragma once

#include <vector>

namespace Quarno {

// Copies out of a grid stored as rows; indices are checked (std::out_of_range).
class MatrixExtensions {
 public:
  // A new array of the cells of row `row`.
  template <class T>
  static std::vector<T> GetRow(const std::vector<std::vector<T>>& matrix, int row) {
    return matrix.at(static_cast<size_t>(row));
  }
  // A new array of the cells of column `col`, top to bottom.
  template <class T>
  static std::vector<T> GetCol(const std::vector<std::vector<T>>& matrix, int col) {
    std::vector<T> column;
    column.reserve(matrix.size());
    for (const auto& cells : matrix) column.push_back(cells.at(static_cast<size_t>(col)));
    return column;
  }
};

}  // namespace Quarno
