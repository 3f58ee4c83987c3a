// Lists, stacks, queues and priority queues.

#include "Files/DS/DS_Fixture_test.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Priority.h"
#include "Files/DS/DS_Queue.h"
#include "Files/DS/DS_Stack.h"
#include "Files/DS/DS_Value.h"
#include "Files/Support/Support_Random.h"

namespace {

class DsSequenceTest : public DsFixture { };

// The list goes from [a, b] through [a, b, 0, 0, 0, a] to [b, 0, 0, 0, a], so each index below
// follows from the step before it.
TEST_F(DsSequenceTest, ListIndexRules)
{
    CDS_List list;
    RValue a = Text("a"), b = Text("b"), out;
    list.Add(&a);
    // An index equal to the count is still allowed and appends.
    list.Insert(1, &b);
    list.Insert(3, &b);
    EXPECT_EQ(list.Size(), 2) << "an insert past the count does nothing";

    list.Set(5, &a, &out);
    EXPECT_EQ(list.Size(), 6);
    EXPECT_EQ(out.Kind(), VALUE_REAL) << "a slot never written reads as real 0";
    EXPECT_EQ(list.GetItem(3)->Kind(), VALUE_REAL);
    EXPECT_EQ(list.GetItem(3)->val, 0.0);

    // A negative index is reported and changes nothing: the size is still 6 here, and 5 after the
    // one deletion.
    list.Set(-1, &a);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "DS_LIST index is negative (-1)\n");

    list.Delete(0);
    EXPECT_STREQ(RValue::GetText(list.GetItem(0)), "b");
    EXPECT_EQ(list.Size(), 5);
    // Reads the array directly, because GetItem answers null from the count upwards.
    EXPECT_EQ(list.items[5].Kind(), VALUE_REAL) << "the vacated last slot is real 0";
    EXPECT_EQ(list.FindIndex(&a), 4);
    EXPECT_EQ(list.GetItem(5), nullptr);
}

TEST_F(DsSequenceTest, ListSortAndShuffleKeepTheValues)
{
    CDS_List list;
    double numbers[] = {3, 1, 2, 5, 4};
    for (double number : numbers) {
        RValue value(number);
        list.Add(&value);
    }
    // False sorts in descending order, so index 0 holds 5.
    list.Sort(false);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.GetItem(i)->val, 5.0 - i);
    Random_SetSeed(7);
    list.Shuffle();
    // The sum does not depend on the order, but other values could also add up to 15. The
    // ascending sort below settles it by finding each of 1 to 5 once.
    double sum = 0;
    for (int i = 0; i < 5; ++i)
        sum += list.GetItem(i)->val;
    EXPECT_EQ(sum, 15.0);
    list.Sort(true);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.GetItem(i)->val, 1.0 + i);
}

TEST_F(DsSequenceTest, StackPopsInReverseOrder)
{
    CDS_Stack stack;
    for (double number : {1.0, 2.0, 3.0}) {
        RValue value(number);
        stack.Push(&value);
    }
    for (double expected : {3.0, 2.0, 1.0}) {
        // The popped slot keeps its value until something is stored there, so it can be read after
        // the count has dropped.
        RValue* slot = stack.Pop();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->val, expected);
    }
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_TRUE(stack.Empty());
}

// Forty values in and out one after another, one value always waiting: the head passes 16 and half
// the tail, so the live value moves down to slot 0 while the order and the size stay right.
TEST_F(DsSequenceTest, QueueStaysInOrderAcrossCompaction)
{
    CDS_Queue queue;
    RValue first(0.0);
    queue.Enqueue(&first);
    int compactions = 0;
    for (int i = 0; i < 40; ++i) {
        RValue value(static_cast<double>(i + 1));
        queue.Enqueue(&value);
        ASSERT_EQ(queue.Size(), 2);
        RValue* taken = queue.Dequeue();
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->val, i) << "dequeue " << i;
        // A dequeue raises the head, so a head of 0 right after one means the live values were
        // moved down. That happens at i = 16, where the head reaches 17 with the tail at 18, and
        // again 17 rounds later at i = 33.
        compactions += queue.head == 0;
        ASSERT_EQ(queue.Size(), 1);
        EXPECT_EQ(queue.Head()->val, i + 1);
        EXPECT_EQ(queue.Tail()->val, i + 1);
    }
    EXPECT_GE(compactions, 1);
}

TEST_F(DsSequenceTest, EqualPrioritiesKeepTheLowestIndexAndDeletionsReorder)
{
    CDS_Priority priority;
    RValue first = Text("first"), second = Text("second"), third = Text("third");
    RValue five(5.0), seven(7.0);
    priority.Add(&first, &five);
    priority.Add(&second, &seven);
    priority.Add(&third, &seven);
    // Indexes 1 and 2 tie at 7, and the lower one wins.
    EXPECT_STREQ(RValue::GetText(priority.FindMax()), "second");
    priority.DeleteValue(&first);
    EXPECT_STREQ(RValue::GetText(priority.FindMax()), "third") << "the last pair moved to index 0";

    RValue out;
    // Both remaining priorities are 7, so the minimum is also index 0, the pair that was just
    // moved there.
    priority.DeleteMin(&out);
    EXPECT_STREQ(RValue::GetText(&out), "third");
    // The value is no longer queued; changing its priority must not add it back, so the size stays
    // 1.
    priority.ChangePriority(&first, &five);
    EXPECT_EQ(priority.Size(), 1);
    EXPECT_EQ(priority.values[1].Kind(), VALUE_REAL) << "vacated slots hold no reference";

    CDS_Priority empty;
    RValue untouched(9.0);
    empty.DeleteMax(&untouched);
    EXPECT_EQ(untouched.val, 9.0);
    EXPECT_EQ(empty.FindMin(), nullptr);
}

}  // namespace
