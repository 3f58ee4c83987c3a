// Nine-slice settings as scripts see them (the six properties and their errors), the three built-ins,
// attaching with the collector off and on, copies, and the box a nine-slice sprite collides with.

#include "Files/Sprite/Sprite_NineSlice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Instance/InstanceWorld_test.h"
#include "Files/Services/AssetServices.h"
#include "Files/Sprite/Sprite_CollisionServices.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_NineSliceBuiltins.h"
#include "Files/Value/Array.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/PropertyAccessor.h"

namespace {

using builtin_calls::Call;
using builtin_calls::ObjectValue;

// A getter and a setter that refuse an index both report this text, so a read and a write in one
// test give it twice.
constexpr const char* NOT_AN_ARRAY = "trying to index a property which is not an array";

// With the collector off: a sprite owns its nine-slice object and deletes the one it lets go.
class NineSliceTest : public ErrorRecorder {
protected:
    // The collector flag is global, so it is saved here and put back in TearDown; otherwise the
    // setting would leak into the tests that run later in the same process.
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        m_gcWasEnabled = g_GCEnabled;
        g_GCEnabled = false;
        Sprite_Init();
    }
    void TearDown() override
    {
        // The sprites go while the collector is still off, so they are released under the same
        // ownership rule they were attached under. Restoring the flag first would mix the two
        // rules.
        Sprite_Free();
        g_GCEnabled = m_gcWasEnabled;
        ErrorRecorder::TearDown();
    }
    bool m_gcWasEnabled = false;

    // Looks the property up on the prototype, where the accessors live as object values, not on
    // the object itself. Gives null for a missing name or a member of another kind, which is what
    // the first test checks.
    static WZObjectBase* Accessor(CNineSliceData& object, const char* name)
    {
        const RValue* member = object.prototype->FindMember(name);
        return member != nullptr && member->Kind() == VALUE_OBJECT ? member->pObj : nullptr;
    }
    static RValue Get(CNineSliceData& object, const char* name, int index = ARRAY_INDEX_NONE)
    {
        // A value that no property here yields. A refused read leaves it in place, so a test can
        // tell a refusal from a real 0.
        RValue result = -12345.0;
        Property_CallGetter(Accessor(object, name), &object, &result, index);
        return result;
    }
    static void Set(CNineSliceData& object, const char* name, const RValue& value, int index = ARRAY_INDEX_NONE)
    {
        // The default index ARRAY_INDEX_NONE addresses the property as a whole; any other index, 0
        // included, counts as an element access.
        Property_CallSetter(Accessor(object, name), &object, &value, index);
    }
    static RValue Reals(const std::vector<double>& values)
    {
        RValue array;
        // The value is turned into an array by hand, and its kind has to be set before
        // Array_SetElement writes through it. The elements are then stored one by one from index
        // 0.
        array.pRefArray = Array_Create();
        array.flags = 0;
        array.kind = VALUE_ARRAY;
        for (size_t i = 0; i < values.size(); ++i) {
            const RValue value = values[i];
            Array_SetElement(&array, &value, static_cast<int>(i));
        }
        return array;
    }
    // Copies the fixed array into a vector so that one comparison covers every mode and a failure
    // prints them all.
    static std::vector<int32_t> Modes(const CNineSliceData& object)
    {
        return std::vector<int32_t>(object.tileMode, object.tileMode + NINE_SLICE_MODES);
    }
};

