// Reads tab-separated text into a TsvList. No quoting or escaping: a delimiter always separates cells
// and a line break always ends a row. A leading UTF-8 byte-order mark is skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/tsv_list.h"

namespace Quarno {

// A table parser with a chosen delimiter, header rule and empty-cell markers.
class TsvParser {
 public:
  // `noneIn` marks an empty cell in the input; empty cells (and missing ones) become `noneOut`.
  explicit TsvParser(std::string delimiter = "\t", bool firstIsHeader = true, std::string noneIn = "",
                     std::string noneOut = "");

  // The whole text; line breaks are CR, LF or both, and blank lines are dropped.
  TsvList Parse(std::string_view text) const;
  // Lines already split.
  TsvList Parse(const std::vector<std::string>& textLines) const;
  // Cells already split.
  TsvList Parse(const std::vector<std::vector<std::string>>& textLines) const;
  // Every line of the file at `path`, blank lines included; throws std::runtime_error when it cannot be read.
  TsvList ParseFile(const std::string& path) const;
  // The text resource at `path` (no extension, e.g. "Config/Balls"); nothing when it is missing (logged).
  std::optional<TsvList> ParseResource(const std::string& path) const;

  // A header cell's name: `text` unless missing, empty or the empty marker, else "Item<index>".
  std::string GetHeaderText(std::optional<std::string_view> text, int index) const;
  // A data cell: `noneOut` when `text` is missing, empty or the empty marker, else `text` unchanged.
  std::string GetCellText(std::optional<std::string_view> text) const;

 private:
  using CellViews = std::vector<std::vector<std::string_view>>;
  TsvList ParseLines(const std::vector<std::string_view>& lines) const;
  TsvList ParseCells(const CellViews& cells) const;

  std::string _delimiter;
  std::string _noneIn;
  std::string _noneOut;
  bool _firstIsHeader;
};

}  // namespace Quarno
