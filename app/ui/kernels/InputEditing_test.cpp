// One editing step of an input box: selection, typing over it, the limit and the clipboard.

#include <gtest/gtest.h>

#include "ui/kernels/InputEditing.h"

namespace {

using namespace qor::ui;

// Expects a capital letter: 'V' gives character 22 and raises only the paste flag. The control
// character matters when a selection stands, because EditInput replaces the selection with any
// typed character of the allowed set. Characters 1 to 26 are in neither set, so Ctrl+C keeps the
// selection, where a plain 'c' would overwrite it.
InputKeys Ctrl(char letter)
{
    InputKeys keys;
    keys.ctrl = true;
    keys.anyKey = true;
    keys.lastChar = char32_t(letter - 'A' + 1);  // Ctrl plus a letter types characters 1 to 26
    keys.selectAll = letter == 'A';
    keys.copy = letter == 'C';
    keys.paste = letter == 'V';
    keys.cut = letter == 'X';
    return keys;
}

// Describes the key only and appends nothing. A case must already carry the character at the end
// of its starting text, as "1235" does for a typed 5.
InputKeys Typed(char32_t c)
{
    InputKeys keys;
    keys.anyKey = true;
    keys.lastChar = c;
    return keys;
}

// Sets both the flag and character 8. With a selection the flag is tested first, so the character
// is never looked up.
InputKeys Erase()
{
    InputKeys keys = Typed(8);
    keys.erase = true;
    return keys;
}

TEST(InputEditing, OneStepOfEditing)
{
    using R = InputRestriction;
    // An empty `copied` optional means the step must leave the clipboard alone, which does not
    // compare equal to an empty text.
    struct Case {
        const char* name;
        InputEditState before;
        InputKeys keys;
        std::optional<std::string> clipboard;
        int limit;
        R restriction;
        InputEditState after;
        std::optional<std::string> copied;
    };
    // Some rows pass through several stages. "123x" keeps its selection because x is no digit, and
    // the digits filter then takes the x off. Pasting "2a3" after "1" first gives "12a3", which
    // fits the limit of 4, and is then filtered to "123". With limit 4, "ab\r\ncd" is cut to
    // "ab\r\n" before the pair is removed, so "ab" is left although "cd" would have fitted.
    const Case cases[] = {
        {"select-all in an empty box", {"", false}, Ctrl('A'), {}, 32, R::Text, {"", false}, {}},
        {"select-all", {"name", false}, Ctrl('A'), {}, 32, R::Text, {"name", true}, {}},
        // The runtime has already taken one character off.
        {"backspace on a selection", {"nam", true}, Erase(), {}, 32, R::Text, {"", false}, {}},
        {"a digit over a selection", {"1235", true}, Typed('5'), {}, 4, R::Digits, {"5", false}, {}},
        {"a letter over a digits selection", {"123x", true}, Typed('x'), {}, 4, R::Digits, {"123", true}, {}},
        {"a full stop over a text selection", {"name.", true}, Typed('.'), {}, 32, R::Text, {"name.", true}, {}},
        {"a letter over a text selection", {"namex", true}, Typed('x'), {}, 32, R::Text, {"x", false}, {}},
        {"paste into an empty box", {"", false}, Ctrl('V'), "ab\r\ncd", 12, R::Text, {"abcd", false}, {}},
        {"paste cut before the pairs go", {"", false}, Ctrl('V'), "ab\r\ncd", 4, R::Text, {"ab", false}, {}},
        {"paste appends", {"ab", false}, Ctrl('V'), "cd", 12, R::Text, {"abcd", false}, {}},
        {"paste over a selection", {"ab", true}, Ctrl('V'), "cd", 12, R::Text, {"cd", false}, {}},
        {"paste of only line-break pairs", {"", false}, Ctrl('V'), "\r\n\r\n", 12, R::Text, {"", false}, {}},
        {"a lone line feed stays", {"", false}, Ctrl('V'), "a\nb", 12, R::Text, {"a\nb", false}, {}},
        {"paste into a full box", {"abcd", false}, Ctrl('V'), "ef", 4, R::Text, {"abcd", false}, {}},
        {"paste from an empty clipboard", {"ab", true}, Ctrl('V'), "", 12, R::Text, {"ab", true}, {}},
        {"paste without clipboard text", {"ab", true}, Ctrl('V'), std::nullopt, 12, R::Text, {"ab", true}, {}},
        {"paste keeps only digits", {"1", false}, Ctrl('V'), "2a3", 4, R::Digits, {"123", false}, {}},
        {"paste counts characters", {"", false}, Ctrl('V'), "ñññññ", 4, R::Text, {"ññññ", false}, {}},
        {"copy without a selection", {"ab", false}, Ctrl('C'), {}, 12, R::Text, {"ab", false}, {}},
        {"copy a selection", {"ab", true}, Ctrl('C'), {}, 12, R::Text, {"ab", true}, "ab"},
        {"cut a selection", {"ab", true}, Ctrl('X'), {}, 12, R::Text, {"", false}, "ab"},
        {"cut without a selection", {"ab", false}, Ctrl('X'), {}, 12, R::Text, {"ab", false}, {}},
        {"one character over the limit a step", {"abcdef", false}, Typed('f'), {}, 4, R::Text, {"abcde", false}, {}},
    };
    // Each row is independent, and its name is added to a failure message because the line number
    // is the same for all rows.
    for (const Case& c : cases) {
        const InputEditResult result = EditInput(c.before, c.keys, c.clipboard, c.limit, c.restriction);
        EXPECT_EQ(result.state.text, c.after.text) << c.name;
        EXPECT_EQ(result.state.selectAll, c.after.selectAll) << c.name;
        EXPECT_EQ(result.clipboard, c.copied) << c.name;
    }
}

// The first result is fed back as the next step's text, with no key down. The limit is applied on
// every step, not only on typing, so "abcdef" becomes "abcde" and then "abcd".
TEST(InputEditing, TwoCharactersOverTheLimitGoOverTwoSteps)
{
    const InputEditResult first = EditInput({"abcdef", false}, Typed('f'), {}, 4, InputRestriction::Text);
    const InputEditResult second = EditInput(first.state, InputKeys{}, {}, 4, InputRestriction::Text);
    EXPECT_EQ(second.state.text, "abcd");
}

// The box is empty, so there is room for 12 characters and Utf8Prefix stops after 12 bytes of the
// ten million; only those are decoded. The check covers the text, not the time taken.
TEST(InputEditing, ALongClipboardTextIsCutToTheLimit)
{
    const std::string clipboard(10'000'000, 'x');
    const InputEditResult result = EditInput({"", false}, Ctrl('V'), clipboard, 12, InputRestriction::Text);
    EXPECT_EQ(result.state.text, std::string(12, 'x'));
}

}  // namespace
