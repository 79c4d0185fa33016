#include "framework/tsv_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/storage/atomic_file.h"
#include "framework/matrix_extensions.h"
#include "tests/support/engine_fixture.h"

using Quarno::TsvList;
using Quarno::TsvParser;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// The configuration tables' parser: tab-separated, header first, "\N" marks an empty cell.
const TsvParser kGameParser("\t", true, "\\N", "");

TEST(TsvParserTest, LineBreaksBlankLinesAndAByteOrderMarkDoNotMatter) {
  const TsvList plain = kGameParser.Parse("id\tname\n1\tone\n2\ttwo");
  for (const char* text : {"id\tname\r\n1\tone\r\n2\ttwo\r\n", "\n\nid\tname\n\n1\tone\r\r\n2\ttwo\n\n",
                           "\xEF\xBB\xBFid\tname\n1\tone\n2\ttwo"}) {
    const TsvList list = kGameParser.Parse(text);
    EXPECT_EQ(list.Header(), plain.Header()) << text;
    EXPECT_EQ(list.Rows(), plain.Rows()) << text;
  }
  EXPECT_EQ(plain.Header(), (Strings{"id", "name"}));
  EXPECT_EQ(plain.GetColumn("name"), (Strings{"one", "two"}));
}

TEST(TsvParserTest, EmptyMarkerAndEmptyCellsReadAsNone) {
  const TsvList list = kGameParser.Parse("a\tb\tc\td\n\\N\t\t \\N\t\\Nx\n");
  EXPECT_EQ(list.GetRow(0), (Strings{"", "", " \\N", "\\Nx"}));

  const TsvList marked = TsvParser("\t", true, "\\N", "-").Parse("a\tb\n\\N\t");
  EXPECT_EQ(marked.GetRow(0), (Strings{"-", "-"}));
  EXPECT_EQ(marked.None(), "-");
}

TEST(TsvParserTest, RaggedRowsArePaddedAndExtraCellsGetGeneratedNames) {
  const TsvList list = kGameParser.Parse("a\tb\t\t\\N\nshort\nw\tx\ty\tz\textra\ttrail\t\n");
  EXPECT_EQ(list.Header(), (Strings{"a", "b", "Item2", "Item3", "Item4", "Item5", "Item6"}));
  EXPECT_EQ(list.ColumnCount(), 7);
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.GetRow(0), (Strings{"short", "", "", "", "", "", ""}));
  EXPECT_EQ(list.GetRow(1), (Strings{"w", "x", "y", "z", "extra", "trail", ""}));
  EXPECT_EQ(list(1, 4), "extra");
}

TEST(TsvParserTest, WithoutAHeaderEveryLineIsDataAndNamesAreGenerated) {
  const TsvList list = TsvParser(",", false).Parse("1,2\n3,4,5\n");
  EXPECT_EQ(list.Header(), (Strings{"Item0", "Item1", "Item2"}));
  EXPECT_EQ(list.Rows(), (TsvList::Grid{{"1", "2", ""}, {"3", "4", "5"}}));
  EXPECT_EQ(TsvParser("::").Parse("a::b\n1::::2").GetRow(0), (Strings{"1", "", "2"}));
}

TEST(TsvParserTest, ARepeatedHeaderIsLoggedAndNoCellMovesToAnotherName) {
  testing_support::LogCapture log;
  const TsvList list = kGameParser.Parse("A\tB\tA\tC\n1\t2\t3\t4\n");
  EXPECT_EQ(log.lines, (Strings{"Header A already exists"}));
  EXPECT_EQ(list.Header(), (Strings{"A", "B", "A", "C"}));
  EXPECT_EQ(list.GetColumn("A"), (Strings{"1"}));
  EXPECT_EQ(list.GetColumn("C"), (Strings{"4"}));
  EXPECT_EQ(list.GetColumn(2), (Strings{"3"}));
}

