// Saving and loading the rollback state of a room through the session listener.

#include <gtest/gtest.h>

#include <cstring>

#include "Files/Instance/Instance_Commands.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Rollback/Core/Rollback_Checksum.h"
#include "Files/Rollback/Rollback_Instances.h"
#include "Files/Rollback/Rollback_World_test.h"
#include "Files/Value/ValueMakers_test.h"

namespace {
using namespace rollback_test;

// A saved state as the core keeps it.
struct Saved {
    std::vector<uint8_t> state;
    std::vector<uint8_t> ids;
    // Covers the state bytes only; the ids are not part of it.
    uint32_t Checksum() const { return Rollback_Checksum(state.data(), state.size()); }
};

// Plays the part of the core: it saves through the listener, keeps the bytes and gives them back
// to load.
class RollbackStateTest : public RollbackTest {
protected:
    Saved Save()
    {
        SessionListener* listener = Rollback_GetSessionListener();
        uint8_t* state = nullptr;
        uint8_t* ids = nullptr;
        int32_t length = 0;
        int32_t idsLength = 0;
        EXPECT_TRUE(listener->SaveState(&state, &length, &ids, &idsLength));
        // Both buffers are copied before they go back to the listener that handed them out, so a
        // Saved outlives them.
        Saved saved{{state, state + length}, {ids, ids + idsLength}};
        listener->FreeBuffer(state);
        listener->FreeBuffer(ids);
        return saved;
    }

    bool Load(const Saved& saved)
    {
        return Rollback_GetSessionListener()->LoadState(saved.state.data(), static_cast<int32_t>(saved.state.size()),
            saved.ids.data(), static_cast<int32_t>(saved.ids.size()));
    }

    // Removes what the load destroyed, as the step's next phase does.
    void EndPhase() { m_room->ProcessDeferredDestroys(false); }

    // Puts the id in the low bits under a fixed upper pattern: id 100001 gives 0x7FF80000000186A1.
    // The serializer reads back the low 32 bits.
    RValue RefTo(const CInstance* instance)
    {
        return Ref(static_cast<int64_t>(0x7FF8000000000000ull | static_cast<uint64_t>(instance->id)));
    }

