/*
 * Pins the container texts byte for byte and checks that reading them restores the container. The
 * tests spell records by hand from little-endian fields, compare them with what the writers
 * produce, and feed them to the readers. Further tests cover the older layouts, the plain map
 * text, unsupported kinds, and counts or nesting that must be refused. Containers that should
 * survive a failed read are filled beforehand, so a change would show.
 */
#include "Files/DS/DS_Text.h"

#include "Files/Base/GC.h"
#include "Files/DS/DS_Fixture_test.h"
#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Priority.h"
#include "Files/DS/DS_Queue.h"
#include "Files/DS/DS_Stack.h"
#include "Files/DS/DS_Value.h"
#include "Files/Value/Array.h"

namespace {

// Little-endian spellings of the doubles the records below hold.
constexpr const char* REAL_1 = "000000000000F03F";
constexpr const char* REAL_2 = "0000000000000040";
constexpr const char* REAL_3 = "0000000000000840";
constexpr const char* REAL_4 = "0000000000001040";

// A whole real value: kind 0 as eight zero digits, then the double's 8 bytes, 12 bytes in all.
std::string Real(const char* bits) { return std::string("00000000") + bits; }

class DsTextTest : public DsFixture { };

// ---- Exact texts of each kind, written and read back ----

TEST_F(DsTextTest, ListTextsAreExactAndReadBack)
{
    struct Case {
        std::vector<RValue> values;
        std::string text;
    };
    // "2F010000" is 0x12F = 303, the newest list code, followed by the count. The string case then
    // has kind 1, byte count 3 and the bytes 61 62 63, without a terminator.
    Case cases[] = {
        {{}, "2F01000000000000"},
        {{RValue(1.0)}, "2F01000001000000" + Real(REAL_1)},
        {{Text("abc")}, "2F010000010000000100000003000000616263"},
    };
    for (Case& c : cases) {
        CDS_List list;
        for (RValue& value : c.values)
            list.Add(&value);
        EXPECT_EQ(TakeText(DS_WriteList(&list)), c.text);

        CDS_List copy;
        ASSERT_TRUE(DS_ReadList(&copy, c.text.c_str(), false)) << c.text;
        ASSERT_EQ(copy.Size(), static_cast<int>(c.values.size()));
        EXPECT_EQ(copy.capacity, copy.Size()) << "a read list holds exactly its count";
        for (int i = 0; i < copy.Size(); ++i)
            EXPECT_TRUE(DS_Equal(copy.GetItem(i), &c.values[i]));
        // Writing the copy again shows that nothing the text records was lost on the way in.
        EXPECT_EQ(TakeText(DS_WriteList(&copy)), c.text);
    }
}

TEST_F(DsTextTest, StackMapPriorityAndGridTextsAreExactAndReadBack)
{
    CDS_Stack stack;
    RValue one(1.0), two(2.0), three(3.0), four(4.0), x = Text("x"), a = Text("A");
    stack.Push(&one);
    stack.Push(&two);
    // 0x67 is 103 and the count is 2; the values go bottom to top, so the last one, 2.0, must be
    // on top after reading.
    std::string stackText = "6700000002000000" + Real(REAL_1) + Real(REAL_2);
    EXPECT_EQ(TakeText(DS_WriteStack(&stack)), stackText);
    CDS_Stack stackCopy;
    ASSERT_TRUE(DS_ReadStack(&stackCopy, stackText.c_str(), false));
    EXPECT_EQ(stackCopy.Top()->val, 2.0);

    CDS_Map map;
    map.Add(&a, &one);
    // 0x193 is 403, with one entry: the key has kind 1, length 1 and byte 41 ("A"), and the real
    // value follows directly.
    std::string mapText = "93010000010000000100000001000000"
                          "41"
        + Real(REAL_1);
    EXPECT_EQ(TakeText(DS_WriteMap(&map)), mapText);
    CDS_Map mapCopy;
    ASSERT_TRUE(DS_ReadMap(&mapCopy, mapText.c_str()));
    ASSERT_NE(mapCopy.Find(&a), nullptr);
    EXPECT_EQ(mapCopy.Find(&a)->value.val, 1.0);

    CDS_Priority priority;
    priority.Add(&x, &two);
    // 0x1F7 is 503. The priority 2.0 stands before the value "x", although Add takes them the
    // other way round.
    std::string priorityText = "F701000001000000" + Real(REAL_2) + "010000000100000078";
    EXPECT_EQ(TakeText(DS_WritePriority(&priority)), priorityText);
    CDS_Priority priorityCopy;
    ASSERT_TRUE(DS_ReadPriority(&priorityCopy, priorityText.c_str(), false));
    EXPECT_STREQ(RValue::GetText(priorityCopy.FindMax()), "x");
    EXPECT_EQ(priorityCopy.FindPriority(&x)->val, 2.0);

    // Cells go column by column: (0,0), (0,1), (1,0), (1,1).
    CDS_Grid grid(2, 2);
    grid.Store(grid.Cell(0, 0), &one);
    grid.Store(grid.Cell(1, 0), &two);
    grid.Store(grid.Cell(0, 1), &three);
    grid.Store(grid.Cell(1, 1), &four);
    // 0x25B is 603, then width and height. The value 3.0 at (0,1) comes before 2.0 at (1,0); a
    // row-by-row writer would swap them, which a grid with equal cells would not reveal.
    std::string gridText = "5B0200000200000002000000" + Real(REAL_1) + Real(REAL_3) + Real(REAL_2) + Real(REAL_4);
    EXPECT_EQ(TakeText(DS_WriteGrid(&grid)), gridText);
    CDS_Grid gridCopy(0, 0);
    ASSERT_TRUE(DS_ReadGrid(&gridCopy, gridText.c_str(), false));
    EXPECT_EQ(gridCopy.Cell(1, 0)->val, 2.0);
    EXPECT_EQ(gridCopy.Cell(0, 1)->val, 3.0);
}

TEST_F(DsTextTest, GridWithoutCellsReads)
{
    // Starts with 3 x 3 cells, so the zeros expected below can only come from the read.
    CDS_Grid grid(3, 3);
    ASSERT_TRUE(DS_ReadGrid(&grid, "5B0200000000000000000000", false));
    EXPECT_EQ(grid.width, 0);
    EXPECT_EQ(grid.height, 0);
    EXPECT_EQ(grid.cells, nullptr);
}

TEST_F(DsTextTest, PartlyDequeuedQueueKeepsItsConsumedSlotsHeadAndTail)
{
    // 0xCB is 203, then tail 2, head 1 and capacity 2. Slot 0 is already consumed, so one value
    // waits, the 2.0 in slot 1.
    std::string text = "CB000000"
                       "02000000"
                       "01000000"
                       "02000000"
        + Real(REAL_1) + Real(REAL_2);
    CDS_Queue queue;
    ASSERT_TRUE(DS_ReadQueue(&queue, text.c_str(), false));
    EXPECT_EQ(queue.head, 1);
    EXPECT_EQ(queue.tail, 2);
    EXPECT_EQ(queue.Size(), 1);
    EXPECT_EQ(queue.Head()->val, 2.0);
    EXPECT_EQ(TakeText(DS_WriteQueue(&queue)), text);

    CDS_Queue written;
    RValue one(1.0), two(2.0);
    written.Enqueue(&one);
    written.Enqueue(&two);
    RValue taken;
    // Takes the value out of slot 0, leaving head at 1. The slot itself is expected to keep 1.0
    // and to travel with the text.
    taken = *written.Dequeue();
    CDS_Queue copy;
    ASSERT_TRUE(DS_ReadQueue(&copy, TakeText(DS_WriteQueue(&written)).c_str(), false));
    EXPECT_EQ(copy.head, 1);
    EXPECT_EQ(copy.tail, 2);
    EXPECT_EQ(copy.capacity, written.capacity);
    EXPECT_EQ(copy.items[0].val, 1.0) << "the consumed slot is written as it stands";
}

TEST_F(DsTextTest, MapReadBackKeepsTheIterationOrder)
{
    CDS_Map map;
    for (int i = 0; i < 40; ++i) {
        // Even numbers become real keys and odd ones string keys, so the order is checked over
        // both kinds mixed in one map.
        RValue key = i % 2 == 0 ? RValue(static_cast<double>(i)) : Text(std::to_string(i).c_str());
        RValue value(static_cast<double>(i));
        map.Add(&key, &value);
    }
    CDS_Map copy;
    ASSERT_TRUE(DS_ReadMap(&copy, TakeText(DS_WriteMap(&map)).c_str()));
    ASSERT_EQ(copy.Size(), 40);
    // Walks both maps in step. Sizes were compared first, and a copy that ends early is caught by
    // the null check.
    for (DsMapNode *left = map.FindFirst(), *right = copy.FindFirst(); left != nullptr;
         left = map.Next(left), right = copy.Next(right)) {
        ASSERT_NE(right, nullptr);
        EXPECT_TRUE(DS_Equal(&left->key, &right->key));
    }
}

// ---- Older versions and layouts ----

TEST_F(DsTextTest, Version2ArrayOfOneRowIsPlainAndOfTwoRowsNested)
{
    if (GC_StressBuild)
        GTEST_SKIP() << "the read values wait in a heap buffer, out of sight of the stress build's collections";
    // 0x12E is 302, with one value: array kind 2, row count 1, element count 3. Because the row
    // count is 1, the three reals become the array itself and not an array inside it.
    std::string oneRow = "2E01000001000000"
                         "02000000"
                         "01000000"
                         "03000000"
        + Real(REAL_1) + Real(REAL_2) + Real(REAL_3);
    CDS_List list;
    ASSERT_TRUE(DS_ReadList(&list, oneRow.c_str(), false));
    const RValue* array = list.GetItem(0);
    ASSERT_EQ(array->Kind(), VALUE_ARRAY);
    ASSERT_EQ(array->pRefArray->length, 3);
    EXPECT_EQ(array->pRefArray->items[2].val, 3.0);

    // Here the row count is 2, so each row has its own element count, 1 in both, and stays a
    // nested array: [[1.0], [2.0]].
    std::string twoRows = "2E01000001000000"
                          "02000000"
                          "02000000"
                          "01000000"
        + Real(REAL_1) + "01000000" + Real(REAL_2);
    ASSERT_TRUE(DS_ReadList(&list, twoRows.c_str(), false));
    array = list.GetItem(0);
    ASSERT_EQ(array->pRefArray->length, 2);
    const RValue& second = array->pRefArray->items[1];
    ASSERT_EQ(second.Kind(), VALUE_ARRAY);
    EXPECT_EQ(second.pRefArray->items[0].val, 2.0);
}

TEST_F(DsTextTest, Version1ArrayIsAlwaysRowsAndLegacyKeepsRealsAndText)
{
    // 0x12D is 301. A single row with a single element reads as [[4.0]]; the same fields under
    // code 302 would give the plain [4.0].
    std::string version1 = "2D01000001000000"
                           "02000000"
                           "01000000"
                           "01000000"
        + Real(REAL_4);
    CDS_List list;
    ASSERT_TRUE(DS_ReadList(&list, version1.c_str(), false));
    const RValue* rows = list.GetItem(0);
    ASSERT_EQ(rows->pRefArray->length, 1);
    EXPECT_EQ(rows->pRefArray->items[0].pRefArray->items[0].val, 4.0);

    // Legacy values: kind, real and text whatever the kind.
    std::string legacy = std::string("2F01000002000000") + "00000000" + REAL_3 + "00000000" + "01000000"
        + "0000000000000000" + "02000000" + "6869";
    // The code is 303, yet the flag makes the reader use the legacy layout. The first value is
    // kind 0, 3.0 and an empty text, 16 bytes; the second is kind 1, an ignored 0.0 and the two
    // bytes of "hi".
    ASSERT_TRUE(DS_ReadList(&list, legacy.c_str(), true));
    EXPECT_EQ(list.GetItem(0)->Kind(), VALUE_REAL);
    EXPECT_EQ(list.GetItem(0)->val, 3.0);
    EXPECT_STREQ(RValue::GetText(list.GetItem(1)), "hi");
}

TEST_F(DsTextTest, OldMapTextReads)
{
    CDS_Map map;
    // Flag 1 means a string key and a real value: 41 is "A" and 3FF0000000000000 is 1.0.
    ASSERT_TRUE(DS_ReadMap(&map, "1:41:3FF0000000000000"));
    RValue key = Text("A");
    ASSERT_NE(map.Find(&key), nullptr);
    EXPECT_EQ(map.Find(&key)->value.Kind(), VALUE_REAL);
    EXPECT_EQ(map.Find(&key)->value.val, 1.0);

    // Flag 0 makes key and value reals, "40" standing for 0x4000000000000000 = 2.0; flag 3 makes
    // both strings, here with lower-case digits as well.
    ASSERT_TRUE(DS_ReadMap(&map, "0:4004:40,3:6869:6f6b"));
    // The name notwithstanding, the key looked up is 2.5.
    RValue four(2.5);
    ASSERT_NE(map.Find(&four), nullptr) << "fewer than 16 digits leave the low bytes 0: 0x4004 is 2.5";
    EXPECT_EQ(map.Find(&four)->value.val, 2.0);
    RValue hi = Text("hi");
    ASSERT_NE(map.Find(&hi), nullptr);
    EXPECT_STREQ(RValue::GetText(&map.Find(&hi)->value), "ok");
}

TEST_F(DsTextTest, StructIsWrittenAsItsKindAndReadsAsUndefined)
{
    RValue object;
    object.kind = VALUE_OBJECT;
    object.pObj = nullptr;
    CDS_List list;
    RValue one(1.0);
    list.Add(&object);
    list.Add(&one);
    std::string text = TakeText(DS_WriteList(&list));
    // The object leaves just its kind, 6, with no payload, and the real follows at once. The
    // reader must likewise consume nothing after the kind, or 1.0 would be read from the wrong
    // place.
    EXPECT_EQ(text, "2F0100000200000006000000" + Real(REAL_1));
    CDS_List copy;
    ASSERT_TRUE(DS_ReadList(&copy, text.c_str(), false));
    EXPECT_EQ(copy.GetItem(0)->Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(copy.GetItem(1)->val, 1.0) << "the reader stays in step after the unsupported kind";
    // One message comes from writing and one from reading; the real beside the object adds none.
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0], "Attempting to WriteValue for unsupported type 6\n");
    EXPECT_EQ(Lines()[1], "Attempting to ReadValue for unsupported type 6\n");
}

