// Boxed text layout with a font whose glyphs are one pixel wide and lines ten pixels high.

#include "Files/Font/Text_Box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Font/Font_TestFonts_test.h"

namespace {

constexpr int JUSTIFIED = 3;
constexpr int BOTTOM = 2 << 8;

class TextBoxTest : public testing::Test {
protected:
    void SetUp() override { font->lineHeight = 10; }

    static std::vector<std::string> Texts(const TextBox& box)
    {
        std::vector<std::string> texts;
        for (size_t i = 0; i < box.lines.size(); ++i) {
            std::string text;
            for (const uint32_t* code = box.Line(i); *code != 0; ++code)
                text += static_cast<char>(*code);
            texts.push_back(text);
        }
        return texts;
    }

    TestGlyphs glyphs{UnitGlyphs()};
    std::unique_ptr<CFontKR> font = glyphs.MakeFont();
};

TEST_F(TextBoxTest, WrappingAtTheFrameWidth)
{
    struct Case {
        const char* text;
        int frameWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ab cd", 4, {"ab", "cd"}},
        {"ab cd", 5, {"ab cd"}},
        {"a toolong b", 4, {"a", "toolong", "b"}},
        {"a   b", 10, {"a b"}},
        {"one two", -1, {"one", "two"}},
        {"   ", 10, {}},
    };
    for (const Case& c : cases) {
        const TextBox box = Text_LayoutBox(*font, c.text, c.frameWidth, -1, 0, true, 0, 0, 0);
        EXPECT_EQ(Texts(box), c.lines) << c.text << " in " << c.frameWidth;
    }
}

TEST_F(TextBoxTest, JustifiedLinesButTheParagraphsLast)
{
    const TextBox box = Text_LayoutBox(*font, "aa b cc d ee f", 6, -1, JUSTIFIED, true, 0, 0, 0);
    ASSERT_EQ(Texts(box), (std::vector<std::string>{"aa b", "cc d", "ee f"}));
    EXPECT_FLOAT_EQ(box.lines[0].gap, 2);  // 6 - 4 over one space
    EXPECT_FLOAT_EQ(box.lines[1].gap, 2);
    EXPECT_FLOAT_EQ(box.lines[2].gap, 0);
    EXPECT_TRUE(box.lines[2].paragraphEnd);
    EXPECT_FLOAT_EQ(box.lines[0].x, 0);
}

TEST_F(TextBoxTest, ParagraphsAndTheirSpacing)
{
    // A blank line is no paragraph of its own: two paragraphs, spaced by 5 with wrap.
    const TextBox wrapped = Text_LayoutBox(*font, "ab\r\n\r\ncd", 10, 100, BOTTOM, true, 0, 2, 5);
    ASSERT_EQ(Texts(wrapped), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_FLOAT_EQ(wrapped.height, 10 + 2 + 5 + 10);
    EXPECT_FLOAT_EQ(wrapped.lines[0].y, 100 - wrapped.height);
    EXPECT_FLOAT_EQ(wrapped.lines[1].y - wrapped.lines[0].y, 17);
    // Without wrap: no paragraph spacing between them and no vertical alignment; a leading break
    // gives an empty first paragraph.
    const TextBox plain = Text_LayoutBox(*font, "\nab\n\ncd", 10, 100, BOTTOM | 2, false, 0, 2, 5);
    ASSERT_EQ(Texts(plain), (std::vector<std::string>{"", "ab", "cd"}));
    EXPECT_FLOAT_EQ(plain.lines[0].y, 0);
    EXPECT_FLOAT_EQ(plain.lines[2].y, 24);
    EXPECT_FLOAT_EQ(plain.height, 3 * 12 + 5 - 2 - 5);
    EXPECT_FLOAT_EQ(plain.width, 2);
    EXPECT_FLOAT_EQ(plain.lines[0].x, 2);  // right-aligned to the widest line
    EXPECT_TRUE(plain.lines[2].paragraphEnd);
    EXPECT_FALSE(plain.lines[1].paragraphEnd);
}

}  // namespace
