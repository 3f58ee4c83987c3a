#include "Files/VariableNames/VariableNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_map>

#include "Files/Services/ObjectServices.h"
#include "Files/Value/Value.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Host/Hash/HashFunctions.h"

namespace {
bool ReadNothing(CInstance*, int, RValue*) { return true; }
bool WriteNothing(CInstance*, int, RValue*) { return true; }

class VariableNamesTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        Variable_BuiltIn_ClearTable();
        Variable_FreeNameTables();
        Variable_SetNewFormat(false);
    }

    static void AddBuiltIns()
    {
        Variable_BuiltIn_Add("x", ReadNothing, WriteNothing);
        Variable_BuiltIn_Add("y", ReadNothing, WriteNothing);
        Variable_BuiltIn_Add("id", ReadNothing, nullptr);
        Variable_BuiltIn_RecordInstanceCount();
        Variable_BuiltIn_Add("room_speed", ReadNothing, WriteNothing);
    }
};

TEST_F(VariableNamesTest, LinkNamesAppendInOrderAndRepeat)
{
    EXPECT_EQ(Variable_FindOrAddLinkName("speedBonus"), 100000);
    EXPECT_EQ(Variable_FindOrAddLinkName("speedBonus"), 100000);
    EXPECT_EQ(Variable_FindOrAddLinkName("lives_left"), 100001);
    EXPECT_STREQ(Variable_GetName(100001), "lives_left");
}

TEST_F(VariableNamesTest, BuiltInNamesResolveToTheirIndexEverywhere)
{
    AddBuiltIns();
    EXPECT_EQ(Variable_BuiltIn_InstanceCount(), 3);
    EXPECT_EQ(Variable_BuiltIn_Find("id"), 2);
    EXPECT_EQ(Variable_FindOrAddLinkName("room_speed"), 3);
    EXPECT_EQ(Variable_FindOrAddSlot(nullptr, "y"), 1);
    EXPECT_EQ(Variable_ResolveName("x", 0), 0);
    EXPECT_EQ(Variable_FindSlotByKind("id", 7), 2);
    // Nothing was added to a user table on the way.
    EXPECT_EQ(Variable_FindOrAddSlot(nullptr, "first_user"), 100000);
    EXPECT_STREQ(Variable_GetName(3), "room_speed");
}

TEST_F(VariableNamesTest, UnknownNamesAndIdsAnswerTheirDefaults)
{
    AddBuiltIns();
    EXPECT_EQ(Variable_BuiltIn_Find("nothing_here"), -1);
    EXPECT_EQ(Variable_FindSlot("nothing_here"), -1);
    EXPECT_EQ(Variable_FindSlotByKind("nothing_here", 1), -1);
    // Built-in names differ by case.
    EXPECT_EQ(Variable_BuiltIn_Find("X"), -1);
    EXPECT_STREQ(Variable_GetName(99999), "<unknown built-in variable>");
    EXPECT_STREQ(Variable_GetName(-1), "<unknown built-in variable>");
    EXPECT_STREQ(Variable_GetName(100000 + 42), "<unknown variable>");
    Variable_SetNewFormat(true);
    EXPECT_STREQ(Variable_GetName(100000 + 42), "<unknown variable>");
}

// Two names whose 31-bit hashes are equal (found by the birthday search): the one registered as a
// built-in keeps its index, the other stays a user variable because the lookup compares the texts.
TEST_F(VariableNamesTest, HashCollisionWithABuiltInStaysAUserVariable)
{
    std::unordered_map<uint32_t, std::string> seen;
    std::string builtIn;
    std::string user;
    for (uint32_t i = 0; builtIn.empty(); ++i) {
        std::string candidate = "v" + std::to_string(i);
        auto [entry, added] = seen.try_emplace(Hash_String(candidate.c_str()) & 0x7FFFFFFFu, candidate);
        if (!added) {
            builtIn = entry->second;
            user = candidate;
        }
    }
    Variable_BuiltIn_Add(builtIn.c_str(), ReadNothing, nullptr);
    EXPECT_EQ(Variable_BuiltIn_Find(builtIn.c_str()), 0);
    EXPECT_EQ(Variable_BuiltIn_Find(user.c_str()), -1);
    EXPECT_EQ(Variable_FindOrAddSlot(nullptr, user.c_str()), 100000);
    EXPECT_EQ(Variable_FindOrAddLinkName(user.c_str()), 100000);
}

