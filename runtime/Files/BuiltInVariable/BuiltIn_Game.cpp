// The global variables of the game's course: constants, the transition, score, lives and health with
// their captions, the game's identity and folders, input, calendar and clock, the running event, the
// error state and the graphics and audio handles.

#include <cstring>
#include <ctime>
#include <type_traits>

#include "Files/Base/MemoryManager.h"
#include "Files/BuiltInVariable/BuiltIn_Convert.h"
#include "Files/BuiltInVariable/BuiltIn_List.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Debug/ErrorDisplay.h"
#include "Files/Function/Function_DateCalendar.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/IO/FileFolders.h"
#include "Files/IO/Sandbox.h"
#include "Files/Input/Input_State.h"
#include "Files/Object/Event.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Services/AudioServices.h"
#include "Files/Support/Support_UTF8.h"
#include "Files/Value/String.h"
#include "Files/Variable/BuiltIn_State.h"
#include "Files/Window/Run_WindowPaths.h"
#include "Host/ExecutablePath.h"
#include "Host/Timing.h"

namespace {

// Getters turn engine state into an RValue and setters convert an assigned RValue back into that
// state; the constants at the end pair them up, with a null setter where there is none. Part of
// the state lives in the shared globals reached here, the rest in the input, event, error, window
// and audio modules. Templates over a member pointer serve the fields that need only a conversion,
// and separate functions serve those where a read or write does more. These variables are global,
// so the accessors ignore the instance and index they are given, and they return true even when a
// write is dropped.
BuiltInGlobals& Globals() { return g_BuiltInGlobals; }

// ---- Shared forms ----

template <auto Field>
bool GetGlobal(CInstance*, int, RValue* out)
{
    // The expression is an lvalue, so decltype gives a reference type, which has to be stripped
    // before the comparison with bool. Flags read as 1.0 or 0.0, other fields as their number.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(Globals().*Field)>, bool>)
        return BuiltIn_SetFlag(out, Globals().*Field);
    else
        return BuiltIn_SetReal(out, Globals().*Field);
}

template <int32_t BuiltInGlobals::*Field>
bool SetGlobalRounded(CInstance*, int, RValue* value)
{
    // Ties go to the even integer, so 2.5 is stored as 2 and 3.5 as 4.
    Globals().*Field = BuiltIn_Round(BuiltIn_Real(value));
    return true;
}

template <bool BuiltInGlobals::*Field>
bool SetGlobalFlag(CInstance*, int, RValue* value)
{
    // True from a rounded 1 upwards: 0.5 rounds to 0 and clears the flag, 0.6 sets it, and
    // negative numbers clear it.
    Globals().*Field = BuiltIn_Flag(BuiltIn_Real(value));
    return true;
}

// A string value sharing the record; the empty text without one.
bool SetShared(RValue* out, RefCountedString* record)
{
    // Answers a string even without a record, so a script reading the variable does not meet
    // another kind.
    if (record == nullptr)
        return BuiltIn_SetText(out, "");
    // What the out value held is released before its payload is overwritten, as the pointer to it
    // would be lost afterwards.
    out->FreeOwned();
    // The out value gets a hold of its own, so releasing it later leaves the record to its other
    // holders.
    record->AddRef();
    out->pRefString = record;
    out->flags = 0;
    out->kind = VALUE_STRING;
    return true;
}

// The record to keep for a written text: a string's own record, else a new record of the value's text
// form. The caller shares it and releases its own hold.
RefCountedString* RecordToKeep(RValue* value)
{
    // A string value without a record has nothing to share and takes the path of the text form
    // below.
    if (value->Kind() == VALUE_STRING && value->pRefString != nullptr) {
        // This extra hold makes both paths alike for the caller, who owes exactly one Release
        // whether the record was shared or newly made.
        value->pRefString->AddRef();
        return value->pRefString;
    }
    return new RefCountedString(WZGS(value, 0));
}

template <RefCountedString* BuiltInGlobals::*Caption>
bool GetCaption(CInstance*, int, RValue* out)
{
    return SetShared(out, Globals().*Caption);
}
template <RefCountedString* BuiltInGlobals::*Caption>
bool SetCaption(CInstance*, int, RValue* value)
{
    RefCountedString* record = RecordToKeep(value);
    // Takes the address of the field, so that the pointer kept there can be replaced.
    BuiltInGlobals_ShareText(&(Globals().*Caption), record);
    // Must follow the sharing: a record newly made from a number's text has no other holder until
    // the caption has taken its own.
    record->Release();
    return true;
}
template <RefCountedString* BuiltInGlobals::*Field>
constexpr BuiltInAccessors Caption{GetCaption<Field>, SetCaption<Field>};

template <int32_t BuiltInGlobals::*Field>
constexpr BuiltInAccessors RoundedGlobal{GetGlobal<Field>, SetGlobalRounded<Field>};
template <bool BuiltInGlobals::*Field>
constexpr BuiltInAccessors FlagGlobal{GetGlobal<Field>, SetGlobalFlag<Field>};

// ---- Constants ----

bool GV_debug_mode(CInstance*, int, RValue* out) { return BuiltIn_SetFlag(out, (GameData_State().quiet & 1) == 0); }
// All 64 bits set, which keeps it distinct from the null pointer of the same kind below.
bool GV_pointer_invalid(CInstance*, int, RValue* out) { return BuiltIn_SetBits(out, VALUE_PTR, ~0ull); }
bool GV_pointer_null(CInstance*, int, RValue* out) { return BuiltIn_SetBits(out, VALUE_PTR, 0); }
bool GV_undefined(CInstance*, int, RValue* out) { return BuiltIn_SetUndefined(out); }
// Written as bits to fix the exact pattern: exponent all ones and the top fraction bit set, a
// quiet NaN with a clear sign. Infinity has the same exponent with a zero fraction.
bool GV_NaN(CInstance*, int, RValue* out) { return BuiltIn_SetBits(out, VALUE_REAL, 0x7FF8000000000000ull); }
bool GV_infinity(CInstance*, int, RValue* out) { return BuiltIn_SetBits(out, VALUE_REAL, 0x7FF0000000000000ull); }

// ---- Transition, score, lives and health ----

// Room transitions are not drawn: the kind always falls back to 0, and says so.
bool SV_TransitionKind(CInstance*, int, RValue* value)
{
    // The number is discarded below, but the conversion still runs and so still reports its error
    // for a value that has no number.
    Globals().transitionKind = BuiltIn_Round(BuiltIn_Real(value));
    OutputConsole->Output(
        "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn SV_TransitionKind() .\n");
    // Whatever was assigned, the next read gives 0: writing 5 and reading back yields 0.
    Globals().transitionKind = 0;
    return true;
}
bool GV_transition_steps(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, 0.0); }
// Accepts an assignment and drops it without converting the value, so it reports no conversion
// error either.
bool SV_transition_steps(CInstance*, int, RValue*) { return true; }

