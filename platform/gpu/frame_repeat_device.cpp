/*
 * Wraps another device: uploads, bindings, draws and clears are recorded instead of sent, and the
 * present decides how much of the frame the inner device has to draw. While the calls come in they
 * are hashed into a signature, buffers are shadowed, and writes to targets are listed. A frame
 * whose signature equals the last one's, and which does not build on older contents, is left out;
 * another is replayed, clipped to what changed where the two can be compared. A readback replays
 * early; Status, a resize or a caller's clip passes the rest straight through.
 */
#include "platform/gpu/frame_repeat_device.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <type_traits>

namespace platform::gpu {

namespace {

// These two results end the recording of the frame in Created; another failure, such as a lack of
// memory, does not.
bool Lost(Result result) { return result == Result::DeviceRemoved || result == Result::DeviceReset; }

uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }
float Float(uint32_t bits) { return std::bit_cast<float>(bits); }

bool InSlots(int slot, int slots) { return slot >= 0 && slot < slots; }

// The tags that open each entry of a signature.
enum class Entry : uint32_t { Draw, Clear, ClearDepth, Upload, Resolve };

// The bytes a draw of count vertices from first reads of a vertex buffer bound at offset, stride apart,
// each vertex's elements reaching extent bytes (the stride for a layout that does not tell); none where
// they lie outside what a buffer can hold.
std::optional<ByteRange> VerticesRead(int64_t offset, int64_t stride, int64_t extent, int64_t first, int64_t count)
{
    // Example: offset 64, stride 20, extent 16, first 2 and count 3 give 104 to 104 + 40 + 16 =
    // 160, not 164: what follows the last vertex's elements is not read, so it need not lie within
    // the buffer.
    const int64_t start = offset + first * stride;
    const int64_t end = start + (count - 1) * stride + (extent > 0 ? extent : stride);
    // Worked out in 64 bits, so that a negative first vertex or a huge count shows here instead of
    // wrapping round to a range that looks good.
    if (start < 0 || end < start || end > UINT32_MAX)
        return std::nullopt;
    return ByteRange{static_cast<uint32_t>(start), static_cast<uint32_t>(end)};
}

// Two commands of one call with the same arguments, bytes aside: the Set calls compare by what they bind.
template <typename Command>
bool SameArguments(const Command& a, const Command& b)
{
    return a.op == b.op && a.handle == b.handle && std::equal(std::begin(a.words), std::end(a.words), b.words);
}

}  // namespace

FrameRepeatDevice::FrameRepeatDevice(std::unique_ptr<Device> inner, std::function<bool()> pictureLost, Redraws redraws)
    : m_inner(std::move(inner)), m_pictureLost(std::move(pictureLost)), m_redraws(redraws)
{
    // The pipeline is hashed as it lies in memory; padding would bring in bytes that no call has
    // set, and equal states would hash differently.
    static_assert(std::has_unique_object_representations_v<Pipeline>, "a pipeline is compared as bytes");
    // The back buffer gets a record like a texture's, so that draws and clears into it follow the
    // same rules. It is the bound target until the caller binds another.
    m_backBuffer.description.bindings = BindRenderTarget;
    m_backBuffer.freshFrame = m_frame;
    m_targetRecords[0] = &m_backBuffer;
}

// ---- The recording ----

void FrameRepeatDevice::Record(const Command& command)
{
    // In a frame passed through the list holds one command at a time: it is replayed and cleared
    // at once, and the inner device sees the calls in their order.
    m_commands.push_back(command);
    if (m_passThrough)
        Replay(Replaying::Everything);
}

void FrameRepeatDevice::Bind(int binding, const Command& command)
{
    // m_bound follows the caller, m_sent what the inner device was given. The two differ while a
    // frame is recorded, and Replay brings them together again whether the frame is drawn or left
    // out.
    m_bound[binding] = command;
    // Textures are kept out of the hashed pipeline state: DrawWrite adds them for each draw, so
    // that binding another texture does not make the rest be hashed again.
    if (binding < TextureBindings || binding >= TextureBindings + TEXTURE_SLOTS)
        m_stateChanged = true;
    Record(command);
}

uint32_t FrameRepeatDevice::KeepData(const void* data, size_t bytes)
{
    // Commands keep this offset and not a pointer, because the vector may move as it grows.
    const auto at = static_cast<uint32_t>(m_data.size());
    const auto* from = static_cast<const uint8_t*>(data);
    m_data.insert(m_data.end(), from, from + bytes);
    return at;
}

const FrameRepeatDevice::Command* FrameRepeatDevice::MergeUpload(
    const TextureRecord& record, const Command& command, const void* data, int rowPitch, size_t rowBytes)
{
    // Draws, clears, resolves, destroyed textures and replays raise m_textureUses, so a match
    // means that nothing can have read the texture since its last upload. The new bytes may then
    // replace the recorded ones, and a box uploaded twice in a row is sent once, as it was last.
    if (record.lastUploadUses != m_textureUses || record.lastUpload >= m_commands.size())
        return nullptr;
    const Command& last = m_commands[record.lastUpload];
    if (!SameArguments(last, command))
        return nullptr;
    uint8_t* to = m_data.data() + last.data;
    const auto* from = static_cast<const uint8_t*>(data);
    // Rows lie rowBytes apart in the recording and rowPitch apart at the caller. The boxes are
    // equal, so both uploads have the same packed size.
    for (uint32_t done = 0; done < last.bytes; done += rowBytes, to += rowBytes, from += rowPitch)
        std::memcpy(to, from, rowBytes);
    return &last;
}

bool FrameRepeatDevice::Destroys(const Command& command)
{
    // State objects are not among these: they are shared, and their inner objects are destroyed at
    // the end of a present, outside the recording.
    switch (command.op) {
    case Op::DestroyTexture:
    case Op::DestroyBuffer:
    case Op::DestroyProgram:
    case Op::DestroyInputLayout:
        return true;
    default:
        return false;
    }
}

// Sends the recorded frame or, for one left out, what later frames count on: the bindings, the
// destroys and the buffer writes, which are held until a draw reads them. Either way the recording
// is empty afterwards, and raising m_textureUses keeps a later upload from merging into a command
// that is gone.
void FrameRepeatDevice::Replay(Replaying what, const Clips* clips)
{
    if (what == Replaying::Everything) {
        // A frame drawn twice destroys only after both: the second draws with what the first did.
        const bool compare = clips != nullptr && m_redraws == Redraws::ComparedWithWhole;
        // The second starts from the bindings the first started from.
        Command started[BINDINGS];
        if (compare)
            std::copy(std::begin(m_sent), std::end(m_sent), started);
        m_clips = clips;
        // Under clips m_replayBound runs ahead of m_sent: it takes each binding as it is replayed,
        // while the inner device still has the older one. Both must start from the same state.
        if (clips != nullptr)
            std::copy(std::begin(m_sent), std::end(m_sent), m_replayBound);
        for (const Command& command : m_commands)
            if (!compare || !Destroys(command))
                ReplayCommand(command);
        // Bindings made after the last draw that was sent must go out too: the next frame records
        // just its own changes and counts on these being in place.
        SendWaitingBindings();
        // The waiting writes are pointers into m_commands, so they are turned into held ranges
        // before the list is cleared below. Their bytes remain in the buffers' shadows.
        HoldWaitingWrites();
        // From here on commands go straight to the inner device: the second drawing below is
        // whole, and its bindings and writes must not wait.
        m_clips = nullptr;
        SendClip(nullptr);
        if (compare) {
            for (int binding = 0; binding < BINDINGS; ++binding)
                if (!SameArguments(started[binding], m_sent[binding]))
                    ReplayCommand(started[binding]);
            CompareWithWholeRedraw(*clips);
            for (const Command& command : m_commands)
                if (Destroys(command))
                    ReplayCommand(command);
        }
    } else {
        // The frame's last bindings are sent though nothing is drawn, as the next frame may draw
        // with them without binding them again. They go ahead of the frame's destroys, which may
        // end what they name.
        SendBindings();
        // A buffer's writes one after another are held as one range where they meet (the ring's do).
        uint32_t buffer = 0;
        // Begins as an empty range of buffer 0. No buffer has that handle, so holding it below
        // does nothing.
        ByteRange range;
        for (const Command& command : m_commands) {
            if (Destroys(command))
                ReplayCommand(command);
            if (command.op != Op::UpdateBuffer && command.op != Op::WriteMapped)
                continue;
            const ByteRange written = WrittenRange(command);
            // Writes of 0 to 64 and 64 to 128 become one range of 0 to 128; one that starts at
            // 256, or one to another buffer, closes the range and begins a new one.
            if (command.handle == buffer && written.begin <= range.end && range.begin <= written.end) {
                range = {std::min(range.begin, written.begin), std::max(range.end, written.end)};
                continue;
            }
            Hold(buffer, range);
            buffer = command.handle;
            range = written;
        }
        // The last range is still open when the commands end.
        Hold(buffer, range);
    }
    m_commands.clear();
    m_data.clear();
    ++m_textureUses;
}

void FrameRepeatDevice::SendClip(const Box* box)
{
    // A clip equal to the one in force is not sent again, so a run of draws into the same part
    // costs one call.
    if (box == nullptr ? !m_clipSent : m_clipSent && *box == m_sentClip)
        return;
    m_clipSent = box != nullptr;
    m_sentClip = box != nullptr ? *box : Box{};
    m_inner->SetClip(box);
}

std::vector<uint8_t> FrameRepeatDevice::ReadWhole(uint32_t texture)
{
    // The back buffer is read as RGBA.
    const TextureRecord* record = FindTexture({texture});
    const TextureFormat format = record != nullptr ? record->description.format : TextureFormat::Rgba8;
    // Handle 0 has no record among the textures: the back buffer's size comes from its kept box,
    // and without one the picture is empty.
    const Box whole = record != nullptr ? Box{0, 0, record->description.width, record->description.height}
                                        : m_keptBackBuffer.value_or(Box{});
    const int pitch = whole.Width() * BytesPerPixel(format);
    std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * whole.Height());
    if (Failed(m_inner->ReadTexture({texture}, whole, pixels.data(), pitch)))
        pixels.clear();
    return pixels;
}

// Reads each clipped target as the partial drawing left it, replays the frame over it without
// clips and reads it again. The two pictures must be equal byte for byte; if not, the clip is
// printed and the program ends.
void FrameRepeatDevice::CompareWithWholeRedraw(const Clips& clips)
{
    // A multisampled target cannot be read back.
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> clipped;
    for (const auto& [target, clip] : clips) {
        const TextureRecord* record = FindTexture({target});
        // A target that was let go in the frame has no record any more and is not compared; of the
        // handles without a record just 0, the back buffer, is read.
        if (record != nullptr ? record->description.samples <= 1 : target == 0)
            clipped.emplace_back(target, ReadWhole(target));
    }
    // Only the clipped targets are drawn again: the others may add to what they held.
    for (const Command& command : m_commands) {
        // A command's write is the place of its target write plus one, and 0 where it has none.
        // Commands with 0, such as bindings and buffer writes, are replayed too, since the draws
        // need them.
        const bool otherTarget = command.write != 0
            && std::none_of(clipped.begin(), clipped.end(),
                [&](const auto& kept) { return kept.first == m_writes.writes[command.write - 1].target; });
        if (!otherTarget && !Destroys(command))
            ReplayCommand(command);
    }
    for (const auto& [target, partial] : clipped) {
        if (ReadWhole(target) == partial)
            continue;
        const Box& clip = clips.at(target).box;
        std::fprintf(stderr,
            "The partial redraw of texture %u (clip %d, %d to %d, %d) differs from its whole redraw in frame %llu\n",
            target, clip.left, clip.top, clip.right, clip.bottom, static_cast<unsigned long long>(m_frame));
        std::abort();
    }
}

