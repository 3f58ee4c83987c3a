/*
 * Checks the registry's promises to its callers: positions that stay put while the block grows,
 * whole names, the search order across scripts, extension functions and built-ins, and call sites
 * that notice a change. Each test fills the one global registry itself, and the fixture empties it
 * afterwards, along with the scripts and platform services. Most checks compare function addresses
 * or positions; the call scope test is the one that runs built-ins, to watch the current name
 * during and after a call.
 */
#include "Files/Code/Function_Registry.h"
#include "Files/Debug/ConsoleRecorder_test.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Files/Code/Arguments.h"
#include "Files/Script/Script.h"
#include "Files/Script/ScriptChunk_test.h"
#include "Files/Services/PlatformServices.h"

namespace {

// The tests tell these two apart by address and do not run them.
void BuiltinA(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 1.0; }
void BuiltinB(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 2.0; }

// Answers position 7 for two names, which Function_Find must report as 500007. For other names it
// leaves the index alone.
bool FindExtensionNamedExt(const char* name, int* index)
{
    if (std::string(name) != "shared_name" && std::string(name) != "ext_only")
        return false;
    *index = 7;
    return true;
}

class FunctionRegistryTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The registry is global, so entries left here would shift the positions that the next
        // test expects to start at 0.
        Function_FreeAll();
        Script_Free();
        g_PlatformServices = PlatformServices{};
    }

    // A failed ASSERT_TRUE returns from this helper alone; the calling test goes on, marked as
    // failed.
    static void LoadScripts(const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(
            Script_Load(bytes.data(), static_cast<uint32_t>(bytes.size()), 0, static_cast<uint32_t>(bytes.size())));
    }

private:
    ConsoleRecorder m_consoles;
};

// The block grows when an entry is added to a full one, not when it becomes full, so 500 entries
// still give a capacity of 500 and the next one gives 1000.
TEST_F(FunctionRegistryTest, TheFiveHundredAndFirstBuiltinGrowsTheBlockAndKeepsTheFirstFiveHundred)
{
    for (int i = 0; i < 500; ++i)
        Function_Add(("builtin_" + std::to_string(i)).c_str(), i % 2 == 0 ? BuiltinA : BuiltinB, i, 0);
    EXPECT_EQ(Function_Capacity(), 500);

    Function_Add("builtin_500", BuiltinA, 3, 1);

    EXPECT_EQ(Function_Capacity(), 1000);
    EXPECT_EQ(Function_Count(), 501);
    for (int i = 0; i < 500; ++i) {
        const char* name = nullptr;
        BuiltinFunction function = nullptr;
        // No entry is registered with -2, so a count that was not filled in would show.
        int argumentCount = -2;
        ASSERT_TRUE(Function_GetInfo(i, &name, &function, &argumentCount));
        // The strings passed to Function_Add were temporaries, so a match also shows that the
        // registry made its own copies.
        EXPECT_EQ(std::string(name), "builtin_" + std::to_string(i));
        EXPECT_EQ(function, i % 2 == 0 ? BuiltinA : BuiltinB);
        EXPECT_EQ(argumentCount, i);
    }
    int index = -1;
    EXPECT_TRUE(Function_Find("builtin_500", &index));
    EXPECT_EQ(index, 500);
}

TEST_F(FunctionRegistryTest, ANameAddedAgainIsFoundAtItsFirstEntryUntilTheRegistryIsFreed)
{
    Function_Add("first", BuiltinA, 1, 0);
    Function_Add("twice", BuiltinA, 2, 0);
    Function_Add("twice", BuiltinB, 3, 0);
    int index = -1;
    EXPECT_TRUE(Function_Find("twice", &index));
    EXPECT_EQ(index, 1);
    // A mere prefix of a registered name must not match.
    EXPECT_FALSE(Function_Find("twic", &index));
    Function_FreeAll();
    EXPECT_FALSE(Function_Find("first", &index));
    Function_Add("twice", BuiltinB, 3, 0);
    EXPECT_TRUE(Function_Find("twice", &index));
    // Positions start over after the registry is freed, and the map no longer remembers the
    // earlier position 1.
    EXPECT_EQ(index, 0);
}

