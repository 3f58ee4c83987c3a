/*
 * Saves a room as one run of values and rebuilds it in two stages. RoomState_Read fills a fresh
 * room and two vectors of instance records without making an instance, so a failed read leaves
 * none to undo; Room_ApplyState later turns the records into instances and hands the room over.
 * The background, view and tile templates keep writing and reading in step by themselves. The
 * values around them are listed once in Room_WriteState and once in RoomState_Read, and both must
 * keep the same order, since a value is found by its position alone.
 */
#include "Files/Room/Room_State.h"

#include "Files/Base/GC.h"
#include "Files/Buffer/Buffer_FieldIO.h"
#include "Files/Layer/Layer_State.h"
#include "Files/Value/Value.h"

namespace {

// Bytes of the smallest records, for checking counts against the bytes left.
constexpr int TILE_BYTES = 56;
// An instance record without path state and variables: 44 four-byte fields, the flag and the layer.
constexpr int INSTANCE_BYTES = 4 * 46;

// Each field of a background, view and tile is listed once, for writing and reading alike; a view's
// rectangle is stored as whole numbers, by the runtime's rule for reals out of range.
struct Writer : BufferFieldWriter {
    // Takes a const reference because the fields come from a const view when writing; the fraction
    // of the value is not stored.
    void Whole(const float& v) { write.S32(Real_ToInt32(v)); }
};

struct Reader : BufferFieldReader {
    void Whole(float& v) { v = static_cast<float>(read.S32()); }
};

// One body serves both directions: Background is deduced as const when writing and as plain when
// reading, so a field added here is added to both at once.
template <typename IO, typename Background>
void BackgroundFields(IO& io, Background& b)
{
    io.Bool(b.visible);
    io.Bool(b.foreground);
    io.S32(b.index);
    io.F32(b.x);
    io.F32(b.y);
    io.Bool(b.tileHorizontally);
    io.Bool(b.tileVertically);
    io.F32(b.horizontalSpeed);
    io.F32(b.verticalSpeed);
    io.F32(b.xScale);
    io.F32(b.yScale);
    io.S32(b.blend);
    io.F32(b.alpha);
}

template <typename IO, typename View>
void ViewFields(IO& io, View& v)
{
    io.Bool(v.visible);
    io.Whole(v.x);
    io.Whole(v.y);
    io.Whole(v.width);
    io.Whole(v.height);
    io.S32(v.portX);
    io.S32(v.portY);
    io.S32(v.portWidth);
    io.S32(v.portHeight);
    io.F32(v.angle);
    io.S32(v.borderHorizontal);
    io.S32(v.borderVertical);
    io.S32(v.horizontalSpeed);
    io.S32(v.verticalSpeed);
    io.S32(v.followObject);
    io.S32(v.reserved);
    io.S32(v.cameraId);
}

// TILE_BYTES counts these fourteen fields at four bytes each, 14 * 4 = 56, so a change to this
// list needs a change there too.
template <typename IO, typename Tile>
void TileFields(IO& io, Tile& t)
{
    io.F32(t.x);
    io.F32(t.y);
    io.S32(t.background);
    io.S32(t.left);
    io.S32(t.top);
    io.S32(t.width);
    io.S32(t.height);
    io.F32(t.depth);
    io.S32(t.id);
    io.F32(t.xScale);
    io.F32(t.yScale);
    io.S32(t.blend);
    io.F32(t.alpha);
    io.Bool(t.visible);
}

void WriteInstances(const RoomInstanceList& list, IBuffer* buffer)
{
    // The reader takes exactly this many records, so count has to match the length of the roomNext
    // chain; otherwise what follows is read from the wrong place.
    BufferTypedWriter{buffer}.S32(list.count);
    for (CInstance* instance = list.first; instance != nullptr; instance = instance->roomNext)
        Instance_WriteState(instance, buffer);
}

void ReadInstances(BufferCheckedReader& read, std::vector<InstanceState>& states)
{
    // The count is checked against the bytes left before the vector grows, so a damaged count
    // cannot ask for a huge allocation.
    states.resize(static_cast<size_t>(read.Count(INSTANCE_BYTES)));
    for (InstanceState& state : states) {
        // Stops at the first bad record. The vector keeps its full size with the remaining records
        // unread, so its size does not show success.
        if (!InstanceState_Read(read, &state))
            return;
    }
}

CInstance* Make(const InstanceState& state, bool join)
{
    auto* instance = new CInstance(state.motion[0], state.motion[1], state.id, state.objectIndex, false);
    Instance_ReadState(instance, state, join);
    return instance;
}

// Out of every table: rooted as every instance a room holds, in the list only.
void Keep(RoomInstanceList& list, CInstance* instance)
{
    GC_AddRoot(instance);
    list.Append(instance);
}

}  // namespace