ByteRange FrameRepeatDevice::WrittenRange(const Command& write)
{
    // A mapped write has its mode in the first word and its offset in the second; an update has
    // its offset in the first.
    const uint32_t offset = write.words[write.op == Op::WriteMapped ? 1 : 0];
    return {offset, offset + write.bytes};
}

// Held ranges carry no bytes of their own: the shadow has them, the newest ones, so several writes
// to one place that were all left out are sent later as one.
void FrameRepeatDevice::Hold(uint32_t buffer, ByteRange written)
{
    // A buffer destroyed since has nothing to keep.
    if (BufferRecord* record = FindBuffer({buffer}))
        record->held.Add(written);
}

void FrameRepeatDevice::Written(BufferRecord* record, Command command, const void* data)
{
    // Copied now, because the shadow may have been written again by the time the command is
    // replayed.
    command.data = KeepData(data, command.bytes);
    // Sent with the frame if it is drawn; held again with the rest if it is left out.
    record->held.Take(WrittenRange(command));
    // Constants are part of the hashed pipeline state, so it must be hashed anew. Vertices are
    // not: each draw adds the vertex bytes it reads itself.
    if (record->description.binding == BufferBinding::Constant)
        m_stateChanged = true;
    Record(command);
}

void FrameRepeatDevice::SendHeld(uint32_t buffer, BufferRecord* record, ByteRange read)
{
    // With 0 to 100 held and a draw that reads 40 to 60, one update of 20 bytes is recorded ahead
    // of that draw, and 0 to 40 and 60 to 100 stay held for a later one.
    m_heldParts.clear();
    record->held.Take(read, &m_heldParts);
    // The bytes as the draw reads them; a later write in the frame is recorded after them.
    for (const ByteRange& part : m_heldParts) {
        Command command{Op::UpdateBuffer, buffer, {part.begin}};
        command.bytes = part.end - part.begin;
        command.data = KeepData(record->shadow.data() + part.begin, command.bytes);
        Record(command);
    }
}

void FrameRepeatDevice::SendHeldReads(int vertexCount, const ByteRange* vertices)
{
    // Goes through the set bits from the lowest: bound &= bound - 1 clears the one just done. A
    // bit's number divided by CONSTANT_SLOTS is the stage, the remainder the slot.
    for (uint32_t bound = m_boundConstants; bound != 0; bound &= bound - 1) {
        const int at = std::countr_zero(bound);
        // Not null: a bit is set just where a record is bound, and Forget clears it together with
        // the record.
        BufferRecord* record = m_constantRecords[at / CONSTANT_SLOTS][at % CONSTANT_SLOTS];
        if (!record->held.Empty())
            SendHeld(m_pipeline.constants[at / CONSTANT_SLOTS][at % CONSTANT_SLOTS], record, {0, UINT32_MAX});
    }
    if (m_vertexRecord == nullptr || m_vertexRecord->held.Empty() || vertexCount <= 0)
        return;
    // A draw past its buffer is not followed: it is sent all that is held.
    SendHeld(m_vertexBuffer, m_vertexRecord, vertices != nullptr ? *vertices : ByteRange{0, UINT32_MAX});
}

void FrameRepeatDevice::SendBindings()
{
    // Compares where the caller ended with where the inner device stands: a binding changed and
    // changed back within the frame is not sent. ReplayCommand notes in m_sent what goes out.
    for (int binding = 0; binding < BINDINGS; ++binding)
        if (!SameArguments(m_bound[binding], m_sent[binding]))
            ReplayCommand(m_bound[binding]);
}

void FrameRepeatDevice::SendWaitingBindings()
{
    // Under clips, bindings gather here until a command that is not one goes out. After a draw was
    // left out several bindings of the same place may wait; comparing m_replayBound with m_sent
    // sends the last of them, and none where it came back to what is in force.
    if (m_waiting.empty())
        return;
    // With no draw left out since, they go as they came; otherwise only what differs from what was sent.
    if (!m_drawLeftOut) {
        for (const Command& command : m_waiting) {
            m_sent[BindingOf(command)] = command;
            // Execute does not come back here for these, as a command that is itself a binding
            // does not set off the sending.
            Execute(command);
        }
    } else {
        for (int binding = 0; binding < BINDINGS; ++binding) {
            if (!SameArguments(m_replayBound[binding], m_sent[binding])) {
                m_sent[binding] = m_replayBound[binding];
                Execute(m_sent[binding]);
            }
        }
    }
    m_waiting.clear();
    m_drawLeftOut = false;
}

void FrameRepeatDevice::SendWritesRead(const Command& draw)
{
    // What the draw reads, by the bindings the replay made: its vertices' bytes where their layout is
    // still known, else all of its vertex buffer; all of each constant buffer bound.
    const Command& vertexBinding = m_replayBound[VertexBinding];
    // The layout as the replay has it bound at this draw. m_layout would be wrong here: it already
    // stands where the recording ended.
    const LayoutRecord* layout = m_layouts.Find(m_replayBound[LayoutBinding].handle);
    const std::optional<ByteRange> vertices = layout == nullptr || draw.words[1] == 0
        ? std::nullopt
        : VerticesRead(vertexBinding.words[1], vertexBinding.words[0], layout->extent, draw.words[2], draw.words[1]);
    SendWaitingWrites(vertexBinding.handle, vertices.value_or(ByteRange{0, UINT32_MAX}));
    // The constant bindings of both stages lie one after the other; handle 0 is an empty slot.
    for (int slot = 0; slot < 2 * CONSTANT_SLOTS; ++slot)
        if (const uint32_t buffer = m_replayBound[ConstantBindings + slot].handle; buffer != 0)
            SendWaitingWrites(buffer, {0, UINT32_MAX});
}

void FrameRepeatDevice::SendWaitingWrites(uint32_t buffer, ByteRange read)
{
    // Newest first. A write goes when it reaches what is read, or a write that goes after it (sent
    // later it would land on that one); one that a later write sent covers whole is dropped. A discard
    // drops the whole buffer: what is sent after it must find it sent first.
    ByteRanges needed;
    needed.Add(read);
    m_sentWrites.clear();
    m_writesToSend.clear();
    // Example: write A of 0 to 10, then B of 5 to 20, then C of 30 to 40 wait, and 15 to 18 is
    // read. C reaches nothing and stays. B is needed, which widens the search to 5 to 20, so A is
    // needed as well. A waiting write older than A of 6 to 9 would be dropped, as B covers it.
    for (size_t at = m_waitingWrites.size(); at-- > 0;) {
        const Command* write = m_waitingWrites[at];
        if (write == nullptr || write->handle != buffer)
            continue;
        const ByteRange written = WrittenRange(*write);
        const bool discards = write->op == Op::WriteMapped && static_cast<MapMode>(write->words[0]) == MapMode::Discard;
        const ByteRange reached = discards ? ByteRange{0, UINT32_MAX} : written;
        if (!discards && std::any_of(m_sentWrites.begin(), m_sentWrites.end(), [&](const ByteRange& sent) {
                return sent.begin <= written.begin && written.end <= sent.end;
            })) {
            m_waitingWrites[at] = nullptr;
            continue;
        }
        const auto& ranges = needed.Ranges();
        if (std::none_of(ranges.begin(), ranges.end(),
                [&](const ByteRange& range) { return range.begin < reached.end && reached.begin < range.end; }))
            continue;
        needed.Add(reached);
        m_sentWrites.push_back(written);
        m_writesToSend.push_back(at);
    }
    // The places were gathered from the newest write on, so walking them backwards sends the
    // writes in the order they were recorded.
    for (auto at = m_writesToSend.rbegin(); at != m_writesToSend.rend(); ++at) {
        Execute(*m_waitingWrites[*at]);
        m_waitingWrites[*at] = nullptr;
    }
    // Only what still waits is looked through at the next draw: a frame drawn whole sends nearly all.
    std::erase(m_waitingWrites, nullptr);
}

void FrameRepeatDevice::HoldWaitingWrites()
{
    for (const Command* write : m_waitingWrites)
        if (write != nullptr)
            Hold(write->handle, WrittenRange(*write));
    m_waitingWrites.clear();
}

void FrameRepeatDevice::ReplayCommand(const Command& command)
{
    // Under clips a buffer write waits for a draw that is sent and reads it; the rest are held.
    if (m_clips != nullptr && (command.op == Op::UpdateBuffer || command.op == Op::WriteMapped)) {
        // A pointer into m_commands stays good, since nothing is recorded while a replay runs.
        m_waitingWrites.push_back(&command);
        return;
    }
    if (const int binding = BindingOf(command); binding >= 0) {
        // Under clips most draws are left out: a binding waits for a draw that is sent.
        if (m_clips != nullptr) {
            // Noted as bound for the draws to come, but not in m_sent: SendWaitingBindings does
            // that when the binding really goes out.
            m_replayBound[binding] = command;
            m_waiting.push_back(command);
            return;
        }
        m_sent[binding] = command;
    }
    if (m_clips != nullptr && (command.write != 0 || command.op == Op::ClearDepthStencil)) {
        const TargetWrite* write = command.write != 0 ? &m_writes.writes[command.write - 1] : nullptr;
        // A command without a write gets end(), so past the next test write is not null.
        const auto clip = write != nullptr ? m_clips->find(write->target) : m_clips->end();
        if (clip == m_clips->end()) {
            // A target with no entry among the clips is drawn whole, so a clip left by the command
            // before must be lifted.
            SendClip(nullptr);
        } else if (write->kind == WriteKind::Clear || write->kind == WriteKind::Draw) {
            // Drawn once into each part it reaches: the parts do not overlap, so no pixel is drawn twice.
            bool reached = false;
            for (const Box& part : clip->second.parts) {
                // A write whose reach is not known counts as reaching each part.
                const Box within = write->bounded ? Region::Intersect(write->bounds, part) : part;
                if (within.right <= within.left || within.bottom <= within.top)
                    continue;
                reached = true;
                SendClip(&part);
                if (command.op == Op::Draw && write->bounded && write->triangles > 0)
                    ExecuteTrianglesWithin(command, *write, part);
                else
                    Execute(command);
            }
            // Tells SendWaitingBindings that bindings of a draw that was not sent are among those
            // waiting, so that it compares instead of sending them as they came.
            m_drawLeftOut = m_drawLeftOut || (command.op == Op::Draw && !reached);
            return;
        } else {
            // SetClip limits draws and clears, so an upload or a resolve is not split into parts:
            // it goes out once if it reaches the box around them, and is left out otherwise.
            const Box& around = clip->second.box;
            const Box within = write->bounded ? Region::Intersect(write->bounds, around) : around;
            if (clip->second.Empty() || within.right <= within.left || within.bottom <= within.top)
                return;
            SendClip(&around);
        }
    }
    Execute(command);
}

// Sends a triangle list as several shorter draws over the same vertices. It needs a measured
// write, because the triangles' boxes are looked up by the write's firstTriangle.
void FrameRepeatDevice::ExecuteTrianglesWithin(const Command& draw, const TargetWrite& write, const Box& part)
{
    // A triangle whose box misses the part lights none of its pixels: the clip would leave all it
    // draws out anyway, so only the runs of triangles that reach the part are drawn, in their order.
    const uint32_t first = draw.words[2];
    uint32_t runStart = 0;
    uint32_t runLength = 0;
    const auto drawRun = [&] {
        if (runLength == 0)
            return;
        // Example: of five triangles from vertex 12 on, numbers 1 and 2 reach the part. The run is
        // then sent as 6 vertices from vertex 12 + 3 = 15.
        Command run = draw;
        run.words[1] = 3 * runLength;
        run.words[2] = first + 3 * runStart;
        Execute(run);
        runLength = 0;
    };
    for (uint32_t triangle = 0; triangle < write.triangles; ++triangle) {
        const Box within = Region::Intersect(m_writes.triangleBoxes[write.firstTriangle + triangle], part);
        if (within.right <= within.left || within.bottom <= within.top) {
            drawRun();
            continue;
        }
        if (runLength == 0)
            runStart = triangle;
        ++runLength;
    }
    // A run that goes on to the last triangle is still open here.
    drawRun();
}

