/*
 * Drives the container built-ins by their script names through the function registry and checks
 * results, error reports and console lines. The fixture registers the family afresh for each test,
 * and Call looks a name up, runs the function and hands back its result. Scripts' view and native
 * view meet in the later tests, which read container slots directly or call the services for
 * native code. Ids are written as plain numbers in many places, so the tests rely on empty tables
 * at the start and on the order of the create calls.
 */
#include "Files/Function/Function_DS.h"

#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/DS/DS_Fixture_test.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Queue.h"
#include "Files/DS/DS_Value.h"
#include "Files/Support/Support_Various.h"
#include "Files/Value/Array.h"

namespace {

// The family registered in the registry; built-ins are called by name as scripts reach them.
class DsBuiltinTest : public DsFixture {
protected:
    // The base fixture goes first. The registry is then emptied before the family is added, since
    // the index test expects its first entry at 0.
    void SetUp() override
    {
        DsFixture::SetUp();
        Function_FreeAll();
        DS_InitFunctions();
        // With release mode off the grid calls check their indexes and write messages, which the
        // grid test compares.
        Runner_SetReleaseMode(false);
    }

    // Undoes SetUp in reverse order, with the base fixture last, so that no registration or mode
    // leaks into the next test.
    void TearDown() override
    {
        Runner_SetReleaseMode(true);
        Function_FreeAll();
        DsFixture::TearDown();
    }

    // Takes the arguments by value, so the built-in works on a private array it may change. The
    // argument count is passed on without comparing it with the registered one, which lets tests
    // make calls with values left out.
    static RValue Call(const char* name, std::vector<RValue> args = {})
    {
        // An unknown name gives a negative index. EXPECT_GE only records that failure and does not
        // stop, so a misspelt name still reaches the call below.
        const RegisteredBuiltin registered = Function_Registered(name);
        EXPECT_GE(registered.index, 0) << name;
        g_CurrentBuiltinName = name;
        RValue result;
        // Starting from undefined shows whether a built-in wrote a result: one that assigns
        // nothing comes back as VALUE_UNDEFINED.
        result.kind = VALUE_UNDEFINED;
        registered.function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    }
};

constexpr const char* NO_INDEX = "Data structure with index does not exist.";

TEST_F(DsBuiltinTest, FamilyIsRegisteredInOrderWithItsArgumentCounts)
{
    int first = Function_Registered("ds_set_precision").index;
    EXPECT_EQ(first, 0);
    // The last case below has offset 135, so 136 entries also proves that nothing follows
    // ds_grid_sort.
    EXPECT_EQ(Function_Count(), 136);
    struct Case {
        const char* name;
        int offset;
        int argumentCount;
    };
    // The create rows pin where each family starts, so a row added or dropped in one table shows
    // up as a shifted offset in the next. ds_stack_push at 8 is the seventh stack row, counted
    // from 2.
    Case cases[] = {
        {"ds_exists", 1, 2},
        {"ds_stack_create", 2, 0},
        {"ds_stack_push", 8, -1},
        {"ds_queue_create", 13, 0},
        {"ds_list_create", 25, 0},
        {"ds_list_set_pre", 47, 3},
        {"ds_map_create", 48, 0},
        {"ds_map_secure_save_buffer", 79, 2},
        {"ds_priority_create", 80, 0},
        {"ds_grid_create", 96, 2},
        {"ds_grid_sort", 135, 3},
    };
    for (const Case& c : cases) {
        const RegisteredBuiltin registered = Function_Registered(c.name);
        EXPECT_EQ(registered.index, first + c.offset) << c.name;
        EXPECT_EQ(registered.argumentCount, c.argumentCount) << c.name;
    }
}

TEST_F(DsBuiltinTest, IdsAreReusedPerKindAndExistsNeverReports)
{
    // A freed id is handed out again before the table grows: after 0 and 1, destroying 0 makes the
    // next create return 0.
    EXPECT_EQ(Call("ds_list_create").val, 0.0);
    EXPECT_EQ(Call("ds_list_create").val, 1.0);
    Call("ds_list_destroy", {RValue(0.0)});
    EXPECT_EQ(Call("ds_list_create").val, 0.0);

    // The second argument picks the kind, and 2 stands for lists. The same id 0 under kind 1 does
    // not exist, and an unmatched kind such as 7 or a negative id gives 0 without an error.
    EXPECT_EQ(Call("ds_exists", {RValue(0.0), RValue(2.0)}).val, 1.0);
    EXPECT_EQ(Call("ds_exists", {RValue(0.0), RValue(1.0)}).val, 0.0);
    EXPECT_EQ(Call("ds_exists", {RValue(0.0), RValue(7.0)}).val, 0.0);
    EXPECT_EQ(Call("ds_exists", {RValue(-1.0), RValue(2.0)}).val, 0.0);
    EXPECT_TRUE(Reports().empty());

    // A negative precision is stored as its absolute value.
    Call("ds_set_precision", {RValue(-0.5)});
    EXPECT_EQ(g_DSPrecision, 0.5);
    // The precision is a global, so 0.5 would otherwise stay in force when the test ends.
    Call("ds_set_precision", {RValue(1e-08)});
}

TEST_F(DsBuiltinTest, DestroyingTwiceIsSilentForListsAndAnErrorForStacks)
{
    RValue list = Call("ds_list_create");
    Call("ds_list_destroy", {list});
    // The second destroy finds a dead id. Lists accept that quietly, while stacks go through
    // DsDestroyChecked and report it.
    Call("ds_list_destroy", {list});
    EXPECT_TRUE(Reports().empty());
    RValue stack = Call("ds_stack_create");
    Call("ds_stack_destroy", {stack});
    Call("ds_stack_destroy", {stack});
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], NO_INDEX);
}

