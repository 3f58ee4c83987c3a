// The text formats' kernels: lines as characters, TBL lines both ways, and JASC palettes with their
// refusals.

#include <gtest/gtest.h>

#include "formats/kernels/JascPalette.h"
#include "formats/kernels/TblText.h"
#include "formats/kernels/TextCharacters.h"

namespace {

using namespace qor::formats;

// One character a byte: the tests' texts are ASCII.
std::vector<std::string> Characters(const std::string& text)
{
    std::vector<std::string> characters;
    for (const char c : text)
        characters.emplace_back(1, c);
    return characters;
}

// Pairs each text with its split form, one string a byte, because a TextLine carries both.
std::vector<TextLine> Lines(const std::vector<std::string>& texts)
{
    std::vector<TextLine> lines;
    for (const std::string& text : texts)
        lines.push_back({text, Characters(text)});
    return lines;
}

TEST(TextCharacters, AsTheScriptsCharacterReadsSplitTheText)
{
    // In "\xE2xy=" all four bytes count as positions, but the lead takes three of them and "=" the
    // fourth, which leaves two empty strings. In the last case `a` and `b` make two positions: `a`
    // takes one byte, then 0x80 is measured as a two-byte lead and takes the `b` with it. That
    // literal is written in pieces because a hex escape would otherwise swallow the `b` as another
    // digit.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> characters;
    } cases[] = {
        {"empty", "", {}},
        {"ASCII and UTF-8",
            "a\xC3\xA9\xE2\x96\xA0\xF0\x9F\x98\x80=", {"a", "\xC3\xA9", "\xE2\x96\xA0", "\xF0\x9F\x98\x80", "="}},
        {"a lead takes what follows", "\xE2xy=", {"\xE2xy", "=", "", ""}},
        {"a cut lead at the end", "a\xF0\x9F", {"a", "\xF0\x9F"}},
        {"lone continuations are no position", "\x80\x80", {}},
        {"a continuation after ASCII",
            "a\x80"
            "b",
            {"a",
                "\x80"
                "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextCharacters(c.text), c.characters) << c.what;
}

TEST(TblText, MappedTilesOnlyTwoDigitsAndCrLf)
{
    std::vector<std::string> characters(256, NO_CHARACTER);
    characters[0] = "A";
    characters[0x1F] = "=";
    characters[0xFF] = "\xC3\xA9";
    // An empty string counts as unmapped too: the expected text has no line for tile 7, just as it
    // has none for the NO_CHARACTER entries.
    characters[7] = "";
    EXPECT_EQ(TblText(characters), "00=A\r\n1F==\r\nFF=\xC3\xA9\r\n");
    EXPECT_EQ(TblText(std::vector<std::string>(256, NO_CHARACTER)), "");
}

TEST(SplitTblLine, TheFirstEqualsSignBeforeTheLastCharacter)
{
    // The equals sign has to have a character after it, so "10==" splits at its first sign and
    // maps "=", while "12=" has nothing to map and gives no line. Just one character is taken
    // after the sign: "$11= x" yields the space and drops the `x`. The tile part is not checked
    // here, so it may be empty or carry a `$`.
    const struct {
        const char* line;
        std::optional<std::pair<std::string, std::string>> split;
    } cases[] = {{"41=a", {{"41", "a"}}}, {"10==", {{"10", "="}}}, {"$11= x", {{"$11", " "}}}, {"=q", {{"", "q"}}},
        {"12=", std::nullopt}, {"=", std::nullopt}, {"none", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) {
        const std::optional<TblLine> line = SplitTblLine(Characters(c.line));
        // A mismatch has to end the test here, since the checks below read `c.split` whenever
        // `line` holds a value.
        ASSERT_EQ(line.has_value(), c.split.has_value()) << c.line;
        if (line) {
            EXPECT_EQ(line->tile, c.split->first) << c.line;
            EXPECT_EQ(line->character, c.split->second) << c.line;
        }
    }
}

TEST(ReadJasc, ColoursInFileOrder)
{
    // The count of 3 decides how many lines are read, so "extra" is ignored. Channels stay as
    // written, with neither rounding nor clamping: 1.5 and 300 both come through.
    const JascRead read = ReadJasc(Lines({"JASC-PAL", "0100", "3", "255 0 7", "1.5 +2 300", "0 0 9", "extra"}));
    EXPECT_EQ(read.refusal, JascRefusal::None);
    ASSERT_EQ(read.colours.size(), 3u);
    EXPECT_EQ(read.colours[1].red, 1.5);
    EXPECT_EQ(read.colours[1].green, 2);
    EXPECT_EQ(read.colours[1].blue, 300);
    EXPECT_EQ(read.colours[2].blue, 9);
}

TEST(ReadJasc, RefusalsSayWhy)
{
    // `text` is the line that caused the refusal, or empty when that line does not exist.
    // `colours` is how many were read before it: with a count of 3 and one colour line, the
    // refusal still comes with 1 colour.
    const struct {
        const char* what;
        std::vector<std::string> lines;
        JascRefusal refusal;
        std::string text;
        size_t colours;
    } cases[] = {
        {"wrong header", {"JASC-PAX", "0100", "1", "1 2 3"}, JascRefusal::WrongHeader, "JASC-PAX", 0},
        {"empty file", {}, JascRefusal::WrongHeader, "", 0},
        {"count not a number", {"JASC-PAL", "0100", "many"}, JascRefusal::CountNotANumber, "many", 0},
        {"count NaN", {"JASC-PAL", "0100", "nan", "1 2 3"}, JascRefusal::CountNotANumber, "nan", 0},
        {"a channel infinite", {"JASC-PAL", "0100", "1", "inf 2 3"}, JascRefusal::BadColourLine, "inf 2 3", 0},
        {"no count line", {"JASC-PAL"}, JascRefusal::CountNotANumber, "", 0},
        {"too few lines", {"JASC-PAL", "0100", "3", "1 2 3"}, JascRefusal::TooFewLines, "", 1},
        {"a field not a number", {"JASC-PAL", "0100", "2", "1 2 3", "1 x 3"}, JascRefusal::BadColourLine, "1 x 3", 1},
        // Red and green never take the line's last character: "12" leaves green empty.
        {"two characters", {"JASC-PAL", "0100", "1", "12"}, JascRefusal::BadColourLine, "12", 0},
        {"two fields", {"JASC-PAL", "0100", "1", "1 2"}, JascRefusal::BadColourLine, "1 2", 0},
    };
    for (const auto& c : cases) {
        const JascRead read = ReadJasc(Lines(c.lines));
        EXPECT_EQ(read.refusal, c.refusal) << c.what;
        EXPECT_EQ(read.text, c.text) << c.what;
        EXPECT_EQ(read.colours.size(), c.colours) << c.what;
    }
    // The count is kept as the number read, fraction included.
    EXPECT_EQ(ReadJasc(Lines({"JASC-PAL", "0100", "2.5", "1 2 3", "4 5 6"})).count, 2.5);

    // Any line over the limit refuses the file, even one past the colours; it need not be split.
    const std::string longLine(TEXT_LINE_LIMIT + 1, '1');
    // The long line takes the place of the header, then the colour line, then a line past the
    // colours. For this refusal `count` holds the line's number from 1, so index 3 reports 4.
    for (const size_t at : {size_t{0}, size_t{3}, size_t{5}}) {
        std::vector<TextLine> lines = Lines({"JASC-PAL", "0100", "1", "1 2 3", "", ""});
        lines[at] = TextLine{longLine, {}};
        const JascRead read = ReadJasc(lines);
        EXPECT_EQ(read.refusal, JascRefusal::LineTooLong) << at;
        EXPECT_EQ(read.count, static_cast<double>(at + 1));
    }
    // Five bytes of colour and the padding make exactly TEXT_LINE_LIMIT, which is still accepted;
    // the `x` run after the 3 does not spoil the last channel.
    EXPECT_EQ(ReadJasc(Lines({"JASC-PAL", "0100", "1", "1 2 3" + std::string(TEXT_LINE_LIMIT - 5, 'x')})).refusal,
        JascRefusal::None);
}

TEST(JascEntry, FourToAHueColumnBrightestFirst)
{
    // These pairs follow 16 * (3 - n % 4) + n / 4: for n = 4 that is 48 + 1 = 49, and for n = 63
    // it is 0 + 15 = 15.
    const std::pair<int, int> cases[] = {{0, 48}, {1, 32}, {2, 16}, {3, 0}, {4, 49}, {63, 15}};
    for (const auto& [n, entry] : cases)
        EXPECT_EQ(JascEntry(n), entry) << n;
}

TEST(LeadingNumber, AsTheScriptsNumberConversionReadsIt)
{
    // Leading blanks and one sign are accepted, and reading stops at the first character that does
    // not fit, so "  7x" is 7. A result that is not finite counts as no number, which covers
    // "nan", "-inf" and the overflowing "1e999".
    const struct {
        const char* field;
        std::optional<double> number;
    } cases[] = {{"12", 12}, {"  7x", 7}, {"+3", 3}, {"-4.5", -4.5}, {"\t9", 9}, {"", std::nullopt},
        {"x1", std::nullopt}, {"+", std::nullopt}, {"nan", std::nullopt}, {"-inf", std::nullopt},
        {"1e999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(LeadingNumber(c.field), c.number) << c.field;
}

}  // namespace
