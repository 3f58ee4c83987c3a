// The global variables of the current room: its own values, its instances, its eight legacy
// backgrounds and its eight views. Without a current room the reads give -1 (the background sizes 0,
// view_camera 0) and the writes store nothing; a write to a view's region or port still marks the
// view transforms for the next draw.

#include <type_traits>
#include <utility>

#include "Files/Background/Background_Main.h"
#include "Files/BuiltInVariable/BuiltIn_Convert.h"
#include "Files/BuiltInVariable/BuiltIn_List.h"
#include "Files/GameData/GameData.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/Instance/Instance.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Room.h"
#include "Files/Services/GraphicsServices.h"
#include "Files/TimeSource/Run_GameClock.h"
#include "Files/Value/Error.h"
#include "Files/Variable/BuiltIn_State.h"

namespace {

// ---- Shared forms ----

// A field read as a number: flags as 1 or 0.
template <typename Field>
bool SetFieldValue(RValue* out, Field value)
{
    // The choice is made at compile time from the field's type, so a template over a member
    // pointer needs no hint about how its value is shown.
    if constexpr (std::is_same_v<Field, bool>)
        return BuiltIn_SetFlag(out, value);
    else
        return BuiltIn_SetReal(out, value);
}

// A field written from a number: flags by flag(), integers rounded, floats narrowed.
template <typename Field>
void StoreFieldValue(Field& field, const RValue* value)
{
    const double number = BuiltIn_Real(value);
    // The type of the field alone decides: a written 1.6 becomes 2 in an int32_t field and stays
    // about 1.6 in a float. Any type other than bool and int32_t takes the last branch, so a new
    // kind of integer field would be filled through float unless it gets a branch here.
    if constexpr (std::is_same_v<Field, bool>)
        field = BuiltIn_Flag(number);
    else if constexpr (std::is_same_v<Field, int32_t>)
        field = BuiltIn_Round(number);
    else
        field = static_cast<float>(number);
}

// The field is a pointer to member given as a template argument, so each variable gets its own
// plain function that fits the accessor table. NoRoom is the number read while no room is current.
template <auto Field, int NoRoom>
bool GetRoomField(CInstance*, int, RValue* out)
{
    return g_RunRoom != nullptr ? SetFieldValue(out, g_RunRoom->*Field) : BuiltIn_SetReal(out, NoRoom);
}
template <auto Field>
bool SetRoomField(CInstance*, int, RValue* value)
{
    // Without a room the value is not even converted, and the write still counts as successful, so
    // the caller sees no error.
    if (g_RunRoom != nullptr)
        StoreFieldValue(g_RunRoom->*Field, value);
    return true;
}
// Getter and setter are built from the same member pointer and cannot drift apart.
template <auto Field, int NoRoom = -1>
constexpr BuiltInAccessors RoomField{GetRoomField<Field, NoRoom>, SetRoomField<Field>};

// One field of the background or view record the index selects (element 0 for any other index).
template <auto Records, auto Field>
auto& RecordField(int arrayIndex)
{
    // The room pointer is not tested here, so callers must have done so.
    auto& records = g_RunRoom->*Records;
    // The bound comes from the array itself. With eight records, index 3 selects the fourth, and 8
    // or -1 selects the first. The result is a reference, so a setter stores straight into the
    // room.
    return records[BuiltIn_Element(arrayIndex, static_cast<int>(std::size(records)))].*Field;
}

// Tells the setter of a view field whether the view transforms depend on that field.
enum class Marks { Nothing, Transform };

template <auto Records, auto Field, int NoRoom>
bool GetRecordField(CInstance*, int arrayIndex, RValue* out)
{
    // Only the chosen side of the conditional is evaluated, so the record is never touched without
    // a room.
    return g_RunRoom != nullptr ? SetFieldValue(out, RecordField<Records, Field>(arrayIndex))
                                : BuiltIn_SetReal(out, NoRoom);
}
template <auto Records, auto Field, Marks Mark>
bool SetRecordField(CInstance*, int arrayIndex, RValue* value)
{
    if (g_RunRoom != nullptr)
        StoreFieldValue(RecordField<Records, Field>(arrayIndex), value);
    // Stands after the store, so the mark is set once the new value is in place. The old value is
    // not compared, so writing the same number marks the transforms too.
    if constexpr (Mark == Marks::Transform)
        g_GraphicsServices.markViewTransformDirty();
    return true;
}

template <auto Field>
constexpr BuiltInAccessors Background{
    GetRecordField<&CRoom::backgrounds, Field, -1>, SetRecordField<&CRoom::backgrounds, Field, Marks::Nothing>};
// The mark comes before the fallback, so a view variable that needs only another fallback has to
// spell out Marks::Nothing as well.
template <auto Field, Marks Mark = Marks::Nothing, int NoRoom = -1>
constexpr BuiltInAccessors View{
    GetRecordField<&CRoom::views, Field, NoRoom>, SetRecordField<&CRoom::views, Field, Mark>};

// ---- Room ----

bool GV_room(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, Run_CurrentRoomIndex()); }
// Nothing is stored here: the rounded number goes to Room_Goto as the target, and the write
// returns true whatever comes of it.
bool SV_room(CInstance*, int, RValue* value)
{
    Room_Goto(BuiltIn_Round(BuiltIn_Real(value)));
    return true;
}