TEST_F(DsBuiltinTest, ListSetFamilyAndMarks)
{
    RValue list = Call("ds_list_create");
    Call("ds_list_add", {list});
    ASSERT_EQ(Reports().size(), 1u) << "an add without a value is the id error";
    EXPECT_EQ(Reports()[0], NO_INDEX);

    // The same negative index takes two routes: ds_list_set writes a console line, seen in Lines,
    // while ds_list_set_post raises an error, seen in Reports.
    Call("ds_list_set", {list, RValue(-1.0), RValue(1.0)});
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "LIST 0 index is negative (-1)\n");
    Call("ds_list_set_post", {list, RValue(-1.0), RValue(1.0)});
    EXPECT_EQ(Reports().back(), "DS_LIST index is negative (-1)\n");

    Call("ds_list_add", {list, Text("a")});
    // The post form returns the value that was replaced, "a", and the pre form below returns the
    // new one, "c". The temporary result lives until the end of the full expression, so the text
    // pointer is still good when it is compared.
    EXPECT_STREQ(
        RValue::GetText(&static_cast<const RValue&>(Call("ds_list_set_post", {list, RValue(0.0), Text("b")}))), "a");
    RValue pre = Call("ds_list_set_pre", {list, RValue(0.0), Text("c")});
    EXPECT_STREQ(RValue::GetText(&pre), "c");

    // The list holds one item, so index 1 is one past its end. The set extends the list instead of
    // failing.
    Call("ds_list_set", {list, RValue(1.0), RValue(3.0)});
    // Marking returns the stored number and does not need a live map with id 3.
    EXPECT_EQ(Call("ds_list_mark_as_map", {list, RValue(1.0)}).val, 3.0);
    RValue isMap = Call("ds_list_is_map", {list, RValue(1.0)});
    EXPECT_EQ(isMap.Kind(), VALUE_BOOL);
    EXPECT_EQ(isMap.val, 1.0);
    RValue found = Call("ds_list_find_value", {list, RValue(1.0)});
    // Compares the raw kind field because marks are extra bits set in it. A mark that slipped
    // through would make this differ from VALUE_REAL.
    EXPECT_EQ(found.kind, VALUE_REAL) << "results never carry a mark";
    // Bad indexes answer differently by call: marking past the end gives -1, asking about a
    // negative index gives undefined.
    EXPECT_EQ(Call("ds_list_mark_as_list", {list, RValue(9.0)}).val, -1.0);
    EXPECT_EQ(Call("ds_list_is_list", {list, RValue(-1.0)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("ds_list_find_value", {list, RValue(99.0)}).Kind(), VALUE_UNDEFINED);
}

TEST_F(DsBuiltinTest, ListTextRoundTripThroughTheBuiltins)
{
    RValue list = Call("ds_list_create");
    Call("ds_list_add", {list, RValue(1.0)});
    RValue text = Call("ds_list_write", {list});
    // The whole text is compared, so any change to the written format fails here even if the
    // reader below still accepts it.
    EXPECT_STREQ(RValue::GetText(&text), "2F0100000100000000000000000000000000F03F");
    RValue other = Call("ds_list_create");
    Call("ds_list_read", {other, text});
    EXPECT_EQ(Call("ds_list_size", {other}).val, 1.0);
}

TEST_F(DsBuiltinTest, MapAddsReplacesAndNestedContainers)
{
    RValue map = Call("ds_map_create");
    EXPECT_EQ(Call("ds_map_add", {map, Text("a"), RValue(1.0)}).val, 1.0);
    // Adding never overwrites: the second add returns 0 and leaves 1 in place. Replacing
    // overwrites but never adds, so "b" gives 0.
    EXPECT_EQ(Call("ds_map_add", {map, Text("a"), RValue(9.0)}).val, 0.0);
    EXPECT_EQ(Call("ds_map_replace", {map, Text("a"), RValue(2.0)}).val, 1.0);
    EXPECT_EQ(Call("ds_map_replace", {map, Text("b"), RValue(3.0)}).val, 0.0);
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("a")}).val, 2.0);
    // With no old value to return, the post form gives back the new one, 5. The second call
    // returns the replaced 5, not the 6 it stores.
    EXPECT_EQ(Call("ds_map_set_post", {map, Text("k"), RValue(5.0)}).val, 5.0);
    EXPECT_EQ(Call("ds_map_set_post", {map, Text("k"), RValue(6.0)}).val, 5.0);

    // The two unused lists take ids 0 and 1, so that the third gets id 2, the number used below.
    Call("ds_list_create");
    Call("ds_list_create");
    RValue list = Call("ds_list_create");
    // A fractional id is accepted for list 2 and stored unrounded, yet the entry still counts as a
    // list.
    EXPECT_EQ(Call("ds_map_add_list", {map, Text("l"), RValue(2.7)}).val, 1.0);
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("l")}).val, 2.7);
    EXPECT_EQ(Call("ds_map_is_list", {map, Text("l")}).val, 1.0);
    // List 2 is alive, but the same number held as a 32-bit integer is refused.
    Call("ds_map_add_list", {map, Text("m"), Int32Value(2)});
    EXPECT_EQ(Reports().back(), "Invalid list index for value");
    Call("ds_map_replace_map", {map, Text("x"), map});
    EXPECT_EQ(Reports().back(), "Unable to use same map for replace");
    EXPECT_EQ(Call("ds_map_add_map", {map, Text("x"), map}).val, 1.0);

    // The entry marks the map as its own child. It is removed first so that the destroy, which
    // also frees marked containers, does not meet the map itself.
    Call("ds_map_delete", {map, Text("x")});
    Call("ds_map_destroy", {map});
    EXPECT_EQ(Call("ds_exists", {list, RValue(2.0)}).val, 0.0) << "the map owned the list it marks";
}