TEST_F(NineSliceTest, TheObjectIsANineSliceStructWithSixProperties)
{
    CNineSliceData object;
    EXPECT_EQ(object.objectKind, OBJECT_KIND_NINE_SLICE);
    EXPECT_STREQ(object.classText, "NineSlice");
    ASSERT_NE(object.prototype, nullptr);
    EXPECT_STREQ(object.prototype->classText, "NineSlicePrototype");
    for (const char* name : {"left", "top", "right", "bottom", "enabled", "tilemode"})
        EXPECT_NE(Accessor(object, name), nullptr) << name;
    // A new object starts with its cached geometry marked stale, so nothing can take the unset
    // cache for a computed one.
    EXPECT_TRUE(object.geometry.stale);

    struct Case {
        const char* name;
        // The pointer to member ties each script name to its own field, so a setter that wrote to
        // another border would leave this one at 0 and fail.
        int32_t CNineSliceData::*field;
    };
    for (const Case c : {Case{"left", &CNineSliceData::left}, Case{"top", &CNineSliceData::top},
             Case{"right", &CNineSliceData::right}, Case{"bottom", &CNineSliceData::bottom}}) {
        // Cleared on every pass, since the flag left by the previous border would otherwise
        // satisfy the check below.
        object.geometry.stale = false;
        // The fraction is dropped, not rounded: 7.9 is stored as 7, where rounding would give 8.
        Set(object, c.name, RValue(7.9));
        EXPECT_EQ(object.*c.field, 7) << c.name;
        EXPECT_TRUE(object.geometry.stale) << c.name << " marks the cache stale";
        EXPECT_EQ(Get(object, c.name).val, 7.0) << c.name;
    }
    object.geometry.stale = false;
    Set(object, "enabled", RValue(true));
    EXPECT_TRUE(object.enabled);
    EXPECT_FALSE(object.geometry.stale) << "enabled leaves the cache valid";
    EXPECT_EQ(Get(object, "enabled").val, 1.0);
    EXPECT_TRUE(Reports().empty());
}

// Index 0 is refused as well, so a scalar property does not pass for an array of one element.
TEST_F(NineSliceTest, ScalarPropertiesRefuseAnIndex)
{
    CNineSliceData object;
    // A border other than 0 shows that the refused write of 9 never reached the field; the default
    // 0 could not be told from a reset.
    object.left = 3;
    for (const char* name : {"left", "top", "right", "bottom", "enabled"}) {
        Reports().clear();
        EXPECT_EQ(Get(object, name, 0).val, -12345.0) << name << ": the result is left untouched";
        Set(object, name, RValue(9.0), 0);
        // The first text comes from the read and the second from the write. The list is emptied on
        // each pass, so the count holds for one property.
        EXPECT_EQ(Reports(), (std::vector<std::string>{NOT_AN_ARRAY, NOT_AN_ARRAY})) << name;
    }
    EXPECT_EQ(object.left, 3);
    EXPECT_FALSE(object.enabled);
}

TEST_F(NineSliceTest, TileModesAreCheckedAsTheWholeArrayButNotOneByOne)
{
    ConsoleRecorder consoles;
    CNineSliceData object;

    // Six values for five modes: 0 to 3 are kept, the 9 becomes 0 with a line on the console, and
    // the sixth value is ignored. The bad mode is no script error, so Reports stays empty.
    Set(object, "tilemode", Reals({0, 1, 2, 3, 9, 4}));
    EXPECT_EQ(Modes(object), (std::vector<int32_t>{0, 1, 2, 3, 0}));
    EXPECT_EQ(consoles.Debug(),
        (std::vector<std::string>{"Invalid mode (9) passed to tilemode property in nineslice, "
                                  "defaulting to stretch mode\n"}));
    EXPECT_TRUE(Reports().empty());

    // The length is checked before anything is stored: the two leading 1s do not reach tileMode,
    // and this time the message is a script error.
    Set(object, "tilemode", Reals({1, 1}));
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"Array passed to tilemode property is too small - should have 5 elements"}));
    EXPECT_EQ(Modes(object), (std::vector<int32_t>{0, 1, 2, 3, 0})) << "nothing changes";

    Reports().clear();
    object.geometry.stale = false;
    // With an index the value goes straight into its slot. The same 7 is still there when the
    // whole array is read back at the end.
    Set(object, "tilemode", RValue(7.0), 2);
    EXPECT_EQ(object.tileMode[2], 7) << "an indexed write is stored unchecked";
    EXPECT_TRUE(object.geometry.stale);
    Set(object, "tilemode", RValue(3.0));
    EXPECT_EQ(Modes(object), (std::vector<int32_t>{0, 1, 7, 3, 0})) << "a value that is not an array does nothing";
    EXPECT_TRUE(Reports().empty());

    // 5 is the first index past the end and -1 the one before the start. That -1 gets the range
    // message shows that it does not stand for a missing index.
    for (const int index : {5, -1}) {
        Reports().clear();
        Set(object, "tilemode", RValue(1.0), index);
        EXPECT_EQ(Get(object, "tilemode", index).val, -12345.0);
        const std::string text = "trying to access index " + std::to_string(index) + " from an array with 5 elements";
        EXPECT_EQ(Reports(), (std::vector<std::string>{text, text}));
    }
    EXPECT_EQ(Get(object, "tilemode", 2).val, 7.0);
    // Without an index the getter hands back an array of all five modes, in slot order.
    const RValue all = Get(object, "tilemode");
    ASSERT_EQ(all.Kind(), VALUE_ARRAY);
    ASSERT_EQ(all.pRefArray->length, 5);
    std::vector<double> read;
    for (int i = 0; i < 5; ++i)
        read.push_back(all.pRefArray->items[i].val);
    EXPECT_EQ(read, (std::vector<double>{0, 1, 7, 3, 0}));
}