void FrameRepeatDevice::Execute(const Command& command)
{
    // Buffer writes alone go ahead of them: they neither read a binding nor end what one names.
    if (!m_waiting.empty() && command.op != Op::UpdateBuffer && command.op != Op::WriteMapped && BindingOf(command) < 0)
        SendWaitingBindings();
    // Waiting writes go out just before the first sent draw that reads them. Those that no sent
    // draw reads stay in the list and are held when the replay ends.
    if (command.op == Op::Draw && !m_waitingWrites.empty())
        SendWritesRead(command);
    const uint32_t* words = command.words;
    const uint8_t* data = m_data.data() + command.data;
    const auto bytes = static_cast<int>(command.bytes);
    switch (command.op) {
    case Op::Unset:
        return;
    case Op::UpdateTexture: {
        const Box box{static_cast<int>(words[1]), static_cast<int>(words[2]), static_cast<int>(words[3]),
            static_cast<int>(words[4])};
        // Rows were packed when the upload was recorded, so the pitch is the bytes over the
        // height: 64 x 16 pixels of 4 bytes are 4096 bytes, 256 to a row.
        m_inner->UpdateTexture({command.handle}, static_cast<int>(words[0]), box, data, bytes / box.Height());
        return;
    }
    case Op::ResolveTexture:
        return m_inner->ResolveTexture({command.handle}, {words[0]});
    case Op::UpdateBuffer:
        return m_inner->UpdateBuffer({command.handle}, static_cast<int>(words[0]), bytes, data);
    case Op::WriteMapped:
        // The caller wrote into the shadow; the inner buffer is mapped only now, with the mode the
        // caller asked for, and filled from the recorded copy.
        if (void* mapped
            = m_inner->MapBuffer({command.handle}, static_cast<MapMode>(words[0]), static_cast<int>(words[1]), bytes)) {
            std::memcpy(mapped, data, bytes);
            m_inner->UnmapBuffer({command.handle});
        }
        return;
    case Op::DestroyTexture:
        return m_inner->DestroyTexture({command.handle});
    case Op::DestroyBuffer:
        return m_inner->DestroyBuffer({command.handle});
    case Op::DestroyProgram:
        return m_inner->DestroyProgram({command.handle});
    case Op::DestroyInputLayout:
        return m_inner->DestroyInputLayout({command.handle});
    case Op::SetRenderTargets: {
        const TextureId colour[COLOUR_TARGET_SLOTS] = {{words[0]}, {words[1]}, {words[2]}, {words[3]}};
        // The sixth word is the number of targets the caller gave, so empty slots after them are
        // not passed on as targets.
        return m_inner->SetRenderTargets(std::span(colour, words[5]), {words[4]});
    }
    case Op::SetViewport:
        return m_inner->SetViewport({static_cast<int>(words[0]), static_cast<int>(words[1]), static_cast<int>(words[2]),
            static_cast<int>(words[3]), Float(words[4]), Float(words[5])});
    case Op::SetScissor:
        return m_inner->SetScissor({static_cast<int>(words[0]), static_cast<int>(words[1]), static_cast<int>(words[2]),
            static_cast<int>(words[3])});
    case Op::SetBlendState:
        return m_inner->SetBlendState({command.handle});
    case Op::SetDepthStencilState:
        return m_inner->SetDepthStencilState({command.handle}, static_cast<int>(words[0]));
    case Op::SetRasterizerState:
        return m_inner->SetRasterizerState({command.handle});
    case Op::SetSampler:
        return m_inner->SetSampler(static_cast<int>(words[0]), {command.handle});
    case Op::SetTexture:
        return m_inner->SetTexture(static_cast<int>(words[0]), {command.handle});
    case Op::SetConstantBuffer:
        return m_inner->SetConstantBuffer(
            static_cast<ShaderStage>(words[0]), static_cast<int>(words[1]), {command.handle});
    case Op::SetProgram:
        return m_inner->SetProgram({command.handle});
    case Op::SetInputLayout:
        return m_inner->SetInputLayout({command.handle});
    case Op::SetVertexBuffer:
        return m_inner->SetVertexBuffer({command.handle}, static_cast<int>(words[0]), static_cast<int>(words[1]));
    case Op::Draw:
        return m_inner->Draw(static_cast<Topology>(words[0]), static_cast<int>(words[1]), static_cast<int>(words[2]));
    case Op::ClearColour: {
        const float rgba[4] = {Float(words[0]), Float(words[1]), Float(words[2]), Float(words[3])};
        return m_inner->ClearColour({command.handle}, rgba);
    }
    case Op::ClearDepthStencil:
        return m_inner->ClearDepthStencil({command.handle}, Float(words[0]), static_cast<int>(words[1]));
    }
}

// Sends what was recorded so far, and from then on Record sends each command as it comes, until
// the present sets the flag back. The frame after is drawn whole too, since m_previousDrawnByRules
// is then false.
void FrameRepeatDevice::PassThrough()
{
    Replay(Replaying::Everything);
    m_passThrough = true;
}

Result FrameRepeatDevice::Created(Result result, uint32_t handle)
{
    if (Lost(result))
        PassThrough();
    // A handle given out again could stand for something else under the same name in a signature.
    if (handle != 0 && handle <= m_highestHandle)
        Unfollowed();
    // One highest handle serves textures, buffers, programs, layouts and states alike. With a
    // backend that numbers each kind on its own, a creation could look like a handle given out
    // again, and its frame would be drawn whole.
    m_highestHandle = std::max(m_highestHandle, handle);
    return result;
}

// ---- The signature ----

void FrameRepeatDevice::Unfollowed()
{
    // The frame is then neither left out nor clipped, and the next is not clipped against it.
    // Present sets both flags again, so the doubt does not outlast that.
    m_repeatable = false;
    m_clippable = false;
}

void FrameRepeatDevice::Sign(const void* data, size_t bytes) { m_signature.Add(data, bytes); }

void FrameRepeatDevice::SignWords(std::initializer_list<uint32_t> words)
{
    Sign(words.begin(), words.size() * sizeof(uint32_t));
}

void FrameRepeatDevice::TextureRead(TextureRecord* record)
{
    // Reading what an earlier frame left is fine in itself: a texture loaded once is read so in
    // frame after frame. It matters when the same frame then writes to the texture, which
    // TextureWritten finds by this mark.
    if (record->freshFrame != m_frame)
        record->staleReadFrame = m_frame;
}

void FrameRepeatDevice::TextureWritten(TextureRecord* record)
{
    // What it held was read in this frame: a repeat would read what this frame leaves instead.
    if (record->staleReadFrame == m_frame)
        m_repeatable = false;
}

// Marks the bound textures as read and answers whether one of them is a bound target too. Draw
// then has to run the whole check again, because its writes now fall on something that was read.
bool FrameRepeatDevice::CheckTextureReads()
{
    m_texturesChanged = false;
    bool readsTarget = false;
    for (uint32_t bound = m_boundTextures; bound != 0; bound &= bound - 1) {
        const int slot = std::countr_zero(bound);
        TextureRecord* record = m_textureRecords[slot];
        if (record != nullptr) {
            TextureRead(record);
            // Most textures read cannot be drawn into: only a target's is looked for among the bound.
            readsTarget = readsTarget
                || ((record->description.bindings & (BindRenderTarget | BindDepthStencil)) != 0
                    && std::find(std::begin(m_targetRecords), std::end(m_targetRecords), record)
                        != std::end(m_targetRecords));
        } else if (m_pipeline.textures[slot] != 0) {
            // A handle without a record was destroyed or was not made through this device, so what
            // a draw reads from it cannot be known.
            Unfollowed();
        }
    }
    return readsTarget;
}

void FrameRepeatDevice::CheckBindings()
{
    // Draw comes here after a call that changed a binding looked at below, so a run of draws with
    // the same bindings is checked once. The marks it leaves hold for the rest of that run.
    m_bindingsChanged = false;
    CheckTextureReads();
    // Blending over what an earlier frame left would add to it once more in a repeat. A draw without
    // blending sets each pixel it reaches whatever the pixel held, so drawing the frame again leaves
    // such a target as it is; it must not have been read as the earlier frame left it, though.
    const bool backBuffer = BackBufferBound();
    // A state's number is its place among the shared ones plus one; 0 stands for the default,
    // which does not blend.
    const bool blends = m_pipeline.blend != 0 && m_blendStates.shared[m_pipeline.blend - 1].description.enable;
    for (int target = 0; target <= COLOUR_TARGET_SLOTS; ++target) {
        const bool depth = target == COLOUR_TARGET_SLOTS;
        const uint32_t handle = depth ? m_pipeline.depthTarget : m_pipeline.colourTargets[target];
        // Handle 0 is an empty slot, except in slot 0 when nothing at all is bound: there it means
        // the back buffer. A depth target counts while depth or stencil is in use.
        if ((handle == 0 && !(backBuffer && target == 0)) || (depth && !TestsDepthOrStencil()))
            continue;
        TextureRecord* record = m_targetRecords[target];
        // In this order: a target that is not known, one cleared in this frame so that nothing
        // older shows, one whose older contents go into the result, and one that is simply drawn
        // over.
        if (record == nullptr)
            Unfollowed();
        else if (record->freshFrame == m_frame)
            continue;
        else if (blends || depth)
            m_repeatable = false;
        else
            TextureWritten(record);
    }
    for (int stage = 0; stage < 2; ++stage)
        for (int slot = 0; slot < CONSTANT_SLOTS; ++slot)
            if (m_constantRecords[stage][slot] == nullptr && m_pipeline.constants[stage][slot] != 0)
                Unfollowed();
    if (m_vertexRecord == nullptr && m_vertexBuffer != 0)
        Unfollowed();
}

bool FrameRepeatDevice::VertexRange(int vertexCount, int firstVertex, ByteRange* read) const
{
    // Needs a vertex buffer with a record, which Draw makes sure of first. False also when the
    // bytes end past the buffer: they can then be neither hashed nor measured.
    const std::optional<ByteRange> range = VerticesRead(
        m_vertexOffset, m_pipeline.vertexStride, m_layout != nullptr ? m_layout->extent : 0, firstVertex, vertexCount);
    if (!range || range->end > m_vertexRecord->shadow.size())
        return false;
    *read = *range;
    return true;
}

Digest FrameRepeatDevice::ContentsOf(BufferRecord* record)
{
    // A buffer's hash is kept until its version moves on, so constants left alone are hashed once.
    // The version rises with an update and at an unmap, not at the map. The hash is made in
    // m_writeHash, so no other digest may be half gathered there when this is called.
    if (record->digestVersion != record->version) {
        m_writeHash.Add(record->shadow.data(), record->shadow.size());
        record->contents = m_writeHash.Take();
        record->digestVersion = record->version;
    }
    return record->contents;
}

// ---- The frame's target writes ----

