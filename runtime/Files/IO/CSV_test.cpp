/*
 * Runs the CSV reader over text in memory and over files in the save and bundle areas, then
 * compares the resulting grids as flat strings. Parsing cases go straight to CSV_LoadText, while
 * area order, argument checks and the text limit go through the built-in. Each test leaves its
 * grids for TearDown to free.
 */
#include "Files/IO/CSV.h"

#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_Tables.h"
#include "Files/IO/File_TestCalls_test.h"
#include "Files/IO/JSON_Builtins.h"

namespace {

class CsvTest : public FileBuiltinsTest {
protected:
    void TearDown() override
    {
        DS_FreeAll();
        FileBuiltinsTest::TearDown();
    }

    // The grid's cells row by row, "|" between cells and "/" between rows.
    static std::string Cells(int id)
    {
        const CDS_Grid* grid = g_DsGrids.Get(id);
        if (grid == nullptr)
            return "<no grid>";
        std::string text;
        for (int y = 0; y < grid->height; ++y) {
            for (int x = 0; x < grid->width; ++x)
                text += (x > 0 ? "|" : "") + TextOf(*grid->Cell(x, y));
            text += "/";
        }
        return text;
    }
};

}  // namespace

TEST_F(CsvTest, QuotedFieldsBlankLinesAndExtraFields)
{
    // One text and the grid expected from it. In the fifth text the first quote is dropped and the
    // second kept although a comma lies between them, because pairing runs across the whole line.
    // In the third, the short row leaves two cells that hold no string.
    struct Case {
        const char* text;
        const char* cells;
    };
    const Case cases[] = {
        {"a,b\r\n\r\n\"x,\"\"y\"\"\",z,extra", "a|b/x,\"y\"|z/"},
        {"a,b\r\n1,2\r\n", "a|b/1|2/"},
        {"\n\r\nh1,h2,h3\n\nonly\n", "h1|h2|h3/only|<not a string>|<not a string>/"},
        {"say \"\"hi\"\",x", "say \"hi\"|x/"},
        {"a\"b,c\"d", "ab|c\"d/"},
        {"\"a,\"b\",c,\"\"", "a,b|c|/"},
    };
    for (const Case& c : cases) {
        // The parser writes NULs into its input, so each case works on a copy, and c.text stays
        // whole for the failure message.
        std::string text = c.text;
        EXPECT_EQ(Cells(CSV_LoadText(text.data(), static_cast<int>(text.size()))), c.cells) << c.text;
    }
    std::string blank = "\r\n\n";
    EXPECT_EQ(CSV_LoadText(blank.data(), static_cast<int>(blank.size())), -1);
}

TEST_F(CsvTest, LoadCsvReadsTheSaveAreaFirstAndRefusesOtherArguments)
{
    WriteFile(root + "/program/table.csv", "bundle,1\n");
    EXPECT_EQ(Cells(static_cast<int>(Number(Call(F_LoadCsv, {Text("table.csv")})))), "bundle|1/");
    WriteFile(root + "/save/table.csv", "save,2\n");
    EXPECT_EQ(Cells(static_cast<int>(Number(Call(F_LoadCsv, {Text("table.csv")})))), "save|2/");
    EXPECT_EQ(Number(Call(F_LoadCsv, {Text("missing.csv")})), -1.0);
    EXPECT_EQ(Number(Call(F_LoadCsv, {RValue(3.0)})), -1.0);
    // One error for four calls: a missing file answers -1 silently, and only the number argument
    // raises.
    EXPECT_EQ(Errors(), std::vector<std::string>{"load_csv - parameter should be a filename"});
}

TEST_F(CsvTest, BigFilesAreBoundedAndShortCellsShareTheirText)
{
    // Past the text limit: refused, though the whole file would hold a grid.
    const std::string path = root + "/save/big.csv";
    WriteFile(path, "a,b\n");
    // Growing the file adds NULs after "a,b\n", and the parser would stop at the first of them, so
    // -1 can only come from the size.
    std::filesystem::resize_file(path, static_cast<uintmax_t>(SANDBOX_TEXT_LIMIT) + 1);
    EXPECT_EQ(Number(Call(F_LoadCsv, {Text("big.csv")})), -1.0);

    // A first line of many columns over many short lines: the grid would pass the cell limit.
    std::string wide = std::string(8191, ',') + "\n" + std::string(8192, '\n');
    // Every second line end becomes an 'a', giving 4096 one-letter lines. With the first line that
    // is 4097 rows of 8192 columns, one row past the limit of 8192 * 4096.
    for (size_t at = 8192 + 1; at < wide.size(); at += 2)
        wide[at] = 'a';
    Lines().clear();
    EXPECT_EQ(CSV_LoadText(wide.data(), static_cast<int>(wide.size())), -1);
    EXPECT_EQ(Lines(),
        std::vector<std::string>{"load_csv: 8192 columns by 4097 rows is more than 33554432 cells; not "
                                 "loaded\n"});

    std::string commas = ",,abc\nabc,abcd,abcd\n";
    const CDS_Grid* grid = g_DsGrids.Get(CSV_LoadText(commas.data(), static_cast<int>(commas.size())));
    ASSERT_NE(grid, nullptr);
    // Equal pointers mean one shared string; the empty text is shared too.
    EXPECT_EQ(grid->Cell(0, 0)->pRefString, grid->Cell(1, 0)->pRefString);
    EXPECT_EQ(grid->Cell(2, 0)->pRefString, grid->Cell(0, 1)->pRefString);
    EXPECT_NE(grid->Cell(1, 1)->pRefString, grid->Cell(2, 1)->pRefString) << "longer texts are each their own";
    EXPECT_EQ(TextOf(*grid->Cell(1, 1)), "abcd");
}