TEST_F(VariableNamesTest, FindOrAddSlotRegistersOnceAndFindSlotNever)
{
    EXPECT_EQ(Variable_FindSlot("score_total"), -1);
    EXPECT_EQ(Variable_FindSlot("score_total"), -1);
    const int id = Variable_FindOrAddSlot(nullptr, "score_total");
    EXPECT_EQ(id, 100000);
    EXPECT_EQ(Variable_FindOrAddSlot(nullptr, "score_total"), id);
    EXPECT_EQ(Variable_FindSlot("score_total"), id);
    EXPECT_EQ(Variable_FindOrAddSlot(nullptr, "other"), 100001);
}

TEST_F(VariableNamesTest, ResolveNamePrefersTheGlobalSlot)
{
    Variable_Init(4, 8);
    Variable_SetNewFormat(true);
    EXPECT_EQ(Variable_ResolveName("enemy", 1), 100000);
    Variable_AddGlobalName("settings");
    Variable_AddGlobalName("enemy");
    EXPECT_EQ(Variable_ResolveName("enemy", 1), 1);
    EXPECT_EQ(Variable_ResolveName("settings", 1), 0);
    EXPECT_EQ(Variable_ResolveName("fresh", 1), 100001);
    EXPECT_STREQ(Variable_GetName(100001), "fresh");
    EXPECT_STREQ(Variable_GlobalName(1), "enemy");
}

// With the new format, an id beyond the instance-name table is named through the map.
TEST_F(VariableNamesTest, NewFormatNamesIdsBeyondTheTableThroughTheMap)
{
    Variable_SetNewFormat(true);
    Variable_AddName("far_away", 100500);
    EXPECT_STREQ(Variable_GetName(100500), "far_away");
}

// The variable chunk of older data resolves names through the compiled-name list; the link of the
// compiled records that follows must hand out the same ids for the same names, and new ids that do
// not reuse the ones already patched into the code.
TEST_F(VariableNamesTest, TheTwoLinkPassesGiveStableIds)
{
    AddBuiltIns();
    const int hp = Variable_FindOrAddLinkName("hp");
    const int ammo = Variable_FindOrAddLinkName("ammo");
    EXPECT_EQ(Variable_FindOrAddLinkName("x"), 0);

    Variable_SizeLinkNames(6);
    EXPECT_EQ(Variable_FindOrAddLinkName("hp"), hp);
    EXPECT_EQ(Variable_FindOrAddLinkName("ammo"), ammo);
    Variable_PlaceLinkName("shield", 100004);
    const int fresh = Variable_FindOrAddLinkName("fresh");
    EXPECT_EQ(fresh, 100006);

    EXPECT_STREQ(Variable_GetName(hp), "hp");
    EXPECT_STREQ(Variable_GetName(ammo), "ammo");
    EXPECT_STREQ(Variable_GetName(100004), "shield");
    EXPECT_EQ(Variable_FindOrAddLinkName("shield"), 100004);
    EXPECT_EQ(Variable_FindSlot("shield"), 100004);
    // Asking again after the link changes nothing.
    Variable_SizeLinkNames(6);
    EXPECT_EQ(Variable_FindOrAddLinkName("hp"), hp);
    EXPECT_EQ(Variable_FindOrAddLinkName("fresh"), fresh);
}

// With older data the ids of names added at run time come from the compiled-name list as well, so
// they never collide with a linked name and are named back.
TEST_F(VariableNamesTest, OlderDataNamesRunTimeMembersThroughTheCompiledList)
{
    EXPECT_EQ(Variable_FindOrAddLinkName("hp"), 100000);
    EXPECT_EQ(Variable_FindSlot("hp"), 100000);
    const int fresh = Variable_FindOrAddSlot(nullptr, "made_at_run_time");
    EXPECT_EQ(fresh, 100001);
    EXPECT_STREQ(Variable_GetName(fresh), "made_at_run_time");
    EXPECT_STREQ(Variable_GetName(100000), "hp");
}