    // The ids come in section order, so the tests can check order as well as membership.
    std::vector<int32_t> LiveIds()
    {
        std::vector<int32_t> ids;
        for (const CInstance* instance : Rollback_SectionInstances())
            ids.push_back(instance->id);
        return ids;
    }
};

TEST_F(RollbackStateTest, ALoadRestoresTheSavedInstancesExactly)
{
    ASSERT_TRUE(LoadListed({Managed("unit"), Object("scenery")}));
    CInstance* a = Create(0, 10, 20);
    CInstance* b = Create(0, 30, 40);
    // This object is not managed. LiveIds is expected to list only a and b later on, so it must
    // stay out of the section.
    Create(1, 5, 5);
    WZObjectBase* inventory = Struct();
    inventory->AddReal("gold", 12, 0);
    const RValue list = MakeArray({RValue(1.0), Text("sword"), RefTo(b)});
    inventory->AddValue("items", &list, 0);
    RValue inventoryValue;
    RValue::SetObject(&inventoryValue, inventory);
    // Covers the value kinds in one instance. 1LL << 40 does not fit in 32 bits, so storing it as
    // an int32 would lose it.
    const RValue values[] = {RValue(2.5), Text("name"), Int32(7), Int64(1LL << 40), RValue(true), Undefined(),
        OfKind(VALUE_NULL), inventoryValue, RefTo(b)};
    const char* names[] = {"real", "text", "int32", "int64", "flag", "nothing", "null", "inventory", "target"};
    for (size_t k = 0; k < std::size(values); ++k)
        a->AddValue(names[k], &values[k], 0);
    RValue objectOfB;
    // Holds b as an object, while "target" holds it as a reference. The serializer has separate
    // paths for the two: id and object index for the first, section position for the second.
    RValue::SetObject(&objectOfB, b);
    a->AddValue("other", &objectOfB, 0);
    a->alarm[3] = 9;
    a->Path().path_position = 0.25f;

    const Saved saved = Save();
    // Frames later: moved, changed, one more instance, one fewer variable.
    a->x = 99;
    a->alarm[3] = -1;
    a->AddReal("real", -1, 0);
    // Changes the struct in place, so the load has to bring back its content and not just the
    // variable that holds it.
    inventory->AddReal("gold", 0, 0);
    b->AddString("text", "new", 0);
    Create(0, 1, 1);
    ASSERT_TRUE(Load(saved));
    EndPhase();

    const Saved again = Save();
    // Byte equality is stricter than the field checks below: it also needs the same instance
    // order, variable lists and reference numbering.
    EXPECT_EQ(again.state, saved.state);
    EXPECT_EQ(again.Checksum(), saved.Checksum());
    EXPECT_EQ(LiveIds(), (std::vector<int32_t>{a->id, b->id})) << "the instances were reused, the new one destroyed";
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(a->alarm[3], 9);
    EXPECT_EQ(a->FindMember("other")->pObj, b);
    EXPECT_EQ(a->FindMember("target")->v64, RefTo(b).v64);
    WZObjectBase* restored = a->FindMember("inventory")->pObj;
    EXPECT_EQ(restored->FindMember("gold")->val, 12);
    EXPECT_EQ(restored->FindMember("items")->pRefArray->items[2].v64, RefTo(b).v64);
    EXPECT_EQ(b->FindMember("text")->kind, VALUE_UNSET) << "a variable made after the save is gone";
}

// The saved position of an instance leads to a new instance when the old one is gone, so code that
// holds the old id does not find it again.
TEST_F(RollbackStateTest, AnInstanceGoneSinceTheSaveComesBackWithANewId)
{
    ASSERT_TRUE(LoadListed({Managed("unit")}));
    CInstance* kept = Create(0, 1, 2);
    CInstance* gone = Create(0, 3, 4);
    gone->AddReal("hp", 5, 0);
    const int32_t goneId = gone->id;
    const Saved saved = Save();
    Game_DestroyInstances(gone, gone, goneId, false, true);
    // Finishes the destruction before the load, so the instance really is gone and cannot be
    // reused.
    EndPhase();
    ASSERT_TRUE(Load(saved));

    const std::vector<int32_t> ids = LiveIds();
    ASSERT_EQ(ids.size(), 2u);
    // The survivor keeps its id and its place; the recreated instance takes the second place, as
    // in the save.
    EXPECT_EQ(ids[0], kept->id);
    EXPECT_NE(ids[1], goneId);
    CInstance* back = Instance_FindById(ids[1]);
    EXPECT_EQ(back->object_index, 0);
    EXPECT_EQ(back->x, 3);
    EXPECT_EQ(back->FindMember("hp")->val, 5);
}

TEST_F(RollbackStateTest, ADamagedStateIsRefusedWithoutHarm)
{
    ASSERT_TRUE(LoadListed({Managed("unit")}));
    Create(0, 1, 2)->AddString("name", "unit", 0);
    const Saved saved = Save();
    // Cuts at 0, 7, 14 and so on, below the full size, so that they fall inside fields as well as
    // between them. The ids stay whole; only the state is shortened.
    for (size_t cut = 0; cut < saved.state.size(); cut += 7) {
        Saved damaged = saved;
        damaged.state.resize(cut);
        EXPECT_FALSE(Load(damaged)) << "cut at " << cut;
        EndPhase();
    }
    // The uncut state must still load after all the refused attempts.
    EXPECT_TRUE(Load(saved));
}

TEST_F(RollbackStateTest, StatesCompressWithZlibAndComeBackWhole)
{
    ASSERT_TRUE(LoadListed({Managed("unit")}));
    // Fifty instances with the same text repeat a lot, which is what makes a quarter of the size a
    // fair limit below.
    for (int i = 0; i < 50; ++i)
        Create(0, static_cast<float>(i), 0)->AddString("name", "a unit of the compressed room", 0);
    const Saved saved = Save();
    SessionListener* listener = Rollback_GetSessionListener();
    uint8_t* packed = nullptr;
    int32_t packedLength = 0;
    ASSERT_TRUE(listener->CompressState(saved.state.data(), static_cast<int32_t>(saved.state.size()), &packed, &packedLength));
    EXPECT_LT(packedLength, static_cast<int32_t>(saved.state.size()) / 4);
    // 0x78 is the usual first byte of a zlib stream: deflate with a 32 KB window.
    EXPECT_EQ(packed[0], 0x78) << "a zlib stream";
    uint8_t* unpacked = nullptr;
    int32_t unpackedLength = 0;
    ASSERT_TRUE(listener->DecompressState(packed, packedLength, &unpacked, &unpackedLength));
    EXPECT_EQ(std::vector<uint8_t>(unpacked, unpacked + unpackedLength), saved.state);
    listener->FreeBuffer(unpacked);
    // Here unpacked still holds the pointer freed just above, so it is not freed again after the
    // refusal.
    EXPECT_FALSE(listener->DecompressState(saved.state.data(), static_cast<int32_t>(saved.state.size()), &unpacked, &unpackedLength))
        << "a state that is no zlib stream";
    listener->FreeBuffer(packed);
}

TEST_F(RollbackStateTest, StaleReferencesOfPersistentInstancesAreWarnedOfOnce)
{
    ASSERT_TRUE(LoadListed({Managed("unit")}));
    CInstance* holder = Create(0);
    CInstance* live = Create(0);
    holder->flags |= INSTANCE_FLAG_PERSISTENT;
    // An id that no instance made by this test is expected to have. The list also holds a live
    // reference, which must not add a warning.
    const RValue stale = Ref(static_cast<int64_t>(0x7FF8000000000000ull | 555555u));
    const RValue list = MakeArray({stale, RefTo(live)});
    WZObjectBase* bag = Struct();
    bag->AddValue("pocket", &list, 0);
    // The same array under a second name, so a walk that did not remember visited arrays would
    // warn twice.
    bag->AddValue("again", &list, 0);
    RValue bagValue;
    RValue::SetObject(&bagValue, bag);
    holder->AddValue("bag", &bagValue, 0);

    Rollback_CheckReferences();
    const std::string text = DebugText();
    EXPECT_NE(text.find("Warning! Object referenced in variable 'pocket' does not exist in the current room."),
        std::string::npos)
        << text;
    EXPECT_EQ(consoles.Debug().size(), 1u) << "the array reached twice is walked once: " << text;
}

}  // namespace