TEST_F(NineSliceTest, TheBuiltinsCreateHandOutAttachAndDetach)
{
    ConsoleRecorder consoles;
    const int index = Sprite_CreateEmpty();
    CSprite& sprite = *Sprite_Get(index);

    const RValue made = Call(F_Sprite_NineSlice_Create);
    ASSERT_EQ(made.Kind(), VALUE_OBJECT);
    EXPECT_EQ(made.pObj->objectKind, OBJECT_KIND_NINE_SLICE);
    CSprite holder;  // owns it
    // Nothing else would delete the created object while the collector is off, so a local sprite
    // takes it over and releases it at the end of the test.
    holder.SetNineSlice(static_cast<CNineSliceData*>(made.pObj));
    EXPECT_FALSE(holder.nineSlice->enabled);

    const RValue got = Call(F_Sprite_Get_NineSlice, {RValue(double(index))});
    ASSERT_EQ(got.Kind(), VALUE_OBJECT);
    EXPECT_EQ(got.pObj, sprite.nineSlice) << "a sprite without settings gets a new attached object";
    EXPECT_EQ(Call(F_Sprite_Get_NineSlice, {RValue(double(index))}).pObj, got.pObj) << "and keeps it";

    // Attaching this object makes the sprite delete the one behind got, so got.pObj must not be
    // read from here on.
    auto* other = new CNineSliceData();
    EXPECT_EQ(Call(F_Sprite_Set_NineSlice, {RValue(double(index)), ObjectValue(other)}).val, -1.0);
    EXPECT_EQ(sprite.nineSlice, other);
    EXPECT_EQ(sprite.gcProxy, nullptr) << "no proxy without the collector";
    // A 5 is neither an object nor the -1 that detaches, so the old settings stay. The built-in
    // returns -1 for success and refusal alike; only sprite.nineSlice and the console tell them
    // apart.
    EXPECT_EQ(Call(F_Sprite_Set_NineSlice, {RValue(double(index)), RValue(5.0)}).val, -1.0);
    EXPECT_EQ(sprite.nineSlice, other);
    Call(F_Sprite_Set_NineSlice, {RValue(double(index)), RValue(-1.0)});
    EXPECT_EQ(sprite.nineSlice, nullptr);
    // An unknown sprite id is reported on the console by both built-ins, even when the second
    // argument asks only to detach.
    EXPECT_EQ(Call(F_Sprite_Get_NineSlice, {RValue(99.0)}).val, -1.0);
    Call(F_Sprite_Set_NineSlice, {RValue(99.0), RValue(-1.0)});
    EXPECT_EQ(consoles.Debug(),
        (std::vector<std::string>{
            "Invalid second argument passed to sprite_set_nineslice() - should be a nineslice object\n",
            "Sprite id 99 not found\n", "Sprite id 99 not found\n"}));

    // One argument too many, then one too few. A wrong count is a script error and lands in
    // Reports, unlike the bad values above, which go to the console.
    Call(F_Sprite_Get_NineSlice, {RValue(double(index)), RValue(1.0)});
    Call(F_Sprite_Set_NineSlice, {RValue(double(index))});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"Invalid number of arguments to sprite_get_nineslice() - should be 1 argument",
            "Invalid number of arguments passed to sprite_set_nineslice() - should be 2 arguments"}));
}

