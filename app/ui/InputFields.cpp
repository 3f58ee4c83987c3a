// What each kind of input box writes while it has the focus: the project's name, an extension list,
// the autosave interval. The rules of the texts are the FieldRules kernel.

#include "document/Document.h"
#include "base/Controller.h"
#include "ui/InputBoxes.h"
#include "ui/kernels/FieldRules.h"

namespace {

using qor::ui::InputBox;

// The box's text as an extension list: a valid text sets the setting to its complete groups.
template <typename Store>
void ExtensionStep(Store store)
{
    InputBox box(krl::Self());
    if (!box.boxfocus())
        return;
    const std::string text = box.ibtext().Text();
    g.set_inputbox_text(text);
    box.set_validtext(qor::ui::ExtensionListValid(text));
    if (box.validtext())
        store(qor::ui::ExtensionSetting(text));
}

}  // namespace

KRL_SCRIPT(ScrIBEmptyStep) { }

KRL_SCRIPT(ScrIBProjNameStep)
{
    const InputBox box(krl::Self());
    if (!box.boxfocus())
        return;
    const std::string name = box.ibtext().Text();
    // A rename is a change of the project: leaving without saving must ask about it.
    if (name != g.projname())
        krl::CallScript(SetQorUnsaved);
    g.set_projname(name);
    g.set_inputbox_text(name);
}

KRL_SCRIPT(ScrIBIndexPalExtensionsStep)
{
    ExtensionStep([](const std::string& setting) { g.set_indexpalextensions(setting); });
}

KRL_SCRIPT(ScrIBSystemPalExtensionsStep)
{
    ExtensionStep([](const std::string& setting) { g.set_nespalextensions(setting); });
}

KRL_SCRIPT(ScrIBOamDumpExtensionsStep)
{
    ExtensionStep([](const std::string& setting) { g.set_oamdumpextensions(setting); });
}

// The digits as minutes and seconds; a text that is not all digits never reaches `autosave`.
KRL_SCRIPT(ScrIBAutosaveInterval)
{
    InputBox box(krl::Self());
    if (!box.boxfocus())
        return;
    const qor::ui::IntervalReading reading = qor::ui::ReadInterval(box.ibtext().Text());
    box.set_validtext(reading.valid);
    if (!reading.valid)
        return;
    box.set_ibtext(reading.digits);
    krl::SetBuiltinGlobal<"keyboard_string">(reading.digits);
    box.set_displayText(reading.display);
    g.set_autosave(reading.seconds);
}
