/*
 * Tests the INI parser and writer alone, then the script built-ins on top of them. The IniFile
 * tests work on texts in memory. The IniBuiltins tests use real files under root, where program
 * holds the bundle copy and save receives what is written. The IniErrors test calls the built-ins
 * with no INI open and compares the recorded error texts.
 */
#include "Files/IO/Ini.h"

#include <gtest/gtest.h>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/IO/Ini_Builtins.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Value/ErrorRecorder_test.h"

using namespace builtin_calls;

namespace {

IniFile Parsed(std::string_view text)
{
    IniFile ini;
    ini.OpenFromString(text);
    return ini;
}

// Turns a missing key into a visible text, so a table of cases can expect absence in the same way
// as a value.
std::string ValueOf(const IniFile& ini, const char* section, const char* key)
{
    const std::optional<std::string_view> value = ini.Find(section, key);
    return value ? std::string(*value) : "<none>";
}

}  // namespace

TEST(IniFile, ReadsAsTheFileFormatSays)
{
    // The byte-order mark comes first and stray stands before any section, so neither may leave a
    // trace. The last hex escape ends at the s of stray, which is not a hex digit.
    const IniFile ini = Parsed("\xEF\xBB\xBFstray=1\r\n[A]\r\nk = v ; c\r\nq = \"a ; b\" more\r\nempty =\r\n"
                               "comment = ; only\r\nsame=first\r\nsame=second\r\n# note\r\n[B]\r\nx='y'\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // The second same wins because later keys go to the front of the list. The lower-case section
    // in the last case finds nothing, as names compare exactly.
    const Case cases[] = {
        {"A", "k", "v"},
        {"A", "q", "a ; b"},
        {"A", "same", "second"},
        {"A", "empty", "<none>"},
        {"A", "comment", "<none>"},
        {"A", "stray", "<none>"},
        {"B", "x", "y"},
        {"a", "k", "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueOf(ini, c.section, c.key), c.value) << c.section << "/" << c.key;
    EXPECT_EQ(ini.FindSection("B")->name, "B");
    EXPECT_EQ(Parsed("no sections=1\n").Sections().size(), 0u);
}

TEST(IniFile, WritesSectionsAndKeysInListOrderQuotedWithCrLf)
{
    IniFile ini = Parsed("[A]\na=1\nb=2\n[B]\nc=3\n");
    EXPECT_FALSE(ini.Dirty());
    ini.SetValue("A", "new", "say \"hi\"");
    EXPECT_TRUE(ini.Dirty());
    // Reading put B in front of A and b in front of a; SetValue then put new in front of both. The
    // quotes inside the value are written as they are.
    EXPECT_EQ(ini.Write(), "[B]\r\nc=\"3\"\r\n[A]\r\nnew=\"say \"hi\"\"\r\nb=\"2\"\r\na=\"1\"\r\n");
    // The reader stops at the second quote of "say "hi"", which leaves say and a space.
    EXPECT_EQ(ValueOf(Parsed(ini.Write()), "A", "new"), "say ") << "a quote in a value cuts it on the way back";
    EXPECT_TRUE(ini.DeleteKey("A", "a"));
    EXPECT_FALSE(ini.DeleteKey("A", "a"));
    EXPECT_TRUE(ini.DeleteSection("B"));
    EXPECT_FALSE(ini.DeleteSection("B"));
    EXPECT_FALSE(ini.SetValue(nullptr, "k", "v"));
}

// The current INI belongs to the whole program, so each test must close its own. That happens
// before the base teardown, because closing can still write a file.
class IniBuiltins : public SandboxTestAreas {
protected:
    void TearDown() override
    {
        Ini_CloseCurrent();
        SandboxTestAreas::TearDown();
    }
};

TEST_F(IniBuiltins, ChangesReachTheSaveAreaOnlyAtTheCloseOrAFlush)
{
    WriteFile(root + "/program/settings.ini", "[A]\nk=1\n[B]\nx=2\n");
    Call(F_IniOpen, {Text("settings.ini")});
    EXPECT_EQ(TextOf(Call(F_IniReadString, {Text("B"), Text("x"), Text("d")})), "2");
    // The default is a real here, and the string read turns it into text.
    EXPECT_EQ(TextOf(Call(F_IniReadString, {Text("B"), Text("y"), RValue(7.0)})), "7") << "the default as text";
    EXPECT_EQ(Call(F_IniReadReal, {Text("A"), Text("k"), RValue(9.0)}).val, 1.0);
    EXPECT_EQ(Call(F_IniReadReal, {Text("A"), Text("missing"), RValue(9.0)}).val, 9.0);
    Call(F_IniWriteReal, {Text("A"), Text("r"), RValue(3.5)});
    // The write so far has changed only the INI in memory.
    EXPECT_FALSE(std::filesystem::exists(root + "/save/settings.ini"));

    Call(F_IniWriteString, {Text("SYSTEM_COMMAND"), Text("INI_FILE_FLUSH"), Text("NOW")});
    // Sections and keys come out in reverse reading order, with the added r ahead of k.
    EXPECT_EQ(ReadFile(root + "/save/settings.ini"), "[B]\r\nx=\"2\"\r\n[A]\r\nr=\"3.500000\"\r\nk=\"1\"\r\n");
    EXPECT_EQ(Call(F_IniSectionExists, {Text("SYSTEM_COMMAND")}).val, 0.0) << "the command stores nothing";

    // The flush left the INI clean; this deletion makes it dirty again, so the close below writes
    // a second time.
    Call(F_IniKeyDelete, {Text("A"), Text("k")});
    const std::string text = TextOf(Call(F_IniClose));
    EXPECT_EQ(text, "[B]\r\nx=\"2\"\r\n[A]\r\nr=\"3.500000\"\r\n");
    EXPECT_EQ(ReadFile(root + "/save/settings.ini"), text);
    EXPECT_EQ(ReadFile(root + "/program/settings.ini"), "[A]\nk=1\n[B]\nx=2\n") << "the bundle copy stays";
}

TEST_F(IniBuiltins, ReadOnlyUseWritesNothingAndNoIniRaisesTheErrors)
{
    // An INI opened from a text has no file name, so even a changed one only returns its text at
    // the close.
    Call(F_IniOpenFromString, {Text("[S]\nk=v\n")});
    Call(F_IniWriteString, {Text("S"), Text("k"), Text("w")});
    EXPECT_EQ(TextOf(Call(F_IniClose)), "[S]\r\nk=\"w\"\r\n");
    // A missing file opens as an empty INI, so the lookup below answers 0.
    Call(F_IniOpen, {Text("missing.ini")});
    EXPECT_EQ(Call(F_IniKeyExists, {Text("S"), Text("k")}).val, 0.0);
    Call(F_IniClose);
    EXPECT_FALSE(std::filesystem::exists(root + "/save/missing.ini")) << "opened and read only";
    EXPECT_EQ(TextOf(Call(F_IniClose)), "") << "none open";
}

class IniErrors : public ErrorRecorder { };

TEST_F(IniErrors, EachKindOfUseWithoutAnIniRaisesItsText)
{
    // This fixture has no sandbox areas, so an INI left open elsewhere must go before the errors
    // can be expected.
    Ini_CloseCurrent();
    RValue args[3];
    RValue::InitString(&args[0], "x");
    RValue::InitString(&args[1], "x");
    args[2] = 4.0;
    RValue result;
    // The built-ins are called directly with one shared result, and each call adds one report in
    // order.
    F_IniReadReal(result, nullptr, nullptr, 3, args);
    EXPECT_EQ(result.val, 4.0) << "the default all the same";
    F_IniWriteString(result, nullptr, nullptr, 3, args);
    F_IniSectionDelete(result, nullptr, nullptr, 1, args);
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"Trying to read from undefined INI file", "Trying to write to undefined INI file",
            "Trying to change undefined INI file"}));
}

