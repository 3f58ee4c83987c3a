// The CHR clean-up popup (obj_popup_unusedtiles): it opens with options suggested from the module and
// the banks (qor::chr's CleanOptions), its switches keep the two families of operations apart, and
// its Ok runs the clean-up (BtScrConfirmUnusedTiles).

#include <array>

#include "GameNames.h"
#include "chr/Chr.h"
#include "chr/kernels/CleanOptions.h"
#include "nametable/kernels/Pointer.h"
#include "base/Shell.h"
#include "base/SwitchStates.h"

// Holds the option state of the clean-up in the `g.clean*` globals, which the popup's switches
// edit and the confirmation script later reads. On creation a suggestion is computed, stored in
// those globals and used to build the switch boxes. After that each switch runs its toggle script,
// which goes through `Toggle`: read the globals into a choice, let the kernel change it, write it
// back, then update the switches affected. The choice must be stored back whole, because one
// toggle can change several options.
KRL_DECLARE_SCRIPT(BtScrConfirmUnusedTiles);

namespace {

using qor::chr::CleanOption;

#define QOR_CLEAN_POPUP_VARIABLES(X)                                                                                   \
    X(mycontextlayer, Real)                                                                                            \
    X(comment, Any)                                                                                                    \
    X(box1, Any)                                                                                                       \
    X(box2, Any)                                                                                                       \
    X(box3, Any)
KRL_INSTANCE(CleanPopup, QOR_CLEAN_POPUP_VARIABLES)

// The toggle script each option's switch runs.
struct Binding {
    CleanOption option;
    const char* script;
};
// Ties an option to the script name its switch carries. The names must match the toggle scripts at
// the end of the file, since `Refresh` finds switches by script name alone.
constexpr std::array<Binding, 10> BINDINGS
    = {{{CleanOption::Page, "BtCleanChrToggle"}, {CleanOption::Background, "BtCleanBgToggle"},
        {CleanOption::Sprites, "BtCleanSprToggle"}, {CleanOption::Project, "BtCleanProjToggle"},
        {CleanOption::Pairs, "BtClean8x16Toggle"}, {CleanOption::Unused, "BtCleanUnusedToggle"},
        {CleanOption::UnusedSort, "BtCleanUnusedSortToggle"}, {CleanOption::Selected, "BtCleanSelectedToggle"},
        {CleanOption::Dupli, "BtCleanDupliToggle"}, {CleanOption::DupliSort, "BtCleanDupliSortToggle"}}};

const char* ScriptOf(CleanOption option)
{
    for (const Binding& binding : BINDINGS) {
        if (binding.option == option)
            return binding.script;
    }
    return "";
}

// Takes a copy of the globals; changes to it reach the editor only through `Store`. The two must
// cover the same fields, or a change made by the kernel to one of them would be lost.
qor::chr::CleanChoice Choice()
{
    qor::chr::CleanChoice c;
    c.page = g.cleanchr();
    c.background = g.cleanbg();
    c.sprites = g.cleanspr();
    c.project = g.cleanproj();
    c.pairs = g.clean8x16();
    c.unused = g.cleanunused();
    c.unusedSort = g.cleanunusedsort();
    c.selected = g.cleanselected();
    c.dupli = g.cleandupli();
    c.dupliSort = g.cleanduplisort();
    return c;
}

void Store(const qor::chr::CleanChoice& c)
{
    g.set_cleanchr(c.page);
    g.set_cleanbg(c.background);
    g.set_cleanspr(c.sprites);
    g.set_cleanproj(c.project);
    g.set_clean8x16(c.pairs);
    g.set_cleanunused(c.unused);
    g.set_cleanunusedsort(c.unusedSort);
    g.set_cleanselected(c.selected);
    g.set_cleandupli(c.dupli);
    g.set_cleanduplisort(c.dupliSort);
}

// Every switch bound to the option's toggle shows the option's value (its states count from 1).
void Refresh(const qor::chr::CleanChoice& c, CleanOption option)
{
    // An option that is off (0) gives state 1, one that is on gives 2, and page value 2 gives 3.
    const double state = qor::chr::OptionValue(c, option) + 1;
    // The state passed in is ignored: a matching switch is set to the option's value rather than
    // advanced from what it showed.
    qor::SetSwitchStates(ScriptOf(option), [state](double) { return state; });
}

void Toggle(CleanOption option)
{
    qor::chr::CleanChoice c = Choice();
    // Only the page option can step backwards, with the right mouse button; for the others the
    // button makes no difference.
    const bool back = option == CleanOption::Page && krl::Global<"MouseCheckPressR">().Truthy();
    // Changes `c` in place and returns the options whose switches need redrawing. Turning `Dupli`
    // on, for instance, also turns `Unused` and `UnusedSort` off, so refreshing just the pressed
    // switch would leave the other two showing old values.
    const auto refreshed = qor::chr::ToggleOption(
        c, option, back, qor::nametable::BankPage(g.bgbank()), qor::nametable::BankPage(g.sprbank()));
    Store(c);
    for (CleanOption other : refreshed)
        Refresh(c, other);
}

}  // namespace