TEST_F(DsBuiltinTest, KeysToArrayAppendsInIterationOrder)
{
    RValue map = Call("ds_map_create");
    // An empty map without a target array gives undefined and not an empty array.
    EXPECT_EQ(Call("ds_map_keys_to_array", {map}).Kind(), VALUE_UNDEFINED);
    Call("ds_map_add", {map, Text("a"), RValue(1.0)});
    Call("ds_map_add", {map, Text("b"), RValue(2.0)});
    RValue array;
    array.kind = VALUE_ARRAY;
    array.pRefArray = Array_Create();
    // One element is in place beforehand, so the expected length is 1 + 2 keys = 3 and the old 9
    // must still come first.
    Array_Grow(array.pRefArray, 1);
    array.pRefArray->items[0] = 9.0;
    RValue keys = Call("ds_map_keys_to_array", {map, array});
    ASSERT_EQ(keys.Kind(), VALUE_ARRAY);
    ASSERT_EQ(keys.pRefArray->length, 3);
    EXPECT_EQ(keys.pRefArray->items[0].val, 9.0);
    RValue first = Call("ds_map_find_first", {map});
    EXPECT_STREQ(RValue::GetText(&keys.pRefArray->items[1]), RValue::GetText(&first));
    EXPECT_EQ(Call("ds_map_find_next", {map, Call("ds_map_find_last", {map})}).Kind(), VALUE_UNDEFINED);

    Call("ds_map_values_to_array", {map, RValue(1.0)});
    EXPECT_EQ(Reports().back(), "expected array got number\n");
}