void FrameRepeatDevice::AddWrite(const Command& command, TargetWrite write)
{
    // The number is read after the write was added, so it is the place plus one and 0 is left for
    // commands without a write. Replay finds the target and the bounds by it.
    m_writes.writes.push_back(write);
    Command recorded = command;
    recorded.write = static_cast<uint32_t>(m_writes.writes.size());
    Record(recorded);
}

namespace {

// The pixel box around points of a target, a pixel wider each way than they reach (lines and points
// light pixels up to half a pixel off their ends).
Box AroundPoints(float left, float top, float right, float bottom)
{
    return {PixelBelow(left) - 1, PixelBelow(top) - 1, PixelAbove(right) + 1, PixelAbove(bottom) + 1};
}

// The box of a triangle's three texture coordinates, the first at corner, one stride apart.
TexcoordBox TexcoordsOf(const uint8_t* corner, size_t stride)
{
    // Starts inside out, so that the first corner sets all four sides. The corners (0, 0), (1, 0)
    // and (0, 0.5) end as 0, 0, 1, 0.5.
    TexcoordBox sampled{{INFINITY, INFINITY, -INFINITY, -INFINITY}};
    for (int vertex = 0; vertex < 3; ++vertex) {
        float uv[2];
        // Copied out, because a vertex's bytes need not be aligned for a float.
        std::memcpy(uv, corner + static_cast<size_t>(vertex) * stride, sizeof(uv));
        // A coordinate that is not a number leaves the box inside out: the triangle is taken as
        // reaching everything.
        if (std::isnan(uv[0]) || std::isnan(uv[1]))
            return TexcoordBox{{NAN, NAN, NAN, NAN}};
        sampled.box[0] = std::min(sampled.box[0], uv[0]);
        sampled.box[1] = std::min(sampled.box[1], uv[1]);
        sampled.box[2] = std::max(sampled.box[2], uv[0]);
        sampled.box[3] = std::max(sampled.box[3], uv[1]);
    }
    return sampled;
}

const InputElement* ElementAt(const std::vector<InputElement>& elements, int location)
{
    for (const InputElement& element : elements)
        if (element.location == location)
            return &element;
    return nullptr;
}

// The floats of an element; 0 for one of packed bytes.
int Components(ElementFormat format)
{
    // Float3 takes 12 bytes and gives 3. The packed formats give 0, which keeps Measure from
    // reading their bytes as a position.
    const bool bytes = format == ElementFormat::Unorm8x4 || format == ElementFormat::Uint8x4;
    return bytes ? 0 : ElementBytes(format) / static_cast<int>(sizeof(float));
}

}  // namespace

// Finds what part of the target a draw can reach by placing its vertices as the vertex stage
// would, from the shadowed bytes. A return before bounded is set leaves the reach unknown, and
// such a write is taken as reaching everywhere, so in doubt it gives up.
void FrameRepeatDevice::Measure(TargetWrite* write, Topology topology, int vertexCount, const ByteRange* vertices)
{
    if (m_clipPosition == nullptr || m_layout == nullptr || vertices == nullptr)
        return;
    const ClipPosition& placing = *m_clipPosition;
    const InputElement* position = ElementAt(m_layout->elements, placing.positionLocation);
    const BufferRecord* constants
        = InSlots(placing.constantSlot, CONSTANT_SLOTS) ? m_constantRecords[0][placing.constantSlot] : nullptr;
    // A position needs at least x and y, and all 16 floats of the matrix must lie within the
    // constants, or the copy below would read past the shadow.
    if (position == nullptr || Components(position->format) < 2 || constants == nullptr || placing.matrixOffset < 0
        || static_cast<size_t>(placing.matrixOffset) + 16 * sizeof(float) > constants->shadow.size())
        return;
    float matrix[16];
    std::memcpy(matrix, constants->shadow.data() + placing.matrixOffset, sizeof(matrix));
    const Viewport viewport{static_cast<int>(m_pipeline.viewport[0]), static_cast<int>(m_pipeline.viewport[1]),
        static_cast<int>(m_pipeline.viewport[2]), static_cast<int>(m_pipeline.viewport[3])};
    const int components = Components(position->format);
    const uint8_t* vertexBytes = m_vertexRecord->shadow.data() + vertices->begin;
    const size_t stride = m_pipeline.vertexStride;
    // Each vertex's place in the target's pixels.
    std::vector<float>& places = m_places;
    places.resize(static_cast<size_t>(vertexCount) * 2);
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        // A Float2 position leaves z at 0 and w at 1.
        float p[4] = {0, 0, 0, 1};
        std::memcpy(p, vertexBytes + vertex * stride + position->offset, components * sizeof(float));
        float clip[4];
        for (int column = 0; column < 4; ++column)
            clip[column] = p[0] * matrix[column] + p[1] * matrix[4 + column] + p[2] * matrix[8 + column]
                + p[3] * matrix[12 + column];
        // A vertex at or behind the eye has no place in the target. The test is written as a
        // negation so that a w which is not a number fails it too.
        if (!(clip[3] > 1e-6f) || !std::isfinite(clip[0]) || !std::isfinite(clip[1]))
            return;
        // In a viewport of 800 x 600 at 0, 0 with w 1, a clip x of 0.5 lands at 1.5 * 0.5 * 800 =
        // 600 and a clip y of 0.5 at 0.5 * 0.5 * 600 = 150. y is turned over, as row 0 is the top.
        places[2 * vertex] = viewport.x + (clip[0] / clip[3] + 1) * 0.5f * viewport.width;
        places[2 * vertex + 1] = viewport.y + (1 - clip[1] / clip[3]) * 0.5f * viewport.height;
    }
    const auto boxOf = [&](int first, int count) {
        float left = places[2 * first], right = left, top = places[2 * first + 1], bottom = top;
        for (int vertex = first + 1; vertex < first + count; ++vertex) {
            left = std::min(left, places[2 * vertex]);
            right = std::max(right, places[2 * vertex]);
            top = std::min(top, places[2 * vertex + 1]);
            bottom = std::max(bottom, places[2 * vertex + 1]);
        }
        return AroundPoints(left, top, right, bottom);
    };
    // Bounds are cut to the viewport and, where the rasterizer state turns it on, to the scissor.
    // A smaller box lets more draws be left out under a clip.
    Box limit{viewport.x, viewport.y, viewport.x + viewport.width, viewport.y + viewport.height};
    const uint32_t rasterizer = m_pipeline.rasterizer;
    if (rasterizer != 0 && m_rasterizerStates.shared[rasterizer - 1].description.scissor)
        limit = Region::Intersect(limit,
            {static_cast<int>(m_pipeline.scissor[0]), static_cast<int>(m_pipeline.scissor[1]),
                static_cast<int>(m_pipeline.scissor[2]), static_cast<int>(m_pipeline.scissor[3])});
    write->bounded = true;
    write->bounds = Region::Intersect(boxOf(0, vertexCount), limit);
    const InputElement* texcoord = ElementAt(m_layout->elements, placing.texcoordLocation);
    const bool texcoords = texcoord != nullptr && texcoord->format == ElementFormat::Float2;
    if (topology == Topology::TriangleList) {
        // Digests, boxes and texture coordinates are three lists in step, and firstTriangle is a
        // place in each of them. That is why a triangle without texture coordinates still adds an
        // entry.
        write->firstTriangle = static_cast<uint32_t>(m_writes.triangleBoxes.size());
        write->triangles = static_cast<uint32_t>(vertexCount / 3);
        write->triangleTexcoords = texcoords;
        for (int triangle = 0; triangle < vertexCount / 3; ++triangle) {
            m_writeHash.Add(vertexBytes + 3 * triangle * stride, 3 * stride);
            m_writes.triangleDigests.push_back(m_writeHash.Take());
            m_writes.triangleBoxes.push_back(Region::Intersect(boxOf(3 * triangle, 3), limit));
            TexcoordBox sampled;
            if (texcoords)
                sampled = TexcoordsOf(vertexBytes + 3 * triangle * stride + texcoord->offset, stride);
            m_writes.triangleTexcoords.push_back(sampled);
        }
    }
    // One quad, as a list of two triangles or a strip: its corners and their texture coordinates.
    const bool quadShaped = (topology == Topology::TriangleList && vertexCount == 6)
        || (topology == Topology::TriangleStrip && vertexCount == 4);
    if (!quadShaped || !texcoords)
        return;
    // Taken without the limit: the quad's corners tie places in the target to places in the
    // texture, and a cut box would move them.
    const Box around = boxOf(0, vertexCount);
    // Takes off the pixel that AroundPoints added each way. The edges are whole numbers, so the
    // corners below match just when the quad lies on pixel edges, within a thousandth.
    const float edges[4] = {static_cast<float>(around.left + 1), static_cast<float>(around.top + 1),
        static_cast<float>(around.right - 1), static_cast<float>(around.bottom - 1)};
    // Not a number marks a side whose texture coordinate has not been seen yet.
    float texture[4] = {NAN, NAN, NAN, NAN};
    // Each vertex's corner: bit 1 the right side, bit 0 the bottom.
    int corners[6] = {};
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        float uv[2];
        std::memcpy(uv, vertexBytes + vertex * stride + texcoord->offset, sizeof(uv));
        for (int axis = 0; axis < 2; ++axis) {
            const float place = places[2 * vertex + axis];
            const int side = std::abs(place - edges[axis]) < 1e-3f ? axis
                : std::abs(place - edges[axis + 2]) < 1e-3f        ? axis + 2
                                                                   : -1;
            // A vertex must lie on an edge both ways, and vertices on one side must agree on its
            // coordinate. A slanted quad or a turned texture ends here, bounded but not known as a
            // quad.
            if (side < 0 || (!std::isnan(texture[side]) && texture[side] != uv[axis]))
                return;
            texture[side] = uv[axis];
            // Left top is 0, left bottom 1, right top 2 and right bottom 3.
            corners[vertex] |= (side >= 2 ? 1 : 0) << (1 - axis);
        }
    }
    // Two triangles of three corners each cover the quad when the corners they leave out are opposite.
    const int* second = topology == Topology::TriangleList ? corners + 3 : corners + 1;
    const auto leftOut = [](const int* triangle) {
        const bool distinct = triangle[0] != triangle[1] && triangle[1] != triangle[2] && triangle[0] != triangle[2];
        // The four corners add up to 6, so a triangle of 0, 1 and 2 leaves out 3. Opposite corners
        // are 0 and 3 or 1 and 2, and both pairs add up to 3, which is what the test for covers
        // asks; -1 marks a triangle that uses a corner twice.
        return distinct ? 6 - triangle[0] - triangle[1] - triangle[2] : -1;
    };
    const int firstLeftOut = leftOut(corners);
    const int secondLeftOut = leftOut(second);
    const uint32_t blend = m_pipeline.blend;
    const BlendDescription blending = blend != 0 ? m_blendStates.shared[blend - 1].description : BlendDescription{};
    // Blending, a channel that is not written or a depth or stencil test would let what was there
    // before show through, so a quad with one of these does not count as covering.
    write->covers = firstLeftOut >= 0 && secondLeftOut >= 0 && firstLeftOut + secondLeftOut == 3 && !blending.enable
        && blending.writeMask == 0xF && !write->depthOrStencil;
    write->quad = true;
    std::copy(std::begin(edges), std::end(edges), write->quadPixels);
    std::copy(std::begin(texture), std::end(texture), write->quadTexture);
}