// Backgrounds and views go out without a count, because the reader walks the same containers of a
// new CRoom; tiles and instances vary in number and carry one.
void Room_WriteState(CRoom* room, IBuffer* buffer)
{
    Writer io{{{buffer}}};
    BufferTypedWriter& write = io.write;
    write.Text(room->caption);
    write.S32(room->width);
    write.S32(room->height);
    write.S32(room->speed);
    write.Bool(room->persistent);
    // Stored as unsigned and cast back on reading, so a negative colour survives: -1 goes out as
    // 4294967295 and returns as -1.
    write.U32(static_cast<uint32_t>(room->colour));
    write.Bool(room->showColour);
    write.Text(room->creationCodeText);
    for (const RoomBackground& background : room->backgrounds)
        BackgroundFields(io, background);
    write.Bool(room->viewsEnabled);
    for (const RoomView& view : room->views)
        ViewFields(io, view);
    write.S32(static_cast<int32_t>(room->tiles.size()));
    for (const RoomTile& tile : room->tiles)
        TileFields(io, tile);
    Layer_WriteState(&room->layers, buffer);
    WriteInstances(room->active, buffer);
    WriteInstances(room->deactivated, buffer);
}

bool RoomState_Read(BufferCheckedReader& read, RoomState* state)
{
    // The staged room is owned by the state from the start, so after a failed read the partly
    // filled room goes when the state does.
    state->room = std::make_unique<CRoom>();
    CRoom& room = *state->room;
    Reader io{{read}};
    room.caption = read.Text();
    // Not stored but derived: an empty caption reads back as no caption.
    room.hasCaption = !room.caption.empty();
    room.width = read.S32();
    room.height = read.S32();
    room.speed = read.S32();
    io.Bool(room.persistent);
    room.colour = static_cast<int32_t>(read.U32());
    io.Bool(room.showColour);
    room.creationCodeText = read.Text();
    for (RoomBackground& background : room.backgrounds)
        BackgroundFields(io, background);
    io.Bool(room.viewsEnabled);
    for (RoomView& view : room.views)
        ViewFields(io, view);
    room.tiles.resize(static_cast<size_t>(read.Count(TILE_BYTES)));
    for (RoomTile& tile : room.tiles)
        TileFields(io, tile);
    // Derived from the count as the index of the last tile: 3 tiles give 2, none gives -1.
    room.lastTileIndex = static_cast<int32_t>(room.tiles.size()) - 1;
    Layer_ReadState(read, &room.layers);
    ReadInstances(read, state->active);
    ReadInstances(read, state->deactivated);
    // The steps above run on after a failure, so this flag is the only verdict on the whole room.
    return read.ok;
}

// Expects a state that RoomState_Read accepted, and leaves its room pointer null. Records are
// taken in stored order.
std::unique_ptr<CRoom> Room_ApplyState(RoomState&& state, bool current)
{
    std::unique_ptr<CRoom> room = std::move(state.room);
    for (const InstanceState& record : state.active) {
        CInstance* instance = Make(record, current);
        if (current)
            room->AddInstance(instance);
        else
            Keep(room->active, instance);
    }
    for (const InstanceState& record : state.deactivated) {
        // Join is false even for the current room: a deactivated instance stays out of the tables
        // and is only rooted and listed.
        CInstance* instance = Make(record, false);
        instance->flags |= INSTANCE_FLAG_IN_DEACTIVATED_LIST;
        Keep(room->deactivated, instance);
    }
    return room;
}
