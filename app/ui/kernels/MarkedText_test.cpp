// The line and span split of marked-up captions.

#include <gtest/gtest.h>

#include "ui/kernels/MarkedText.h"

namespace {

using qor::ui::MarkedLines;
using qor::ui::MarkedPieces;
using Texts = std::vector<std::u32string>;

TEST(MarkedText, OnlyCarriageReturnsEndLines)
{
    struct Case {
        const char32_t* text;
        Texts lines;
    };
    // A carriage return stores a line even when nothing precedes it, so "\r\rx" begins with two
    // empty lines.
    const Case cases[] = {
        {U"", {}},
        {U"one", {U"one"}},
        {U"one\r\ntwo", {U"one", U"two"}},
        {U"one\ntwo", {U"onetwo"}},
        {U"one\r\n", {U"one", U""}},
        {U"one\r", {U"one", U""}},
        {U"\r\rx", {U"", U"", U"x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkedLines(c.text), c.lines) << qor::ui::ToUtf8(c.text);
}

TEST(MarkedText, TheLastPairOfMarksSplitsTheLine)
{
    struct Case {
        const char32_t* line;
        Texts pieces;
    };
    // The "{}" row has an open mark, so it gives an empty text before it and an empty span, but no
    // third piece because an empty rest is left out. A line without marks comes back whole, even
    // when it is empty.
    const Case cases[] = {
        {U"Save Project [{Ctrl+S}]", {U"Save Project [", U"Ctrl+S", U"]"}},
        {U"Plain caption", {U"Plain caption"}},
        {U"{Lead} rest", {U"", U"Lead", U" rest"}},
        {U"Tail {Ctrl+N}", {U"Tail ", U"Ctrl+N"}},
        {U"{a} and {b}!", {U"{a} and ", U"b", U"!"}},
        {U"{}", {U"", U""}},
        {U"", {U""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkedPieces(c.line, U'{', U'}'), c.pieces) << qor::ui::ToUtf8(c.line);
}

TEST(MarkedText, CharactersAreCodePointsNotBytes)
{
    EXPECT_EQ(MarkedPieces(U"§ on {ホ}é", U'{', U'}'), Texts({U"§ on ", U"ホ", U"é"}));
    // The characters take 2, 1, 3 and 4 bytes, so every length the decoder distinguishes is met
    // once, and the round trip must return the same bytes.
    const std::string utf8 = "\xC2\xA7 \xE3\x83\x9B\xF0\x9F\x98\x80";
    EXPECT_EQ(qor::ui::FromUtf8(utf8), std::u32string(U"§ ホ\U0001F600"));
    EXPECT_EQ(qor::ui::ToUtf8(qor::ui::FromUtf8(utf8)), utf8);
}

}  // namespace