TargetWrite FrameRepeatDevice::DrawWrite(
    Topology topology, int vertexCount, const ByteRange* vertices, bool* trianglesBefore)
{
    TargetWrite write;
    // The state's digest serves one draw after another until a binding other than a texture, or a
    // constant, changes.
    if (m_stateChanged) {
        // The constants' digests first: each is a hash of its own. Only the bound buffers' are signed:
        // the pipeline's handles tell which slots they are in.
        Digest constants[2 * CONSTANT_SLOTS];
        size_t bound = 0;
        for (uint32_t slots = m_boundConstants; slots != 0; slots &= slots - 1) {
            const int at = std::countr_zero(slots);
            constants[bound++] = ContentsOf(m_constantRecords[at / CONSTANT_SLOTS][at % CONSTANT_SLOTS]);
        }
        // Just the fields ahead of textures are hashed here, so a field's place in Pipeline
        // decides whether a change of it tells two draws apart.
        m_writeHash.Add(&m_pipeline, offsetof(Pipeline, textures));
        m_writeHash.Add(constants, bound * sizeof(Digest));
        m_pipelineState = m_writeHash.Take();
        m_stateChanged = false;
    }
    // Gathered here and hashed at once: a draw's few bytes of state cost a hash, not a slice each.
    struct {
        Digest pipeline;
        uint32_t textures[TEXTURE_SLOTS];
        uint64_t topology;  // as wide as the digest's words: no padding is hashed
    } state{m_pipelineState, {}, static_cast<uint64_t>(topology)};
    static_assert(std::has_unique_object_representations_v<decltype(state)>, "a state is hashed as bytes");
    std::copy(std::begin(m_pipeline.textures), std::end(m_pipeline.textures), state.textures);
    write.state = DigestOf(&state, sizeof(state));
    write.vertexCount = static_cast<uint32_t>(vertexCount);
    const uint8_t* vertexBytes = nullptr;
    if (vertices != nullptr) {
        // The vertex bytes are copied into the frame's writes: the next frame compares its draws
        // with them, and by then the shadow may hold other bytes.
        vertexBytes = m_vertexRecord->shadow.data() + vertices->begin;
        write.vertexData = static_cast<uint32_t>(m_writes.vertices.size());
        write.vertexBytes = vertices->end - vertices->begin;
        m_writes.vertices.insert(m_writes.vertices.end(), vertexBytes, vertexBytes + write.vertexBytes);
    }
    // Equal state and equal bytes at the same place of the last frame make the same digest, so
    // comparing memory takes the place of hashing.
    if (const TargetWrite* before = DrawnAlikeBefore(write)) {
        write.digest = before->digest;
    } else {
        m_writeHash.Add(&write.state, sizeof(write.state));
        m_writeHash.Add(&write.vertexCount, sizeof(write.vertexCount));
        if (vertexBytes != nullptr)
            m_writeHash.Add(vertexBytes, write.vertexBytes);
        write.digest = m_writeHash.Take();
    }
    // A texture bound to a slot the program never samples is no part of what it draws.
    for (int slot = 0; slot < TEXTURE_SLOTS; ++slot)
        write.reads[slot] = (m_sampledSlots >> slot & 1u) != 0 ? m_pipeline.textures[slot] : 0;
    // Bit 0 is pixel slot 0; the program's own bits add the slots that are read at the same
    // coordinate.
    write.texcoordSlots = m_clipPosition != nullptr ? 1u | m_clipPosition->alsoAtTexcoord : 1u;
    // Set ahead of Measure, which reads it to decide whether a quad covers.
    write.depthOrStencil = m_pipeline.depthTarget != 0 && TestsDepthOrStencil();
    const bool measured = MeasuredBefore(&write);
    *trianglesBefore = measured && write.triangles > 0;
    if (!measured)
        Measure(&write, topology, vertexCount, vertices);
    return write;
}

const TargetWrite* FrameRepeatDevice::DrawnAlikeBefore(const TargetWrite& write) const
{
    // The write is not in the list yet, so the list's size is the place it will take. Its vertex
    // bytes already are, which the comparison below counts on.
    const size_t place = m_writes.writes.size();
    // A draw without followed vertex bytes has nothing to compare and is hashed.
    if (write.vertexBytes == 0 || place >= m_previousWrites.writes.size())
        return nullptr;
    const TargetWrite& before = m_previousWrites.writes[place];
    const bool alike = before.kind == WriteKind::Draw && before.state == write.state
        && before.vertexCount == write.vertexCount && before.vertexBytes == write.vertexBytes
        && std::memcmp(m_previousWrites.vertices.data() + before.vertexData,
               m_writes.vertices.data() + write.vertexData, write.vertexBytes)
            == 0;
    return alike ? &before : nullptr;
}

bool FrameRepeatDevice::MeasuredBefore(TargetWrite* write)
{
    // Only the write in the same place of the frame before is looked at: an idle frame repeats nearly
    // all of its draws in order, and a look-up by digest would cost what it saves.
    const size_t place = m_writes.writes.size();
    if (place >= m_previousWrites.writes.size())
        return false;
    const TargetWrite& before = m_previousWrites.writes[place];
    // What a measure reads beyond the digest: the program's placing, known by handle, and the layout.
    if (m_layout == nullptr || m_vertexRecord == nullptr || m_clipPosition == nullptr)
        return false;
    if (before.kind != WriteKind::Draw || !(before.digest == write->digest))
        return false;
    write->bounded = before.bounded;
    write->bounds = before.bounds;
    write->quad = before.quad;
    write->covers = before.covers;
    std::copy(std::begin(before.quadPixels), std::end(before.quadPixels), write->quadPixels);
    std::copy(std::begin(before.quadTexture), std::end(before.quadTexture), write->quadTexture);
    write->triangleTexcoords = before.triangleTexcoords;
    // Its triangles stay in the frame before's lists until the frame is drawn: a frame left out keeps
    // the frame before's writes, which are its own.
    write->triangles = before.triangles;
    write->firstTriangle = before.firstTriangle;
    return true;
}

// Runs in a present that draws the frame, while m_previousWrites is still the frame before's. It
// copies the triangles of draws that were not measured again and turns their firstTriangle from a
// place in the old lists into one in this frame's.
void FrameRepeatDevice::TakeTrianglesBefore()
{
    for (const size_t index : m_trianglesBefore) {
        TargetWrite& write = m_writes.writes[index];
        const uint32_t from = write.firstTriangle;
        // Read before the lists grow. Four triangles from place 10 of the old lists, appended to
        // lists of 25, get firstTriangle 25.
        write.firstTriangle = static_cast<uint32_t>(m_writes.triangleBoxes.size());
        const auto append = [&](auto& to, const auto& source) {
            to.insert(to.end(), source.begin() + from, source.begin() + from + write.triangles);
        };
        append(m_writes.triangleDigests, m_previousWrites.triangleDigests);
        append(m_writes.triangleBoxes, m_previousWrites.triangleBoxes);
        append(m_writes.triangleTexcoords, m_previousWrites.triangleTexcoords);
    }
    m_trianglesBefore.clear();
}

std::unordered_map<uint32_t, TargetSize> FrameRepeatDevice::TargetSizes() const
{
    std::unordered_map<uint32_t, TargetSize> sizes;
    if (m_keptBackBuffer)
        sizes[0] = {m_keptBackBuffer->Width(), m_keptBackBuffer->Height()};
    // A target the frame made, drew and let go is still known by its size: one made alike at every
    // frame is then redrawn only where it changed.
    const auto keep = [&](uint32_t texture) {
        // The back buffer got its size above; where it is not kept it goes without one.
        if (texture == 0 || sizes.contains(texture))
            return;
        if (const TextureRecord* found = m_textures.Find(texture)) {
            sizes[texture] = {found->description.width, found->description.height};
            return;
        }
        const auto recycled = std::find_if(m_recycled.begin(), m_recycled.end(),
            [&](const Recycled& kept) { return kept.texture == texture && kept.frame == m_frame; });
        if (recycled != m_recycled.end())
            sizes[texture] = {recycled->description.width, recycled->description.height};
    };
    for (const TargetWrite& write : m_writes.writes) {
        keep(write.target);
        for (uint32_t texture : write.reads)
            keep(texture);
    }
    return sizes;
}

bool FrameRepeatDevice::TestsDepthOrStencil() const
{
    // With no state bound the default description counts, and that one has the depth test on.
    const uint32_t number = m_pipeline.depthStencil;
    const DepthStencilDescription description
        = number != 0 ? m_depthStencilStates.shared[number - 1].description : DepthStencilDescription{};
    return description.depthEnable || description.stencilEnable;
}

bool FrameRepeatDevice::BackBufferBound() const
{
    // Looks at handles, not at records: a slot with a handle that is not known is still not the
    // back buffer.
    return std::all_of(std::begin(m_pipeline.colourTargets), std::end(m_pipeline.colourTargets), [](uint32_t handle) {
        return handle == 0;
    }) && m_pipeline.depthTarget == 0;
}

FrameRepeatDevice::TextureRecord* FrameRepeatDevice::FindTexture(TextureId texture)
{
    return m_textures.Find(texture.value);
}

FrameRepeatDevice::BufferRecord* FrameRepeatDevice::FindBuffer(BufferId buffer) { return m_buffers.Find(buffer.value); }

void FrameRepeatDevice::Forget(const TextureRecord* record)
{
    // The bindings name records by pointer, so these must be cleared before the record is erased.
    // The handle stays in m_pipeline, and a handle without a record is what the next check takes
    // as not followed.
    m_bindingsChanged = true;
    for (TextureRecord*& bound : m_targetRecords)
        if (bound == record)
            bound = nullptr;
    for (TextureRecord*& bound : m_textureRecords)
        if (bound == record)
            bound = nullptr;
}

void FrameRepeatDevice::Forget(const BufferRecord* record)
{
    // Besides the check of the bindings, the pipeline's digest has to be made anew: it holds the
    // contents of the bound constants, of which this buffer may be one.
    m_bindingsChanged = m_stateChanged = true;
    for (int at = 0; at < 2 * CONSTANT_SLOTS; ++at) {
        BufferRecord*& bound = m_constantRecords[at / CONSTANT_SLOTS][at % CONSTANT_SLOTS];
        if (bound == record) {
            bound = nullptr;
            m_boundConstants &= ~(1u << at);
        }
    }
    if (m_vertexRecord == record)
        m_vertexRecord = nullptr;
}

// ---- Device ----

Result FrameRepeatDevice::Status()
{
    // The answer has to cover what the frame did so far, so that is sent first. A program that
    // asks in the middle of a frame therefore has that frame drawn whole.
    PassThrough();
    return m_inner->Status();
}

int FrameRepeatDevice::MultisampleQuality(TextureFormat format, int samples)
{
    return m_inner->MultisampleQuality(format, samples);
}

uint32_t FrameRepeatDevice::FormatSupport(TextureFormat format) { return m_inner->FormatSupport(format); }

Result FrameRepeatDevice::ResizeBackBuffer(int width, int height)
{
    // What was recorded so far still belongs to the old size and goes out before the change.
    PassThrough();
    return m_inner->ResizeBackBuffer(width, height);
}

Result FrameRepeatDevice::Show(const Clips* clips, int interval)
{
    // Without a kept back buffer there is no part to show: the inner device presents all of it.
    if (!m_keptBackBuffer)
        return m_inner->Present(interval);
    const auto clip = clips != nullptr ? clips->find(0) : Clips::const_iterator{};
    // The back buffer has no clip, so it was drawn whole and is shown whole.
    if (clips == nullptr || clip == clips->end())
        return m_inner->PresentBox(*m_keptBackBuffer, interval);
    // Nothing changed in the back buffer, so nothing is shown; the device's status stands in for
    // the answer of a present.
    if (clip->second.Empty())
        return m_inner->Status();
    const std::vector<Box>& parts = clip->second.parts;
    if (parts.size() == 1)
        return m_inner->PresentBox(parts.front(), interval);
    return m_inner->PresentBoxes(parts, interval);
}