TEST_F(DsBuiltinTest, GridAccessCheckedAndUnchecked)
{
    RValue grid = Call("ds_grid_create", {RValue(3.0), RValue(2.0)});
    // The grid is 3 wide and 2 high, so x = 3 is the first column outside it.
    EXPECT_EQ(Call("ds_grid_get", {grid, RValue(3.0), RValue(0.0)}).Kind(), VALUE_UNDEFINED);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "Grid 0, index out of bounds reading [3,0] - size is [3,2]\n");
    Call("ds_grid_set", {grid, RValue(-1.0), RValue(0.0), RValue(1.0)});
    EXPECT_EQ(Lines().back(), "Grid 0, index out of bounds writing [-1,0] - size is [3,2]\n");
    // The old value 0 shows that a new grid's cells start at zero.
    EXPECT_EQ(Call("ds_grid_set_post", {grid, RValue(0.0), RValue(0.0), RValue(5.0)}).val, 0.0);
    EXPECT_EQ(Call("ds_grid_set_pre", {grid, RValue(0.0), RValue(0.0), RValue(6.0)}).val, 6.0);

    Runner_SetReleaseMode(true);
    // The line count is noted here because the bad reads below must add none. They still have to
    // give undefined, both through the built-in and through the native DsGrid_Get.
    size_t lines = Lines().size();
    EXPECT_EQ(Call("ds_grid_get", {grid, RValue(0.0), RValue(0.0)}).val, 6.0);
    EXPECT_EQ(Call("ds_grid_get", {grid, RValue(0.0), RValue(-1.0)}).Kind(), VALUE_UNDEFINED);
    RValue direct;
    DsGrid_Get(&direct, 0, 0, -1);
    EXPECT_EQ(direct.Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Lines().size(), lines) << "no checks, no messages";
    Runner_SetReleaseMode(false);

    Call("ds_grid_destroy", {grid});
    EXPECT_EQ(Call("ds_grid_width", {grid}).val, 0.0);
    EXPECT_EQ(Reports().back(), NO_INDEX);
}

