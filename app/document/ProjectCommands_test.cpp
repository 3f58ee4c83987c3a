// The project commands in the running editor: a new project behind the unsaved-changes question, and
// save, open and reload through the scripted dialogs, row by row of the paths they leave; an open
// that reads no project changes nothing and warns.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "document/Document.h"
#include "harness/AppHarness.h"
#include "palette/Palette.h"
#include "palette/kernels/Registers.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// Each test runs scripts inside a frame of the editor and reads the outcome from g and the counted
// instances. File dialogs take their replies from a queue filled before the frame runs; one shown
// with the queue empty counts as cancelled, which the save-after-open and cancelled-open tests
// rely on.
class ProjectCommands : public AppHarness {
protected:
    void Answer(const std::string& path) { dialogs.QueueAnswer({.confirmed = true, .text = path}); }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        const std::string path = root + "/" + name;
        // Binary mode keeps the bytes untranslated. The temporary stream closes at the end of the
        // statement, so the file is complete on return; an empty vector still creates an empty
        // file.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
};

// A tile of the first nametable: the file keeps the nametables as they are, where the CHR bytes are
// rebuilt from their working copies.
void SetTile(uint8_t value) { krl::bytes(g.buffer_nam_nes())[5] = value; }
// Reads the byte SetTile writes, so a test can mark the document and see whether the mark
// survived: a reset turns it to 0.
int Tile() { return AppHarness::BufferBytes(g.buffer_nam_nes())[5]; }

int Count(const krl::Value& object) { return krl::instance_number(object).Int(); }

// The popup button that runs the script.
krl::Value PopupButton(const char* script)
{
    // Buttons hold their script as an asset index, so the name is turned into that number once and
    // compared with each button's.
    const double id = krl::asset_get_index(script).Real();
    for (int n = 0; n < Count(qor::object::obj_button); ++n) {
        const krl::Value instance = krl::instance_find(qor::object::obj_button, n);
        if (krl::variable_instance_get(instance, "popupbtn").Truthy()
            && krl::variable_instance_get(instance, "myscript").Real() == id)
            return instance;
    }
    return krl::Value(-4);  // no instance
}

// Runs the script directly with the button as the calling instance. No mouse is involved, so this
// says nothing about whether the button could be clicked; PressOn is for that.
void Press(const char* script)
{
    const krl::Value button = PopupButton(script);
    // A failed assertion leaves only this helper: the script is not run, but the calling test
    // carries on.
    ASSERT_TRUE(krl::instance_exists(button).Truthy()) << script;
    krl::With(button, [&] { krl::script_execute(krl::asset_get_index(script)); });
}

void ExpectReset()
{
    const std::vector<uint8_t> chr = AppHarness::BufferBytes(g.buffer_chr_nes());
    const std::vector<uint8_t> nam = AppHarness::BufferBytes(g.buffer_nam_nes());
    const std::vector<uint8_t> pal = AppHarness::BufferBytes(g.buffer_dat_nes());
    const std::vector<uint8_t> oam = AppHarness::BufferBytes(g.buffer_oam_nes());
    EXPECT_EQ(std::count(chr.begin(), chr.end(), 0), static_cast<long>(chr.size()));
    EXPECT_EQ(std::count(nam.begin(), nam.end(), 0), static_cast<long>(nam.size()));
    // 0xF0 is 240, a Y position below the 240 visible lines, so no sprite of the empty project
    // shows.
    EXPECT_EQ(std::count(oam.begin(), oam.end(), 0xF0), static_cast<long>(oam.size()));
    for (int entry = 0; entry < 32; ++entry)
        EXPECT_EQ(pal[size_t(entry)], g.defaultpal(entry).Int()) << entry;
    // The register block as the editor renders it: the new project's settings in the block's order,
    // the one the tutorial project's file is written with.
    krl::CallScript(RenderRegistersBuffer);
    // Fetched after the render above, since the buffer otherwise holds what an earlier render left
    // in it.
    const std::vector<uint8_t> block = AppHarness::BufferBytes(g.buffer_reg_nes());
    const qor::palette::RegisterBlockBytes expected
        = qor::palette::PackRegisterBlock(qor::palette::RegisterBlockSettings(
            qor::palette::NEW_PROJECT_CONTROL, qor::palette::NEW_PROJECT_MASK, qor::palette::NEW_PROJECT_BACKGROUND));
    // Only the first expected.size() bytes are compared; whatever the buffer holds after them is
    // not checked.
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + expected.size()),
        std::vector<uint8_t>(expected.begin(), expected.end()));
}