TEST_F(NineSliceTest, ACopiedSpriteGetsItsOwnObjectWithTheSameSettings)
{
    CSprite source;
    source.frameCount = 1;
    auto* settings = new CNineSliceData();
    settings->left = 4;
    settings->bottom = 6;
    settings->enabled = true;
    // The last slot is set, so a copy that stopped short of the full array would show up in the
    // comparison of the modes.
    settings->tileMode[4] = NINE_SLICE_MIRROR;
    source.SetNineSlice(settings);
    CSprite copy;
    copy.Assign(source);
    ASSERT_NE(copy.nineSlice, nullptr);
    // The two sprites must not share the object: with the collector off each deletes its own, and
    // a shared one would be deleted twice.
    EXPECT_NE(copy.nineSlice, settings);
    EXPECT_EQ(copy.nineSlice->left, 4);
    EXPECT_EQ(copy.nineSlice->bottom, 6);
    EXPECT_TRUE(copy.nineSlice->enabled);
    EXPECT_EQ(Modes(*copy.nineSlice), Modes(*settings));
    EXPECT_TRUE(copy.NineSliceEnabled());
    // The settings stay attached and enabled; the sprite type alone turns the answer to false.
    copy.type = SPRITE_TYPE_VECTOR;
    EXPECT_FALSE(copy.NineSliceEnabled()) << "only bitmap sprites draw nine slices";
}

TEST_F(NineSliceTest, ANineSliceBoxKeepsItsBordersWhileTheCentreStretches)
{
    CSprite sprite;
    sprite.width = sprite.height = 32;
    sprite.frameCount = 1;
    auto* settings = new CNineSliceData();
    settings->left = settings->top = settings->right = settings->bottom = 8;
    settings->enabled = true;
    sprite.SetNineSlice(settings);
    struct Case {
        // Left, top, right, bottom in frame pixels, the last two inclusive: a right of 31 ends at
        // the edge 32 of the 32-pixel frame.
        float box[4];
        int xOrigin, yOrigin;
        float xscale, yscale;
        // The edges relative to the sprite's position, with right and bottom exclusive and the
        // lower value first even when a negative scale mirrors the box.
        std::vector<float> expected;
    };
    // At scale 2 the frame is 64 wide and its borders stay 8, so the centre grows from 16 to 48, a
    // factor of 3. A left of 12 becomes 8 + 4 * 3 = 20, and a right edge of 16 becomes 8 + 8 * 3 =
    // 32. A right edge of 28 lies 4 inside the frame's edge and becomes 64 - 4 = 60.
    const Case cases[] = {
        // The whole frame: scaled as a plain box.
        {{0, 0, 31, 31}, 0, 0, 2, 1, {0, 0, 64, 32}},
        {{0, 0, 31, 31}, 16, 8, 2, 1, {-32, -8, 32, 24}},
        // Edges in the borders keep their distance to the frame's edge; the centre's edges stretch.
        {{4, 4, 27, 27}, 0, 0, 2, 1, {4, 4, 60, 28}},
        {{4, 4, 27, 27}, 0, 0, -2, 1, {-60, 4, -4, 28}},
        {{12, 12, 15, 15}, 0, 0, 2, 1, {20, 12, 32, 16}},
        // Borders wider than the scaled frame: the box is limited to it.
        {{4, 4, 27, 27}, 0, 0, 0.25f, 1, {4, 4, 8, 28}},
    };
    for (const Case& c : cases) {
        sprite.bboxLeft = c.box[0];
        sprite.bboxTop = c.box[1];
        sprite.bboxRight = c.box[2];
        sprite.bboxBottom = c.box[3];
        sprite.xOrigin = c.xOrigin;
        sprite.yOrigin = c.yOrigin;
        std::vector<float> out(4);
        sprite.GetScaledBBox(out.data(), c.xscale, c.yscale);
        EXPECT_EQ(out, c.expected) << c.box[0] << " " << c.xscale;
    }
    // The box of the last case, 4 to 27 with a zero origin, is still set, so plain scaling by 2
    // gives 4 * 2 = 8 and 28 * 2 = 56.
    settings->enabled = false;
    std::vector<float> plain(4);
    sprite.GetScaledBBox(plain.data(), 2, 1);
    EXPECT_EQ(plain, (std::vector<float>{8, 4, 56, 28})) << "disabled: scaled evenly";
}

