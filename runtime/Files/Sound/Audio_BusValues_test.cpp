// Buses and effect structs as scripts see them: their members, the effects slots' errors, effects
// made from a parameter struct, and emitters moving between buses, back to the main bus when a bus goes.

#include <algorithm>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Function/Function_Sound.h"
#include "Files/Sound/AudioBus.h"
#include "Files/Sound/AudioSamples_test.h"
#include "Files/Sound/AudioSystem_test.h"
#include "Files/Sound/Effects/AudioEffectStruct.h"
#include "Files/Value/Error.h"
#include "Files/Value/PropertyAccessor.h"

namespace {

using namespace builtin_calls;

// Buses and effects are read and written through their property accessors, the way a script's dot
// access reaches them, with errors gathered in a list.
class AudioBusValuesTest : public AudioSystemTest {
protected:
    // The list is emptied before Start, so an error raised while starting would stay in it and
    // upset a test that expects an exact set of reports.
    void SetUp() override
    {
        m_previous = Error_SetReporter([](const char* text) { Reports().push_back(text); });
        Reports().clear();
        Start({{"snd_tone", 0, MakeWav({1, 1, 48000, 16}, BytesOf(MakeTone16(480, 1, 48000)))}});
    }
    void TearDown() override { Error_SetReporter(m_previous); }
    static std::vector<std::string>& Reports()
    {
        static std::vector<std::string> reports;
        return reports;
    }