// ---- Records that cannot be sound fail and change nothing ----

TEST_F(DsTextTest, UnsoundCountsFailWithoutChangingTheContainer)
{
    // In the second text 4 bytes follow a count of 0x7FFFFFFF, room for one value at most. The
    // last text has code 403, outside the list's 301 to 303.
    const char* lists[] = {
        "2F010000FFFFFFFF",          // negative count
        "2F010000FFFFFF7F00000000",  // count far beyond the text
        "2F01000001000000"
        "02000000"
        "FFFFFF7F",  // array count beyond the text
        "93010000",  // a map text handed to the list reader
    };
    // The 7.0 must survive every failed read, which holds only if the reader parses before it
    // clears.
    CDS_List list;
    RValue seven(7.0);
    list.Add(&seven);
    for (const char* text : lists) {
        EXPECT_FALSE(DS_ReadList(&list, text, false)) << text;
        ASSERT_EQ(list.Size(), 1) << text;
        EXPECT_EQ(list.GetItem(0)->val, 7.0);
    }

    CDS_Grid grid(1, 1);
    // Both sides are 2147483647. In 32 bits their product would wrap to 1, and the 4 bytes left
    // would let that pass.
    EXPECT_FALSE(DS_ReadGrid(&grid, "5B020000FFFFFF7FFFFFFF7F00000000", false)) << "width x height overflows 32 bits";
    // This product is 2^32, which would wrap to 0 and look like a grid without cells.
    EXPECT_FALSE(DS_ReadGrid(&grid, "5B02000000000100000001000000000000000000", false))
        << "65536 x 65536 cells in a few bytes";
    EXPECT_FALSE(DS_ReadGrid(&grid, "5B020000FEFFFFFF01000000", false)) << "negative width";
    EXPECT_EQ(grid.width, 1);
    // A huge side and no cells: read at once as an empty grid, not after 2^31 empty columns.
    ASSERT_TRUE(DS_ReadGrid(&grid, "5B020000FFFFFF7F00000000", false));
    EXPECT_EQ(grid.width, 2147483647);
    EXPECT_EQ(grid.height, 0);

    CDS_Queue queue;
    // Tail 5 with capacity 1: the index check refuses it before any slot is read.
    EXPECT_FALSE(DS_ReadQueue(&queue,
        "CB000000"
        "05000000"
        "00000000"
        "01000000"
        "0000000000000000000000",
        false))
        << "a tail past the capacity";

    CDS_Map map;
    // The count has no bytes behind it; the "9" below is too short to have a second character.
    EXPECT_FALSE(DS_ReadMap(&map, "93010000FFFFFF7F"));
    EXPECT_FALSE(DS_ReadMap(&map, "9"));
}