bool GV_room_first(CInstance*, int, RValue* out)
{
    const std::vector<int32_t>& order = GameData_State().roomOrder;
    // front() on an empty vector is undefined, so an empty order is answered with -1. The result
    // is the entry stored in the order and not its position.
    return BuiltIn_SetReal(out, order.empty() ? -1 : order.front());
}
bool GV_room_last(CInstance*, int, RValue* out)
{
    const std::vector<int32_t>& order = GameData_State().roomOrder;
    return BuiltIn_SetReal(out, order.empty() ? -1 : order.back());
}

bool GV_room_caption(CInstance*, int, RValue* out)
{
    return BuiltIn_SetText(out, g_RunRoom != nullptr && g_RunRoom->hasCaption ? g_RunRoom->caption.c_str() : "");
}
bool SV_room_caption(CInstance*, int, RValue* value)
{
    // Accepted and dropped, in the same way as the other room writes.
    if (g_RunRoom == nullptr)
        return true;
    // Only a string can be a caption. Any other kind, such as the number 5, gives null and so
    // removes the caption.
    const char* text = value->Kind() == VALUE_STRING ? RValue::GetText(value) : nullptr;
    // Flag and text are set together: null clears both. An empty string does set the flag, though
    // reading it gives the same "" as having no caption.
    g_RunRoom->hasCaption = text != nullptr;
    g_RunRoom->caption = text != nullptr ? text : "";
    return true;
}

// Game data of the current generation runs at the game clock's rate, older data at the room's speed.
bool GV_room_speed(CInstance*, int, RValue* out)
{
    if (GameData_State().currentGeneration)
        return BuiltIn_SetReal(out, GameClock_GetFPS(&g_GameClock));
    return BuiltIn_SetReal(out, g_RunRoom != nullptr ? g_RunRoom->speed : -1);
}
bool SV_room_speed(CInstance*, int, RValue* value)
{
    const double speed = BuiltIn_Real(value);
    // The rounded number is tested, so 0.4 is refused just as -5 is. The check comes before either
    // store and before the room is looked at, so a refused write leaves the speed alone and is
    // reported without a room too.
    if (BuiltIn_Round(speed) <= 0) {
        Error_Raise("Trying to set the room speed to a value <= 0.");
        return false;
    }
    // The clock is handed the unrounded number, so a rate such as 59.94 is not cut to a whole one
    // here. The room's own speed is then left untouched, matching the getter, which does not read
    // it for such data.
    if (GameData_State().currentGeneration)
        GameClock_SetFPS(&g_GameClock, speed);
    else if (g_RunRoom != nullptr)
        g_RunRoom->speed = BuiltIn_Trunc(speed);
    return true;
}

bool GV_instance_count(CInstance*, int, RValue* out)
{
    return BuiltIn_SetReal(out, g_RunRoom != nullptr ? g_RunRoom->active.count : -1);
}
// The id of the index-th instance of the active list; -4 (no instance) past either end.
bool GV_instance_id(CInstance*, int arrayIndex, RValue* out)
{
    // The index is compared with the same count that instance_count reports, so a loop from 0 to
    // instance_count - 1 stays inside.
    if (g_RunRoom == nullptr || arrayIndex < 0 || arrayIndex >= g_RunRoom->active.count)
        return BuiltIn_SetReal(out, -4.0);
    const CInstance* instance = g_RunRoom->active.first;
    // The active list is linked, so index 2 takes two steps from the first instance and the cost
    // grows with the index. The null test ends the walk if the chain is shorter than its count,
    // and the read then gives -4.
    for (int position = 0; position < arrayIndex && instance != nullptr; ++position)
        instance = instance->roomNext;
    return BuiltIn_SetReal(out, instance != nullptr ? instance->id : -4);
}

// ---- Backgrounds and views ----

// The size of the background asset the record names; 0 without one.
template <int32_t CBackground::*Size>
bool GetBackgroundSize(CInstance*, int arrayIndex, RValue* out)
{
    // The record holds only the index of an asset, which is looked up on each read. An index
    // outside the eight records measures the background of record 0.
    const CBackground* background = g_RunRoom != nullptr
        ? Background_Get(RecordField<&CRoom::backgrounds, &RoomBackground::index>(arrayIndex))
        : nullptr;
    // Covers both the missing room and a record whose index leads to no background.
    return BuiltIn_SetReal(out, background != nullptr ? background->*Size : 0);
}

