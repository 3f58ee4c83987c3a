// The preferences popup and the project-settings popup: item tables that PopupBuild lays out. Their
// fields and switches write the controller's settings as the user edits them; Ok closes the popup and
// asks for the preferences file to be written.

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/ButtonVariables.h"
#include "ui/InputBoxes.h"

namespace {

// These numbers go into a box's kinds array and come back as the type() of the input box built for
// the item, which is how the project-settings popup finds its name field. They need to stay
// distinct, and the tests look fields up by the same numbers.
enum ItemKind { PROJECT_NAME = 1, INDEX_EXTENSIONS = 2, SYSTEM_EXTENSIONS = 3, OAM_EXTENSIONS = 4, INTERVAL = 5 };
// Marks an item that becomes a button rather than an input field, so it must not equal a field
// kind.
constexpr int SWITCH_ITEM = 9;

#define QOR_PREFERENCES_POPUP_VARIABLES(X)                                                                             \
    X(box1, Any)                                                                                                       \
    X(box2, Any)                                                                                                       \
    X(box3, Any)                                                                                                       \
    X(box4, Any)                                                                                                       \
    X(box5, Any)
KRL_INSTANCE(PreferencesPopup, QOR_PREFERENCES_POPUP_VARIABLES)

krl::Value Box(const char* header, std::initializer_list<krl::Value> labels, std::initializer_list<krl::Value> kinds,
    std::initializer_list<krl::Value> values)
{
    // Labels, kinds and values are parallel arrays: entry i of each describes the same item, so
    // the three lists need equal lengths and the same order.
    return krl::Value::Array({header, krl::Value::Array(labels), krl::Value::Array(kinds), krl::Value::Array(values)});
}

// A switch needs two things in its one value slot: the button definition, which holds its script
// and captions, and the setting that picks the caption to open on.
krl::Value SwitchBox(const char* header, const krl::Value& definition, const krl::Value& setting)
{
    return Box(header, {""}, {SWITCH_ITEM}, {krl::Value::Array({definition, setting})});
}

}  // namespace

KRL_EVENT(obj_popup_userpreferences, Create_0)
{
    krl::event_inherited();
    PreferencesPopup popup(krl::Self());
    popup.set_box1(Box("File Extensions", {"Indexed Palette:", "System Palette:", "OAM (raw sprites):"},
        {INDEX_EXTENSIONS, SYSTEM_EXTENSIONS, OAM_EXTENSIONS},
        {g.indexpalextensions(), g.nespalextensions(), g.oamdumpextensions()}));
    // The interval is handed over in seconds and shown as minutes and seconds, so 30 opens as
    // 00:30.
    popup.set_box2(Box("Auto Backup", {"Interval (mm:ss)"}, {INTERVAL}, {g.autosave()}));
    popup.set_box3(SwitchBox("Default Project", g.btn_blankproj(), g.blankonstartup()));
    popup.set_box4(SwitchBox("Crash Report", g.btn_errorreport(), g.errorreport()));
    popup.set_box5(SwitchBox("Tooltips", g.btn_showtooltips(), g.showtooltips()));
    // The outer array is the list of columns: the two field boxes share the first, the three
    // switches the second.
    krl::CallScript(PopupBuild, "Qor User Preferences", 340, 250,
        krl::Value::Array({krl::Value::Array({popup.box1(), popup.box2()}),
            krl::Value::Array({popup.box3(), popup.box4(), popup.box5()})}));
}

// The name field opens on the project's name with the focus, typing going on from its end.
KRL_EVENT(obj_popup_projectsettings, Create_0)
{
    krl::event_inherited();
    PreferencesPopup popup(krl::Self());
    popup.set_box1(Box("Qor Project Settings", {""}, {PROJECT_NAME}, {"New project"}));
    krl::CallScript(
        PopupBuild, "Qor Project Settings", 330, 110, krl::Value::Array({krl::Value::Array({popup.box1()})}));
    // Runs after PopupBuild because the input box has to exist before it can be found. The search
    // covers the input boxes of the whole room, hence the check on type, and ends when
    // instance_find has no further instance.
    for (int n = 0;; ++n) {
        const krl::Value instance = krl::instance_find(qor::object::obj_input_box, n);
        if (instance == qor::ui::NO_INSTANCE)
            break;
        qor::ui::InputBox field(instance);
        if (field.type() != PROJECT_NAME)
            continue;
        // Replaces the placeholder "New project" given to the layout.
        field.set_ibtext(g.projname());
        field.set_boxfocus(true);
        // The focused field takes its text from keyboard_string. Without this seed, whatever was
        // typed earlier would replace the project's name.
        krl::SetBuiltinGlobal<"keyboard_string">(field.ibtext());
        // alarm_set acts on the calling instance, so it has to run as the field and not as the
        // popup. An interval of -1 leaves the alarm unset.
        if (field.vBarInterval() > -1)
            krl::With(instance, [&] { krl::alarm_set(0, field.vBarInterval()); });
    }
}

KRL_SCRIPT(BtScrUserPreferences) { krl::CallScript(CreatePopup, qor::object::obj_popup_userpreferences); }

KRL_SCRIPT(BtScrNameProject) { krl::CallScript(CreatePopup, qor::object::obj_popup_projectsettings); }

// Negates the truth of the stored value, so a 0 turns true and any truthy number turns false.
KRL_SCRIPT(BtScrBlankOnStartup) { g.set_blankonstartup(!g.blankonstartup().Truthy()); }

KRL_SCRIPT(BtScrShowTooltips) { g.set_showtooltips(!g.showtooltips()); }