TEST_F(DsBuiltinTest, StacksQueuesAndPriorities)
{
    RValue stack = Call("ds_stack_create");
    Call("ds_stack_push", {stack, RValue(1.0), RValue(2.0), RValue(3.0)});
    for (double expected : {3.0, 2.0, 1.0})
        EXPECT_EQ(Call("ds_stack_pop", {stack}).val, expected);
    EXPECT_EQ(Call("ds_stack_pop", {stack}).Kind(), VALUE_UNDEFINED);

    RValue queue = Call("ds_queue_create");
    Call("ds_queue_enqueue", {queue});
    EXPECT_TRUE(Reports().empty()) << "an enqueue without a value is silent";
    Call("ds_queue_enqueue", {queue, Text("a"), Text("b")});
    EXPECT_STREQ(RValue::GetText(&static_cast<const RValue&>(Call("ds_queue_head", {queue}))), "a");
    EXPECT_STREQ(RValue::GetText(&static_cast<const RValue&>(Call("ds_queue_tail", {queue}))), "b");
    EXPECT_EQ(Call("ds_queue_size", {queue}).val, 2.0);
    RValue dequeued = Call("ds_queue_dequeue", {queue});
    EXPECT_STREQ(RValue::GetText(&dequeued), "a");
    // Looks into the storage itself: the queue has id 0, and its first slot held the string "a"
    // before the dequeue.
    EXPECT_EQ(g_DsQueues.slots[0]->items[0].Kind(), VALUE_REAL) << "the queue keeps no reference to what left";

    RValue priority = Call("ds_priority_create");
    // On an empty queue the delete gives a real 0 while the find gives undefined.
    EXPECT_EQ(Call("ds_priority_delete_min", {priority}).val, 0.0);
    EXPECT_EQ(Call("ds_priority_find_min", {priority}).Kind(), VALUE_UNDEFINED);
    // "second" and "third" tie at 7, and the one added earlier wins. Deleting the unrelated
    // "first" flips the tie to "third", so equal priorities keep no insertion order once an entry
    // has been removed.
    Call("ds_priority_add", {priority, Text("first"), RValue(5.0)});
    Call("ds_priority_add", {priority, Text("second"), RValue(7.0)});
    Call("ds_priority_add", {priority, Text("third"), RValue(7.0)});
    RValue max = Call("ds_priority_find_max", {priority});
    EXPECT_STREQ(RValue::GetText(&max), "second");
    Call("ds_priority_delete_value", {priority, Text("first")});
    max = Call("ds_priority_find_max", {priority});
    EXPECT_STREQ(RValue::GetText(&max), "third");
}

// ---- Services for native code ----

TEST_F(DsBuiltinTest, EventMapsAndExtensionServices)
{
    // A pair whose text is null stores its number. The "url" pair has a text, so its 0 is ignored
    // and a string is stored.
    DsMapPair pairs[] = {{"id", 1, nullptr}, {"id", 2, nullptr}, {"url", 0, ""}};
    int map = DsMap_CreateWithPairs(3, pairs);
    CDS_Map* built = DsMap_Get(map);
    RValue id = Text("id"), url = Text("url");
    EXPECT_EQ(built->Find(&id)->value.val, 1.0) << "the first pair with a key wins";
    EXPECT_EQ(built->Find(&url)->value.Kind(), VALUE_STRING);

    EXPECT_TRUE(DsMap_AddNumber(map, "status", 1));
    // The key is already present, so the add returns false and keeps 1.
    EXPECT_FALSE(DsMap_AddNumber(map, "status", 2));
    int list = DsList_Create();
    DsMap_AddList(map, "items", list);
    EXPECT_EQ(Call("ds_map_is_list", {RValue(static_cast<double>(map)), Text("items")}).val, 1.0);
    DsMap_AddList(map, "missing", 40);
    EXPECT_EQ(Reports().back(), "Invalid list index for value");
    // No map 7 exists. The item is marked all the same, and the destroy below has to cope with it.
    DsList_AddMap(list, 7);
    EXPECT_EQ(Call("ds_list_is_map", {RValue(static_cast<double>(list)), RValue(0.0)}).val, 1.0);

    DsMap_Destroy(map);
    EXPECT_FALSE(g_DsLists.Valid(list)) << "the map owned the list";
    // The map's id is dead by now, so the adds return false and raise nothing to the caller.
    EXPECT_FALSE(DsMap_AddReal(map, "x", 1));
    EXPECT_FALSE(DsMap_AddString(map, "x", "y"));
    EXPECT_EQ(DsMap_Get(-1), nullptr);

    // Traced: fmod(-1, 4) is -1, adding the period gives 3, and fmod(3, 4) stays 3. A period of 0
    // returns the value unchanged and avoids a division by zero.
    EXPECT_EQ(Math_WrapFloat(-1, 4), 3.0f);
    EXPECT_EQ(Math_WrapFloat(5, 0), 5.0f);
}

}  // namespace
