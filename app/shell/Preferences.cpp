// The preferences file "preferences.dat": 25 controller variables as the text of a list (hex digits
// of the list's binary form), in the save area. A missing or unusable file is set aside under the
// next free preferencesN.bak and written anew from the defaults; a short current file fills the
// missing entries with their short values.
//
// The file is replaced in one step (a temporary renamed over it), so a failed or interrupted save
// leaves the previous preferences whole; the failure goes to the log.

#include <array>

#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr const char* FILE_NAME = "preferences.dat";
constexpr const char* BACKUP_EXTENSION = ".bak";
// The name's 11 characters before "N.bak" ("preferences"), counted from its end.
constexpr int BACKUP_BASE_FROM_END = 14;
constexpr int BACKUP_BASE_LENGTH = 11;
constexpr int ENTRY_COUNT = 25;

// What an entry may hold; a stored value of another kind counts as missing.
enum class Kind { Number, Folder, Text, Truth };

// A value for an entry; null for "keep what the variable holds".
using Fill = krl::Value (*)();

constexpr Fill NONE = [] { return krl::Value(-1); };
constexpr Fill ZERO = [] { return krl::Value(0); };
constexpr Fill GRID = [] { return krl::Value(2); };
constexpr Fill YES = [] { return krl::Value(true); };
constexpr Fill PALETTE_EXTENSIONS = [] { return krl::Value("datpalbin"); };
constexpr Fill SYSTEM_PALETTE_EXTENSIONS = [] { return krl::Value("palrgb"); };
constexpr Fill OAM_EXTENSIONS = [] { return krl::Value("oamdmpbin"); };
constexpr Fill DEFAULT_AUTOSAVE = []() -> krl::Value { return g.defaultautosave(); };

struct Entry {
    krl::Variable<QorController> variable;
    Kind kind;
    Fill reset;      // a new or set-aside file
    Fill shortFill;  // an entry past the end of a current file
};

using Var = QorController::Var;

// Entry 0, the format version, is read and written apart.
constexpr std::array<Entry, ENTRY_COUNT - 1> ENTRIES = {{
    {Var::lastnsffolder, Kind::Folder, NONE, NONE},
    {Var::lastchrfolder, Kind::Folder, NONE, NONE},
    {Var::lastdatfolder, Kind::Folder, NONE, NONE},
    {Var::lastpalfolder, Kind::Folder, NONE, NONE},
    {Var::lastnamfolder, Kind::Folder, NONE, NONE},
    {Var::lastppufolder, Kind::Folder, NONE, NONE},
    {Var::lastoamfolder, Kind::Folder, NONE, NONE},
    {Var::lastqorfolder, Kind::Folder, NONE, NONE},
    {Var::zoom, Kind::Number, nullptr, NONE},
    {Var::idex, Kind::Number, nullptr, NONE},
    {Var::idey, Kind::Number, nullptr, NONE},
    {Var::showgrid, Kind::Number, GRID, NONE},
    {Var::indexpalextensions, Kind::Text, PALETTE_EXTENSIONS, PALETTE_EXTENSIONS},
    {Var::nespalextensions, Kind::Text, SYSTEM_PALETTE_EXTENSIONS, SYSTEM_PALETTE_EXTENSIONS},
    {Var::oamdumpextensions, Kind::Text, OAM_EXTENSIONS, OAM_EXTENSIONS},
    {Var::lastromfolder, Kind::Folder, NONE, NONE},
    {Var::lastscreenshotfolder, Kind::Folder, NONE, NONE},
    {Var::lastca65folder, Kind::Folder, NONE, NONE},
    {Var::lastreffolder, Kind::Folder, NONE, NONE},
    {Var::autosave, Kind::Number, DEFAULT_AUTOSAVE, DEFAULT_AUTOSAVE},
    {Var::blankonstartup, Kind::Number, ZERO, ZERO},
    {Var::theme, Kind::Number, ZERO, ZERO},
    {Var::errorreport, Kind::Number, ZERO, ZERO},
    {Var::showtooltips, Kind::Truth, YES, YES},
}};

bool Fits(const krl::Value& value, Kind kind)
{
    const bool number = krl::is_numeric(value).Truthy();
    const bool text = krl::is_string(value).Truthy();
    switch (kind) {
    case Kind::Number:
    case Kind::Truth:
        return number;
    case Kind::Text:
        return text;
    case Kind::Folder:
        return number || text;
    }
    return false;
}

