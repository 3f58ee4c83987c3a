/*
 * Turns a line-based text description into the bytes of a project file. A Parser checks the
 * description and collects the name, the palette, the placed texts and their distinct characters
 * in order of first use. That order is the tile numbering: the character at index i gets tile i +
 * 1, and MakeProject relies on it both when it stores the glyph tiles and when it fills the
 * nametable. The first problem found ends the work with no result and a message in `error`.
 */
#include "TutorialProject.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "document/kernels/ProjectLayout.h"
#include "document/kernels/ProjectWriter.h"
#include "document/kernels/Text.h"
#include "palette/kernels/Registers.h"

namespace tutorialproject {

namespace {

using namespace qor::nes;

constexpr uint32_t SPACE = ' ';
constexpr int LARGEST_COLOUR = 0x3F;
// Tile 0 is the space's; the others take one character each.
constexpr size_t MOST_CHARACTERS = PAGE_TILES - 1;
// The name keeps one byte per character.
constexpr uint32_t LOWEST_NAME_CODE = 0x20, HIGHEST_NAME_CODE = 0xFF;
constexpr uint8_t INK_ALPHA = 128;
// Counts the 16x16-pixel areas that share one sub-palette: for the NES's 32x30 tiles that is 16
// across and 15 down, 240 in all.
constexpr int QUADRANT_COLUMNS = NAMETABLE_COLUMNS / QUADRANT_TILES;
constexpr int QUADRANTS = QUADRANT_COLUMNS * (NAMETABLE_ROWS / QUADRANT_TILES);

std::string AtLine(int line, const std::string& message) { return "line " + std::to_string(line) + ": " + message; }

// Shows the character itself just for visible ASCII, as in U+0041 'A'. A space, a control
// character or anything beyond ASCII is given by its number alone.
std::string Describe(uint32_t code)
{
    char text[32];
    if (code > SPACE && code < 0x7F)
        std::snprintf(text, sizeof text, "U+%04X '%c'", static_cast<unsigned>(code), static_cast<char>(code));
    else
        std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

// The text up to the next space, taking that one space off `rest`.
std::string_view NextField(std::string_view& rest)
{
    // Two spaces in a row give an empty field between them: "a  b" reads as "a", "", "b". Palette
    // skips such fields, while Text refuses them among its numbers.
    const size_t end = rest.find(' ');
    const std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

// The whole field has to be the number: in base 16 "1F" gives 31, but "1G" gives nothing because
// reading stops before the end. std::from_chars takes a minus sign, hence the test for values
// below 0, and it reports a value too large for an int as a fault.
std::optional<int> Number(std::string_view field, int base, int largest)
{
    int value = 0;
    const auto [end, fault] = std::from_chars(field.data(), field.data() + field.size(), value, base);
    if (field.empty() || fault != std::errc() || end != field.data() + field.size() || value < 0 || value > largest)
        return std::nullopt;
    return value;
}

// Holds the state of a single parse: Parse moves the description out at the end and the line
// records are not reset. Lines count from 1, so 0 in a line field means not seen yet.
class Parser {
public:
    std::optional<Description> Parse(std::string_view text, std::string& error);

private:
    bool Name(std::string_view rest);
    bool Palette(std::string_view rest);
    bool Text(std::string_view rest);
    bool Fail(const std::string& message)
    {
        m_error = AtLine(m_line, message);
        return false;
    }

    Description m_description;
    int m_line = 0;
    int m_nameLine = 0;
    int m_paletteLine = 0;
    std::string m_error;
    int m_cellLines[NAMETABLE_TILES] = {};  // the line that writes each cell, 0 for none
    int m_quadrantLines[QUADRANTS] = {};    // the line that gives each 16x16 area its sub-palette
    // Has a meaning only where m_quadrantLines is not 0, since 0 is a sub-palette too.
    int m_quadrantPalettes[QUADRANTS] = {};
};

bool Parser::Name(std::string_view rest)
{
    if (m_nameLine != 0)
        return Fail("a second name; the first is on line " + std::to_string(m_nameLine));
    if (rest.empty())
        return Fail("the name is empty");
    // The file keeps a byte per character, and its reader ends the name at the first '!'.
    for (const uint32_t code : qor::document::CodePoints(rest))
        if (code < LOWEST_NAME_CODE || code > HIGHEST_NAME_CODE || code == '!')
            return Fail("the name cannot hold " + Describe(code));
    m_nameLine = m_line;
    m_description.name = rest;
    return true;
}

bool Parser::Palette(std::string_view rest)
{
    if (m_paletteLine != 0)
        return Fail("a second palette; the first is on line " + std::to_string(m_paletteLine));
    size_t entries = 0;
    while (!rest.empty()) {
        const std::string_view field = NextField(rest);
        // Entries may be set apart by several spaces, for example to line them up in columns.
        if (field.empty())
            continue;
        // The length test refuses "00F", whose value alone would pass. Reading up to FF lets a
        // well-formed but too large entry such as "40" get the more exact message below.
        const std::optional<int> colour = field.size() <= 2 ? Number(field, 16, 0xFF) : std::nullopt;
        if (!colour)
            return Fail("palette entry '" + std::string(field) + "' is not a hex byte");
        if (*colour > LARGEST_COLOUR)
            return Fail("palette entry " + std::string(field) + " is over 3F");
        // Surplus entries are counted but not stored, so the array is not overrun and the message
        // can give the full count.
        if (entries < m_description.palette.size())
            m_description.palette[entries] = static_cast<uint8_t>(*colour);
        ++entries;
    }
    if (entries != m_description.palette.size())
        return Fail("the palette needs 32 entries, not " + std::to_string(entries));
    m_paletteLine = m_line;
    return true;
}

// Reads the column, the row and the sub-palette, then takes what is left of the line as it stands,
// so further spaces at its start, inside it or at its end are part of the text. A failure can
// leave cells already marked, which does no harm because Parse stops at once.
bool Parser::Text(std::string_view rest)
{
    const struct {
        const char* what;
        int largest;
    } fields[]
        = {{"column", NAMETABLE_COLUMNS - 1}, {"row", NAMETABLE_ROWS - 1}, {"sub-palette", BACKGROUND_SUBPALETTES - 1}};
    int values[std::size(fields)] = {};
    for (size_t field = 0; field < std::size(fields); ++field) {
        const std::string_view number = NextField(rest);
        const std::optional<int> value = Number(number, 10, fields[field].largest);
        if (!value)
            return Fail("the " + std::string(fields[field].what) + " '" + std::string(number)
                + "' is not a number from 0 to " + std::to_string(fields[field].largest));
        values[field] = *value;
    }
    // Cells are counted in code points, not bytes, so a character of several bytes still takes one
    // cell.
    TextLine text{m_line, values[0], values[1], values[2], qor::document::CodePoints(rest)};
    if (text.codes.empty())
        return Fail("the text has no words");
    // The last character may sit in the last column: with 32 columns, two characters from column
    // 30 fit (30 + 2 = 32) and three do not.
    if (text.column + static_cast<int>(text.codes.size()) > NAMETABLE_COLUMNS)
        return Fail("the text runs past column " + std::to_string(NAMETABLE_COLUMNS - 1));
    for (size_t at = 0; at < text.codes.size(); ++at) {
        const uint32_t code = text.codes[at];
        const int column = text.column + static_cast<int>(at);
        // Spaces claim their cells as well, so two texts may not overlap even where one of them is
        // blank.
        int& cellLine = m_cellLines[NametableCell(column, text.row)];
        if (cellLine != 0)
            return Fail("the text at column " + std::to_string(column) + " overlaps line " + std::to_string(cellLine));
        cellLine = m_line;
        // Column 5 in row 3 lies in area (3 / 2) * 16 + 5 / 2 = 18.
        const int quadrant = (text.row / QUADRANT_TILES) * QUADRANT_COLUMNS + column / QUADRANT_TILES;
        // The NES keeps one sub-palette for each such area, so two texts may share an area only
        // with the same one. Without this check the later text would recolour the earlier one.
        if (m_quadrantLines[quadrant] != 0 && m_quadrantPalettes[quadrant] != text.subpalette)
            return Fail("sub-palette " + std::to_string(text.subpalette) + " at column " + std::to_string(column)
                + " shares a 16x16 area with line " + std::to_string(m_quadrantLines[quadrant]) + "'s sub-palette "
                + std::to_string(m_quadrantPalettes[quadrant]));
        m_quadrantLines[quadrant] = m_line;
        m_quadrantPalettes[quadrant] = text.subpalette;
        std::vector<Character>& characters = m_description.characters;
        // A space uses the empty tile 0, and a character met before keeps the tile it has.
        if (code == SPACE
            || std::ranges::any_of(characters, [code](const Character& known) { return known.code == code; }))
            continue;
        // Keeps the tile numbers within one page, so that each fits the single byte of a nametable
        // cell.
        if (characters.size() == MOST_CHARACTERS)
            return Fail("more than " + std::to_string(MOST_CHARACTERS) + " distinct characters");
        // Appending fixes the character's tile number, so the list must not be sorted or thinned
        // out later. The line kept is that of the first use, where MakeProject reports a glyph
        // problem.
        characters.push_back({code, m_line});
    }
    m_description.texts.push_back(std::move(text));
    return true;
}

std::optional<Description> Parser::Parse(std::string_view text, std::string& error)
{
    while (!text.empty() || m_line == 0) {
        ++m_line;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Takes off the carriage return of a Windows line ending, which would otherwise become
        // part of a name or a text.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Leading blanks are passed over for this test alone. A keyword has to start in the first
        // column, because `rest` below begins with the whole line.
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        std::string_view rest = line;
        const std::string_view keyword = NextField(rest);
        const bool read = keyword == "name" ? Name(rest)
            : keyword == "palette"          ? Palette(rest)
            : keyword == "text"             ? Text(rest)
                                            : Fail("unknown keyword '" + std::string(keyword) + "'");
        if (!read) {
            error = m_error;
            return std::nullopt;
        }
    }
    // Checked after the last line, so the name, the palette and the texts may come in any order.
    // Texts are optional. If both are missing, the name is the one reported.
    if (m_nameLine == 0 || m_paletteLine == 0) {
        error = AtLine(m_line, std::string("the description has no ") + (m_nameLine == 0 ? "name" : "palette"));
        return std::nullopt;
    }
    // A member is not moved from on return by itself, so the std::move is what avoids a copy.
    return std::move(m_description);
}

}  // namespace

std::optional<Description> ParseDescription(std::string_view text, std::string& error)
{
    return Parser().Parse(text, error);
}

// Draws the glyph into the first of the tile's two bit planes, one byte for each row, and leaves
// the second plane zero. Ink is therefore colour 1 of the sub-palette and the rest colour 0.
std::optional<std::array<uint8_t, TILE_BYTES>> GlyphTile(
    const glyphraster::Face& face, uint32_t code, std::string& error)
{
    const std::optional<glyphraster::RenderedGlyph> glyph = face.Has(code) ? face.Render(code) : std::nullopt;
    if (!glyph) {
        error = "the font has no glyph for " + Describe(code);
        return std::nullopt;
    }
    // The line height is tested, not the ink's height, because the loop below writes one tile row
    // for each row of the line.
    if (face.LineHeight() > TILE_SIZE || glyph->width > TILE_SIZE) {
        error = "the glyph for " + Describe(code) + " is " + std::to_string(glyph->width) + "x"
            + std::to_string(face.LineHeight()) + " pixels, more than a tile";
        return std::nullopt;
    }
    // The font's line gives the tile's rows. The glyph's whole cell (the fixed font's five columns,
    // the last its gap) is centred, x 1 to 5, rather than its ink: every letter then sits where the
    // font puts it, and a row of tiles reads as the font's own spacing.
    const int left = (TILE_SIZE - glyph->width) / 2;
    std::array<uint8_t, TILE_BYTES> tile{};
    for (int y = 0; y < face.LineHeight(); ++y)
        for (int x = 0; x < glyph->width; ++x)
            if (glyph->alpha[static_cast<size_t>(y * glyph->width + x)] >= INK_ALPHA)
                tile[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80 >> (left + x));
    return tile;
}

std::optional<std::vector<uint8_t>> MakeProject(
    std::string_view text, const glyphraster::Face& face, std::string& error)
{
    using namespace qor::document;
    const std::optional<Description> description = ParseDescription(text, error);
    if (!description)
        return std::nullopt;

    // Page 0 holds the characters' tiles, page 1 stays empty.
    std::vector<uint8_t> chr(CHR_BYTES, 0);
    // The position in this string is the tile number: the space stands first for tile 0, and the
    // loop appends one character for each tile it stores.
    std::string tileCharacters(1, static_cast<char>(SPACE));
    for (size_t index = 0; index < description->characters.size(); ++index) {
        const Character& character = description->characters[index];
        std::string message;
        const auto tile = GlyphTile(face, character.code, message);
        if (!tile) {
            error = AtLine(character.line, message);
            return std::nullopt;
        }
        // The step past tile 0 keeps that tile blank, for spaces and for cells that no text
        // touches.
        std::ranges::copy(*tile, chr.begin() + static_cast<std::ptrdiff_t>((index + 1) * TILE_BYTES));
        AppendCharacterOfByte(tileCharacters, static_cast<uint8_t>(character.code));
    }

    // Cells without text stay 0, which is the blank tile with sub-palette 0.
    std::vector<uint8_t> nametables(NAMETABLES_BYTES, 0);
    for (const TextLine& line : description->texts) {
        for (size_t at = 0; at < line.codes.size(); ++at) {
            const int column = line.column + static_cast<int>(at);
            const auto found = std::ranges::find(
                description->characters, line.codes[at], [](const Character& character) { return character.code; });
            const bool space = line.codes[at] == SPACE;
            // The parser has recorded each character that is not a space, so the search finds it.
            // For a space it finds nothing and the result is not used. In a lone text "ABBA" the
            // cells become 1, 2, 2, 1.
            nametables[static_cast<size_t>(NametableCell(column, line.row))]
                = static_cast<uint8_t>(space ? 0 : found - description->characters.begin() + 1);
            // One attribute byte holds the sub-palettes of four areas, so the new value is built
            // from the current one to keep the other three.
            uint8_t& attribute = nametables[static_cast<size_t>(ATTRIBUTE_OFFSET + AttributeByteOf(column, line.row))];
            attribute = WithQuadrantPalette(attribute, QuadrantOf(column, line.row), line.subpalette);
        }
    }

    // Everything else as a new project has it: the rest of the PPU image zero, every sprite off the
    // screen, a new project's registers, the third CHR page empty. The empty third page also keeps the
    // file at the size from which the format-3 reader takes the TBL map.
    std::vector<uint8_t> ppu(PPU_BYTES, 0);
    ComposePpuImage(chr, nametables, description->palette, ppu);
    // The hidden row's value fills all the sprite bytes, not just the Y positions.
    const std::vector<uint8_t> oam(OAM_BYTES, static_cast<uint8_t>(OAM_HIDDEN_Y));
    const qor::palette::RegisterBlockBytes settings
        = qor::palette::PackRegisterBlock(qor::palette::RegisterBlockSettings(
            qor::palette::NEW_PROJECT_CONTROL, qor::palette::NEW_PROJECT_MASK, qor::palette::NEW_PROJECT_BACKGROUND));
    // The packed settings take the start of the block and the bytes after them stay zero.
    std::vector<uint8_t> registers(REGISTERS_BYTES, 0);
    std::ranges::copy(settings, registers.begin());
    const std::vector<uint8_t> page2(PAGE_BYTES, 0);
    const std::vector<uint8_t> name = ProjectTextBytes(description->name);
    const std::vector<uint8_t> map = chrmap2buffer_qor(tileCharacters);
    const ProjectAssetBytes assets[] = {{PROJECT_NAME, name}, {PPU_IMAGE, ppu}, {OAM, oam}, {REGISTERS, registers},
        {CHR_PAGE_2, page2}, {TBL_MAP, map}};
    // The format is passed as one ASCII digit, 3 becoming '3', which works for formats up to 9.
    return WriteProjectFile(static_cast<char>('0' + PROJECT_FORMAT), assets);
}

}  // namespace tutorialproject
