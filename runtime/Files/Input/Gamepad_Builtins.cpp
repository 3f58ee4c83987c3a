/*
 * Connects the script functions to the pad table and the mapping list. A pad function turns its
 * first argument into a slot through SlotOf, asks or changes that slot, and writes a fallback when
 * the slot is null. The functions that read live input, vibrate, set the colour or handle options
 * go through ReaderSlotOf instead, which may print the warning first. The hardware mapping
 * functions work on the shared mapping list and need no pad. Gamepad_InitFunctions registers them
 * all from the table in the header.
 */
#include "Files/Input/Gamepad_Builtins.h"

#include <string>

#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Input/Gamepad.h"
#include "Files/Input/Gamepad_Mapping.h"
#include "Files/Value/Error.h"

namespace {

// Set with the first warning and not cleared here, so a script polling a pad every frame prints
// the message only once.
bool s_warned = false;

void WarnUnsupported()
{
    // The flag stays unset while the subsystem is running, so polling a working subsystem does not
    // use up the one warning.
    if (Gamepad_IsSupported() || s_warned)
        return;
    s_warned = true;
    DebugConsole->Output("!!!!! %s not found. Gamepad support disabled", "game controller subsystem");
}

// Null for a pad index outside the table, so each caller has to test the result before using it.
GamepadSlot* SlotOf(RValue* args) { return Gamepad_GetSlot(WZGI32(args, 0)); }

// The slot of a reader, after the warning.
GamepadSlot* ReaderSlotOf(RValue* args)
{
    WarnUnsupported();
    return SlotOf(args);
}

// Scripts get the answer as the number 1.0 or 0.0, not as a boolean value.
void SetBool(RValue& result, bool value) { result = value ? 1.0 : 0.0; }
void SetText(RValue& result, const char* text) { RValue::SetString(&result, text); }

// A threshold or dead zone outside 0..1 is an error and changes nothing.
bool InUnitRange(double value, const char* error)
{
    // Both ends are accepted. NaN fails both comparisons and so counts as outside the range.
    if (value >= 0.0 && value <= 1.0)
        return true;
    // The message goes in as an argument, so a percent sign in it would not be read as a format.
    Error_Raise("%s", error);
    return false;
}

}  // namespace

void F_GamepadIsSupported(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetBool(result, Gamepad_IsSupported());
}

void F_GamepadGetDeviceCount(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Gamepad_Count(); }

void F_GamepadIsConnected(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const GamepadSlot* slot = SlotOf(args);
    // False both for an index outside the table and for a slot that has no device at the moment.
    SetBool(result, slot != nullptr && slot->Connected());
}

void F_GamepadGetDescription(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const GamepadSlot* slot = SlotOf(args);
    SetText(result, slot != nullptr ? slot->Description() : "");
}

void F_GamepadGetButtonThreshold(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const GamepadSlot* slot = SlotOf(args);
    result = slot != nullptr ? slot->threshold : 0.0;
}

void F_GamepadSetButtonThreshold(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = 0.0;
    GamepadSlot* slot = SlotOf(args);
    // The value is read before the slot is tested, but its range is checked only for a slot that
    // exists. With 1.5, a valid pad raises the error and keeps its old threshold, while an index
    // outside the table just returns 0.
    const double value = WZGR(args, 1);
    if (slot != nullptr && InUnitRange(value, "Button threshold is outside the accepted range"))
        slot->threshold = static_cast<float>(value);
}

void F_GamepadGetAxisDeadzone(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const GamepadSlot* slot = SlotOf(args);
    result = slot != nullptr ? slot->deadZone : 0.0;
}

void F_GamepadSetAxisDeadzone(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = 0.0;
    GamepadSlot* slot = SlotOf(args);
    const double value = WZGR(args, 1);
    // The same order as for the button threshold: without a slot no range error is raised.
    if (slot != nullptr && InUnitRange(value, "Axis dead zone is outside the accepted range"))
        slot->deadZone = static_cast<float>(value);
}

void F_GamepadButtonCount(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const GamepadSlot* slot = SlotOf(args);
    result = slot != nullptr ? slot->GetButtonCount() : 0;
}

void F_GamepadAxisCount(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const GamepadSlot* slot = SlotOf(args);
    result = slot != nullptr ? slot->GetAxisCount() : 0;
}

void F_GamepadHatCount(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const GamepadSlot* slot = SlotOf(args);
    result = slot != nullptr ? slot->GetHatCount() : 0;
}

namespace {
// A button test of the slot on the code of (pad, button constant); false without a slot.
template <bool (GamepadSlot::*test)(int) const>
void ButtonTest(RValue& result, RValue* args)
{
    // The test is a template argument, so the three button checks share this body and differ only
    // in the slot method called. The constant is converted for the pad first, because the slot's
    // methods take input codes; a constant below 0x8000 comes through as it is and so names a
    // button by its number.
    const GamepadSlot* slot = ReaderSlotOf(args);
    SetBool(result, slot != nullptr && (slot->*test)(Gamepad_ButtonToInput(WZGI32(args, 0), WZGI32(args, 1))));
}
}  // namespace

