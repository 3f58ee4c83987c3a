#include <gtest/gtest.h>

#include "WrapperHeader.h"

namespace {

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST(WrapperName, KeepsBuiltinNamesAndMendsOnlyWhatCppCannotTake)
{
    struct Case {
        const char* builtin;
        const char* wrapper;
    };
    const Case cases[] = {
        {"buffer_peek", "buffer_peek"},
        {"string", "string"},
        {"ERROR", "ERROR"},
        {"dot_product_3d", "dot_product_3d"},
        {"bool", "bool_"},
        {"typeof", "typeof_"},
        {"and", "and_"},
        {"@@new@@", ""},
        {"$PRINT", ""},
        {"3d_thing", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapperName(c.builtin), c.wrapper) << c.builtin;
}

TEST(WrapperHeader, FixedArityTakesExactlyItsArguments)
{
    const std::string text = WrapperHeader({{"buffer_peek", 3}, {"game_end", 0}});
    EXPECT_NE(text.find("Value buffer_peek(const Value& a1, const Value& a2, const Value& a3, "
                        "std::source_location where = std::source_location::current())\n"
                        "{\n    return detail::CallBuiltin<\"buffer_peek\">(where, a1, a2, a3);\n}\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("Value game_end(std::source_location where = std::source_location::current())\n"
                        "{\n    return detail::CallBuiltin<\"game_end\">(where);\n}\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(Occurrences(text, "Value buffer_peek("), 1u);
}

TEST(WrapperHeader, VariadicTakesNoneOrAFirstValueAndAnyAfterIt)
{
    const std::string text = WrapperHeader({{"max", -1}});
    EXPECT_EQ(Occurrences(text, "Value max("), 2u);
    EXPECT_NE(text.find("Value max(std::source_location where = std::source_location::current())\n"
                        "{\n    return detail::CallBuiltin<\"max\">(where);\n}\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("template <typename... Rest>\nValue max(detail::FirstValue first, const Rest&... rest)\n"
                        "{\n    return detail::CallBuiltin<\"max\">(first.where, first.value, "
                        "detail::AsValue(rest)...);\n}\n"),
        std::string::npos)
        << text;
}

TEST(WrapperHeader, SkipsWhatGetsNoWrapperAndKeepsTheFirstOfARepeatedName)
{
    const std::string text = WrapperHeader({{"@@new@@", 1}, {"bool", 1}, {"abs", 1}, {"abs", 2}});
    EXPECT_EQ(text.find("@@new@@"), std::string::npos);
    // The wrapper's C++ name is mended; the registry is still asked for the built-in's own name.
    EXPECT_NE(text.find("Value bool_(const Value& a1, std::source_location"), std::string::npos);
    EXPECT_NE(text.find("detail::CallBuiltin<\"bool\">(where, a1)"), std::string::npos);
    EXPECT_EQ(Occurrences(text, "Value abs("), 1u);
    EXPECT_EQ(text.find("a2"), std::string::npos);
}
