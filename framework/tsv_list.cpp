#include "framework/tsv_list.h"

#include "engine/core/log.h"

#include "framework/matrix_extensions.h"

namespace Quarno {

TsvList::TsvList(Grid grid, std::string none) : none_(std::move(none)) {
  if (grid.empty()) return;
  for (std::string& name : grid[0]) {
    if (GetColumnIndex(name) >= 0) engine::Log::Warning("Header " + name + " already exists");
    header_.push_back(std::move(name));
  }
  rows_.reserve(grid.size() - 1);
  for (size_t r = 1; r < grid.size(); ++r) {
    std::vector<std::string>& cells = rows_.emplace_back(std::move(grid[r]));
    cells.resize(header_.size(), none_);
  }
}

std::vector<std::string> TsvList::GetRow(int rowIndex) const {
  if (rowIndex < 0 || rowIndex >= RowCount()) return {};
  return MatrixExtensions::GetRow(rows_, rowIndex);
}

std::vector<std::string> TsvList::GetColumn(int columnIndex) const {
  if (columnIndex < 0 || columnIndex >= ColumnCount()) return {};
  return MatrixExtensions::GetCol(rows_, columnIndex);
}

std::vector<std::string> TsvList::GetColumn(std::string_view key) const { return GetColumn(GetColumnIndex(key)); }

int TsvList::GetColumnIndex(std::string_view key) const {
  for (size_t i = 0; i < header_.size(); ++i)
    if (header_[i] == key) return static_cast<int>(i);
  return -1;
}

bool TsvList::AddHeader(const std::string& header, const std::vector<std::string>& column) {
  if (GetColumnIndex(header) >= 0) return false;
  header_.push_back(header);
  for (size_t r = 0; r < rows_.size(); ++r) rows_[r].push_back(r < column.size() ? column[r] : none_);
  return true;
}

void TsvList::AddRow(const std::vector<std::string>& row) {
  std::vector<std::string>& cells = rows_.emplace_back();
  cells.reserve(header_.size());
  for (size_t c = 0; c < header_.size(); ++c) cells.push_back(c < row.size() ? row[c] : none_);
}

}  // namespace Quarno