// The view the draw pass is drawing; -1 without a room.
bool GV_view_current(CInstance*, int, RValue* out)
{
    // The number lives in the shared variable state and not in the room; the room is only tested
    // for being there.
    return BuiltIn_SetReal(out, g_RunRoom != nullptr ? g_BuiltInGlobals.viewCurrent : -1);
}
}  // namespace

// In this table a null second member marks a variable as read-only.
const BuiltInAccessors BI_room{GV_room, SV_room};
const BuiltInAccessors BI_room_first{GV_room_first, nullptr};
const BuiltInAccessors BI_room_last{GV_room_last, nullptr};
const BuiltInAccessors BI_instance_count{GV_instance_count, nullptr};
const BuiltInAccessors BI_instance_id{GV_instance_id, nullptr};
const BuiltInAccessors BI_room_width = RoomField<&CRoom::width>;
const BuiltInAccessors BI_room_height = RoomField<&CRoom::height>;
const BuiltInAccessors BI_room_caption{GV_room_caption, SV_room_caption};
const BuiltInAccessors BI_room_speed{GV_room_speed, SV_room_speed};
const BuiltInAccessors BI_room_persistent = RoomField<&CRoom::persistent>;
const BuiltInAccessors BI_background_color = RoomField<&CRoom::colour>;
const BuiltInAccessors BI_background_showcolor = RoomField<&CRoom::showColour>;
const BuiltInAccessors BI_background_visible = Background<&RoomBackground::visible>;
const BuiltInAccessors BI_background_foreground = Background<&RoomBackground::foreground>;
const BuiltInAccessors BI_background_index = Background<&RoomBackground::index>;
const BuiltInAccessors BI_background_x = Background<&RoomBackground::x>;
const BuiltInAccessors BI_background_y = Background<&RoomBackground::y>;
// The size belongs to the asset and not to the room's record, so these two have no setter and do
// not use the Background form.
const BuiltInAccessors BI_background_width{GetBackgroundSize<&CBackground::width>, nullptr};
const BuiltInAccessors BI_background_height{GetBackgroundSize<&CBackground::height>, nullptr};
const BuiltInAccessors BI_background_htiled = Background<&RoomBackground::tileHorizontally>;
const BuiltInAccessors BI_background_vtiled = Background<&RoomBackground::tileVertically>;
const BuiltInAccessors BI_background_xscale = Background<&RoomBackground::xScale>;
const BuiltInAccessors BI_background_yscale = Background<&RoomBackground::yScale>;
const BuiltInAccessors BI_background_hspeed = Background<&RoomBackground::horizontalSpeed>;
const BuiltInAccessors BI_background_vspeed = Background<&RoomBackground::verticalSpeed>;
const BuiltInAccessors BI_background_blend = Background<&RoomBackground::blend>;
const BuiltInAccessors BI_background_alpha = Background<&RoomBackground::alpha>;
// A single flag for the whole room, so it takes the room form and ignores the array index, unlike
// view_visible, which is held per view.
const BuiltInAccessors BI_view_enabled = RoomField<&CRoom::viewsEnabled>;
const BuiltInAccessors BI_view_current{GV_view_current, nullptr};
const BuiltInAccessors BI_view_visible = View<&RoomView::visible>;
// From here to view_angle each write also marks the transforms. A further field that shapes the
// view's region, port or angle needs the same mark, or its change would not announce itself to the
// drawing side.
const BuiltInAccessors BI_view_xview = View<&RoomView::x, Marks::Transform>;
const BuiltInAccessors BI_view_yview = View<&RoomView::y, Marks::Transform>;
const BuiltInAccessors BI_view_wview = View<&RoomView::width, Marks::Transform>;
const BuiltInAccessors BI_view_hview = View<&RoomView::height, Marks::Transform>;
const BuiltInAccessors BI_view_xport = View<&RoomView::portX, Marks::Transform>;
const BuiltInAccessors BI_view_yport = View<&RoomView::portY, Marks::Transform>;
const BuiltInAccessors BI_view_wport = View<&RoomView::portWidth, Marks::Transform>;
const BuiltInAccessors BI_view_hport = View<&RoomView::portHeight, Marks::Transform>;
const BuiltInAccessors BI_view_angle = View<&RoomView::angle, Marks::Transform>;
// Borders, speeds, followed object and surface are stored without a mark.
const BuiltInAccessors BI_view_hborder = View<&RoomView::borderHorizontal>;
const BuiltInAccessors BI_view_vborder = View<&RoomView::borderVertical>;
const BuiltInAccessors BI_view_hspeed = View<&RoomView::horizontalSpeed>;
const BuiltInAccessors BI_view_vspeed = View<&RoomView::verticalSpeed>;
const BuiltInAccessors BI_view_object = View<&RoomView::followObject>;
const BuiltInAccessors BI_view_surface_id = View<&RoomView::surfaceId>;
// The fallback of 0 in place of -1 is the third argument, which is why the default mark is written
// out.
const BuiltInAccessors BI_view_camera = View<&RoomView::cameraId, Marks::Nothing, 0>;
