// Skeleton built-ins without a skeletal-animation runtime: registered with their counts, each answers
// its no-skeleton default, and the list built-ins still refuse sprites that are not skeleton sprites.

#include "Files/Sprite/Sprite_SkeletonBuiltins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/ErrorRecorder_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

using builtin_calls::Call;

class SkeletonBuiltinsTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        Function_FreeAll();
        Skeleton_RegisterFunctions();
        Sprite_Init();
        bitmap = Sprite_CreateEmpty();
        skeleton = Sprite_CreateEmpty();
        Sprite_Get(skeleton)->type = SPRITE_TYPE_SKELETON;
    }
    void TearDown() override
    {
        Sprite_Free();
        Function_FreeAll();
        ErrorRecorder::TearDown();
    }

    static BuiltinFunction Find(const char* name, int* argumentCount)
    {
        BuiltinFunction function = nullptr;
        const int index = Function_FindBuiltin(name);
        if (index < 0 || !Function_GetInfo(index, nullptr, &function, argumentCount))
            return nullptr;
        return function;
    }

    int bitmap = -1, skeleton = -1;
};

TEST_F(SkeletonBuiltinsTest, EachAnswersItsDefaultWithItsCount)
{
    ConsoleRecorder consoles;
    struct Case {
        const char* name;
        int argumentCount;
        std::string answer;  // the result as text: a number, "'text'", "false", "undefined" or "[...]"
    };
    const Case cases[] = {
        {"skeleton_animation_set", 1, "0"},
        {"skeleton_animation_set_ext", 2, "-1"},
        {"skeleton_animation_get", 0, "''"},
        {"skeleton_animation_get_position", 1, "-1"},
        {"skeleton_animation_is_finished", 1, "false"},
        {"skeleton_animation_get_event_frames", 2, "[-1]"},
        {"skeleton_skin_create", 2, "undefined"},
        {"skeleton_attachment_create_color", 10, "-1"},
        {"skeleton_get_num_bounds", 0, "0"},
        {"skeleton_get_bounds", 1, "[0,'']"},
        {"skeleton_get_minmax", 0, "[0,0,0,0]"},
        {"draw_skeleton", 11, "-1"},
        {"draw_skeleton_collision", 9, "-1"},
    };
    auto describe = [](const RValue& value) -> std::string {
        switch (value.Kind()) {
        case VALUE_REAL:
            return std::to_string(static_cast<int>(value.val));
        case VALUE_STRING:
            return "'" + builtin_calls::TextOf(value) + "'";
        case VALUE_BOOL:
            return value.val != 0 ? "true" : "false";
        case VALUE_UNDEFINED:
            return "undefined";
        case VALUE_ARRAY: {
            std::string text = "[";
            for (int i = 0; i < value.pRefArray->length; ++i) {
                const RValue& item = value.pRefArray->items[i];
                text += (i > 0 ? "," : "")
                    + (item.Kind() == VALUE_STRING ? "'" + builtin_calls::TextOf(item) + "'"
                                                   : std::to_string(static_cast<int>(item.val)));
            }
            return text + "]";
        }
        default:
            return "kind " + std::to_string(value.Kind());
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int argumentCount = -99;
        const BuiltinFunction function = Find(c.name, &argumentCount);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(argumentCount, c.argumentCount);
        EXPECT_EQ(
            describe(Call(function, std::vector<RValue>(static_cast<size_t>(c.argumentCount), RValue(0.0)))), c.answer);
    }
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(consoles.Debug().empty());
}

TEST_F(SkeletonBuiltinsTest, ListsRefuseSpritesThatAreNotSkeletons)
{
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"skeleton_animation_list", "skeleton_animation_list: Sprite is not a Skeleton"},
        {"skeleton_bone_list", "skeleton_skin_list: Sprite is not a Skeleton"},
        {"skeleton_slot_list", "skeleton_skin_list: Sprite is not a Skeleton"},
        {"skeleton_slot_data", "skeleton_slot_map: Sprite is not a Skeleton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int argumentCount = 0;
        const BuiltinFunction function = Find(c.name, &argumentCount);
        ASSERT_NE(function, nullptr);
        Reports().clear();
        EXPECT_EQ(Call(function, {double(bitmap), 0.0}).val, -1.0);
        EXPECT_EQ(Call(function, {40.0, 0.0}).val, -1.0);
        EXPECT_EQ(Reports(), std::vector<std::string>(2, c.message));
        Reports().clear();
        EXPECT_EQ(Call(function, {double(skeleton), 0.0}).val, -1.0);
        EXPECT_TRUE(Reports().empty()) << "a skeleton sprite without skeleton data adds nothing";
    }
}

TEST_F(SkeletonBuiltinsTest, DrawingAnInstanceLogsWhyNothingIsDrawn)
{
    ConsoleRecorder consoles;
    int argumentCount = 0;
    const BuiltinFunction function = Find("draw_skeleton_instance", &argumentCount);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(argumentCount, 11);
    EXPECT_EQ(Call(function, std::vector<RValue>(11, RValue(123456.0))).val, -1.0);
    EXPECT_EQ(consoles.Debug(),
        std::vector<std::string>{"skeleton_draw_instance: could not find specified instance 123456\n"});
}

}  // namespace
