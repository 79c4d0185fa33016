// A parsed table: column names and a grid of cell strings, with the string empty cells read as.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quarno {

// A table of named columns. Cells are addressed by data row and column position.
class TsvList {
 public:
  using Grid = std::vector<std::vector<std::string>>;

  TsvList() = default;
  // Builds from a grid whose row 0 holds the column names. A repeated name is logged as
  // "Header <name> already exists"; its column keeps its place and cells but name lookups find the first one.
  TsvList(Grid grid, std::string none);

  // The empty-cell string.
  const std::string& None() const { return none_; }
  int ColumnCount() const { return static_cast<int>(header_.size()); }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // The column names in order (a copy).
  std::vector<std::string> Header() const { return header_; }
  // The grid itself: one vector per data row, ColumnCount() cells each.
  Grid& Rows() { return rows_; }
  const Grid& Rows() const { return rows_; }

  // A copy of a row; empty when `rowIndex` is out of range.
  std::vector<std::string> GetRow(int rowIndex) const;
  // A copy of a column; empty when `columnIndex` is out of range.
  std::vector<std::string> GetColumn(int columnIndex) const;
  std::vector<std::string> GetColumn(std::string_view key) const;
  // Position of the first column named exactly `key`, or -1.
  int GetColumnIndex(std::string_view key) const;

  // Appends a column named `header` filled from `column` by row position (None past its end); false, and
  // nothing added, when the name exists.
  bool AddHeader(const std::string& header, const std::vector<std::string>& column = {});
  // Appends a row filled from `row` by column position (None past its end; extra cells are dropped).
  void AddRow(const std::vector<std::string>& row = {});

  // The cell of data row `i`, column `j` (checked: std::out_of_range).
  std::string& operator()(int i, int j) { return rows_.at(static_cast<size_t>(i)).at(static_cast<size_t>(j)); }
  const std::string& operator()(int i, int j) const {
    return rows_.at(static_cast<size_t>(i)).at(static_cast<size_t>(j));
  }

 private:
  std::vector<std::string> header_;
  Grid rows_;
  std::string none_;
};

}  // namespace Quarno
