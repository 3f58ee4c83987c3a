// The file-name dialogs over the scripted backend: what the dialog is asked, the sandbox grants of the
// chosen path, the default extension, the current directory and the cleared input.

#include "Files/IO/FileDialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Files/IO/Dialog.h"
#include "Files/IO/FileDialog_Builtins.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Services/PlatformServices.h"
#include "platform/null/scripted_dialogs.h"

namespace {

using platform::DialogAnswer;

// Lives outside the fixture because clearInput is a plain function pointer: the lambda put there
// cannot capture anything.
int g_inputClears = 0;

// A dialog that browses away from the current directory before it answers, as a desktop one may.
class WanderingDialogs : public platform::ScriptedDialogs {
public:
    std::optional<std::string> RunFile(const platform::FileDialogRequest& request) override
    {
        // Moves away before answering, so a caller that does not restore the current directory is
        // left in "/".
        EXPECT_EQ(chdir("/"), 0);
        return ScriptedDialogs::RunFile(request);
    }
};

// Gives each test its own scripted dialogs and a counting clearInput on top of the sandbox areas.
// Both hooks are process-wide, so TearDown must put them back before the dialogs member is
// destroyed.
class FileDialogTest : public SandboxTestAreas {
protected:
    WanderingDialogs dialogs;
    void (*savedClearInput)() = nullptr;

    void SetUp() override
    {
        SandboxTestAreas::SetUp();
        Dialog_SetBackend(&dialogs);
        g_inputClears = 0;
        // Saved before it is replaced, so that TearDown can restore the real function for tests
        // that run later.
        savedClearInput = g_PlatformServices.clearInput;
        g_PlatformServices.clearInput = [] { ++g_inputClears; };
    }

    void TearDown() override
    {
        g_PlatformServices.clearInput = savedClearInput;
        Dialog_SetBackend(nullptr);
        SandboxTestAreas::TearDown();
    }

    // Calls a built-in as a script would, with every argument a text. The number of texts must
    // suit the function: two for the plain forms, four for the Ext ones, which read args 2 and 3.
    static std::string Call(BuiltinFunction function, std::vector<std::string> texts)
    {
        std::vector<RValue> args(texts.size());
        for (size_t index = 0; index < texts.size(); ++index)
            RValue::SetString(&args[index], texts[index].c_str());
        RValue result;
        function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return RValue::GetText(&result);
    }

    // Only asks for the save mapping and writes nothing; an empty result counts as refused.
    static bool Writable(const std::string& path)
    {
        char out[4096];
        LoadSave_SavePath(out, sizeof out, path.c_str());
        return out[0] != 0;
    }