constexpr int EVENT_OTHER = 7;
constexpr int EVENT_NO_MORE_LIVES = 6;
constexpr int EVENT_NO_MORE_HEALTH = 9;

// The last life lost (from above 0 to below 1) tells every instance once.
bool SV_lives(CInstance*, int, RValue* value)
{
    // Kept before the store, because the test below needs the count from both sides of the
    // assignment.
    const int32_t old = Globals().lives;
    Globals().lives = BuiltIn_Round(BuiltIn_Real(value));
    // Going from 3 to 0 performs the event, and so does 1 to 0.4, which rounds to 0; going from 0
    // to -1 does not. The new count is already stored, so event code that reads it sees the new
    // value.
    if (old > 0 && Globals().lives < 1)
        Event_PerformAll(EVENT_OTHER, EVENT_NO_MORE_LIVES);
    return true;
}
bool SV_health(CInstance*, int, RValue* value)
{
    const double old = Globals().health;
    // Unlike lives, health keeps its fraction: a drop from 100 to 0.4 does not perform the event,
    // a drop to 0 does.
    Globals().health = BuiltIn_Real(value);
    // Requires health above 0 beforehand, so lowering it further from 0 or below does not repeat
    // the event.
    if (old > 0.0 && Globals().health <= 0.0)
        Event_PerformAll(EVENT_OTHER, EVENT_NO_MORE_HEALTH);
    return true;
}

bool SV_show_score(CInstance*, int, RValue* value)
{
    Globals().showScore = BuiltIn_Flag(BuiltIn_Real(value));
    // Set on each assignment, even one that hides the score, so a choice of false can be told from
    // no choice at all. This is why the plain flag setter is not enough here.
    Globals().scoreDisplayChosen = true;
    return true;
}

// ---- Identity and folders ----

