/*
 * Builds the two replies that tell the IDE about the running game: the game description and the
 * raw debug information bytes. The description is one stream of sections in a fixed order, and
 * each section walks a live table of the runtime and appends words and texts to the same
 * DebugReply. Counts that are known beforehand are written directly, the others are reserved and
 * patched once the entries are out. Code is identified by index and by the address of its bytecode
 * in memory. Writing the functions section also sets g_DebugKnownIdBound, which later decides how
 * instance variables are encoded.
 */
#include "Files/Debugger/Debugger_Description.h"

#include "Files/Code/Function_Registry.h"
#include "Files/Debug/Console.h"
#include "Files/Debugger/Debugger_Encode.h"
#include "Files/Debugger/Debugger_Queries.h"
#include "Files/Debugger/Debugger_Reply.h"
#include "Files/Debugger/Debugger_Wire.h"
#include "Files/GameData/GameDataFile.h"
#include "Files/Networking/Network_Packet.h"
#include "Files/Networking/wzSocket.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Script/Code.h"
#include "Files/Script/Script.h"
#include "Files/TimeLine/TimeLine_Class.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/VM/VM_Buffer.h"
#include "Files/VariableNames/VariableNames.h"

namespace {

// Each tag spells its section's name with the first letter in the high byte: 0x43, 0x4F, 0x44,
// 0x45 is CODE.
constexpr uint32_t TAG_VERSION = 0x5645525F;
constexpr uint32_t TAG_CODE = 0x434F4445;
constexpr uint32_t TAG_OBJECTS = 0x4F424A5F;
constexpr uint32_t TAG_SCRIPTS = 0x53435254;
constexpr uint32_t TAG_FUNCTIONS = 0x46554E43;
constexpr uint32_t TAG_ROOMS = 0x43434F44;
constexpr uint32_t TAG_TIMELINES = 0x544D4C4E;
constexpr uint32_t DESCRIPTION_VERSION = 17;
constexpr uint32_t OS_TYPE = 0;
constexpr int EVENT_TYPE_COUNT = 15;
constexpr int32_t FIRST_USER_VARIABLE = 100000;
// Stands in for a code index where there is no code. Whether an address still follows it depends
// on the section: events and moments send one (0), scripts and rooms leave it out.
constexpr uint32_t NO_CODE = 0xFFFFFFFFu;

uint64_t CodeAddress(const CCode* code)
{
    return code != nullptr && code->vmBuffer != nullptr ? reinterpret_cast<uintptr_t>(code->vmBuffer->block) : 0;
}

// Walks the linked list of code units, whose length is not known beforehand, so the count is
// patched in at the end. The index goes out unmasked here, while the scripts section clears
// CODE_INDEX_FLAG.
void WriteCodeUnits(DebugReply& out)
{
    out.U32(TAG_CODE);
    const size_t count = out.Placeholder();
    uint32_t written = 0;
    for (const CCode* code = g_pFirstCode; code != nullptr; code = code->next, ++written) {
        out.U32(static_cast<uint32_t>(code->index));
        out.Text(code->name);
    }
    out.Fill(count, written);
    DebugConsole->Output("%d code buffers added (%d)\n", static_cast<int>(written), static_cast<int>(out.Size()));
}

void WriteObjects(DebugReply& out)
{
    out.U32(TAG_OBJECTS);
    const size_t count = out.Placeholder();
    uint32_t written = 0;
    // Indices without a definition are skipped, so the count can be lower than g_Objects.count.
    // Each entry carries its own index for that reason.
    for (int32_t index = 0; index < g_Objects.count; ++index) {
        const CObject* object = Object_GetDefinition(index);
        if (object == nullptr)
            continue;
        ++written;
        out.U32(static_cast<uint32_t>(object->index));
        out.U32(static_cast<uint32_t>(object->flags));
        out.U32(static_cast<uint32_t>(object->spriteIndex));
        out.U32(static_cast<uint32_t>(object->maskIndex));
        out.U32(static_cast<uint32_t>(object->depth));
        out.U32(static_cast<uint32_t>(object->parentIndex));
        out.Text(object->name);
        // An object has one list per event type, sent even when empty, since the type itself is
        // not written and follows from the list's position. The event map is scanned once for each
        // type; a key whose type is 15 or more matches no list.
        for (int type = 0; type < EVENT_TYPE_COUNT; ++type) {
            const size_t events = out.Placeholder();
            uint32_t ofType = 0;
            for (const auto& entry : object->events) {
                // The key packs the type in its high 32 bits and the subtype in its low 32:
                // 0x0000000300000002 is type 3, subtype 2. An entry without an event is left out,
                // but an event without code is still listed, with NO_CODE, address 0 and a null
                // name.
                if (static_cast<int>(entry.key >> 32) != type || entry.value == nullptr)
                    continue;
                const CCode* code = entry.value->code;
                out.U32(static_cast<uint32_t>(static_cast<int32_t>(entry.key & 0xFFFFFFFF)));
                out.U32(code != nullptr ? static_cast<uint32_t>(code->index) : NO_CODE);
                out.U64(CodeAddress(code));
                out.Text(code != nullptr ? code->name : nullptr);
                ++ofType;
            }
            out.Fill(events, ofType);
        }
    }
    out.Fill(count, written);
}

void WriteScripts(DebugReply& out)
{
    out.U32(TAG_SCRIPTS);
    out.U32(static_cast<uint32_t>(g_ScriptEntries.count));
    // The count is already sent, so an empty slot must still produce an entry: NO_CODE and a null
    // name. The position in the list thus stays equal to the script's position in the table.
    for (int i = 0; i < g_ScriptEntries.count; ++i) {
        const CScript* script = g_ScriptEntries.entries[i];
        const CCode* code = script != nullptr ? script->code : nullptr;
        if (code == nullptr) {
            out.U32(NO_CODE);
        } else {
            out.U32(static_cast<uint32_t>(code->index) & ~CODE_INDEX_FLAG);
            // Both address words are sent only after a real index, so the length of an entry
            // depends on the word before them.
            out.U64(CodeAddress(code));
            out.U64(CodeAddress(code));
        }
        out.Text(script != nullptr ? script->name : nullptr);
    }
}

void WriteFunctions(DebugReply& out)
{
    out.U32(TAG_FUNCTIONS);
    const int builtins = Function_Count();
    out.U32(static_cast<uint32_t>(builtins));
    // Built-in functions go out as bare names, their index being implied by the order. Skipping
    // one would shift the index of those after it.
    for (int i = 0; i < builtins; ++i) {
        const char* name = nullptr;
        Function_GetInfo(i, &name, nullptr, nullptr);
        out.Text(name);
    }
    const size_t count = out.Placeholder();
    uint32_t written = 0;
    const int positions = Variable_UserNameCount();
    // Nameless positions are skipped, so each name travels with its id: position 4 is sent as
    // 100004.
    for (int position = 0; position < positions; ++position) {
        if (const char* name = Variable_UserName(position); name != nullptr) {
            out.S32(FIRST_USER_VARIABLE + position);
            out.Text(name);
            ++written;
        }
    }
    out.Fill(count, written);
    // With three names at positions 0 to 2 the bound becomes 100003, and from then on
    // Debug_WriteInstanceVariables sends the ids 100000 to 100002 without their names.
    g_DebugKnownIdBound = static_cast<int32_t>(written) + FIRST_USER_VARIABLE;
}

void WriteRooms(DebugReply& out)
{
    out.U32(TAG_ROOMS);
    const int32_t rooms = Room_Count();
    out.U32(static_cast<uint32_t>(rooms));
    for (int32_t index = 0; index < rooms; ++index) {
        out.Text(Room_GetName(index));
        const CRoom* room = Room_Get(index);
        // The creation code stays owned by the room; only its index and address are read here.
        const CCode* code = room != nullptr ? room->creationCode.get() : nullptr;
        if (code != nullptr) {
            out.U32(static_cast<uint32_t>(code->index));
            out.U64(CodeAddress(code));
        } else {
            out.U32(NO_CODE);
        }
        // Instance creation code is compiled into the rooms' own code here: none to list.
        out.U32(0);
    }
}

void WriteTimeLines(DebugReply& out)
{
    out.U32(TAG_TIMELINES);
    const int32_t count = TimeLine_Count();
    out.U32(static_cast<uint32_t>(count));
    for (int32_t index = 0; index < count; ++index) {
        out.Text(TimeLine_GetName(index));
        const CTimeLine* timeLine = TimeLine_Get(index);
        const int moments = timeLine != nullptr ? timeLine->Count() : 0;
        out.U32(static_cast<uint32_t>(moments));
        for (int moment = 0; moment < moments; ++moment) {
            const TimeLineEntry entry = timeLine->GetMomentEvent(moment);
            // A moment holds either a script entry or a CEvent pointer stored as an integer. Both
            // tests must come before the cast, or a script entry or 0 would be dereferenced as an
            // event. Script moments are listed like empty ones, with NO_CODE and address 0.
            const CCode* code = !TimeLine_IsScriptEntry(entry) && entry != 0 ? reinterpret_cast<CEvent*>(entry)->code : nullptr;
            out.U32(static_cast<uint32_t>(timeLine->GetMomentTime(moment)));
            out.U32(code != nullptr ? static_cast<uint32_t>(code->index) : NO_CODE);
            out.U64(CodeAddress(code));
        }
    }
}

}  // namespace