    // The result begins as -12345, a number no property here holds, so a getter that writes
    // nothing shows up instead of passing for a 0. Without an index the whole property is read.
    static RValue Get(WZObjectBase* object, const char* name, int index = ARRAY_INDEX_NONE)
    {
        RValue result = -12345.0;
        Property_CallGetter(Accessor(object, name), object, &result, index);
        return result;
    }
    static void Set(WZObjectBase* object, const char* name, const RValue& value, int index = ARRAY_INDEX_NONE)
    {
        Property_CallSetter(Accessor(object, name), object, &value, index);
    }
    static RValue Undefined()
    {
        RValue value;
        value.kind = VALUE_UNDEFINED;
        return value;
    }

private:
    // The accessors sit on the prototype rather than on the bus or effect itself. A missing name
    // fails the expectation with that name and gives null.
    static WZObjectBase* Accessor(WZObjectBase* object, const char* name)
    {
        const RValue* member = object->prototype->FindMember(name);
        EXPECT_TRUE(member != nullptr && member->Kind() == VALUE_OBJECT) << name;
        return member != nullptr ? member->pObj : nullptr;
    }
    ErrorReporter m_previous = nullptr;
};

TEST_F(AudioBusValuesTest, ABusHasBypassGainAndEightEffectSlots)
{
    const RValue value = Call(F_AudioBusCreate);
    ASSERT_EQ(value.Kind(), VALUE_OBJECT);
    auto* bus = static_cast<AudioBus*>(value.pObj);
    EXPECT_EQ(bus->objectKind, OBJECT_KIND_AUDIO_BUS);
    EXPECT_STREQ(bus->classText, "AudioBus");
    EXPECT_TRUE(IsBool(Get(bus, "bypass"), false));
    EXPECT_EQ(RealOf(Get(bus, "gain")), 1.0);
    const RValue slots = Get(bus, "effects");
    ASSERT_EQ(slots.Kind(), VALUE_ARRAY);
    ASSERT_EQ(slots.pRefArray->length, 8);
    // Empty slots read as undefined, the same value that clears a slot further down.
    EXPECT_TRUE(std::all_of(slots.pRefArray->items, slots.pRefArray->items + 8, [](const RValue& slot) { return IsUndefined(slot); }));
    // Negative gains are raised to 0, and text is converted to a number before it is stored.
    Set(bus, "gain", RValue(-1.0));
    EXPECT_EQ(RealOf(Get(bus, "gain")), 0.0);
    Set(bus, "gain", Text("0.5"));
    EXPECT_EQ(RealOf(Get(bus, "gain")), 0.5);
    Set(bus, "bypass", RValue(1.0));
    EXPECT_TRUE(bus->bypass);

    const RValue delay = Call(F_AudioEffectCreate, {RValue(1.0)});
    Set(bus, "effects", delay, 2);
    // Both the bus and the getter give back the very struct that was assigned, not a copy, so
    // later changes to its parameters go through one object.
    EXPECT_EQ(bus->Effect(2), delay.pObj);
    EXPECT_EQ(Get(bus, "effects", 2).pObj, delay.pObj);
    struct Refusal {
        RValue value;
        int index;
        const char* report;
    };
    // Index 8 is the first past the last slot, 7. Writing without an index is refused even for a
    // proper array, and an object of another kind, here the bus itself, is turned down like a
    // plain number.
    const Refusal refusals[] = {
        {delay, 8, "Invalid index 8 for array of size 8."},
        {delay, -1, "Invalid index -1 for array of size 8."},
        {slots, ARRAY_INDEX_NONE, "Cannot overwrite AudioBus.effects - access elements by index."},
        {RValue(3.0), 0, "Elements in AudioBus.effects must be either an AudioEffect struct or undefined."},
        {value, 0, "Elements in AudioBus.effects must be either an AudioEffect struct or undefined."},
    };
    // The list is emptied before each write, so every refusal must report exactly once.
    for (const Refusal& refusal : refusals) {
        Reports().clear();
        Set(bus, "effects", refusal.value, refusal.index);
        EXPECT_EQ(Reports(), std::vector<std::string>{refusal.report});
    }
    // Reading checks the index too, with the same wording as a write.
    Reports().clear();
    Get(bus, "effects", 9);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Invalid index 9 for array of size 8."});
    // One struct in two buses has two instances; clearing a slot deletes one.
    Set(g_AudioBusRegistry->MainBus(), "effects", delay, 0);
    auto* effect = static_cast<AudioEffectStruct*>(delay.pObj);
    // The two refused writes of this struct, at 8 and -1, left no instance behind: the count of 2
    // comes from slot 2 of this bus and slot 0 of the main bus.
    EXPECT_EQ(effect->InstanceCount(), 2u);
    Set(bus, "effects", Undefined(), 2);
    EXPECT_EQ(effect->InstanceCount(), 1u);
    EXPECT_TRUE(IsUndefined(Get(bus, "effects", 2)));
}

TEST_F(AudioBusValuesTest, EffectStructsTakeTheirParametersFromAStructOrTheDefaults)
{
    EXPECT_TRUE(IsUndefined(Call(F_AudioEffectCreate)));
    EXPECT_EQ(Reports(), std::vector<std::string>{"audio_effect_create requires at least 1 argument"});
    // Types run from 0 to 6, so 7 is the first one refused.
    EXPECT_TRUE(IsUndefined(Call(F_AudioEffectCreate, {RValue(7.0)})));

    // Builds by hand the struct a script would pass. It gives two members and leaves out mix, so
    // one call covers a value taken as it is, a clamped one and a default.
    RValue params = ObjectValue(WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false));
    Struct_Init(&params);
    params.pObj->AddReal("time", 1.5, 0);
    params.pObj->AddReal("feedback", 7.0, 0);
    const RValue delay = Call(F_AudioEffectCreate, {RValue(1.0), params});
    ASSERT_EQ(delay.Kind(), VALUE_OBJECT);
    EXPECT_EQ(delay.pObj->objectKind, OBJECT_KIND_AUDIO_EFFECT);
    EXPECT_STREQ(delay.pObj->classText, "DelayEffect");
    // The type comes back as an int32, unlike the parameters, so the test reads v32 and not val.
    const RValue type = Get(delay.pObj, "type");
    EXPECT_EQ(type.Kind(), VALUE_INT32);
    EXPECT_EQ(type.v32, 1);
    EXPECT_EQ(RealOf(Get(delay.pObj, "time")), 1.5);
    // The 7.0 given for feedback lies above its range and is brought down to 1.0.
    EXPECT_EQ(RealOf(Get(delay.pObj, "feedback")), 1.0) << "clamped by the table";
    EXPECT_FLOAT_EQ(static_cast<float>(RealOf(Get(delay.pObj, "mix"))), 0.35f) << "not given: the default";
    Set(delay.pObj, "bypass", RValue(true));
    EXPECT_TRUE(IsBool(Get(delay.pObj, "bypass"), true));
    Set(delay.pObj, "time", Text("0.25"));
    EXPECT_EQ(RealOf(Get(delay.pObj, "time")), 0.25);

