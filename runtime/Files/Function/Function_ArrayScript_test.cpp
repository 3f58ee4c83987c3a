// Array behaviour as scripts see it, whatever the storage does underneath: each case runs a short
// script of element writes and built-in calls on an array `a` (and `b`, a callee's copy of it) and
// checks the contents both end with. Long appends cross many storage growths; pops, deletes and
// resizes are followed by writes past the end, whose new elements must read as the real 0.

#include <functional>

#include "Files/Function/Function_ArrayCalls_test.h"
#include "Files/Value/String.h"

namespace {

constexpr ArrayOwnerToken CALLER = 11;
constexpr ArrayOwnerToken CALLEE = 22;

enum class Op {
    Append,       // a[array_length(a)] = value, `count` times, value rising by 1 each time
    WriteAt,      // a[index] = value
    WriteDirect,  // a[@ index] = value: the element address compiled code writes through
    Push,         // array_push(a, value), `count` times, value rising by 1 each time
    Pop,          // array_pop(a), `count` times; the last one must give `value`
    Delete,       // array_delete(a, index, count)
    Insert,       // array_insert(a, index, value)
    Resize,       // array_resize(a, count)
    CopyOwn,      // a[index] = a[count]: the stored value lies in a's own block
    CalleeTakes,  // b = a, then the callee (another owner) runs the following steps on b
};

struct Step {
    Op op;
    int index = 0;
    double value = 0;
    int count = 1;
};

// `count` elements first, first + step, ...
struct Span {
    int count;
    double first;
    double step = 1;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Span> a;
    std::vector<Span> b = {};
};

std::vector<double> Expand(const std::vector<Span>& spans)
{
    std::vector<double> out;
    for (const Span& span : spans) {
        for (int i = 0; i < span.count; ++i)
            out.push_back(span.first + span.step * i);
    }
    return out;
}

class ArrayScriptTest : public BuiltinCallTest {
protected:
    void SetUp() override
    {
        BuiltinCallTest::SetUp();
        m_savedOwner = g_CurrentArrayOwner;
        m_savedCopyOnWrite = g_ArrayCopyOnWrite;
        Array_SetCurrentOwner(CALLER);
        Array_SetCopyOnWrite(true);
    }

    void TearDown() override
    {
        Array_SetCurrentOwner(m_savedOwner);
        Array_SetCopyOnWrite(m_savedCopyOnWrite);
        BuiltinCallTest::TearDown();
    }

    // Runs one step on the holder; compiled code hands built-ins a reference to the variable.
    static void Run(const Step& step, RValue* holder)
    {
        RValue reference;
        reference.ptr = holder;
        reference.kind = VALUE_PTR;
        const bool repeated = step.op == Op::Append || step.op == Op::Push || step.op == Op::Pop;
        if (!repeated) {
            RunOnce(step, holder, reference);
            return;
        }
        for (int i = 0; i < step.count; ++i) {
            const RValue value(step.value + i);
            if (step.op == Op::Append) {
                Array_SetValue(holder, &value, nullptr, Length(*holder));
            } else if (step.op == Op::Push) {
                Call("array_push", {reference, value});
            } else {
                const RValue popped = Call("array_pop", {reference});
                if (i == step.count - 1) {
                    EXPECT_EQ(popped.val, step.value);
                }
            }
        }
    }

    static void RunOnce(const Step& step, RValue* holder, const RValue& reference)
    {
        const RValue value(step.value);
        switch (step.op) {
        case Op::WriteAt:
            Array_SetValue(holder, &value, nullptr, step.index);
            break;
        case Op::WriteDirect:
            *RValue::ArrayElementForWrite(holder, step.index) = value;
            break;
        case Op::Delete:
            Call("array_delete", {reference, RValue(step.index), RValue(step.count)});
            break;
        case Op::Insert:
            Call("array_insert", {reference, RValue(step.index), value});
            break;
        case Op::Resize:
            Call("array_resize", {reference, RValue(step.count)});
            break;
        case Op::CopyOwn:
            Array_SetValue(holder, Array_ElementPtr(holder->pRefArray, step.count), nullptr, step.index);
            break;
        default:
            break;
        }
    }