// The sections must keep this order, as the reader meets them one after another in a single
// stream.
void Debug_WriteGameDescription(DebugReply& out)
{
    out.U32(TAG_VERSION);
    out.U32(DESCRIPTION_VERSION);
    out.U32(OS_TYPE);
    WriteCodeUnits(out);
    WriteObjects(out);
    WriteScripts(out);
    WriteFunctions(out);
    WriteRooms(out);
    WriteTimeLines(out);
}

void Debug_SendGameDescription(wzSocket* connection)
{
    DebugReply reply;
    Debug_BeginReply(reply, DEBUG_COMMAND_DESCRIPTION);
    Debug_WriteGameDescription(reply);
    Debug_SendReply(connection, reply);
}

// Writes its header words itself instead of calling Debug_BeginReply. The file's bytes follow as
// they are, with no length of their own in front; when there are none, a single 0 word takes their
// place.
void Debug_SendDebugInformation(wzSocket* connection)
{
    DebugReply reply;
    reply.U32(DEBUGGER_PACKET_MAGIC);
    reply.U32(0);
    const std::vector<uint8_t>& bytes = GameData_DebugInformationBytes();
    if (bytes.empty())
        reply.U32(0);
    else
        reply.Bytes(bytes.data(), bytes.size());
    DebugConsole->Output("Debug_SendWZDebug: packet size %d\n", static_cast<int>(reply.Size()));
    Debug_SendReply(connection, reply);
}