TEST(TsvParserTest, BadIndicesAndNamesGiveEmptyResults) {
  const TsvList list = kGameParser.Parse("a\tb\n1\t2\n");
  EXPECT_TRUE(list.GetRow(-1).empty());
  EXPECT_TRUE(list.GetRow(1).empty());
  EXPECT_TRUE(list.GetColumn(2).empty());
  EXPECT_TRUE(list.GetColumn(-1).empty());
  EXPECT_TRUE(list.GetColumn("A").empty());  // names are case-sensitive
  EXPECT_EQ(list.GetColumnIndex("b"), 1);
  EXPECT_EQ(list.GetColumnIndex("x"), -1);
  EXPECT_EQ(kGameParser.Parse("").ColumnCount(), 0);
  EXPECT_EQ(kGameParser.Parse("\r\n\n").RowCount(), 0);
}

TEST(TsvParserTest, AddedHeadersAndRowsArePaddedWithNone) {
  TsvList list = TsvParser("\t", true, "", "?").Parse("a\tb\n1\t2\n3\t4\n");
  EXPECT_FALSE(list.AddHeader("a", {"x", "y"}));
  EXPECT_EQ(list.ColumnCount(), 2);
  EXPECT_TRUE(list.AddHeader("c", {"x"}));
  EXPECT_EQ(list.GetColumn("c"), (Strings{"x", "?"}));
  list.AddRow({"5"});
  list.AddRow({"6", "7", "8", "dropped"});
  EXPECT_EQ(list.GetRow(2), (Strings{"5", "?", "?"}));
  EXPECT_EQ(list.GetRow(3), (Strings{"6", "7", "8"}));
  list(0, 1) = "changed";
  EXPECT_EQ(list.Rows()[0][1], "changed");
  EXPECT_THROW(list(9, 0), std::out_of_range);
}

TEST(TsvParserTest, LinesAndCellsGivenSplitParseTheSameWay) {
  const TsvList fromLines = kGameParser.Parse(Strings{"a\tb", "", "1\t\\N"});
  EXPECT_EQ(fromLines.Rows(), (TsvList::Grid{{"", ""}, {"1", ""}}));  // a given blank line stays a row
  const TsvList fromCells = kGameParser.Parse(TsvList::Grid{{"a", "b"}, {}, {"1", "\\N"}});
  EXPECT_EQ(fromCells.Rows(), fromLines.Rows());
}

TEST(TsvParserTest, ParseFileKeepsBlankLinesAndFailsLoudlyWhenMissing) {
  std::string pattern = (fs::temp_directory_path() / "slopemerge-tsv-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string path = pattern + "/table.tsv";
  ASSERT_TRUE(engine::AtomicFile::Write(path, "\xEF\xBB\xBFid\tv\r\n1\tx\r\n\r\n2\ty\r\n"));
  const TsvList list = kGameParser.ParseFile(path);
  fs::remove_all(pattern);
  EXPECT_EQ(list.Header(), (Strings{"id", "v"}));
  EXPECT_EQ(list.Rows(), (TsvList::Grid{{"1", "x"}, {"", ""}, {"2", "y"}}));
  EXPECT_THROW(kGameParser.ParseFile(path), std::runtime_error);
}

TEST(MatrixExtensionsTest, CopiesRowsAndColumns) {
  const std::vector<std::vector<int>> grid{{1, 2}, {3, 4}, {5, 6}};
  EXPECT_EQ(Quarno::MatrixExtensions::GetRow(grid, 1), (std::vector<int>{3, 4}));
  EXPECT_EQ(Quarno::MatrixExtensions::GetCol(grid, 1), (std::vector<int>{2, 4, 6}));
  EXPECT_THROW(Quarno::MatrixExtensions::GetCol(grid, 2), std::out_of_range);
}

}  // namespace

namespace {

TEST(TsvParserTest, ParsesATableResourceByPath) {
  engine::Resources::SetRoots({SLOPEMERGE_TEST_FIXTURES_DIR});
  const auto list = kGameParser.ParseResource("Tables/Sample");
  testing_support::LogCapture log;
  const auto missing = kGameParser.ParseResource("Tables/Missing");
  engine::Resources::SetRoots({SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR});

  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->Header(), (Strings{"id", "name"}));
  EXPECT_EQ(list->Rows(), (TsvList::Grid{{"1", "one"}, {"2", ""}}));
  EXPECT_FALSE(missing.has_value());
  EXPECT_TRUE(log.Contains("Tables/Missing"));
}

}  // namespace