// The "CHR Optimizer" entry: the menu closes and the popup opens on a layer of its own.
KRL_SCRIPT(BtScrUnusedTiles)
{
    krl::CallScript(FinishDropDown);
    krl::CallScript(CreatePopup, qor::object::obj_popup_unusedtiles);
}

// The page switch's descriptor, with captions naming the pages the background and sprites use now.
KRL_SCRIPT(GetBtnCleanCHRToggle)
{
    const auto captions
        = qor::chr::PageCaptions(qor::nametable::BankPage(g.bgbank()), qor::nametable::BankPage(g.sprbank()));
    // The captions start at index 2, after the label and the script. Page value 1 is switch state
    // 2 and so finds its caption at index 3, which is `captions[1]`.
    g.set_btn_cleanchrtoggle(krl::Value::Array(
        {"DEFAULT", krl::asset_get_index("BtCleanChrToggle"), captions[0], captions[1], captions[2]}));
}

KRL_EVENT(obj_popup_unusedtiles, Create_0)
{
    krl::event_inherited();
    CleanPopup popup(krl::Self());
    popup.set_mycontextlayer(g.contextlayer());
    popup.set_comment("Default settings are automatically suggested");
    // Must run before `box1` is built, which reads this descriptor; the captions follow the
    // current banks, so they are made again at each opening.
    krl::CallScript(GetBtnCleanCHRToggle);
    // The page choice left from before is one of the inputs, so it has to be read here, before
    // `Store` overwrites it.
    const qor::chr::CleanChoice c = qor::chr::SuggestChoice(
        {g.spr8x16mode(), krl::CallScript(BgModule).Truthy(), krl::CallScript(SprModule).Truthy(),
            qor::nametable::BankPage(g.bgbank()), qor::nametable::BankPage(g.sprbank()), g.cleanchr()});
    Store(c);
    // Each entry pairs a switch descriptor with its opening value. Where a literal stands instead
    // of a field of `c`, here and in the next two boxes, it has to agree with what `SuggestChoice`
    // put in the globals, or the switch would open showing something else.
    popup.set_box1(PopupSwitchBox("Filters",
        {{g.btn_cleanchrtoggle(), c.page}, {g.btn_cleanbgtoggle(), c.background}, {g.btn_cleansprtoggle(), c.sprites},
            {g.btn_cleanprojtoggle(), true}, {g.btn_clean8x16toggle(), c.pairs}}));
    popup.set_box2(PopupSwitchBox("Unused tiles?",
        {{g.btn_cleanunusedtoggle(), 1}, {g.btn_cleanunusedsorttoggle(), 1}, {g.btn_cleanselectedtoggle(), false}}));
    popup.set_box3(PopupSwitchBox("Repeated tiles?", {{g.btn_cleanduplitoggle(), 0}}));
    // Two columns: the filters alone in the first, the unused and repeated tile boxes stacked in
    // the second.
    const krl::Value columns
        = krl::Value::Array({krl::Value::Array({popup.box1()}), krl::Value::Array({popup.box2(), popup.box3()})});
    krl::CallScript(PopupBuild, "Pattern table (CHR) cleanup tool", 340, 210, columns,
        krl::asset_get_index("BtScrConfirmUnusedTiles"), true);
}

KRL_EVENT(obj_popup_unusedtiles, Draw_0) { krl::event_inherited(); }

// These scripts are reached by name, from the switch descriptors and `BINDINGS`, so renaming one
// means changing its string there too.
KRL_SCRIPT(BtCleanChrToggle) { Toggle(CleanOption::Page); }
KRL_SCRIPT(BtCleanBgToggle) { Toggle(CleanOption::Background); }
KRL_SCRIPT(BtCleanSprToggle) { Toggle(CleanOption::Sprites); }
KRL_SCRIPT(BtCleanProjToggle) { Toggle(CleanOption::Project); }
KRL_SCRIPT(BtClean8x16Toggle) { Toggle(CleanOption::Pairs); }
KRL_SCRIPT(BtCleanUnusedToggle) { Toggle(CleanOption::Unused); }
KRL_SCRIPT(BtCleanUnusedSortToggle) { Toggle(CleanOption::UnusedSort); }
KRL_SCRIPT(BtCleanSelectedToggle) { Toggle(CleanOption::Selected); }
KRL_SCRIPT(BtCleanDupliToggle) { Toggle(CleanOption::Dupli); }
KRL_SCRIPT(BtCleanDupliSortToggle) { Toggle(CleanOption::DupliSort); }