void F_GamepadButtonCheck(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    ButtonTest<&GamepadSlot::IsInputDown>(result, args);
}

void F_GamepadButtonCheckPressed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    ButtonTest<&GamepadSlot::IsInputPressed>(result, args);
}

void F_GamepadButtonCheckReleased(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    ButtonTest<&GamepadSlot::IsInputReleased>(result, args);
}

void F_GamepadButtonValue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const GamepadSlot* slot = ReaderSlotOf(args);
    result = slot != nullptr ? slot->GetInputValue(Gamepad_ButtonToInput(WZGI32(args, 0), WZGI32(args, 1))) : 0.0f;
}

void F_GamepadAxisValue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const GamepadSlot* slot = ReaderSlotOf(args);
    // Axis constants have their own conversion; sending them through the button one would not
    // follow the axis rules.
    result = slot != nullptr ? slot->GetAxisValue(Gamepad_AxisToInput(WZGI32(args, 0), WZGI32(args, 1))) : 0.0f;
}

void F_GamepadHatValue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const GamepadSlot* slot = ReaderSlotOf(args);
    // The hat number goes to the slot as given, with no conversion of constants.
    result = slot != nullptr ? slot->GetHatValue(WZGI32(args, 1)) : 0;
}

void F_GamepadSetVibration(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The result is 0 whether or not a slot was found, so a script cannot tell the two apart.
    result = 0.0;
    if (GamepadSlot* slot = ReaderSlotOf(args))
        slot->SetVibration(WZGF(args, 1), WZGF(args, 2));
}

void F_GamepadSetColour(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = 0.0;
    // Pads here have no light to colour; the colour is still read as the argument it is.
    if (ReaderSlotOf(args) != nullptr)
        static_cast<void>(WZGU32(args, 1));
}

void F_GamepadGetGuid(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const GamepadSlot* slot = SlotOf(args);
    // Problems come back as text and not as an error: one text for an index outside the table, and
    // "none" for a slot without GUID text.
    if (slot == nullptr)
        SetText(result, "device index out of range");
    else
        SetText(result, slot->GuidText() != nullptr ? slot->GuidText() : "none");
}

void F_GamepadGetMapping(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const GamepadSlot* slot = SlotOf(args);
    if (slot == nullptr)
        SetText(result, "device index out of range");
    else if (slot->Mapping() == nullptr)
        SetText(result, "no mapping");
    else
        SetText(result, slot->Mapping()->ToText().c_str());
}

void F_GamepadTestMapping(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The text is parsed only when the slot exists, so a bad index creates no mapping that nobody
    // would hold. Text that does not parse hands the slot a null mapping.
    if (GamepadSlot* slot = SlotOf(args))
        slot->SetTestMapping(GamepadMapping_Parse(WZGS(args, 1)));
}

void F_GamepadRemoveMapping(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (GamepadSlot* slot = SlotOf(args))
        slot->RemoveMapping();
}

void F_GamepadAddHardwareMappingFromString(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = WZGS(args, 0);
    // A parsed mapping passes to the list, which deletes it in GamepadMappings_Clear. It goes to
    // the front and so hides an older one with the same GUID and platform. Null text fails to
    // parse and is printed as empty.
    if (GamepadMapping* mapping = GamepadMapping_Parse(text))
        GamepadMappings_Add(mapping);
    else
        OutputConsole->Output("Unable to parse mapping string - %s\n", text != nullptr ? text : "");
}

void F_GamepadAddHardwareMappingFromFile(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The result is the number of records added, 0 when the file was not found.
    result = GamepadMappings_LoadFile(WZGS(args, 0));
}

void F_GamepadGetHardwareMappings(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    std::string text;
    // One line per mapping, the one added last first; an empty list gives an empty string.
    for (const GamepadMapping* mapping = GamepadMappings_Head(); mapping != nullptr; mapping = mapping->next)
        text += mapping->ToText() + "\n";
    SetText(result, text.c_str());
}

namespace {
// A name that is not a string is shown as empty text in the messages below.
const char* OptionName(const RValue& name) { return name.Kind() == VALUE_STRING ? RValue::GetText(&name) : ""; }
}  // namespace

// Pads here have no options: every set and get fails.
void F_GamepadSetOption(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Set before the slot test, so both ways out return false.
    result = RValue(false);
    if (ReaderSlotOf(args) == nullptr)
        return;
    OutputConsole->Output("Failed to set option '%s' for gamepad %d.\n", OptionName(args[1]), WZGI32(args, 0));
}

void F_GamepadGetOption(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The result is not written on either path, so the script sees whatever the caller put there
    // beforehand.
    if (ReaderSlotOf(args) == nullptr)
        return;
    OutputConsole->Output("Could not get option '%s' for gamepad %d.\n", OptionName(args[1]), WZGI32(args, 0));
}

void Gamepad_InitFunctions()
{
// The macro carries its own semicolon because the rows of the table have no separators. It also
// swaps the last two columns, since Function_Add takes the function before the argument count.
#define GAMEPAD_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    GAMEPAD_BUILTINS(GAMEPAD_REGISTER)
#undef GAMEPAD_REGISTER
}