TEST_F(IniBuiltins, AFileTooBigToReadIsNeverWrittenOver)
{
    const std::string path = root + "/save/huge.ini";
    WriteFile(path, "[keep]\nuser=precious\n");
    // Growing the file to one byte over the limit keeps its first bytes and fills the rest with
    // NULs.
    std::filesystem::resize_file(path, static_cast<uintmax_t>(SANDBOX_TEXT_LIMIT) + 1);
    Call(F_IniOpen, {Text("huge.ini")});
    Call(F_IniWriteString, {Text("new"), Text("k"), Text("v")});
    // Nothing of the old content was read, so the returned text holds only the new key.
    EXPECT_EQ(TextOf(Call(F_IniClose)), "[new]\r\nk=\"v\"\r\n");
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(SANDBOX_TEXT_LIMIT) + 1);
    // The two original lines are 7 and 14 bytes long, 21 together.
    EXPECT_EQ(ReadFile(path).substr(0, 21), "[keep]\nuser=precious\n");
}

TEST_F(IniBuiltins, AWriteKeepsWhatANulByteFollows)
{
    // The explicit length of 20 keeps the bytes after the NUL; without it the string would end
    // after the first 8.
    const std::string text("[a]\nk=v\n\0\n[b]\nk2=v2\n", 20);
    WriteFile(root + "/save/nul.ini", text);
    Call(F_IniOpen, {Text("nul.ini")});
    // NUL counts as a blank, so the parser goes on to section b behind it.
    EXPECT_EQ(TextOf(Call(F_IniReadString, {Text("b"), Text("k2"), Text("gone")})), "v2");
    Call(F_IniWriteString, {Text("a"), Text("k"), Text("w")});
    Call(F_IniClose);
    Call(F_IniOpen, {Text("nul.ini")});
    EXPECT_EQ(TextOf(Call(F_IniReadString, {Text("b"), Text("k2"), Text("gone")})), "v2");
    EXPECT_EQ(TextOf(Call(F_IniReadString, {Text("a"), Text("k"), Text("gone")})), "w");
}