// The nametable, both registers and the background colour are changed first, so that ExpectReset
// cannot pass on a document that was never touched.
TEST_F(ProjectCommands, NewResetsAndAsksForTheNameAtOnceWhenNothingIsUnsaved)
{
    ExpectCleanRun(RunInFrame([] {
        SetTile(9);
        g.set_reg_ppuctrl(0xB7);
        g.set_reg_ppumask(0x81);
        krl::CallScript(GetRegs);
        g.set_bgcolor(0x30);
        g.set_qorunsaved(false);
        krl::CallScript(RunNew);
        ExpectReset();
        EXPECT_EQ(Count(qor::object::obj_popup_confirm), 0);
        EXPECT_EQ(Count(qor::object::obj_popup_projectsettings), 1);
        // AskFirst stores the confirm script before it looks at the unsaved flag, so it is set
        // even though no question was asked.
        EXPECT_EQ(g.confirmscr(), krl::asset_get_index("BtScrConfirmNew"));
    }));
}

// RunNew stops at the question here; the reset is left to the confirm script, which Cancel does
// not run.
TEST_F(ProjectCommands, NewWithUnsavedChangesAsksFirstAndCancelKeepsTheDocument)
{
    ExpectCleanRun(RunInFrame([] {
        SetTile(9);
        g.set_qorunsaved(true);
        // Taken after SetTile, so the copy holds the 9 that a reset would turn to 0.
        const std::vector<uint8_t> before = BufferBytes(g.buffer_nam_nes());
        krl::CallScript(RunNew);
        EXPECT_EQ(Count(qor::object::obj_popup_confirm), 1);
        EXPECT_EQ(Count(qor::object::obj_popup_projectsettings), 0);
        Press("BtScrCancel");
        EXPECT_EQ(Count(qor::object::obj_popup_confirm), 0);
        EXPECT_EQ(BufferBytes(g.buffer_nam_nes()), before);
        EXPECT_TRUE(g.qorunsaved());
    }));
}

TEST_F(ProjectCommands, OkOnTheQuestionResetsWritesTheSettingsAndAsksForTheName)
{
    ExpectCleanRun(RunInFrame([] {
        SetTile(9);
        g.set_qorunsaved(true);
        // Lowered first so that the check below shows BtScrConfirmNew raising it.
        g.set_settingssave(false);
        krl::CallScript(RunNew);
        Press("BtScrConfirmNew");
        ExpectReset();
        EXPECT_TRUE(g.settingssave());
        // BtScrConfirmNew does not lower this flag itself; the reset it runs does.
        EXPECT_FALSE(g.qorunsaved());
        EXPECT_EQ(Count(qor::object::obj_popup_confirm), 0);
        EXPECT_EQ(Count(qor::object::obj_popup_projectsettings), 1);
        // The question was closed and the naming popup opened in the same call, so the popup flag
        // has to stand after both.
        EXPECT_TRUE(g.popup());
    }));
}

// The main interface's button that runs the script.
krl::Value MainButton(const char* script)
{
    const double id = krl::asset_get_index(script).Real();
    for (int n = 0; n < Count(qor::object::obj_button); ++n) {
        const krl::Value instance = krl::instance_find(qor::object::obj_button, n);
        // The reverse of PopupButton's test: a script carried by both kinds of button is found
        // here on the main interface only.
        if (!krl::variable_instance_get(instance, "popupbtn").Truthy()
            && krl::variable_instance_get(instance, "myscript").Real() == id)
            return instance;
    }
    return krl::Value(-4);  // no instance
}

// The mouse pressed on the middle of the button.
void PressOn(const krl::Value& instance)
{
    ASSERT_TRUE(krl::instance_exists(instance).Truthy());
    // Corner plus half the size: x = 100 with sprite_width = 32 gives 116. This takes x and y to
    // be the button's left and top edges.
    const auto middle = [&](const char* corner, const char* size) {
        return krl::Value(
            krl::variable_instance_get(instance, corner).Real() + krl::variable_instance_get(instance, size).Real() / 2)
            .Int();
    };
    // The pointer is moved before the press, so that the press lands on the button.
    AppHarness::MoveMouse(middle("x", "sprite_width"), middle("y", "sprite_height"));
    AppHarness::PressMouse();
}

