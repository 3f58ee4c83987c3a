// The preferences file across starts: its exact form, the set-aside of unusable files, short files,
// the round trip of what the user set, and a failed save that leaves the previous file whole.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Preferences = AppHarness;

constexpr uint32_t NUMBER = 0;
constexpr uint32_t TEXT = 1;
constexpr uint32_t TRUTH = 13;

// One entry of the list text: its kind and its value (a number, or the text of a text).
struct Entry {
    uint32_t kind;
    std::variant<double, std::string> value;
    friend bool operator==(const Entry&, const Entry&) = default;
};

Entry Number(double value) { return {NUMBER, value}; }
Entry Text(const std::string& value) { return {TEXT, value}; }
Entry Truth(bool value) { return {TRUTH, value ? 1.0 : 0.0}; }

std::ostream& operator<<(std::ostream& out, const Entry& entry)
{
    out << "kind " << entry.kind << " ";
    if (const double* number = std::get_if<double>(&entry.value))
        return out << *number;
    return out << '"' << std::get<std::string>(entry.value) << '"';
}

// The list text, written here by hand as the file format says: 303, the count, then each entry.
std::string Encode(const std::vector<Entry>& entries)
{
    std::vector<uint8_t> bytes;
    auto add = [&bytes](const void* data, size_t size) {
        const auto* from = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), from, from + size);
    };
    const uint32_t head[] = {303, static_cast<uint32_t>(entries.size())};
    add(head, sizeof head);
    for (const Entry& entry : entries) {
        add(&entry.kind, 4);
        if (const double* number = std::get_if<double>(&entry.value)) {
            add(number, 8);
        } else {
            const std::string& text = std::get<std::string>(entry.value);
            const auto length = static_cast<uint32_t>(text.size());
            add(&length, 4);
            add(text.data(), text.size());
        }
    }
    std::string hex;
    for (uint8_t byte : bytes) {
        static const char DIGITS[] = "0123456789ABCDEF";
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 15];
    }
    return hex;
}

// The entries of a file's text; fails the test on a text that is not the list form.
std::vector<Entry> Decode(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    size_t at = 0;
    auto take = [&](void* out, size_t size) {
        if (at + size > bytes.size())
            throw std::runtime_error("the text ends early");
        std::memcpy(out, bytes.data() + at, size);
        at += size;
    };
    uint32_t head[2];
    take(head, sizeof head);
    EXPECT_EQ(head[0], 303u);
    std::vector<Entry> entries;
    for (uint32_t i = 0; i < head[1]; ++i) {
        Entry entry{};
        take(&entry.kind, 4);
        if (entry.kind == TEXT) {
            uint32_t length = 0;
            take(&length, 4);
            std::string text(length, '\0');
            take(text.data(), length);
            entry.value = text;
        } else {
            double number = 0;
            take(&number, 8);
            entry.value = number;
        }
        entries.push_back(entry);
    }
    EXPECT_EQ(at, bytes.size());
    return entries;
}

// The file of a first start, with the zoom and window position the start gave.
std::vector<Entry> Defaults(double zoom, double idex, double idey)
{
    std::vector<Entry> entries = {Number(8)};
    for (int folder = 1; folder <= 8; ++folder)
        entries.push_back(Number(-1));
    entries.insert(entries.end(),
        {Number(zoom), Number(idex), Number(idey), Number(2), Text("datpalbin"), Text("palrgb"), Text("oamdmpbin")});
    for (int folder = 16; folder <= 19; ++folder)
        entries.push_back(Number(-1));
    entries.insert(entries.end(), {Number(30), Number(0), Number(0), Number(0), Truth(true)});
    return entries;
}

bool AnyBackup(const std::string& folder)
{
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() == ".bak")
            return true;
    }
    return false;
}

TEST_F(Preferences, AFirstStartWritesEveryDefaultWithItsKindAndNoBackup)
{
    double zoom = 0, idex = 0, idey = 0;
    ExpectCleanRun(RunInFrame([&] {
        zoom = g.zoom();
        idex = g.idex();
        idey = g.idey();
        // Dialogs without a folder of their own start in the user's home.
        EXPECT_EQ(g.defaultnolastfolder(), std::string(std::getenv("HOME")) + "/");
    }));
    const std::string text = SaveFile("preferences.dat");
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos) << text;
    EXPECT_EQ(Decode(text), Defaults(zoom, idex, idey));
    EXPECT_FALSE(AnyBackup(root + "/save"));
}

TEST_F(Preferences, SavesAreStableAndWhatTheUserSetComesBackFromTheOneFile)
{
    const std::string folder = "/home/Zoë/プロジェクト/";
    ExpectCleanRun(RunInFrame([&] {
        g.set_lastchrfolder(krl::Value(folder));
        g.set_theme(krl::Value(1));
        g.set_errorreport(2);
        krl::CallScript(SettingsSave);
        const std::string first = SaveFile("preferences.dat");
        krl::CallScript(SettingsSave);
        EXPECT_EQ(SaveFile("preferences.dat"), first);
        EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF"), std::string::npos);

        g.set_lastchrfolder(krl::Value(-1));
        g.set_theme(krl::Value(0));
        g.set_errorreport(0);
        // The load names the file by the program's folder; the save area answers for it.
        krl::CallScript(SettingsLoad);
        EXPECT_EQ(g.lastchrfolder().Text(), folder);
        EXPECT_TRUE(g.theme() == 1);
        EXPECT_EQ(g.errorreport(), 2);
    }));
    // And the next start reads them too.
    ExpectCleanRun(RunInFrame([&] { EXPECT_EQ(g.lastchrfolder().Text(), folder); }));
}