TEST_F(NineSliceTest, TheCollisionShapeOfANineSliceSpriteIsItsScaledBox)
{
    const int index = Sprite_CreateEmpty();
    CSprite& sprite = *Sprite_Get(index);
    sprite.width = sprite.height = 32;
    sprite.frameCount = 1;
    sprite.bboxRight = sprite.bboxBottom = 31;
    SpriteCollisionShape shape;
    ASSERT_TRUE(Sprite_CollisionShape(index, 2, 3, &shape));
    EXPECT_FALSE(shape.nineSlice);
    auto* settings = new CNineSliceData();
    settings->left = settings->top = settings->right = settings->bottom = 8;
    settings->enabled = true;
    sprite.SetNineSlice(settings);
    // The same call on the same sprite now carries the box: the whole 32-pixel frame at scales 2
    // and 3 gives 64 by 96.
    ASSERT_TRUE(Sprite_CollisionShape(index, 2, 3, &shape));
    EXPECT_TRUE(shape.nineSlice);
    EXPECT_EQ(std::vector<float>(shape.scaledBox, shape.scaledBox + 4), (std::vector<float>{0, 0, 64, 96}));
}

// With the collector on: a sprite holds its nine-slice object through a proxy, so several sprites
// may share one object.
class NineSliceCollectedTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        m_gcWasEnabled = g_GCEnabled;
        // The flag goes on before the world starts and is restored only after it has ended, so
        // both run with the collector enabled.
        g_GCEnabled = true;
        GCWorld_Start();
    }
    void TearDown() override
    {
        GCWorld_EndWithPrototypes();
        g_GCEnabled = m_gcWasEnabled;
        ErrorRecorder::TearDown();
    }
    bool m_gcWasEnabled = false;
};

TEST_F(NineSliceCollectedTest, EachSpritesProxyKeepsASharedObjectAliveUntilTheLastLetsGo)
{
    // Both sprites are locals, so they are destroyed before TearDown ends the world.
    CSprite first, second;
    auto* shared = new CNineSliceData();
    first.SetNineSlice(shared);
    second.SetNineSlice(shared);
    ASSERT_NE(first.gcProxy, nullptr);
    ASSERT_NE(second.gcProxy, nullptr);
    // One proxy per sprite, not per object: the first can let go without touching the hold of the
    // second.
    EXPECT_NE(first.gcProxy, second.gcProxy);
    GC_CollectFull();
    // The test takes a slot of 0 or more as the sign that the object survived the collection.
    EXPECT_GE(shared->tableSlot, 0);

    first.SetNineSlice(nullptr);
    EXPECT_EQ(first.gcProxy, nullptr);
    GC_CollectFull();
    EXPECT_GE(shared->tableSlot, 0) << "the second sprite still holds it";
    EXPECT_EQ(second.nineSlice, shared);
    EXPECT_EQ(second.nineSlice->objectKind, OBJECT_KIND_NINE_SLICE);
}

}  // namespace