// The naming popup that the question's Ok opens, in the step that closes the question, keeps the
// interface modal: a main button under the popup's header takes no click. Once the popup's Ok has
// closed it, the same click runs the button.
TEST_F(ProjectCommands, TheNamingPopupAfterTheQuestionLetsNoMainButtonUnderItTakeAClick)
{
    using namespace harness;
    // Shared by the steps, which capture them by reference, so they are declared out here where
    // they outlive the whole run.
    krl::Value under;
    double zoom = 0;
    // Each click: the press, and its release in the next frame.
    const auto click = [](std::function<void()> press) {
        // The last Wait gives the release a frame to take effect, so each step can begin by
        // checking the result of the click before it.
        return Steps{Do(std::move(press)), Wait(1), Release(), Wait(1)};
    };
    SetDisplay(1920, 1080);
    ExpectCleanRun(RunSteps(Then({
        click([] {
            g.set_qorunsaved(true);
            krl::CallScript(RunNew);
            PressOn(PopupButton("BtScrConfirmNew"));
        }),
        click([&] {
            const krl::Value naming = krl::instance_find(qor::object::obj_popup_projectsettings, 0);
            EXPECT_TRUE(krl::instance_exists(naming).Truthy());
            under = MainButton("BtScrZoomOut");
            // Puts the button just inside the popup's top left corner, so that its middle, where
            // PressOn clicks, is covered by the header.
            krl::variable_instance_set(under, "x", krl::variable_instance_get(naming, "popupl").Real() + 4);
            krl::variable_instance_set(under, "y", krl::variable_instance_get(naming, "popupu").Real() + 2);
            zoom = g.zoom();
            // At a zoom of 1 an unchanged value might only mean there was no further step out.
            // From 3, say, a blocked click leaves 3 and the final one gives 2.
            EXPECT_GT(zoom, 1);
            PressOn(under);
        }),
        click([&] {
            EXPECT_EQ(g.zoom(), zoom) << "the button under the popup took the click";
            EXPECT_EQ(Count(qor::object::obj_popup_projectsettings), 1);
            PressOn(PopupButton("BtScrConfirm"));
        }),
        click([&] {
            EXPECT_EQ(Count(qor::object::obj_popup_projectsettings), 0);
            EXPECT_FALSE(g.popup());
            // The button has not moved since the blocked click, so only the popup's absence
            // differs.
            PressOn(under);
        }),
        {Check([&] { EXPECT_EQ(g.zoom(), zoom - 1); })},
    })));
}

TEST_F(ProjectCommands, OneUndoBringsThePreviousProjectBack)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1) {
            SetTile(9);
            // Done a frame before the reset, so that the history has a level with tile 9 to go
            // back to.
            krl::CallScript(SaveTrue);
        }
        if (frame == 2) {
            // With the flag up RunNew would stop at the question and reset nothing.
            g.set_qorunsaved(false);
            krl::CallScript(RunNew);
        }
        if (frame == 3) {
            EXPECT_EQ(Tile(), 0);
            krl::CallScript(Undo);
        }
        if (frame == 4) {  // the level is loaded at the end of the Undo's step
            EXPECT_EQ(Tile(), 9);
        }
        // Returning false ends the run, here after the checks of frame 4.
        return frame < 4;
    }));
}