// Whether the list is a current file: entry 0 equal to the controller's format version.
bool IsCurrent(const krl::Value& list)
{
    const krl::Value version = krl::ds_list_find_value(list, 0);
    return krl::is_numeric(version).Truthy() && version == g.settingsformatversion();
}

// Entries 1 to 24 from a current file; a missing entry, or one of a kind its variable cannot hold
// (a hand-made file), takes its short value.
void TakeEntries(const krl::Value& list)
{
    const int size = krl::ds_list_size(list).Int();
    for (int k = 1; k < ENTRY_COUNT; ++k) {
        const Entry& entry = ENTRIES[static_cast<size_t>(k - 1)];
        krl::Value value = k < size ? krl::ds_list_find_value(list, k) : entry.shortFill();
        if (!Fits(value, entry.kind)) {
            krl::CallScript(log, "SettingsLoad: unusable entry", k);
            value = entry.shortFill();
        }
        g.set_value(entry.variable, value);
    }
    if (g.errorreport() == -1)
        g.set_errorreport(0);
    krl::CallScript(LimitZoom);
}

// Moves the unusable file to the first free preferencesN.bak beside it.
void SetAside(const krl::Value& name)
{
    const krl::Value base = krl::string_copy(name, krl::string_length(name) - BACKUP_BASE_FROM_END, BACKUP_BASE_LENGTH);
    int n = 0;
    while (krl::file_exists(base + krl::string(n) + BACKUP_EXTENSION).Truthy())
        ++n;
    const krl::Value backup = base + krl::string(n) + BACKUP_EXTENSION;
    if (!krl::file_rename(name, backup).Truthy())
        krl::CallScript(log, "SettingsLoad: could not set the old preferences aside as", backup);
}

}  // namespace

std::string HomeFolder()
{
    const krl::Value home = krl::environment_get_variable("HOME");
    return home.Text().empty() ? "/" : home.Text() + "/";
}

krl::Value SettingsText()
{
    const krl::Value list = krl::ds_list_create();
    krl::ds_list_set(list, 0, g.settingsformatversion());
    for (int k = 1; k < ENTRY_COUNT; ++k)
        krl::ds_list_set(list, k, g.value(ENTRIES[static_cast<size_t>(k - 1)].variable));
    const krl::Value text = krl::ds_list_write(list);
    krl::ds_list_destroy(list);
    return text;
}

bool TakeSettings(const krl::Value& text)
{
    const krl::Value list = krl::ds_list_create();
    krl::ds_list_read(list, text);
    const bool current = IsCurrent(list);
    if (current)
        TakeEntries(list);
    krl::ds_list_destroy(list);
    return current;
}

KRL_SCRIPT(SettingsSave)
{
    const krl::Value text = SettingsText();
    // Hex digits only, so one byte per character is the text's own bytes.
    const krl::Value file = krl::CallScript(BufferCreate, krl::string_byte_length(text), buffer_fixed, 1);
    krl::buffer_write(file, buffer_text, text);
    if (krl::buffer_save(file, FILE_NAME) != 0)
        krl::CallScript(log, "SettingsSave: could not write", FILE_NAME);
    krl::CallScript(BufferDelete, file);
}

KRL_SCRIPT(SettingsLoad)
{
    g.set_defaultnolastfolder(HomeFolder());
    const krl::Value name = krl::Value(FILE_NAME);
    if (krl::file_exists(name).Truthy() && TakeSettings(krl::CallScript(StringLoad, name)))
        return;

    if (krl::file_exists(name).Truthy())
        SetAside(name);
    for (const Entry& entry : ENTRIES) {
        if (entry.reset != nullptr)
            g.set_value(entry.variable, entry.reset());
    }
    krl::CallScript(SettingsSave);
}

// The crash-report consent button: a left click steps 0, 1, 2, 0; another button 0, 2, 1, 0. The
// value reaches the file with the next save.
KRL_SCRIPT(BtScrErrorReportToggle)
{
    const bool left = krl::Global<"MouseCheckPressL">().Truthy();
    double consent = g.errorreport() + (left ? 1 : -1);
    if (consent > 2)
        consent = 0;
    if (consent < 0)
        consent = 2;
    g.set_errorreport(consent);
}