    static bool Readable(const std::string& path)
    {
        char out[4096];
        return LoadSave_ResolveReadPath(out, sizeof out, path.c_str());
    }
};

TEST_F(FileDialogTest, AFileChosenToOpenOutsideTheAreasReadsButDoesNotWrite)
{
    const std::string chosen = root + "/outside/tiles.chr";
    WriteFile(chosen, "CHR");
    // The file exists but cannot be read yet, so the later success can only come from the grant.
    ASSERT_FALSE(Readable(chosen));
    dialogs.QueueAnswer({true, chosen, ""});
    EXPECT_EQ(
        Call(F_GetOpenFileNameExt, {"chr file|*.chr|all|*", "tiles.chr", root + "/outside", "Open tiles"}), chosen);
    EXPECT_TRUE(Readable(chosen));
    EXPECT_FALSE(Writable(chosen));
    EXPECT_EQ(g_inputClears, 1);

    // Stops the test here when no dialog was shown, as the next line indexes the list.
    ASSERT_EQ(dialogs.FilesShown().size(), 1u);
    const platform::FileDialogRequest& shown = dialogs.FilesShown()[0];
    EXPECT_FALSE(shown.save);
    EXPECT_EQ(shown.folder, root + "/outside");
    EXPECT_EQ(shown.title, "Open tiles");
    EXPECT_EQ(shown.defaultName, "tiles.chr");
    // The filter text splits at '|' into four parts, which make two pairs: "chr file" with "*.chr"
    // and "all" with "*".
    ASSERT_EQ(shown.filters.size(), 2u);
    EXPECT_EQ(shown.filters[0].description, "chr file");
    EXPECT_EQ(shown.filters[1].patterns, std::vector<std::string>{"*"});
}

TEST_F(FileDialogTest, ASavedNameIsWritableAndGetsTheDefaultExtension)
{
    // The answer has no '.', so ".chr" is added, and the grant below is for the completed name. No
    // file of that name exists, so no replace question comes up and one queued answer is enough.
    dialogs.QueueAnswer({true, root + "/outside/tiles", ""});
    EXPECT_EQ(Call(F_GetSaveFileName, {"chr file|*.chr", ""}), root + "/outside/tiles.chr");
    EXPECT_TRUE(Writable(root + "/outside/tiles.chr"));
    EXPECT_FALSE(Readable(root + "/outside/tiles.chr")) << "a save grant does not admit reading";
    EXPECT_TRUE(dialogs.FilesShown()[0].save);
    // The two-argument form passes a null folder, which reaches the backend as an empty text.
    EXPECT_EQ(dialogs.FilesShown()[0].folder, "");
}

// The dialog asks before replacing the name the user typed, but the file written is that name with
// the default extension: an existing file of the completed name is asked about once more.
TEST_F(FileDialogTest, TheReplaceQuestionCoversTheNameWritten)
{
    const std::string existing = root + "/outside/tiles.chr";
    WriteFile(existing, "old");
    // The order of the rows matters. Grants last for the whole test, so the refused row, which
    // expects the existing file not to be writable, must run before the row that grants it.
    // "tiles" becomes "tiles.chr", which exists, and is asked about; "tiles.chr" is already
    // complete and "new.chr" does not exist, so neither brings a second question.
    const struct {
        const char* typed;
        std::optional<bool> replace;  // the answer to the second question; none when none is asked
        std::string expected;
    } cases[] = {
        {"tiles", false, ""},
        {"tiles", true, existing},
        {"tiles.chr", std::nullopt, existing},
        {"new", std::nullopt, root + "/outside/new.chr"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.typed) + (test.replace ? (*test.replace ? " yes" : " no") : ""));
        // The backend's record grows over all the rows, so only the difference from this count
        // belongs to the current one.
        const size_t questionsBefore = dialogs.Shown().size();
        // The replace question goes through the same backend as the file dialog, so its answer is
        // queued behind the file's.
        dialogs.QueueAnswer({true, root + "/outside/" + test.typed, ""});
        if (test.replace)
            dialogs.QueueAnswer({*test.replace, "", ""});
        EXPECT_EQ(Call(F_GetSaveFileNameExt, {"chr file|*.chr", "tiles", "", "Export tiles"}), test.expected);
        EXPECT_TRUE(test.expected.empty() ? !Writable(existing) : Writable(test.expected))
            << "only a chosen name is granted";
        ASSERT_EQ(dialogs.Shown().size(), questionsBefore + (test.replace ? 1 : 0));
        if (test.replace) {
            const platform::DialogRequest& question = dialogs.Shown().back();
            EXPECT_EQ(question.kind, platform::DialogKind::Question);
            EXPECT_EQ(question.caption, "Export tiles");
            EXPECT_NE(question.text.find(existing), std::string::npos);
        }
    }
    // Even a Yes leaves the old contents alone: the dialog only answers a name, and replacing the
    // file is up to whoever writes it.
    EXPECT_EQ(ReadFile(existing), "old");
}