Result FrameRepeatDevice::Present(int interval)
{
    const bool pictureLost = m_pictureLost && m_pictureLost();
    // A back buffer that followed the window to a new size holds nothing of the last frame.
    const std::optional<Box> kept = m_inner->KeptBackBuffer();
    // Also true when a kept back buffer appears or goes away, not just when its size changes.
    const bool keptAfresh = kept != m_keptBackBuffer;
    m_keptBackBuffer = kept;
    const Digest signature = m_signature.Take();
    // To be left out, a frame must have been recorded to its end, must not build on what earlier
    // frames left, and must follow a frame that was recorded too, whose picture the window still
    // has at the same size.
    const bool repeat = !m_passThrough && m_repeatable && m_previousDrawnByRules && !pictureLost && !keptAfresh
        && signature == m_previousSignature;
    Result result;
    if (repeat) {
        // The inner device is not asked to present: the window goes on showing the last picture.
        Replay(Replaying::WhatOutlastsTheFrame);
        result = m_inner->Status();
    } else {
        // Reads the lists of the frame before, so it has to come ahead of the swap further down.
        TakeTrianglesBefore();
        const bool clipped
            = !m_passThrough && m_previousDrawnByRules && m_clippable && m_previousClippable && !keptAfresh;
        if (clipped) {
            m_writes.Settle();
            m_previousWrites.Settle();
        }
        Clips clips = clipped ? FindClips(m_writes, m_previousWrites, TargetSizes()) : Clips{};
        // A target that was drawn whole for a readback gets no clip, so what the frame drew into
        // it afterwards goes out whole as well.
        for (const uint32_t target : m_drawnWhole)
            clips.erase(target);
        Replay(Replaying::Everything, clipped ? &clips : nullptr);
        // A lost picture does not keep the drawing from being clipped, since the back buffer still
        // has its pixels; but then all of it is shown, not just the changed parts.
        result = Show(clipped && !pictureLost ? &clips : nullptr, interval);
    }
    // A target let go in an earlier frame and not made again goes.
    std::erase_if(m_recycled, [this](const Recycled& recycled) {
        // Let go in this very frame: it stays for one more, so that the next frame can have it
        // back.
        if (recycled.frame >= m_frame)
            return false;
        m_inner->DestroyTexture({recycled.texture});
        return true;
    });
    DestroyUnused(m_blendStates, [this](uint32_t inner) { m_inner->DestroyBlendState({inner}); });
    DestroyUnused(m_depthStencilStates, [this](uint32_t inner) { m_inner->DestroyDepthStencilState({inner}); });
    DestroyUnused(m_rasterizerStates, [this](uint32_t inner) { m_inner->DestroyRasterizerState({inner}); });
    DestroyUnused(m_samplers, [this](uint32_t inner) { m_inner->DestroySampler({inner}); });
    m_previousDrawnByRules = !m_passThrough;
    // A frame left out wrote what the frame before wrote: those writes stand for it.
    if (!repeat)
        std::swap(m_previousWrites, m_writes);
    // After a swap these are the older frame's lists. For a frame left out they are its own, which
    // are dropped while m_previousWrites stays.
    m_writes.Clear();
    m_trianglesBefore.clear();
    m_drawnWhole.clear();
    // A frame left out keeps the frame before's writes: they stay comparable only if both frames' were.
    m_previousClippable = repeat ? m_previousClippable && m_clippable : m_clippable;
    m_clippable = true;
    m_passThrough = false;
    m_repeatable = true;
    // Reads and fresh contents are noted by frame number, so bindings carried over into the next
    // frame must be checked again at its first draw.
    m_stateChanged = m_bindingsChanged = true;
    m_previousSignature = signature;
    ++m_frame;
    // Set after the frame number moved on: the back buffer counts as fresh from the start of a
    // frame, without waiting for a clear.
    m_backBuffer.freshFrame = m_frame;
    return result;
}

// ---- Textures ----

namespace {

bool SameDescription(const TextureDescription& a, const TextureDescription& b)
{
    // Compares all the fields of the description. One added there has to be added here, or a
    // target that differs in it would be handed out as the same.
    return a.width == b.width && a.height == b.height && a.mipLevels == b.mipLevels && a.format == b.format
        && a.samples == b.samples && a.bindings == b.bindings;
}

}  // namespace

Result FrameRepeatDevice::CreateTexture(const TextureDescription& description, TextureId* out)
{
    // A target made again as the one an earlier frame let go is that one: draws into it and from it
    // then compare equal with that frame's.
    const auto kept = std::find_if(m_recycled.begin(), m_recycled.end(), [&](const Recycled& recycled) {
        // A target let go in this frame is passed over: its commands are in the recording under
        // the same handle, and two targets of one frame would be taken for one.
        return recycled.frame < m_frame && SameDescription(recycled.description, description);
    });
    if (kept != m_recycled.end()) {
        *out = {kept->texture};
        m_recycled.erase(kept);
        m_textures.Add(out->value, TextureRecord{description});
        return Result::Ok;
    }
    const Result result = Created(m_inner->CreateTexture(description, out), out->value);
    if (*out)
        m_textures.Add(out->value, TextureRecord{description});
    return result;
}

void FrameRepeatDevice::UpdateTexture(TextureId texture, int level, const Box& box, const void* data, int rowPitch)
{
    TextureRecord* record = FindTexture(texture);
    if (record == nullptr || level < 0 || level >= record->description.mipLevels)
        return;
    // Each level halves the size, rounded down but at least 1: level 3 of a 100 x 5 texture is 12
    // x 1. The box is checked against this size, not the texture's.
    const int width = std::max(record->description.width >> level, 1);
    const int height = std::max(record->description.height >> level, 1);
    if (box.left < 0 || box.top < 0 || box.right > width || box.bottom > height || box.Width() <= 0
        || box.Height() <= 0)
        return;
    TextureWritten(record);
    // A frame passed through is neither compared nor redrawn: its upload needs no copy of its own.
    if (m_passThrough) {
        ++m_textureUses;
        return m_inner->UpdateTexture(texture, level, box, data, rowPitch);
    }
    // Kept packed, so that an upload compares the same whatever pitch its caller had.
    const size_t rowBytes = static_cast<size_t>(box.Width()) * BytesPerPixel(record->description.format);
    Command command{Op::UpdateTexture, texture.value,
        {static_cast<uint32_t>(level), static_cast<uint32_t>(box.left), static_cast<uint32_t>(box.top),
            static_cast<uint32_t>(box.right), static_cast<uint32_t>(box.bottom)}};
    SignWords({static_cast<uint32_t>(Entry::Upload), texture.value});
    Sign(command.words, sizeof(command.words));
    // The signature already has this upload's entry and gets its bytes here. Merging saves sending
    // them twice, but the signature still tells a frame with two uploads from one with a single
    // one.
    if (const Command* kept = MergeUpload(*record, command, data, rowPitch, rowBytes)) {
        Sign(m_data.data() + kept->data, kept->bytes);
        if (kept->write != 0) {
            // The listed write must describe the bytes that will be sent, so both its digest and
            // its own copy follow the new ones. The size is the same, so the copy fits in place.
            TargetWrite& write = m_writes.writes[kept->write - 1];
            write.digest = UploadDigest(*kept);
            if (write.uploadBytes != 0)
                std::copy_n(m_data.data() + kept->data, kept->bytes, m_writes.uploads.data() + write.uploadData);
        }
        return;
    }
    command.data = static_cast<uint32_t>(m_data.size());
    // Example: a box 10 pixels wide, 4 bytes each, from an image with a pitch of 4096 is kept as
    // rows of 40 bytes.
    for (int row = 0; row < box.Height(); ++row)
        KeepData(static_cast<const uint8_t*>(data) + static_cast<ptrdiff_t>(row) * rowPitch, rowBytes);
    command.bytes = static_cast<uint32_t>(m_data.size() - command.data);
    Sign(m_data.data() + command.data, command.bytes);
    // The place the command is about to get: nothing else is recorded before AddWrite below.
    record->lastUpload = m_commands.size();
    record->lastUploadUses = m_textureUses;
    TargetWrite write{WriteKind::Upload, texture.value, UploadDigest(command)};
    // Bounds are pixels of level 0, so an upload to a smaller level is taken as reaching
    // everywhere.
    write.bounded = level == 0;
    write.bounds = box;
    if (write.bounded) {
        // Kept past a read in the frame, which replays and lets go of the recorded bytes: the pixels it
        // changes are found against the frame before's upload.
        write.uploadData = static_cast<uint32_t>(m_writes.uploads.size());
        write.uploadBytes = command.bytes;
        m_writes.uploads.insert(
            m_writes.uploads.end(), m_data.data() + command.data, m_data.data() + command.data + command.bytes);
    }
    AddWrite(command, write);
}

Digest FrameRepeatDevice::UploadDigest(const Command& command)
{
    // The words are the level and the box. The texture's handle is not hashed, as the write names
    // it as its target.
    m_writeHash.Add(command.words, sizeof(command.words));
    m_writeHash.Add(m_data.data() + command.data, command.bytes);
    return m_writeHash.Take();
}

Result FrameRepeatDevice::ReadTexture(TextureId texture, const Box& box, void* out, int rowPitch)
{
    // What the frame drew so far is drawn whole for the read to see; the rest is still recorded, and
    // the targets it alone draws into are clipped at the present.
    if (!m_passThrough) {
        // The replay clears the commands but not this list, so the present can still compare the
        // writes made before the read.
        for (const TargetWrite& write : m_writes.writes)
            m_drawnWhole.insert(write.target);
        // Part of the frame is about to be sent, so it can no longer be left out.
        m_repeatable = false;
        Replay(Replaying::Everything);
    }
    return m_inner->ReadTexture(texture, box, out, rowPitch);
}

void FrameRepeatDevice::ResolveTexture(TextureId destination, TextureId source)
{
    TextureRecord* to = FindTexture(destination);
    TextureRecord* from = FindTexture(source);
    if (to == nullptr || from == nullptr) {
        Unfollowed();
    } else {
        TextureRead(from);
        TextureWritten(to);
        // A resolve replaces the whole destination, which makes it fresh like a cleared target.
        to->freshFrame = m_frame;
    }
    // A target bound now and read here is checked again at its next draw.
    m_bindingsChanged = true;
    SignWords({static_cast<uint32_t>(Entry::Resolve), destination.value, source.value});
    ++m_textureUses;
    TargetWrite write{WriteKind::Resolve, destination.value};
    write.reads[0] = source.value;
    AddWrite({Op::ResolveTexture, destination.value, {source.value}}, write);
}

void FrameRepeatDevice::DestroyTexture(TextureId texture)
{
    ++m_textureUses;
    const TextureRecord* found = m_textures.Find(texture.value);
    if (found == nullptr)
        return Record({Op::DestroyTexture, texture.value});
    // Copied, because Erase below ends the record.
    const TextureDescription description = found->description;
    Forget(found);
    m_textures.Erase(texture.value);
    // A target is set aside instead of destroyed, so that a frame which makes it anew gets the
    // same handle. Present destroys it if the next frame has not asked for it.
    if ((description.bindings & (BindRenderTarget | BindDepthStencil)) != 0)
        m_recycled.push_back({description, texture.value, m_frame});
    else
        Record({Op::DestroyTexture, texture.value});
}

// ---- Buffers ----

Result FrameRepeatDevice::CreateBuffer(const BufferDescription& description, BufferId* out)
{
    const Result result = Created(m_inner->CreateBuffer(description, out), out->value);
    // The shadow starts as zeros. It is what hashes, measures and held writes read in place of the
    // inner buffer, so each write has to reach it.
    if (*out)
        m_buffers.Add(out->value, BufferRecord{description, std::vector<uint8_t>(std::max(description.bytes, 0))});
    return result;
}