// The 63-character name is a prefix of the 64-character one. If names were cut at 63 characters,
// the two would be equal and the last lookup would answer 0 instead of 2.
TEST_F(FunctionRegistryTest, ANameOfSixtyFourCharactersOrMoreIsKeptWhole)
{
    const std::string exactly64(64, 'x');
    const std::string longer = std::string(100, 'y');
    Function_Add(exactly64.c_str(), BuiltinA, 0, 0);
    Function_Add(longer.c_str(), BuiltinB, 0, 0);
    Function_Add(exactly64.substr(0, 63).c_str(), BuiltinB, 0, 0);

    int index = -1;
    ASSERT_TRUE(Function_Find(exactly64.c_str(), &index));
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(Function_Find(longer.c_str(), &index));
    EXPECT_EQ(index, 1);
    ASSERT_TRUE(Function_Find(exactly64.substr(0, 63).c_str(), &index));
    EXPECT_EQ(index, 2);
    const char* name = nullptr;
    Function_GetInfo(0, &name, nullptr, nullptr);
    EXPECT_EQ(std::string(name), exactly64);
}

TEST_F(FunctionRegistryTest, FindPrefersScriptThenExtensionThenTheEarliestBuiltin)
{
    Function_Add("shared_name", BuiltinA, 0, 0);
    Function_Add("twice", BuiltinA, 0, 0);
    Function_Add("twice", BuiltinB, 0, 0);
    Function_Add("ext_only", BuiltinA, 0, 0);
    g_PlatformServices.findExtensionFunction = FindExtensionNamedExt;
    // The scripts take the positions 0, 1 and 2 in this order, so shared_name is script 1 and is
    // found as 100001.
    LoadScripts(ScriptChunkOfNames({"first", "shared_name", "other"}));

    struct Case {
        const char* name;
        bool found;
        int index;
    };
    const Case cases[] = {
        {"shared_name", true, 100001},  // script and built-in and extension: the script
        {"ext_only", true, 500007},     // extension and built-in: the extension
        {"twice", true, 1},             // registered twice: the first
        {"first", true, 100000},
        {"missing", false, -1},
        {"", false, -1},
        {nullptr, false, -1},
    };
    for (const Case& c : cases) {
        // A start value that no lookup gives shows that a failed search really writes -1.
        int index = 12345;
        EXPECT_EQ(Function_Find(c.name, &index), c.found) << (c.name ? c.name : "(null)");
        EXPECT_EQ(index, c.index) << (c.name ? c.name : "(null)");
    }
}

TEST_F(FunctionRegistryTest, ReplaceChangesTheFirstEntryOfTheNameOnly)
{
    Function_Add("twice", BuiltinA, 0, 0);
    Function_Add("twice", BuiltinA, 0, 0);
    Function_Replace("twice", BuiltinB);
    Function_Replace("unknown", BuiltinB);

    BuiltinFunction first = nullptr;
    BuiltinFunction second = nullptr;
    Function_GetInfo(0, nullptr, &first, nullptr);
    Function_GetInfo(1, nullptr, &second, nullptr);
    EXPECT_EQ(first, BuiltinB);
    EXPECT_EQ(second, BuiltinA);
    // Replacing an unknown name must not add it.
    EXPECT_EQ(Function_Count(), 2);
}

TEST_F(FunctionRegistryTest, GetInfoOutsideTheRegistryLeavesTheOutsUntouched)
{
    Function_Add("only", BuiltinA, 4, 0);
    // With one entry, -1 and 1 lie just outside the range at either end; 100000 is the first
    // script index, which this registry does not answer for.
    for (int index : {-1, 1, 100000}) {
        const char* name = "untouched";
        BuiltinFunction function = BuiltinB;
        int argumentCount = 99;
        EXPECT_FALSE(Function_GetInfo(index, &name, &function, &argumentCount));
        EXPECT_STREQ(name, "untouched");
        EXPECT_EQ(function, BuiltinB);
        EXPECT_EQ(argumentCount, 99);
    }
}