TEST_F(FileDialogTest, TheSaveDialogIsShownTheDefaultNameWithTheDefaultExtension)
{
    // An empty default name stays empty, since there is no name to complete. "*.*" yields the
    // extension "*", which is rejected as a wildcard, so "tiles" is shown unchanged.
    const struct {
        const char* filter;
        const char* defaultName;
        const char* shown;
    } cases[] = {
        {"chr file|*.chr", "tiles", "tiles.chr"},
        {"chr file|*.chr", "tiles.bin", "tiles.bin"},
        {"chr file|*.chr", "", ""},
        {"all|*.*", "tiles", "tiles"},
    };
    for (const auto& test : cases) {
        // The returned path is ignored here; the test looks only at the request the backend
        // recorded.
        Dialog_GetSaveFileName(test.filter, test.defaultName, nullptr, nullptr);
        EXPECT_EQ(dialogs.FilesShown().back().defaultName, test.shown) << test.filter << " " << test.defaultName;
    }
}

TEST_F(FileDialogTest, CancellingGivesAnEmptyTextAndGrantsNothing)
{
    for (BuiltinFunction function : {F_GetOpenFileName, F_GetSaveFileName}) {
        // The answer carries a path although it is not confirmed, to show that the path is then
        // neither returned nor granted.
        dialogs.QueueAnswer({false, root + "/outside/x.chr", ""});
        EXPECT_EQ(Call(function, {"chr file|*.chr", "x"}), "");
    }
    EXPECT_EQ(Sandbox_State().readList, nullptr);
    EXPECT_EQ(Sandbox_State().writeList, nullptr);
    // One clear for each of the two calls, cancelled or not.
    EXPECT_EQ(g_inputClears, 2);
}

TEST_F(FileDialogTest, TheCurrentDirectoryIsTheSameAfterTheDialog)
{
    const std::filesystem::path before = std::filesystem::current_path();
    // The backend changes to "/" while it runs, so the comparison below depends on the dialog code
    // changing back. The call also shows that all four texts may be null.
    dialogs.QueueAnswer({true, root + "/outside/a.png", ""});
    Dialog_GetOpenFileName(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(FileDialogFilterTest, DefaultExtensions)
{
    // The search for '.' starts after the first '|', so the dots of "Select one..." do not count:
    // in that entry the first one found is in "*.oam", which gives "oam". The extension ends at
    // ';' or '|', so "*.nam;*.map" gives "nam". "any|*" has no dot after the bar and "no pattern"
    // has no bar, so both give nothing.
    const struct {
        const char* filter;
        const char* extension;
    } cases[] = {
        {"chr file|*.chr", "chr"},
        {"nam or map file|*.nam;*.map|all|*.*", "nam"},
        {"all|*.*", ""},
        {"any|*", ""},
        {"Select one...||oam raw sprite data|*.oam|dmp raw sprite data|*.dmp", "oam"},
        {"Select one...||dat palette file|*.dat", "dat"},
        {"Select one...||", ""},
        {"no pattern", ""},
        {"", ""},
        {nullptr, ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Dialog_DefaultExtension(test.filter), test.extension) << (test.filter ? test.filter : "null");
}

TEST(FileDialogFilterTest, ANameWithAnExtensionKeepsIt)
{
    // This test has no fixture, so it sets the backend itself and must clear it before this local
    // object goes out of scope.
    platform::ScriptedDialogs dialogs;
    Dialog_SetBackend(&dialogs);
    dialogs.QueueAnswer({true, "/some.dir/tiles.bin", ""});
    EXPECT_EQ(Dialog_GetSaveFileName("chr file|*.chr", nullptr, nullptr, nullptr), "/some.dir/tiles.bin");
    // The '.' in the folder name does not count as an extension; only the part after the last '/'
    // is looked at.
    dialogs.QueueAnswer({true, "/some.dir/tiles", ""});
    EXPECT_EQ(Dialog_GetSaveFileName("chr file|*.chr", nullptr, nullptr, nullptr), "/some.dir/tiles.chr");
    Dialog_SetBackend(nullptr);
}

}  // namespace