bool GV_game_id(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, GameData_State().gameId); }
bool GV_game_display_name(CInstance*, int, RValue* out)
{
    const char* name = GameData_State().displayName;
    // A null name and an empty one both give the default title; the project name below falls back
    // to the empty text instead.
    return BuiltIn_SetText(out, name != nullptr && *name != '\0' ? name : "Made with Kestrune");
}
bool GV_game_project_name(CInstance*, int, RValue* out)
{
    const char* name = GameData_State().projectName;
    return BuiltIn_SetText(out, name != nullptr ? name : "");
}
bool GV_game_save_id(CInstance*, int, RValue* out) { return BuiltIn_SetFolder(out, GetSavePrePend()); }
bool GV_working_directory(CInstance*, int, RValue* out)
{
    return BuiltIn_SetFolder(out, Sandbox_State().workingDirectory);
}
bool GV_temp_directory(CInstance*, int, RValue* out)
{
    // The returned text belongs to this function, which has to free it.
    char* folder = File_GetTempDirectory();
    BuiltIn_SetFolder(out, folder != nullptr ? folder : "");
    // Comes after the folder is written, since BuiltIn_SetFolder builds its own copy from this
    // memory.
    MemoryManager_Free(folder);
    return true;
}
bool GV_program_directory(CInstance*, int, RValue* out)
{
    const std::string path = Process_ExecutablePath();
    // Accepts both kinds of slash and cuts at the last one: "/opt/game/run" becomes "/opt/game",
    // and the separator is then added again to give "/opt/game/".
    const size_t separator = path.find_last_of("/\\");
    // Without a separator, or with the only one in front as in "/run", the folder text is empty
    // and comes out as "/".
    return BuiltIn_SetFolder(out, separator == std::string::npos ? std::string() : path.substr(0, separator));
}

// ---- Input ----

bool GV_mouse_x(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, Window_DeviceMouseRoomX(0)); }
bool GV_mouse_y(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, Window_DeviceMouseRoomY(0)); }
bool GV_mouse_button(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, IO_GetMouseButton(0)); }
bool SV_mouse_button(CInstance*, int, RValue* value)
{
    // Rounded like the key codes below, so 1.6 is passed on as 2. The trailing 0 is the same index
    // the getter reads from.
    IO_SetMouseButton(BuiltIn_Round(BuiltIn_Real(value)), 0);
    return true;
}
bool GV_mouse_lastbutton(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, IO_GetMouseLastButton(0)); }
bool SV_mouse_lastbutton(CInstance*, int, RValue* value)
{
    IO_SetMouseLastButton(BuiltIn_Round(BuiltIn_Real(value)), 0);
    return true;
}
bool GV_keyboard_key(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, IO_GetKey()); }
bool SV_keyboard_key(CInstance*, int, RValue* value)
{
    IO_SetKey(BuiltIn_Round(BuiltIn_Real(value)));
    return true;
}
bool GV_keyboard_lastkey(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, IO_GetLastKey()); }
bool SV_keyboard_lastkey(CInstance*, int, RValue* value)
{
    IO_SetLastKey(BuiltIn_Round(BuiltIn_Real(value)));
    return true;
}
bool GV_keyboard_lastchar(CInstance*, int, RValue* out)
{
    // A UTF-8 character takes at most four bytes, so the zeros left behind it end the text.
    char text[8] = {};
    char* cursor = text;
    // Zero stands for no character, as the setter below stores it for an empty text, and gives an
    // empty string here.
    if (IO_GetLastChar() > 0)
        UTF8_PutChar(&cursor, static_cast<uint32_t>(IO_GetLastChar()));
    return BuiltIn_SetText(out, text);
}
// The first character of the text, not its first byte: 'é' stays 'é'.
bool SV_keyboard_lastchar(CInstance*, int, RValue* value)
{
    // A value that is not a string leaves the last character as it was; it is not converted to
    // text.
    if (value->Kind() != VALUE_STRING)
        return true;
    const char* text = RValue::GetText(value);
    // Writing "éa" stores 0xE9, the code of the first character, which the getter encodes again as
    // the two bytes of "é".
    IO_SetLastChar(text != nullptr && *text != '\0' ? static_cast<int>(UTF8_PeekChar(text)) : 0);
    return true;
}
bool GV_keyboard_string(CInstance*, int, RValue* out) { return BuiltIn_SetText(out, IO_GetKeyboardString()); }
bool SV_keyboard_string(CInstance*, int, RValue* value)
{
    // Any other kind passes null instead of its text form, so assigning the number 12 does not
    // give "12".
    IO_SetKeyboardString(value->Kind() == VALUE_STRING ? RValue::GetText(value) : nullptr);
    return true;
}

