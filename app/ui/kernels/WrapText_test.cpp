// Messages broken to fit a width, measured as a fixed-pitch font would draw them: 6 pixels a
// character, as the interface font's letters with their gap.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/kernels/MarkedText.h"
#include "ui/kernels/WrapText.h"

namespace {

using qor::ui::WrapToWidth;

constexpr double PITCH = 6;

double Measure(std::string_view text) { return PITCH * static_cast<double>(qor::ui::FromUtf8(text).size()); }

std::string Wrap(std::string_view text, int characters) { return WrapToWidth(text, PITCH * characters, Measure); }

// The lines of a wrapped text, at every line feed, a carriage return before it dropped.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    while (true) {
        const size_t end = text.find('\n', from);
        std::string line = text.substr(from, end == std::string::npos ? end : end - from);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos)
            return lines;
        from = end + 1;
    }
}

TEST(WrapText, BreaksBetweenWordsAndKeepsTheMessagesOwnBreaks)
{
    const struct {
        const char* text;
        int width;  // in characters
        std::vector<std::string> lines;
    } cases[] = {
        // Exactly the width stays one line; one character more breaks at the blank.
        {"Click anywhere...", 17, {"Click anywhere..."}},
        {"Click anywhere...", 16, {"Click", "anywhere..."}},
        {"one two three four", 9, {"one two", "three", "four"}},
        // The message's own breaks stay where they were; each of its lines is broken on its own.
        {"Error: file\r\nit must be at least 16 bytes\r\n", 14, {"Error: file", "it must be at", "least 16 bytes", ""}},
        // A blank where a line breaks goes with the break; blanks inside a line stay.
        {"aaaa bbbb ", 4, {"aaaa", "bbbb"}},
        {"a  b", 4, {"a  b"}},
        {"", 10, {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(Wrap(c.text, c.width)), c.lines) << c.text << " in " << c.width;
}

// A path has no blanks: it breaks after the separators that let each piece fit, either kind.
TEST(WrapText, ALongPathBreaksAfterItsSeparators)
{
    EXPECT_EQ(Lines(Wrap("The file /home/user/projects/nes/level-one.qor could not be opened.", 20)),
        (std::vector<std::string>{"The file", "/home/user/projects/", "nes/level-one.qor", "could not be opened."}));
    EXPECT_EQ(Lines(Wrap("C:\\games\\sprites\\hero.qor", 12)),
        (std::vector<std::string>{"C:\\games\\", "sprites\\", "hero.qor"}));
}

// A word wider than a line without a separator in reach breaks after the last character that fits;
// a character is never split, and a line too narrow for one character still takes one.
TEST(WrapText, ALongWordBreaksWhereTheWidthEnds)
{
    EXPECT_EQ(
        Lines(Wrap("xx abcdefghijklmnop yy", 6)), (std::vector<std::string>{"xx", "abcdef", "ghijkl", "mnop", "yy"}));
    EXPECT_EQ(Lines(Wrap("/a/verylongfolder", 6)), (std::vector<std::string>{"/a/", "verylo", "ngfold", "er"}));
    EXPECT_EQ(Lines(Wrap("あいうえお", 2)), (std::vector<std::string>{"あい", "うえ", "お"}));
    EXPECT_EQ(Lines(WrapToWidth("abc", 1, Measure)), (std::vector<std::string>{"a", "b", "c"}));
}

// The surface's width of 640 pixels, less the margins, for the message of a damaged project with a
// path of 300 characters: every line fits, and nothing of the text is lost but the blanks at breaks.
TEST(WrapText, EveryLineFitsTheSurfaceWidthWhateverThePathsLength)
{
    const std::string path = "/home/user/" + std::string(280, 'p') + "/cut.qor";
    const std::string message = "The project file " + path
        + " is damaged: the editor loaded what it could read of it and kept what it held before for the rest.";
    const double width = 640 - 2 * 8;
    const std::string wrapped = WrapToWidth(message, width, Measure);
    std::string joined;
    for (const std::string& line : Lines(wrapped)) {
        EXPECT_LE(Measure(line), width) << line;
        EXPECT_FALSE(line.empty());
        joined += line;
    }
    std::string unblanked = message;
    std::erase(unblanked, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, unblanked);
    EXPECT_GT(Lines(wrapped).size(), 3u);
}

}  // namespace