TEST_F(FunctionRegistryTest, ASiteKeepsItsEntryUntilAnEntryIsReplacedOrTheRegistryFreed)
{
    Function_Add("kept", BuiltinA, 0, 0);
    BuiltinSite site;
    // A new site has index -1 and generation 0, so it matches neither the entry nor the registry.
    EXPECT_FALSE(Function_SiteIsCurrent(site, 0));
    ASSERT_TRUE(Function_ResolveSite(&site, 0));
    EXPECT_TRUE(Function_SiteIsCurrent(site, 0));
    EXPECT_FALSE(Function_SiteIsCurrent(site, 1));
    EXPECT_EQ(site.function, BuiltinA);
    EXPECT_STREQ(site.name, "kept");

    // Growing the block moves the entries, not the names.
    for (int i = 0; i < FUNCTION_REGISTRY_GROWTH; ++i)
        Function_Add(("more_" + std::to_string(i)).c_str(), BuiltinB, 0, 0);
    // One entry plus 500 more makes 501, which passes the capacity of 500 and forces the block to
    // grow. The generation has not changed, so the site still counts as current.
    EXPECT_TRUE(Function_SiteIsCurrent(site, 0));
    EXPECT_STREQ(site.name, "kept");

    Function_Replace("kept", BuiltinB);
    // The site still holds BuiltinA here; resolving it again is what brings in BuiltinB.
    EXPECT_FALSE(Function_SiteIsCurrent(site, 0));
    ASSERT_TRUE(Function_ResolveSite(&site, 0));
    EXPECT_EQ(site.function, BuiltinB);

    Function_FreeAll();
    EXPECT_FALSE(Function_SiteIsCurrent(site, 0));
    EXPECT_FALSE(Function_ResolveSite(&site, 0));
    // Index 0 now exists but has no function, while -1 and 1 are out of range. All three must be
    // refused.
    Function_Add("null", nullptr, 0, 0);
    for (int index : {-1, 0, 1})
        EXPECT_FALSE(Function_ResolveSite(&site, index)) << index;
}

namespace {
// A copy of the text, because the global name is back to the caller's by the time the test looks.
std::string s_nameDuringCall;
void RecordsItsName(RValue&, CInstance*, CInstance*, int, RValue*) { s_nameDuringCall = g_CurrentBuiltinName; }
void Throws(RValue&, CInstance*, CInstance*, int, RValue*) { throw 7; }
}  // namespace

TEST_F(FunctionRegistryTest, ACallThroughASiteRunsUnderTheBuiltinsNameAndRestoresTheCallersOnEveryExit)
{
    Function_Add("recorder", RecordsItsName, 0, 0);
    Function_Add("thrower", Throws, 0, 0);
    BuiltinSite recorder;
    BuiltinSite thrower;
    ASSERT_TRUE(Function_ResolveSite(&recorder, 0));
    ASSERT_TRUE(Function_ResolveSite(&thrower, 1));
    // Kept as a pointer, since the scope must bring back the very same one, whatever it was before
    // the call.
    const char* const callers = g_CurrentBuiltinName;
    RValue result;

    Function_CallSite(recorder, result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(s_nameDuringCall, "recorder");
    EXPECT_EQ(g_CurrentBuiltinName, callers);

    // The exception has to pass through Function_CallSite unchanged, while the scope's destructor
    // restores the name on the way out.
    EXPECT_THROW(Function_CallSite(thrower, result, nullptr, nullptr, 0, nullptr), int);
    EXPECT_EQ(g_CurrentBuiltinName, callers);
}

TEST_F(FunctionRegistryTest, FreeAllEmptiesTheRegistry)
{
    Function_Add("gone", BuiltinA, 0, 0);
    Function_FreeAll();
    int index = 0;
    EXPECT_FALSE(Function_Find("gone", &index));
    EXPECT_EQ(Function_Count(), 0);
    // Freeing gives up the block itself, so the capacity drops to 0 and not just the count.
    EXPECT_EQ(Function_Capacity(), 0);
}

}  // namespace