    static int Length(const RValue& holder)
    {
        return holder.Kind() == VALUE_ARRAY && holder.pRefArray != nullptr ? Array_Length(holder.pRefArray) : 0;
    }

private:
    ArrayOwnerToken m_savedOwner = 0;
    bool m_savedCopyOnWrite = false;
};

TEST_F(ArrayScriptTest, ScriptsSeeTheSameArraysWhateverTheStorage)
{
    const Case cases[] = {
        {"appending builds the array in order", {{Op::Append, 0, 0, 1000}}, {{1000, 0}}},
        {"pushing builds the array in order", {{Op::Push, 0, 5, 300}}, {{300, 5}}},
        {"a write past the end fills with zeros", {{Op::Append, 0, 1, 2}, {Op::WriteAt, 6, 9}},
            {{2, 1}, {4, 0, 0}, {1, 9}}},
        {"a direct write past the end fills with zeros", {{Op::WriteDirect, 3, 7}}, {{3, 0, 0}, {1, 7}}},
        {"pops give the last elements and shorten", {{Op::Append, 0, 0, 100}, {Op::Pop, 0, 90, 10}}, {{90, 0}}},
        {"popped places read as zeros when written past again",
            {{Op::Append, 0, 1, 5}, {Op::Pop, 0, 3, 3}, {Op::WriteAt, 4, 9}}, {{2, 1}, {2, 0, 0}, {1, 9}}},
        {"popping to empty and appending again", {{Op::Append, 0, 1, 3}, {Op::Pop, 0, 1, 3}, {Op::Append, 0, 7, 2}},
            {{2, 7}}},
        {"deleted places read as zeros when written past again",
            {{Op::Append, 0, 0, 50}, {Op::Delete, 10, 0, 40}, {Op::WriteAt, 12, 5}}, {{10, 0}, {2, 0, 0}, {1, 5}}},
        {"a resize down then up gives zeros", {{Op::Append, 0, 1, 20}, {Op::Resize, 0, 0, 2}, {Op::Resize, 0, 0, 5}},
            {{2, 1}, {3, 0, 0}}},
        {"a resize to nothing then appends", {{Op::Append, 0, 1, 20}, {Op::Resize, 0, 0, 0}, {Op::Append, 0, 4, 2}},
            {{2, 4}}},
        {"inserting into a grown array shifts the rest", {{Op::Append, 0, 0, 4}, {Op::Insert, 1, 9}},
            {{1, 0}, {1, 9}, {3, 1}}},
        {"an own element stored far past the end", {{Op::Append, 0, 3, 1}, {Op::CopyOwn, 1000, 0, 0}},
            {{1, 3}, {999, 0, 0}, {1, 3}}},
        {"an own element stored just past the end of a grown array", {{Op::Append, 0, 0, 16}, {Op::CopyOwn, 16, 0, 5}},
            {{16, 0}, {1, 5}}},
        {"a callee appending to a shared array appends to its own copy",
            {{Op::Append, 0, 0, 10}, {Op::CalleeTakes}, {Op::Append, 0, 10, 5}}, {{10, 0}}, {{15, 0}}},
        {"a callee writing past the end of a popped array sees zeros",
            {{Op::Append, 0, 0, 10}, {Op::Pop, 0, 5, 5}, {Op::CalleeTakes}, {Op::WriteAt, 7, 1}}, {{5, 0}},
            {{5, 0}, {2, 0, 0}, {1, 1}}},
        {"a callee pushing onto a shared array pushes onto the shared array",
            {{Op::Append, 0, 0, 3}, {Op::CalleeTakes}, {Op::Push, 0, 3, 2}}, {{5, 0}}, {{5, 0}}},
        {"the caller's later appends do not reach the callee's copy",
            {{Op::Append, 0, 0, 4}, {Op::CalleeTakes}, {Op::WriteAt, 0, 9}}, {{4, 0}}, {{1, 9}, {3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reports().clear();
        RValue a = MakeArray({});
        RValue b;
        RValue* target = &a;
        for (const Step& step : c.steps) {
            if (step.op == Op::CalleeTakes) {
                b = a;
                Array_SetCurrentOwner(CALLEE);
                target = &b;
                continue;
            }
            Run(step, target);
        }
        Array_SetCurrentOwner(CALLER);
        EXPECT_EQ(Reals(a), Expand(c.a));
        if (target == &b) {
            EXPECT_EQ(Reals(b), Expand(c.b));
        }
        EXPECT_TRUE(Reports().empty());
    }
}

// The elements past a shortened array's end may be kept for later growth; the values they held are
// released at once, not when the storage goes.
TEST_F(ArrayScriptTest, ShorteningReleasesTheCutElementsAtOnce)
{
    struct Shortening {
        const char* name;
        std::function<void(RValue* reference)> shorten;
    };
    const Shortening shortenings[] = {
        {"array_pop", [](RValue* reference) { Call("array_pop", {*reference}); }},
        {"array_delete",
            [](RValue* reference) {
                Call("array_delete", {*reference, RValue(1), RValue(1)});
            }},
        {"array_resize",
            [](RValue* reference) {
                Call("array_resize", {*reference, RValue(1)});
            }},
    };
    for (const Shortening& shortening : shortenings) {
        SCOPED_TRACE(shortening.name);
        RValue a;
        RValue first(1.0);
        Array_SetValue(&a, &first, nullptr, 0);
        RValue text = MakeString("held");
        Array_SetValue(&a, &text, nullptr, 1);
        RefCountedString* record = text.pRefString;
        ASSERT_EQ(record->refCount, 2);

        RValue reference;
        reference.ptr = &a;
        reference.kind = VALUE_PTR;
        shortening.shorten(&reference);

        EXPECT_EQ(record->refCount, 1);
        EXPECT_EQ(Reals(a), (std::vector<double>{1}));
    }
}

}  // namespace