    const RValue tremolo = Call(F_AudioEffectCreate, {RValue(6.0)});
    EXPECT_STREQ(tremolo.pObj->classText, "TremoloEffect");
    // Integer parameters round down on assignment: 2.7 becomes 2, not 3.
    Set(tremolo.pObj, "shape", RValue(2.7));
    EXPECT_EQ(RealOf(Get(tremolo.pObj, "shape")), 2.0) << "an integer row is floored";
    // No bus holds these two effects, so the test frees them itself.
    delay.pObj->Free(0);
    tremolo.pObj->Free(0);
}

TEST_F(AudioBusValuesTest, EmittersMoveBetweenBusesAndBackToTheMainBusWhenTheirBusGoes)
{
    const RValue emitter = Call(F_AudioEmitterCreate);
    const RValue other = Call(F_AudioEmitterCreate);
    // A new emitter starts on the main bus without being assigned to it.
    const RValue main = Call(F_AudioEmitterGetBus, {RValue(emitter.v32)});
    ASSERT_EQ(main.Kind(), VALUE_OBJECT);
    EXPECT_EQ(main.pObj, g_AudioBusRegistry->MainBus());
    // There is no emitter 99, which gives undefined rather than the main bus.
    EXPECT_TRUE(IsUndefined(Call(F_AudioEmitterGetBus, {RValue(99.0)})));

    const RValue bus = Call(F_AudioBusCreate);
    Call(F_AudioEmitterBus, {RValue(emitter.v32), bus});
    Call(F_AudioEmitterBus, {RValue(other.v32), bus});
    EXPECT_EQ(Call(F_AudioEmitterGetBus, {RValue(emitter.v32)}).pObj, bus.pObj);
    // The list follows the emitter table, so the second emitter created is at position 1. Its
    // entries are reals although creating an emitter answers with an int32, hence the cast below.
    const RValue listed = Call(F_AudioBusGetEmitters, {bus});
    ASSERT_EQ(listed.Kind(), VALUE_ARRAY);
    ASSERT_EQ(listed.pRefArray->length, 2);
    EXPECT_EQ(listed.pRefArray->items[0].Kind(), VALUE_REAL);
    EXPECT_EQ(listed.pRefArray->items[1].val, static_cast<double>(other.v32));
    // Both emitters have left the main bus, so its list is an empty array, not undefined.
    EXPECT_EQ(Call(F_AudioBusGetEmitters, {main}).pRefArray->length, 0);
    // Something that is no bus is none: nothing moves.
    Call(F_AudioEmitterBus, {RValue(emitter.v32), RValue(5.0)});
    EXPECT_EQ(Call(F_AudioEmitterGetBus, {RValue(emitter.v32)}).pObj, bus.pObj);
    EXPECT_EQ(Call(F_AudioBusGetEmitters, {RValue(5.0)}).pRefArray->length, 0);

    // Clearing moves both emitters; the second is checked, and the first is then put back so that
    // the bus has an emitter when it is freed.
    Call(F_AudioBusClearEmitters, {bus});
    EXPECT_EQ(Call(F_AudioEmitterGetBus, {RValue(other.v32)}).pObj, main.pObj);
    Call(F_AudioEmitterBus, {RValue(emitter.v32), bus});
    // The collector frees a bus that scripts dropped: its emitter plays on the main bus again.
    bus.pObj->Free(0);
    // The bus object is gone by now, so the comparison is with the main bus alone.
    EXPECT_EQ(Call(F_AudioEmitterGetBus, {RValue(emitter.v32)}).pObj, main.pObj);
}

}  // namespace
