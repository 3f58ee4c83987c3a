// TBL maps: the written lines, the lenient reader, and the empty tile a mapped space sets.

#include <gtest/gtest.h>

#include "formats/Formats.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "document/Tools.h"

namespace {

using TblFile = AppHarness;

constexpr const char* NONE = "\xE2\x96\xA0";  // the mark of a tile without a character

// The map with the given tiles' characters; every other tile has none.
std::string Map(std::initializer_list<std::pair<int, const char*>> characters)
{
    // Every element is one character, though its UTF-8 form may take several bytes, so the
    // position counted in characters is the tile number.
    std::vector<std::string> tiles(256, NONE);
    // The tile must be from 0 to 255, as the index is not checked.
    for (const auto& [tile, character] : characters)
        tiles[tile] = character;
    std::string map;
    for (const std::string& tile : tiles)
        map += tile;
    return map;
}

TEST_F(TblFile, WrittenMapsReadBackTheSame)
{
    // The map covers the first and last tile, the separator itself as a character, and a character
    // of two bytes.
    const std::string map = Map({{0x00, "A"}, {0x1A, "="}, {0x20, " "}, {0x41, "\xC3\xA9"}, {0x80, " "}, {0xFF, "z"}});
    ExpectCleanRun(RunInFrame([&] {
        g.set_tblchrs(map);
        krl::CallScript(SaveTblFile, "map.tbl");
        // Both the map and the empty tile are reset, so the checks below can only pass on what the
        // file restores.
        krl::CallScript(tblchrsClear);
        g.set_emptytilenam(0);
        krl::CallScript(LoadTblFile, "map.tbl");
        EXPECT_EQ(g.tblchrs(), map);
        // Tiles 0x20 and 0x80 are spaces: the later line, the higher tile, wins.
        EXPECT_EQ(g.emptytilenam(), 0x80);
    }));
    // Tiles without a character get no line. In "1A==" the first equals sign separates and the
    // second is the character.
    EXPECT_EQ(SaveFile("map.tbl"), "00=A\r\n1A==\r\n20= \r\n41=\xC3\xA9\r\n80= \r\nFF=z\r\n");
}

TEST_F(TblFile, AMapWithoutCharactersIsAnEmptyFileAndBack)
{
    // The file is made in the save folder, where the scripts look up plain names.
    WriteFile(root + "/save/empty.tbl", "");
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(tblchrsClear);
        krl::CallScript(SaveTblFile, "none.tbl");
        // A mapped tile and an empty tile of 9 are set first, to show that loading clears the map
        // but leaves the empty tile alone when no line maps a space.
        g.set_tblchrs(Map({{3, "x"}}));
        g.set_emptytilenam(9);
        krl::CallScript(LoadTblFile, "empty.tbl");
        EXPECT_EQ(g.tblchrs(), Map({}));
        EXPECT_EQ(g.emptytilenam(), 9);
    }));
    EXPECT_EQ(SaveFile("none.tbl"), "");
}

TEST_F(TblFile, ALineTooLongRefusesTheFileWithAWarning)
{
    // The first line is valid, yet tile 0 must not get its "A": all line lengths are checked
    // before the map is cleared or any line applied.
    WriteFile(root + "/save/long.tbl", "00=A\n01=" + std::string(100000, 'x') + "\r\n02=B\n");
    ExpectCleanRun(RunInFrame([] {
        g.set_tblchrs(Map({{3, "x"}}));
        g.set_warning_txt("");
        krl::CallScript(LoadTblFile, "long.tbl");
        EXPECT_EQ(g.tblchrs(), Map({{3, "x"}})) << "nothing changes";
        EXPECT_EQ(g.warning_txt(), "TBL file: line 2 is longer than 4096 bytes");
    }));
}

TEST_F(TblFile, TheReaderIsLenient)
{
    // Loading replaces the whole map, so no case sees the tiles of the one before. The "0x1A=c"
    // case also has no line end after its last line. Tile "100" is hexadecimal for 256, the first
    // number past the map.
    const struct {
        const char* name;
        std::string file;
        std::string map;
    } cases[] = {
        {"lower case", "ff=a\n", Map({{255, "a"}})},
        {"a dollar sign", "$41=b\r\n", Map({{0x41, "b"}})},
        {"0x in front", "0x1A=c", Map({{0x1A, "c"}})},
        {"one digit", "5=d\n", Map({{5, "d"}})},
        {"three digits", "0FF=e\n", Map({{255, "e"}})},
        {"an equals sign mapped", "10==\n", Map({{0x10, "="}})},
        {"a space mapped", "11= \n", Map({{0x11, " "}})},
        {"the first character only", "12=xyz\n", Map({{0x12, "x"}})},
        {"the no-character mark unmaps", "13=a\n13=\xE2\x96\xA0\n", Map({})},
        {"the last line for a tile wins", "14=a\n14=b\n", Map({{0x14, "b"}})},
        {"lines that map nothing", "\n15\n16=\n=\n", Map({})},
        {"tiles from 256 on are dropped", "100=a\n", Map({})},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        WriteFile(root + "/save/in" + std::to_string(i) + ".tbl", cases[i].file);
    ExpectCleanRun(RunInFrame([&] {
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            // The index in the file name ties each file to its case.
            krl::CallScript(LoadTblFile, "in" + std::to_string(i) + ".tbl");
            EXPECT_EQ(g.tblchrs(), cases[i].map);
        }
    }));
}

TEST_F(TblFile, AFileThatCannotBeOpenedKeepsTheMap)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_tblchrs(Map({{1, "q"}}));
        // The script logs the failure and returns before it clears anything.
        krl::CallScript(LoadTblFile, "missing.tbl");
        EXPECT_EQ(g.tblchrs(), Map({{1, "q"}}));
    }));
}

}  // namespace
