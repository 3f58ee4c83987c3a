// The stack check of outside code: blocks that expressions compile to pass, and every block that would
// make an instruction take pushed bytes for a value, a string or an object is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/VM/VM_Assembler_test.h"
#include "Files/VM/VM_Buffer.h"
#include "Files/VM/VM_Scopes.h"
#include "Files/VM/VM_StackCheck.h"

using vm_test::Assembler;
using vm_test::Label;

namespace {

constexpr int32_t X = 5;
constexpr int32_t Y = 6;
constexpr uint32_t EQUAL = 3;

// A read of x whose scope is the int on top of the stack.
Assembler& PushVarInScopeOnStack(Assembler& code, int32_t id)
{
    return code.Raw(Assembler::Word(VM_PUSH, VM_VAR, 0, 0, true)).Raw(static_cast<uint32_t>(id) | vm_test::REF_NO_INDEX);
}

// One block and the verdict expected of it; the name labels a failure.
struct Case {
    const char* name;
    Assembler code;
    bool sound;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    // Each builder gets a fresh assembler, and the finished code is copied into the case once its
    // labels are placed.
    auto add = [&](const char* name, bool sound, auto build) {
        Assembler code;
        build(code);
        cases.push_back({name, code, sound});
    };
    add("a variable returned", true, [](Assembler& c) { c.PushVar(VM_SCOPE_SELF, X).Ret(); });
    add("a constant made a value", true, [](Assembler& c) { c.PushD(1.5).Conv(VM_DOUBLE, VM_VAR); });
    // No conversion is needed here: the check lets ret take the raw double and leave a value in
    // its place.
    add("a raw constant returned as a value", true, [](Assembler& c) { c.PushD(1.5).Ret(VM_DOUBLE); });
    add("a value plus a constant", true,
        [](Assembler& c) { c.PushVar(VM_SCOPE_SELF, X).PushI(1).Op(VM_ADD, VM_VAR, VM_INT); });
    add("an element read", true, [](Assembler& c) { c.PushI(2).PushElement(VM_SCOPE_SELF, X); });
    // The check remembers the 3 pushed as a constant, so it knows the scope that the variable read
    // takes from the stack.
    add("a scope from a constant int", true, [](Assembler& c) { PushVarInScopeOnStack(c.PushI(3), X); });
    // The second read takes the first one's value as its instance, so one value is left.
    add("a variable of the instance on the stack", true,
        [](Assembler& c) { c.PushVar(VM_SCOPE_SELF, X).PushVar(VM_SCOPE_STACK_INSTANCE, Y); });
    add("a built-in over two values", true,
        [](Assembler& c) { c.PushVar(VM_SCOPE_SELF, X).PushVar(VM_SCOPE_SELF, Y).Call(0, 2); });
    // Each arm leaves one value. The label is the end of the block, where the check looks at each
    // path's stack on its own.
    add("a comparison choosing one of two values", true, [](Assembler& c) {
        Label otherwise, end;
        c.PushVar(VM_SCOPE_SELF, X).PushI(0).Set(EQUAL, VM_VAR, VM_INT).Bf(otherwise);
        c.PushD(1).Conv(VM_DOUBLE, VM_VAR).B(end).Mark(otherwise).PushD(2).Conv(VM_DOUBLE, VM_VAR).Mark(end);
    });
    add("a value dropped, nothing left", true, [](Assembler& c) { c.PushVar(VM_SCOPE_SELF, X).Popz(VM_VAR); });

    add("two longs added as strings", false,
        [](Assembler& c) { c.PushLong(0x4141414141).PushLong(0x4141414141).Op(VM_ADD, VM_STRING, VM_STRING); });
    // Two longs fill the 16 bytes a run takes as its result, but the top slot is no value.
    add("two longs left as the result", false, [](Assembler& c) { c.PushLong(0x41414141).PushLong(6); });
    add("a long converted as a value", false,
        [](Assembler& c) { c.PushLong(0x41414141).PushLong(6).Conv(VM_VAR, VM_DOUBLE); });
    add("a string dropped as a value", false, [](Assembler& c) { c.PushString(0).PushString(0).Popz(VM_VAR); });
    add("a value branched on as a truth", false, [](Assembler& c) {
        Label end;
        c.PushVar(VM_SCOPE_SELF, X).Bt(end).Mark(end);
    });
    // The type is right, but an int that comes from a conversion carries no constant, so the scope
    // cannot be known.
    add("a scope from an int not known", false,
        [](Assembler& c) { PushVarInScopeOnStack(c.PushVar(VM_SCOPE_SELF, X).Conv(VM_VAR, VM_INT), Y); });
    // Refused at the addition, since neither operand is a value; the conversion after it is not
    // reached.
    add("raw operands with a raw result", false,
        [](Assembler& c) { c.PushI(1).PushI(2).Op(VM_ADD, VM_INT, VM_INT).Conv(VM_INT, VM_VAR); });
    add("a conversion to a string", false, [](Assembler& c) { c.PushD(1).Conv(VM_DOUBLE, VM_STRING); });
    // The taken branch arrives with an empty stack, the other path with one value. The push after
    // the label matters: it makes the meeting point an instruction, where stacks are compared, and
    // not the end of the block, where either stack would pass.
    add("paths that meet with different stacks", false, [](Assembler& c) {
        Label end;
        c.PushBool(true).Bt(end).PushD(1).Conv(VM_DOUBLE, VM_VAR).Mark(end).PushD(2).Conv(VM_DOUBLE, VM_VAR);
    });
    // The first pass finds an empty stack at the top and the branch back brings one value, so the
    // disagreement ends the check after a single round.
    add("a loop that grows the stack", false, [](Assembler& c) {
        Label top;
        c.Mark(top).PushVar(VM_SCOPE_SELF, X).B(top);
    });
    // This case and the store below keep their types in order; they are refused because the check
    // knows neither instruction.
    add("a duplicate", false, [](Assembler& c) { c.PushVar(VM_SCOPE_SELF, X).Dup(VM_VAR, 0).Popz(VM_VAR); });
    add("a call of a function value", false, [](Assembler& c) { c.PushVar(VM_SCOPE_SELF, X).CallValue(0); });
    add("a store", false, [](Assembler& c) { c.PushVar(VM_SCOPE_SELF, X).Pop(VM_SCOPE_SELF, Y); });
    return cases;
}

TEST(VMStackCheck, PassesExpressionsAndRefusesPushedBytesTakenForValues)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto size = static_cast<int32_t>(c.code.bytes.size());
        // The stack check requires a verified block, and passing here also shows that a refusal
        // below comes from the stack check itself.
        ASSERT_EQ(VM_Verify(c.code.bytes.data(), size, VMLimits{}), nullptr);
        const char* fault = VM_CheckStack(c.code.bytes.data(), size);
        EXPECT_EQ(fault == nullptr, c.sound) << (fault != nullptr ? fault : "sound");
    }
}

}  // namespace