// The loader resolves the program's global names before the global object takes its first member
// and before the link places those names in the compiled list: the member must get an id of its own.
TEST_F(VariableNamesTest, OlderDataNamesARunTimeMemberPastTheGlobalsResolvedBeforeTheLink)
{
    Variable_Init(2, 0, 0);
    const int first = Variable_ResolveName("MouseCheckL", 1);
    const int second = Variable_ResolveName("MouseCheckR", 1);
    const int member = Variable_FindOrAddSlot(nullptr, "ObjectContainer");
    EXPECT_NE(member, first);
    EXPECT_NE(member, second);
    Variable_PlaceLinkName("MouseCheckL", first);
    Variable_PlaceLinkName("MouseCheckR", second);
    const int later = Variable_FindOrAddLinkName("hexfont");
    EXPECT_EQ(std::set<int>({first, second, member, later}).size(), 4u);
    EXPECT_STREQ(Variable_GetName(first), "MouseCheckL");
    EXPECT_STREQ(Variable_GetName(member), "ObjectContainer");
    EXPECT_STREQ(Variable_GetName(later), "hexfont");
}

// A restart loads again: the name map starts empty while the compiled-name list keeps its names.
TEST_F(VariableNamesTest, ALinkedNameIsFoundByNameAfterTheNextLoad)
{
    const int theme = Variable_FindOrAddLinkName("theme");
    EXPECT_EQ(Variable_FindSlot("theme"), theme);
    Variable_Init(0, 0, 0);
    EXPECT_EQ(Variable_FindSlot("theme"), VARIABLE_NOT_FOUND);
    EXPECT_EQ(Variable_FindOrAddLinkName("theme"), theme);
    EXPECT_EQ(Variable_FindSlot("theme"), theme);
}

TEST_F(VariableNamesTest, BuiltInGetAndSetRefuseIndexesOutsideTheTable)
{
    AddBuiltIns();
    RValue out;
    out = 3.0;
    // A refused index still leaves out unset, so no caller reads the value it held before.
    EXPECT_FALSE(Variable_BuiltIn_Get(nullptr, 10000, 0, &out));
    EXPECT_EQ(out.Kind(), VALUE_UNSET);
    out = 3.0;
    EXPECT_FALSE(Variable_BuiltIn_Get(nullptr, -1, 0, &out));
    EXPECT_EQ(out.Kind(), VALUE_UNSET);
    CInstance* const noInstance = nullptr;
    EXPECT_FALSE(Variable_BuiltIn_Get(noInstance, 0, 0, &out));
    EXPECT_TRUE(Variable_BuiltIn_Get(nullptr, 3, 0, &out));
    EXPECT_EQ(out.kind, VALUE_UNSET);
    RValue value(1.0);
    EXPECT_FALSE(Variable_BuiltIn_Set(nullptr, 10000, 0, &value));
    EXPECT_FALSE(Variable_BuiltIn_Set(noInstance, 0, 0, &value));
    EXPECT_TRUE(Variable_BuiltIn_Set(nullptr, 3, 0, &value));
    EXPECT_FALSE(Variable_BuiltIn_Entry(2)->canSet);
    EXPECT_TRUE(Variable_BuiltIn_Entry(0)->canSet);
}

TEST_F(VariableNamesTest, TheFiveHundredAndFirstBuiltInIsRefusedWithAMessage)
{
    static std::string shown;
    shown.clear();
    g_ObjectServices.showMessage = [](const char* text) { shown = text; };
    for (int i = 0; i < BUILTIN_VARIABLE_LIMIT; ++i)
        Variable_BuiltIn_Add(("b" + std::to_string(i)).c_str(), ReadNothing, nullptr);
    EXPECT_TRUE(shown.empty());
    Variable_BuiltIn_Add("one_too_many", ReadNothing, nullptr);
    g_ObjectServices = ObjectServices{};
    EXPECT_EQ(shown, "INTERNAL ERROR: Adding too many variables");
    EXPECT_EQ(Variable_BuiltIn_Count(), BUILTIN_VARIABLE_LIMIT);
    EXPECT_EQ(Variable_BuiltIn_Find("one_too_many"), -1);
    EXPECT_EQ(Variable_BuiltIn_Find("b499"), 499);
}
}  // namespace