void FrameRepeatDevice::UpdateBuffer(BufferId buffer, int offset, int bytes, const void* data)
{
    BufferRecord* record = FindBuffer(buffer);
    // Compared by subtracting, so that offset + bytes cannot overflow. A write that does not fit
    // is dropped whole.
    if (record == nullptr || offset < 0 || bytes < 0 || offset > static_cast<int>(record->shadow.size()) - bytes)
        return;
    if (bytes > 0)
        std::memcpy(record->shadow.data() + offset, data, bytes);
    ++record->version;
    Command command{Op::UpdateBuffer, buffer.value, {static_cast<uint32_t>(offset)}};
    command.bytes = static_cast<uint32_t>(bytes);
    Written(record, command, data);
}

void* FrameRepeatDevice::MapBuffer(BufferId buffer, MapMode mode, int offset, int bytes)
{
    BufferRecord* record = FindBuffer(buffer);
    // A mappedOffset of 0 or more means the buffer is mapped: there is one mapping at a time, and
    // a second call gets null until the unmap.
    if (record == nullptr || record->description.usage != BufferUsage::Dynamic || record->mappedOffset >= 0
        || offset < 0 || bytes <= 0 || offset > static_cast<int>(record->shadow.size()) - bytes)
        return nullptr;
    record->mappedOffset = offset;
    record->mappedBytes = bytes;
    record->mappedMode = mode;
    // The caller writes straight into the shadow; nothing reaches the inner device until
    // UnmapBuffer records the bytes.
    return record->shadow.data() + offset;
}

void FrameRepeatDevice::UnmapBuffer(BufferId buffer)
{
    BufferRecord* record = FindBuffer(buffer);
    if (record == nullptr || record->mappedOffset < 0)
        return;
    ++record->version;
    Command command{Op::WriteMapped, buffer.value,
        {static_cast<uint32_t>(record->mappedMode), static_cast<uint32_t>(record->mappedOffset)}};
    command.bytes = static_cast<uint32_t>(record->mappedBytes);
    record->mappedOffset = -1;
    // The offset is read from the command, since mappedOffset was just set back to say that the
    // mapping has ended.
    Written(record, command, record->shadow.data() + command.words[1]);
}

void FrameRepeatDevice::DestroyBuffer(BufferId buffer)
{
    if (const BufferRecord* found = m_buffers.Find(buffer.value)) {
        Forget(found);
        m_buffers.Erase(buffer.value);
    }
    // Recorded, not made at once: draws earlier in the recording still read the buffer.
    Record({Op::DestroyBuffer, buffer.value});
}

// ---- Programs, layouts and states ----

Result FrameRepeatDevice::CreateProgram(const ProgramDescription& description, ProgramId* out, std::string* error)
{
    const Result result = m_inner->CreateProgram(description, out, error);
    if (*out && description.clipPosition != nullptr)
        m_clipPositions.Add(out->value, *description.clipPosition);
    // A sampler left out of the bindings reads slot 0.
    if (*out) {
        uint32_t sampled = 1;
        // A slot out of range sets all the bits, so each texture bound then counts as read by the
        // program.
        for (const SamplerBinding& sampler : description.samplers)
            if (sampler.slot >= 0 && sampler.slot < TEXTURE_SLOTS)
                sampled |= 1u << sampler.slot;
            else
                sampled = ~0u;
        m_programSlots.Add(out->value, sampled);
    }
    return Created(result, out->value);
}

void FrameRepeatDevice::DestroyProgram(ProgramId program)
{
    // Compared by address: a pointer to the bound program's placing must go before the entry it
    // points into is erased.
    if (m_clipPosition == m_clipPositions.Find(program.value))
        m_clipPosition = nullptr;
    m_clipPositions.Erase(program.value);
    m_programSlots.Erase(program.value);
    Record({Op::DestroyProgram, program.value});
}

Result FrameRepeatDevice::CreateInputLayout(std::span<const InputElement> elements, InputLayoutId* out)
{
    const Result result = Created(m_inner->CreateInputLayout(elements, out), out->value);
    if (*out) {
        LayoutRecord& layout = m_layouts.Add(out->value, {});
        // The span is the caller's and may end with the call, while Measure needs the elements at
        // later draws.
        layout.elements.assign(elements.begin(), elements.end());
        // A Float3 at 0 and a Float2 at 12 reach 20 bytes, even in a vertex with a stride of 32.
        for (const InputElement& element : elements)
            layout.extent = std::max(layout.extent, element.offset + ElementBytes(element.format));
    }
    return result;
}

void FrameRepeatDevice::DestroyInputLayout(InputLayoutId layout)
{
    if (m_layout == m_layouts.Find(layout.value))
        m_layout = nullptr;
    m_layouts.Erase(layout.value);
    Record({Op::DestroyInputLayout, layout.value});
}

// Gives each caller a new handle over one inner object per description. The pipeline holds the
// description's number, not the handle, so a state that is destroyed and made alike again in each
// frame still hashes the same.
template <typename Description, typename Id, typename Make>
Result FrameRepeatDevice::Share(SharedObjects<Description>& table, const Description& description, Id* out, Make make)
{
    *out = {};
    auto found = std::find_if(table.shared.begin(), table.shared.end(),
        [&](const auto& shared) { return shared.description == description; });
    // An entry whose inner object was destroyed has kept its place: it gets a new object and its
    // number stays what it was.
    if (found == table.shared.end() || found->inner == 0) {
        Id inner;
        const Result result = Created(make(&inner), inner.value);
        if (!inner)
            return result;
        if (found == table.shared.end())
            found = table.shared.insert(table.shared.end(), {description});
        found->inner = inner.value;
    }
    ++found->users;
    // Keeps the object through this frame's present even if its last user lets it go before that.
    found->askedFrame = m_frame;
    out->value = ++table.lastHandle;
    table.numbers[out->value] = static_cast<uint32_t>(found - table.shared.begin()) + 1;
    return Result::Ok;
}

template <typename Description>
void FrameRepeatDevice::Unshare(SharedObjects<Description>& table, uint32_t handle)
{
    const auto found = table.numbers.find(handle);
    if (found == table.numbers.end())
        return;
    // The inner object stays for now, because recorded commands may still bind it; DestroyUnused
    // ends it at a present, after the replay.
    --table.shared[found->second - 1].users;
    table.numbers.erase(found);
}

template <typename Description, typename Destroy>
void FrameRepeatDevice::DestroyUnused(SharedObjects<Description>& table, Destroy destroy)
{
    // Entries are emptied but not taken out, as the numbers that handles and the pipeline hold are
    // places in this list. An object asked for in this frame is spared, so a state made and let go
    // in each frame lives on between them.
    for (auto& shared : table.shared) {
        if (shared.users == 0 && shared.inner != 0 && shared.askedFrame != m_frame) {
            destroy(shared.inner);
            shared.inner = 0;
        }
    }
}

Result FrameRepeatDevice::CreateBlendState(const BlendDescription& description, BlendStateId* out)
{
    return Share(m_blendStates, description, out,
        [&](BlendStateId* inner) { return m_inner->CreateBlendState(description, inner); });
}

Result FrameRepeatDevice::CreateDepthStencilState(const DepthStencilDescription& description, DepthStencilStateId* out)
{
    return Share(m_depthStencilStates, description, out,
        [&](DepthStencilStateId* inner) { return m_inner->CreateDepthStencilState(description, inner); });
}

Result FrameRepeatDevice::CreateRasterizerState(const RasterizerDescription& description, RasterizerStateId* out)
{
    return Share(m_rasterizerStates, description, out,
        [&](RasterizerStateId* inner) { return m_inner->CreateRasterizerState(description, inner); });
}

Result FrameRepeatDevice::CreateSampler(const SamplerDescription& description, SamplerId* out)
{
    return Share(
        m_samplers, description, out, [&](SamplerId* inner) { return m_inner->CreateSampler(description, inner); });
}

void FrameRepeatDevice::DestroyBlendState(BlendStateId state) { Unshare(m_blendStates, state.value); }

void FrameRepeatDevice::DestroyDepthStencilState(DepthStencilStateId state)
{
    Unshare(m_depthStencilStates, state.value);
}

void FrameRepeatDevice::DestroyRasterizerState(RasterizerStateId state) { Unshare(m_rasterizerStates, state.value); }

void FrameRepeatDevice::DestroySampler(SamplerId sampler) { Unshare(m_samplers, sampler.value); }

// ---- Pipeline ----

int FrameRepeatDevice::BindingOf(const Command& command)
{
    const int slot = static_cast<int>(command.words[0]);  // of samplers and textures; the stage of constants
    switch (command.op) {
    case Op::SetRenderTargets:
        return TargetsBinding;
    case Op::SetViewport:
        return ViewportBinding;
    case Op::SetScissor:
        return ScissorBinding;
    case Op::SetBlendState:
        return BlendBinding;
    case Op::SetDepthStencilState:
        return DepthStencilBinding;
    case Op::SetRasterizerState:
        return RasterizerBinding;
    case Op::SetProgram:
        return ProgramBinding;
    case Op::SetInputLayout:
        return LayoutBinding;
    case Op::SetVertexBuffer:
        return VertexBinding;
    case Op::SetSampler:
        // A slot out of range has no place among the bindings: such a command is sent in its order
        // and not remembered.
        return InSlots(slot, TEXTURE_SLOTS) ? SamplerBindings + slot : -1;
    case Op::SetTexture:
        return InSlots(slot, TEXTURE_SLOTS) ? TextureBindings + slot : -1;
    case Op::SetConstantBuffer: {
        const int constantSlot = static_cast<int>(command.words[1]);
        // The first stage's slots come first: slot 2 of the pixel stage lies CONSTANT_SLOTS + 2
        // places after ConstantBindings.
        return InSlots(constantSlot, CONSTANT_SLOTS) ? ConstantBindings + slot * CONSTANT_SLOTS + constantSlot : -1;
    }
    default:
        return -1;
    }
}

void FrameRepeatDevice::SetRenderTargets(std::span<const TextureId> colour, TextureId depth)
{
    if (colour.size() > COLOUR_TARGET_SLOTS) {
        Unfollowed();
        colour = colour.first(COLOUR_TARGET_SLOTS);
    }
    Command command{Op::SetRenderTargets};
    for (int slot = 0; slot < COLOUR_TARGET_SLOTS; ++slot) {
        const TextureId target = slot < static_cast<int>(colour.size()) ? colour[slot] : TextureId{};
        m_pipeline.colourTargets[slot] = command.words[slot] = target.value;
        m_targetRecords[slot] = FindTexture(target);
    }
    m_pipeline.depthTarget = command.words[4] = depth.value;
    m_targetRecords[COLOUR_TARGET_SLOTS] = FindTexture(depth);
    m_pipeline.colourTargetCount = command.words[5] = static_cast<uint32_t>(colour.size());
    // Reads the handles stored above, so it has to come after them. With no target at all the
    // first record is the back buffer's, while the pipeline keeps the handle 0.
    if (BackBufferBound())
        m_targetRecords[0] = &m_backBuffer;
    m_bindingsChanged = true;
    Bind(TargetsBinding, command);
}

void FrameRepeatDevice::SetViewport(const Viewport& viewport)
{
    // Negative numbers go through uint32_t and come back the same in Execute.
    const uint32_t words[6]
        = {static_cast<uint32_t>(viewport.x), static_cast<uint32_t>(viewport.y), static_cast<uint32_t>(viewport.width),
            static_cast<uint32_t>(viewport.height), Bits(viewport.minDepth), Bits(viewport.maxDepth)};
    Command command{Op::SetViewport};
    std::copy(std::begin(words), std::end(words), command.words);
    std::copy(std::begin(words), std::end(words), m_pipeline.viewport);
    Bind(ViewportBinding, command);
}