// ---- Time, frame and event ----

bool GV_fps(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, g_FrameTiming.framesPerSecond); }
bool GV_fps_real(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, DebugOverlay_MeasuredFps()); }
bool GV_current_time(CInstance*, int, RValue* out)
{
    // The division is done in the type the clock returns, before the widening to a double.
    return BuiltIn_SetReal(out, static_cast<double>(Timing_Time() / 1000));
}

// The current time broken into calendar fields in the zone the dates use, taken anew on each read.
template <int std::tm::*Field, int Offset>
bool GetCalendar(CInstance*, int, RValue* out)
{
    // Zeroed first, so no field is read uninitialised. Each variable takes its own time, so a
    // minute and a second read one after the other can fall on either side of a change.
    std::tm fields{};
    Date_GetTimeParts(&fields);
    return BuiltIn_SetReal(out, fields.*Field + Offset);
}

bool GV_event_type(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, g_EventContext.type); }
bool GV_event_number(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, g_EventContext.number); }
bool GV_event_object(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, g_EventContext.object); }
// A constant, unlike the three variables above, which follow the running event context.
bool GV_event_action(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, 0.0); }

// ---- Errors, graphics and audio ----

bool GV_error_occurred(CInstance*, int, RValue* out) { return BuiltIn_SetFlag(out, g_ErrorOccurred); }
bool SV_error_occurred(CInstance*, int, RValue* value)
{
    // The limit is 0.5 itself, so 0.5 sets the state and 0.49 clears it. BuiltIn_Flag would differ
    // here, as it rounds 0.5 down to 0.
    g_ErrorOccurred = BuiltIn_Real(value) >= 0.5;
    return true;
}
// Hands out the stored record itself with one more hold, or an empty text when there is none.
bool GV_error_last(CInstance*, int, RValue* out) { return SetShared(out, Error_LastRecord()); }
bool SV_error_last(CInstance*, int, RValue* value)
{
    RefCountedString* record = RecordToKeep(value);
    Error_SetLastRecord(record);
    // Released only after the error module has been given the record, in the same order as for the
    // captions.
    record->Release();
    return true;
}

bool GV_application_surface(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, GR_Surface_Application_Id()); }
bool GV_font_texture_page_size(CInstance*, int, RValue* out)
{
    // Answers an int64 and not a real like the other numbers here, so code that looks at the kind
    // sees a difference.
    return BuiltIn_SetBits(
        out, VALUE_INT64, static_cast<uint64_t>(static_cast<int64_t>(Globals().fontTexturePageSize)));
}
bool SV_font_texture_page_size(CInstance*, int, RValue* value)
{
    Globals().fontTexturePageSize = WZGI32(value, 0);
    return true;
}
bool GV_audio_bus_main(CInstance*, int, RValue* out)
{
    // The audio service writes the out value itself, so the kind a script sees is decided there.
    g_AudioServices.mainBus(out);
    return true;
}

}  // namespace

