#include "framework/tsv_parser.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/resources.h"
#include "engine/storage/atomic_file.h"

namespace Quarno {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view SkipByteOrderMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

// Position of the next CR or LF at or after `from`, or the text's size.
size_t NextLineBreak(std::string_view text, size_t from) {
  while (from < text.size() && text[from] != '\r' && text[from] != '\n') ++from;
  return from;
}

}  // namespace

TsvParser::TsvParser(std::string delimiter, bool firstIsHeader, std::string noneIn, std::string noneOut)
    : _delimiter(std::move(delimiter)),
      _noneIn(std::move(noneIn)),
      _noneOut(std::move(noneOut)),
      _firstIsHeader(firstIsHeader) {}

TsvList TsvParser::Parse(std::string_view text) const {
  text = SkipByteOrderMark(text);
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = NextLineBreak(text, start);
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return ParseLines(lines);
}

TsvList TsvParser::Parse(const std::vector<std::string>& textLines) const {
  return ParseLines(std::vector<std::string_view>(textLines.begin(), textLines.end()));
}

TsvList TsvParser::Parse(const std::vector<std::vector<std::string>>& textLines) const {
  CellViews cells;
  cells.reserve(textLines.size());
  for (const auto& line : textLines) cells.emplace_back(line.begin(), line.end());
  return ParseCells(cells);
}

TsvList TsvParser::ParseFile(const std::string& path) const {
  std::string error;
  const auto content = engine::AtomicFile::ReadAll(path, &error);
  if (!content) throw std::runtime_error("TsvParser: " + error);
  // Lines end at CR LF, LF or CR; blank lines stay, and a final line break does not start another line.
  const std::string_view text = SkipByteOrderMark(*content);
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = NextLineBreak(text, start);
    lines.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return ParseLines(lines);
}

std::optional<TsvList> TsvParser::ParseResource(const std::string& path) const {
  const auto text = engine::Resources::LoadText(path);
  if (!text) return std::nullopt;
  return Parse(*text);
}

TsvList TsvParser::ParseLines(const std::vector<std::string_view>& lines) const {
  CellViews cells;
  cells.reserve(lines.size());
  for (const std::string_view line : lines) {
    std::vector<std::string_view>& row = cells.emplace_back();
    if (_delimiter.empty()) {
      row.push_back(line);
      continue;
    }
    size_t start = 0;
    for (;;) {
      const size_t at = line.find(_delimiter, start);
      if (at == std::string_view::npos) {
        row.push_back(line.substr(start));
        break;
      }
      row.push_back(line.substr(start, at - start));
      start = at + _delimiter.size();
    }
  }
  return ParseCells(cells);
}

TsvList TsvParser::ParseCells(const CellViews& cells) const {
  size_t width = 0;
  for (const auto& line : cells) width = std::max(width, line.size());
  auto cell = [&](size_t line, size_t column) -> std::optional<std::string_view> {
    if (line >= cells.size() || column >= cells[line].size()) return std::nullopt;
    return cells[line][column];
  };

  TsvList::Grid grid;
  grid.reserve(cells.size() + 1);
  std::vector<std::string>& header = grid.emplace_back();
  header.reserve(width);
  for (size_t c = 0; c < width; ++c)
    header.push_back(GetHeaderText(_firstIsHeader ? cell(0, c) : std::nullopt, static_cast<int>(c)));
  for (size_t line = _firstIsHeader ? 1 : 0; line < cells.size(); ++line) {
    std::vector<std::string>& row = grid.emplace_back();
    row.reserve(width);
    for (size_t c = 0; c < width; ++c) row.push_back(GetCellText(cell(line, c)));
  }
  return TsvList(std::move(grid), _noneOut);
}

std::string TsvParser::GetHeaderText(std::optional<std::string_view> text, int index) const {
  if (text && !text->empty() && *text != _noneIn) return std::string(*text);
  return "Item" + std::to_string(index);
}

std::string TsvParser::GetCellText(std::optional<std::string_view> text) const {
  if (text && !text->empty() && *text != _noneIn) return std::string(*text);
  return _noneOut;
}

}  // namespace Quarno