void FrameRepeatDevice::SetScissor(const Box& box)
{
    const uint32_t words[4] = {static_cast<uint32_t>(box.left), static_cast<uint32_t>(box.top),
        static_cast<uint32_t>(box.right), static_cast<uint32_t>(box.bottom)};
    Command command{Op::SetScissor};
    std::copy(std::begin(words), std::end(words), command.words);
    std::copy(std::begin(words), std::end(words), m_pipeline.scissor);
    Bind(ScissorBinding, command);
}

void FrameRepeatDevice::SetClip(const Box* box)
{
    // The inner device has one clip, and the replay sets and lifts it for its own parts. A
    // caller's clip therefore ends the recording of the frame.
    PassThrough();
    m_inner->SetClip(box);
}

template <typename Description>
uint32_t FrameRepeatDevice::NumberOf(const SharedObjects<Description>& table, uint32_t handle)
{
    // Handle 0 is the default state and gives 0. An unknown handle gives 0 too, but the frame is
    // then no longer followed.
    const auto found = table.numbers.find(handle);
    if (found != table.numbers.end())
        return found->second;
    if (handle != 0)
        Unfollowed();
    return 0;
}

template <typename Description>
uint32_t FrameRepeatDevice::InnerOf(const SharedObjects<Description>& table, uint32_t number)
{
    return number == 0 ? 0 : table.shared[number - 1].inner;
}

void FrameRepeatDevice::SetBlendState(BlendStateId state)
{
    // Whether a target's older contents go into the result depends on the blending, so the targets
    // must be checked again.
    m_bindingsChanged = true;
    m_pipeline.blend = NumberOf(m_blendStates, state.value);
    Bind(BlendBinding, {Op::SetBlendState, InnerOf(m_blendStates, m_pipeline.blend)});
}

void FrameRepeatDevice::SetDepthStencilState(DepthStencilStateId state, int stencilReference)
{
    m_bindingsChanged = true;
    m_pipeline.depthStencil = NumberOf(m_depthStencilStates, state.value);
    m_pipeline.stencilReference = static_cast<uint32_t>(stencilReference);
    Bind(DepthStencilBinding,
        {Op::SetDepthStencilState, InnerOf(m_depthStencilStates, m_pipeline.depthStencil),
            {static_cast<uint32_t>(stencilReference)}});
}

void FrameRepeatDevice::SetRasterizerState(RasterizerStateId state)
{
    // CheckBindings does not look at this state, so unlike the blend and depth states it asks for
    // no new check.
    m_pipeline.rasterizer = NumberOf(m_rasterizerStates, state.value);
    Bind(RasterizerBinding, {Op::SetRasterizerState, InnerOf(m_rasterizerStates, m_pipeline.rasterizer)});
}

void FrameRepeatDevice::SetSampler(int slot, SamplerId sampler)
{
    const uint32_t number = NumberOf(m_samplers, sampler.value);
    const Command command{Op::SetSampler, InnerOf(m_samplers, number), {static_cast<uint32_t>(slot)}};
    if (!InSlots(slot, TEXTURE_SLOTS)) {
        // The call is still recorded, so that the inner device gets it in its turn.
        Unfollowed();
        return Record(command);
    }
    m_pipeline.samplers[slot] = number;
    Bind(SamplerBindings + slot, command);
}

void FrameRepeatDevice::SetTexture(int slot, TextureId texture)
{
    const Command command{Op::SetTexture, texture.value, {static_cast<uint32_t>(slot)}};
    if (!InSlots(slot, TEXTURE_SLOTS)) {
        Unfollowed();
        return Record(command);
    }
    m_pipeline.textures[slot] = texture.value;
    m_textureRecords[slot] = FindTexture(texture);
    // The bit follows the handle, not the record, so that CheckTextureReads also visits a texture
    // that is not known and gives up on the frame. The constants' bits follow their records.
    m_boundTextures = texture ? m_boundTextures | 1u << slot : m_boundTextures & ~(1u << slot);
    m_texturesChanged = true;
    Bind(TextureBindings + slot, command);
}

void FrameRepeatDevice::SetConstantBuffer(ShaderStage stage, int slot, BufferId buffer)
{
    const int stageIndex = stage == ShaderStage::Vertex ? 0 : 1;
    const Command command{
        Op::SetConstantBuffer, buffer.value, {static_cast<uint32_t>(stageIndex), static_cast<uint32_t>(slot)}};
    if (!InSlots(slot, CONSTANT_SLOTS)) {
        Unfollowed();
        return Record(command);
    }
    m_pipeline.constants[stageIndex][slot] = buffer.value;
    m_constantRecords[stageIndex][slot] = FindBuffer(buffer);
    const uint32_t bit = 1u << (stageIndex * CONSTANT_SLOTS + slot);
    m_boundConstants
        = m_constantRecords[stageIndex][slot] != nullptr ? m_boundConstants | bit : m_boundConstants & ~bit;
    m_bindingsChanged = true;
    Bind(ConstantBindings + stageIndex * CONSTANT_SLOTS + slot, command);
}

void FrameRepeatDevice::SetProgram(ProgramId program)
{
    m_pipeline.program = program.value;
    m_clipPosition = m_clipPositions.Find(program.value);
    const uint32_t* sampled = m_programSlots.Find(program.value);
    // A program that is not known counts as sampling each slot.
    m_sampledSlots = sampled != nullptr ? *sampled : ~0u;
    Bind(ProgramBinding, {Op::SetProgram, program.value});
}

void FrameRepeatDevice::SetInputLayout(InputLayoutId layout)
{
    m_pipeline.layout = layout.value;
    m_layout = m_layouts.Find(layout.value);
    Bind(LayoutBinding, {Op::SetInputLayout, layout.value});
}

void FrameRepeatDevice::SetVertexBuffer(BufferId buffer, int stride, int offset)
{
    m_pipeline.vertexStride = static_cast<uint32_t>(stride);
    // The buffer and its offset are kept out of m_pipeline: a draw is told apart by the vertex
    // bytes it reads. The same vertices written to another place of a ring buffer then still
    // compare equal.
    m_vertexBuffer = buffer.value;
    m_vertexOffset = static_cast<uint32_t>(offset);
    m_vertexRecord = FindBuffer(buffer);
    if (stride < 0 || offset < 0)
        Unfollowed();
    m_bindingsChanged = true;
    Bind(VertexBinding,
        {Op::SetVertexBuffer, buffer.value, {static_cast<uint32_t>(stride), static_cast<uint32_t>(offset)}});
}

void FrameRepeatDevice::Draw(Topology topology, int vertexCount, int firstVertex)
{
    // A texture that is also a bound target was just read as it stands: its writes are checked again.
    if (m_bindingsChanged || (m_texturesChanged && CheckTextureReads()))
        CheckBindings();
    // The vertex bytes it reads, worked out once for the held writes, the digest and the measure.
    ByteRange read;
    const bool readsVertices = m_vertexRecord != nullptr && vertexCount > 0;
    // The record is read in VertexRange, hence readsVertices first. A draw without a vertex buffer
    // is still followed.
    const bool within = readsVertices && VertexRange(vertexCount, firstVertex, &read);
    if (firstVertex < 0 || (readsVertices && !within))
        Unfollowed();
    const ByteRange* vertices = within ? &read : nullptr;
    // From here on an upload must not be merged into one that this draw has read.
    ++m_textureUses;
    // Recorded ahead of the draw, so that the held bytes it reads are in the inner buffer when it
    // is replayed.
    SendHeldReads(vertexCount, vertices);
    const Command command{Op::Draw, 0,
        {static_cast<uint32_t>(topology), static_cast<uint32_t>(vertexCount), static_cast<uint32_t>(firstVertex)}};
    // A frame passed through is drawn whole: its writes are not compared, nor is it.
    if (m_passThrough)
        return Record(command);
    bool trianglesBefore = false;
    TargetWrite write = DrawWrite(topology, vertexCount, vertices, &trianglesBefore);
    // The write's digest holds all that the draw's pixels depend on but the textures' contents.
    SignWords({static_cast<uint32_t>(Entry::Draw)});
    Sign(&write.digest, sizeof(write.digest));
    uint32_t targets[COLOUR_TARGET_SLOTS + 1];
    size_t count = 0;
    for (const uint32_t target : m_pipeline.colourTargets)
        if (target != 0)
            targets[count++] = target;
    if (write.depthOrStencil)
        targets[count++] = m_pipeline.depthTarget;
    // With no target handle at all the back buffer takes the first place, as target 0.
    if (BackBufferBound())
        targets[0] = 0, count = 1;
    // What is left has no colour target and a depth target that is not tested: it is sent, but
    // there is no write to compare.
    if (count == 0)
        return Record(command);
    // A draw into several targets is drawn whole in each.
    write.bounded = write.bounded && count == 1;
    write.target = targets[0];
    const size_t first = m_writes.writes.size();
    AddWrite(command, write);
    // The command carries the number of the first of these writes; the others follow it in the
    // list for the comparison between frames.
    for (size_t other = 1; other < count; ++other) {
        write.target = targets[other];
        m_writes.writes.push_back(write);
    }
    // Each of the writes gets a copy of the old triangles at the present, as each has a
    // firstTriangle of its own.
    for (size_t index = first; trianglesBefore && index < m_writes.writes.size(); ++index)
        m_trianglesBefore.push_back(index);
}

void FrameRepeatDevice::ClearColour(TextureId target, const float rgba[4])
{
    TextureRecord* record = target ? FindTexture(target) : &m_backBuffer;
    if (record != nullptr) {
        TextureWritten(record);
        // A cleared target owes nothing to earlier frames, so later blending over it or reading of
        // it leaves the frame repeatable. A colour clear does not count for a depth texture.
        if (record->description.format != TextureFormat::Depth24Stencil8)
            record->freshFrame = m_frame;
    }
    const uint32_t channels[4] = {Bits(rgba[0]), Bits(rgba[1]), Bits(rgba[2]), Bits(rgba[3])};
    SignWords({static_cast<uint32_t>(Entry::Clear), target.value});
    Sign(channels, sizeof(channels));
    ++m_textureUses;
    Command command{Op::ClearColour, target.value};
    std::copy(std::begin(channels), std::end(channels), command.words);
    TargetWrite write{WriteKind::Clear, target.value};
    m_writeHash.Add(channels, sizeof(channels));
    write.digest = m_writeHash.Take();
    // The back buffer's size is the inner device's: its clear is taken as reaching everywhere.
    write.bounded = record != nullptr && record != &m_backBuffer;
    if (write.bounded)
        write.bounds = {0, 0, record->description.width, record->description.height};
    AddWrite(command, write);
}

void FrameRepeatDevice::ClearDepthStencil(TextureId target, float depth, int stencil)
{
    if (TextureRecord* record = FindTexture(target)) {
        TextureWritten(record);
        if (record->description.format == TextureFormat::Depth24Stencil8)
            record->freshFrame = m_frame;
    }
    // Depth and stencil values go into the signature along with the target, so a change in either
    // makes the frame differ from the last.
    SignWords({static_cast<uint32_t>(Entry::ClearDepth), target.value, Bits(depth), static_cast<uint32_t>(stencil)});
    ++m_textureUses;
    AddWrite({Op::ClearDepthStencil, target.value, {Bits(depth), static_cast<uint32_t>(stencil)}},
        {WriteKind::Clear, target.value});
}

}  // namespace platform::gpu