const BuiltInAccessors BI_debug_mode{GV_debug_mode, nullptr};
const BuiltInAccessors BI_pointer_invalid{GV_pointer_invalid, nullptr};
const BuiltInAccessors BI_pointer_null{GV_pointer_null, nullptr};
const BuiltInAccessors BI_undefined{GV_undefined, nullptr};
const BuiltInAccessors BI_NaN{GV_NaN, nullptr};
const BuiltInAccessors BI_infinity{GV_infinity, nullptr};
const BuiltInAccessors BI_transition_kind{GetGlobal<&BuiltInGlobals::transitionKind>, SV_TransitionKind};
// Has a setter although it stores nothing, so an assignment is accepted and ignored, unlike for
// the variables paired with null.
const BuiltInAccessors BI_transition_steps{GV_transition_steps, SV_transition_steps};
const BuiltInAccessors BI_score = RoundedGlobal<&BuiltInGlobals::score>;
// Only the setter is special, because of the event it may perform; reading goes through the shared
// getter.
const BuiltInAccessors BI_lives{GetGlobal<&BuiltInGlobals::lives>, SV_lives};
const BuiltInAccessors BI_health{GetGlobal<&BuiltInGlobals::health>, SV_health};
const BuiltInAccessors BI_game_id{GV_game_id, nullptr};
const BuiltInAccessors BI_game_display_name{GV_game_display_name, nullptr};
const BuiltInAccessors BI_game_project_name{GV_game_project_name, nullptr};
const BuiltInAccessors BI_game_save_id{GV_game_save_id, nullptr};
const BuiltInAccessors BI_working_directory{GV_working_directory, nullptr};
const BuiltInAccessors BI_temp_directory{GV_temp_directory, nullptr};
const BuiltInAccessors BI_program_directory{GV_program_directory, nullptr};
const BuiltInAccessors BI_mouse_x{GV_mouse_x, nullptr};
const BuiltInAccessors BI_mouse_y{GV_mouse_y, nullptr};
const BuiltInAccessors BI_mouse_button{GV_mouse_button, SV_mouse_button};
const BuiltInAccessors BI_mouse_lastbutton{GV_mouse_lastbutton, SV_mouse_lastbutton};
const BuiltInAccessors BI_keyboard_key{GV_keyboard_key, SV_keyboard_key};
const BuiltInAccessors BI_keyboard_lastkey{GV_keyboard_lastkey, SV_keyboard_lastkey};
const BuiltInAccessors BI_keyboard_lastchar{GV_keyboard_lastchar, SV_keyboard_lastchar};
const BuiltInAccessors BI_keyboard_string{GV_keyboard_string, SV_keyboard_string};
const BuiltInAccessors BI_cursor_sprite = RoundedGlobal<&BuiltInGlobals::cursorSprite>;
const BuiltInAccessors BI_show_score{GetGlobal<&BuiltInGlobals::showScore>, SV_show_score};
const BuiltInAccessors BI_show_lives = FlagGlobal<&BuiltInGlobals::showLives>;
const BuiltInAccessors BI_show_health = FlagGlobal<&BuiltInGlobals::showHealth>;
const BuiltInAccessors BI_caption_score = Caption<&BuiltInGlobals::captionScore>;
const BuiltInAccessors BI_caption_lives = Caption<&BuiltInGlobals::captionLives>;
const BuiltInAccessors BI_caption_health = Caption<&BuiltInGlobals::captionHealth>;
const BuiltInAccessors BI_fps{GV_fps, nullptr};
const BuiltInAccessors BI_fps_real{GV_fps_real, nullptr};
const BuiltInAccessors BI_current_time{GV_current_time, nullptr};
// The std::tm year counts from 1900, so 100 reads as 2000. The month counts from 0, so the next
// line adds 1 to make January read as 1.
const BuiltInAccessors BI_current_year{GetCalendar<&std::tm::tm_year, 1900>, nullptr};
const BuiltInAccessors BI_current_month{GetCalendar<&std::tm::tm_mon, 1>, nullptr};
const BuiltInAccessors BI_current_day{GetCalendar<&std::tm::tm_mday, 0>, nullptr};
// Taken as std::tm has it, with 0 for Sunday up to 6 for Saturday.
const BuiltInAccessors BI_current_weekday{GetCalendar<&std::tm::tm_wday, 0>, nullptr};
const BuiltInAccessors BI_current_hour{GetCalendar<&std::tm::tm_hour, 0>, nullptr};
const BuiltInAccessors BI_current_minute{GetCalendar<&std::tm::tm_min, 0>, nullptr};
const BuiltInAccessors BI_current_second{GetCalendar<&std::tm::tm_sec, 0>, nullptr};
const BuiltInAccessors BI_event_type{GV_event_type, nullptr};
const BuiltInAccessors BI_event_number{GV_event_number, nullptr};
const BuiltInAccessors BI_event_object{GV_event_object, nullptr};
const BuiltInAccessors BI_event_action{GV_event_action, nullptr};
const BuiltInAccessors BI_error_occurred{GV_error_occurred, SV_error_occurred};
const BuiltInAccessors BI_error_last{GV_error_last, SV_error_last};
const BuiltInAccessors BI_application_surface{GV_application_surface, nullptr};
const BuiltInAccessors BI_font_texture_page_size{GV_font_texture_page_size, SV_font_texture_page_size};
const BuiltInAccessors BI_audio_bus_main{GV_audio_bus_main, nullptr};