TEST_F(DsTextTest, DeeplyNestedArrayTextFailsInsteadOfExhaustingTheStack)
{
    std::string text = "2F01000001000000";
    // Every level adds array kind 2 and count 1, and enough bytes always follow to satisfy the
    // count check. So it is the depth limit of 512 that has to stop the 5000 levels.
    for (int i = 0; i < 5000; ++i)
        text += "0200000001000000";
    text += Real(REAL_1);
    CDS_List list;
    EXPECT_FALSE(DS_ReadList(&list, text.c_str(), false));
}

TEST_F(DsTextTest, ArrayHoldingItselfIsWrittenAsAnEmptyArrayWhereItRecurs)
{
    RValue array;
    array.kind = VALUE_ARRAY;
    array.pRefArray = Array_Create();
    Array_Grow(array.pRefArray, 1);
    // Makes the array its own single element.
    array.pRefArray->items[0] = array;
    CDS_List list;
    list.Add(&array);
    // After code 303 and count 1 comes the array with kind 2 and length 1, then its element with
    // kind 2 again but length 0, which is where the recursion is cut.
    EXPECT_EQ(TakeText(DS_WriteList(&list)), "2F0100000100000002000000010000000200000000000000");
    // Takes the array out of itself again, so the test leaves no cycle behind.
    array.pRefArray->items[0] = 0.0;
}

}  // namespace