TEST_F(ProjectCommands, SaveOnANewProjectAsksForANameAndAfterAnOpenAsksAgain)
{
    const std::string path = root + "/first.qor";
    // Two answers for three dialogs: the first names the save, the second picks the file to open,
    // and the third dialog finds none and is cancelled.
    Answer(path);
    Answer(path);
    ExpectCleanRun(RunInFrame([&] {
        krl::CallScript(RunSave);
        EXPECT_EQ(g.projpath(), krl::Value(path));
        EXPECT_EQ(g.projpathreadaccess(), krl::Value(path));
        krl::CallScript(BtScrExportQor);  // a plain save: no dialog
        // Lets BtScrImportQor go straight to the open dialog instead of the question.
        g.set_qorunsaved(false);
        krl::CallScript(BtScrImportQor);
        // An open clears the save path but keeps the read path, which is what a later reload uses.
        EXPECT_EQ(g.projpath(), -1);
        EXPECT_EQ(g.projpathreadaccess(), krl::Value(path));
        EXPECT_EQ(g.lastqorfolder(), krl::Value(root + "/"));
        EXPECT_TRUE(g.settingssave());
        krl::CallScript(BtScrExportQor);  // the open gave no save path: asks, here cancelled
        EXPECT_EQ(g.projpath(), -1);
    }));
    // Three dialogs are save as, open and save as, so the plain save showed none. This is an
    // assertion because the entries are indexed below.
    ASSERT_EQ(dialogs.FilesShown().size(), 3u);
    EXPECT_TRUE(dialogs.FilesShown()[0].save);
    EXPECT_EQ(dialogs.FilesShown()[0].defaultName, "Untitled Project.qor");
    EXPECT_EQ(dialogs.FilesShown()[0].title, "Save the project as");
    EXPECT_FALSE(dialogs.FilesShown()[1].save);
    EXPECT_EQ(dialogs.FilesShown()[1].title, "Open a QOR project file");
    EXPECT_TRUE(dialogs.FilesShown()[2].save);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ProjectCommands, ReloadReadsTheFileSavedAsAndOnANewProjectDoesNothing)
{
    const std::string path = root + "/kept.qor";
    Answer(path);
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(NewQOR, false);
        SetTile(3);
        // A new project has no read path, so the reload returns before reading and the 3 stays.
        krl::CallScript(BtScrReloadQor);
        EXPECT_EQ(Tile(), 3);
        krl::CallScript(BtScrExportQorAs);
        // The file was saved with 3 in this tile, so the reload has to replace the 7.
        SetTile(7);
        g.set_qorunsaved(true);
        krl::CallScript(BtScrReloadQor);
        EXPECT_EQ(Tile(), 3);
        EXPECT_FALSE(g.qorunsaved());
        // SaveTrue ran after the load, which asks for a history level of the reloaded document.
        EXPECT_TRUE(g.save());
    }));
    // The one dialog is the save as; neither reload asks for a file.
    EXPECT_EQ(dialogs.FilesShown().size(), 1u);
}

// No answer is queued, so the open dialog is cancelled and Import returns before it loads
// anything.
TEST_F(ProjectCommands, OpenWithUnsavedChangesAsksThenACancelledDialogOnlyWritesTheSettings)
{
    ExpectCleanRun(RunInFrame([this] {
        SetTile(4);
        g.set_qorunsaved(true);
        g.set_settingssave(false);
        krl::CallScript(BtScrImportQor);
        EXPECT_EQ(Count(qor::object::obj_popup_confirm), 1);
        EXPECT_TRUE(dialogs.FilesShown().empty());
        Press("BtScrConfirmLoad");
        EXPECT_EQ(dialogs.FilesShown().size(), 1u);
        // BtScrConfirmLoad raises this before it shows the dialog, so the cancel does not take it
        // back.
        EXPECT_TRUE(g.settingssave());
        EXPECT_EQ(Tile(), 4);
        EXPECT_TRUE(g.qorunsaved());
    }));
}

TEST_F(ProjectCommands, AnOpenThatReadsNoProjectChangesNothingAndWarns)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // Tells the empty file from the missing one, as both have no bytes.
        bool written;
    };
    const std::vector<Case> cases = {
        {"not a project", std::vector<uint8_t>(2000, 'x'), true},
        {"truncated", {'Q', 'O', 'R'}, true},
        {"empty", {}, true},
        {"missing", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = root + "/" + c.name + ".qor";
        if (c.written)
            Write(std::string(c.name) + ".qor", c.bytes);
        Answer(path);
        ExpectCleanRun(RunInFrame([] {
            SetTile(6);
            // A successful open would set this to -1, so a kept path shows that the import stopped
            // at the failed load.
            g.set_projpath("/kept/path.qor");
            g.set_qorunsaved(true);
            g.set_save(false);
            g.set_lastqorfolder(-1);
            const std::vector<uint8_t> before = BufferBytes(g.buffer_nam_nes());
            // Called directly, past the question that the raised unsaved flag would bring up.
            krl::CallScript(ImportQor);
            EXPECT_EQ(BufferBytes(g.buffer_nam_nes()), before);
            EXPECT_EQ(g.projpath(), krl::Value("/kept/path.qor"));
            EXPECT_EQ(g.projpathreadaccess(), -1);
            EXPECT_EQ(g.lastqorfolder(), -1);
            EXPECT_TRUE(g.qorunsaved());
            EXPECT_FALSE(g.save());
            EXPECT_EQ(Count(qor::object::obj_warning), 1);
        }));
    }
}

}  // namespace