TEST_F(Preferences, AnUnusableFileIsSetAsideByteForByteUnderTheNextFreeName)
{
    std::vector<Entry> older = Defaults(2, 0, 0);
    older[0] = Number(7);
    struct Case {
        const char* what;
        std::string content;
        bool firstBackupTaken;
    };
    const Case cases[] = {
        {"format 7", Encode(older), false},
        {"format 7 beside preferences0.bak", Encode(older), true},
        {"empty", "", false},
        {"not hexadecimal", "these are no preferences", false},
        {"a text for the version", Encode({Text("8")}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root + "/save");
        WriteFile(root + "/save/preferences.dat", c.content);
        if (c.firstBackupTaken)
            WriteFile(root + "/save/preferences0.bak", "older still");
        ExpectCleanRun(RunInFrame([] { EXPECT_EQ(g.showgrid(), 2); }));
        const std::string backup = c.firstBackupTaken ? "preferences1.bak" : "preferences0.bak";
        EXPECT_TRUE(std::filesystem::exists(root + "/save/" + backup));
        EXPECT_EQ(SaveFile(backup), c.content);
        if (c.firstBackupTaken) {
            EXPECT_EQ(SaveFile("preferences0.bak"), "older still");
        }
        const std::vector<Entry> fresh = Decode(SaveFile("preferences.dat"));
        ASSERT_EQ(fresh.size(), 25u);
        EXPECT_EQ(fresh[0], Number(8));
    }
}

TEST_F(Preferences, AShortCurrentFileTakesShortValuesAndIsNotRewritten)
{
    SetDisplay(1920, 1080);
    struct Case {
        const char* what;
        int entries;
        double zoom;  // what the start leaves
        double idex;
    };
    const Case cases[] = {
        {"13 entries", 13, 2, 100},
        // The zoom's short value, -1, would give a window of no size.
        {"9 entries", 9, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Entry> entries = {Number(8)};
        for (int folder = 1; folder <= 8; ++folder)
            entries.push_back(Text("/folder" + std::to_string(folder) + "/"));
        entries.insert(entries.end(), {Number(2), Number(100), Number(50), Number(1)});
        entries.resize(static_cast<size_t>(c.entries));
        const std::string content = Encode(entries);
        WriteFile(root + "/save/preferences.dat", content);
        ExpectCleanRun(RunInFrame([&] {
            EXPECT_EQ(g.lastqorfolder().Text(), "/folder8/");
            EXPECT_EQ(g.zoom(), c.zoom);
            EXPECT_EQ(g.idex(), c.idex);
            EXPECT_EQ(g.showgrid(), c.entries > 12 ? 1 : -1);
            EXPECT_EQ(g.indexpalextensions(), "datpalbin");
            EXPECT_EQ(g.nespalextensions(), "palrgb");
            EXPECT_EQ(g.oamdumpextensions(), "oamdmpbin");
            EXPECT_TRUE(g.lastromfolder() == -1);
            EXPECT_EQ(g.autosave(), 30);
            EXPECT_EQ(g.errorreport(), 0);
            EXPECT_TRUE(g.showtooltips());
        }));
        EXPECT_EQ(SaveFile("preferences.dat"), content);
        EXPECT_FALSE(AnyBackup(root + "/save"));
    }
}

TEST_F(Preferences, AStoredErrorReportOfMinusOneAndEntriesOfTheWrongKindAreRepaired)
{
    std::vector<Entry> entries = Defaults(1, 0, 0);
    entries[12] = Text("two");  // showgrid
    entries[13] = Number(5);    // indexpalextensions
    entries[23] = Number(-1);   // errorreport
    WriteFile(root + "/save/preferences.dat", Encode(entries));
    ExpectCleanRun(RunInFrame([] {
        EXPECT_EQ(g.showgrid(), -1);
        EXPECT_EQ(g.indexpalextensions(), "datpalbin");
        EXPECT_EQ(g.errorreport(), 0);
    }));
}

// The file is replaced in one step: a save that cannot be written (here: no room for the new file)
// leaves the previous preferences whole and says so in the log.
TEST_F(Preferences, ASaveThatFailsKeepsThePreviousFileAndIsLogged)
{
    ExpectCleanRun(RunInFrame([&] {
        const std::string before = SaveFile("preferences.dat");
        ASSERT_FALSE(before.empty());
        g.set_lastchrfolder(krl::Value("/a/folder/that/is/not/saved/"));

        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit tiny{64, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
        krl::CallScript(SettingsSave);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_EQ(SaveFile("preferences.dat"), before);
        const std::vector<krl::Value> lines = ListEntries(g.logmsgs());
        EXPECT_NE(lines.back().Text().find("SettingsSave: could not write, preferences.dat"), std::string::npos)
            << lines.back().Text();
    }));
}

// Without the left button's flag of this step (the flag belongs to the mouse handling), a click
// counts as one with another button: 0, 2, 1, 0.
TEST_F(Preferences, TheConsentButtonCyclesForwardsForTheLeftButtonAndBackwardsForAnother)
{
    struct Case {
        bool leftPressed;
        std::vector<double> steps;
    };
    const Case cases[] = {{true, {1, 2, 0}}, {false, {2, 1, 0}}};
    ExpectCleanRun(RunInFrame([&] {
        for (const Case& c : cases) {
            krl::SetGlobal<"MouseCheckPressL">(c.leftPressed);
            g.set_errorreport(0);
            for (double expected : c.steps) {
                krl::CallScript(BtScrErrorReportToggle);
                EXPECT_EQ(g.errorreport(), expected) << c.leftPressed;
            }
        }
    }));
}

}  // namespace
