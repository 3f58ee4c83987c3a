// Skeleton built-ins for a caller without a skeleton state (the skeleton sprite here has no data): each
// answers its no-skeleton default, and the checks that need no skeleton state still run: the lists
// refuse sprites that are not skeleton sprites, the attachment makers refuse sprites that are not
// bitmaps, skeleton_skin_create checks its names, and draw_skeleton_instance says why nothing is drawn.

#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Sprite/Sprite_SkeletonBuiltins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Array.h"
#include "Files/Value/ErrorRecorder_test.h"

namespace {

using builtin_calls::Call;
using builtin_calls::Text;

// The result as text: a number, "'text'", "false", "undefined" or "[...]".
std::string Describe(const RValue& value)
{
    switch (value.Kind()) {
    case VALUE_REAL:
        // The cast drops any fraction, so -1.0 reads "-1" but 0.9 would read "0". The expected
        // answers are whole numbers, and a fractional one would need another format.
        return std::to_string(static_cast<int>(value.val));
    case VALUE_STRING:
        return "'" + builtin_calls::TextOf(value) + "'";
    case VALUE_BOOL:
        return value.val != 0 ? "true" : "false";
    case VALUE_UNDEFINED:
        return "undefined";
    case VALUE_ARRAY: {
        std::string text = "[";
        // Elements are described recursively, so mixed arrays work: a real 0 followed by an empty
        // string gives "[0,'']". The comma goes before each element but the first, and an empty
        // array gives "[]".
        for (int i = 0; i < value.pRefArray->length; ++i)
            text += (i > 0 ? "," : "") + Describe(value.pRefArray->items[i]);
        return text + "]";
    }
    default:
        // No row expects this text, so an answer of another kind fails the comparison and the
        // message shows its number.
        return "kind " + std::to_string(value.Kind());
    }
}

// Gives each test its own registry contents and sprite table, with one sprite of each type the
// built-ins tell apart. The base class collects raised errors, which the test reads through
// Reports().
class SkeletonBuiltinsTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        // Emptied first, so that the names looked up later come from the registration on the next
        // line and not from an earlier test.
        Function_FreeAll();
        Skeleton_RegisterFunctions();
        Sprite_Init();
        // Keeps the type that Sprite_CreateEmpty gives it. The attachment rows rely on that being
        // a bitmap, since they expect no message for this sprite.
        bitmap = Sprite_CreateEmpty();
        skeleton = Sprite_CreateEmpty();
        // Setting the type is enough to pass the lists' type check. skeleton_animation_list then
        // answers -1 without an error for this sprite, but -1 with an error for the bitmap.
        Sprite_Get(skeleton)->type = SPRITE_TYPE_SKELETON;
        vector = Sprite_CreateEmpty();
        Sprite_Get(vector)->type = SPRITE_TYPE_VECTOR;
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse, with the base class last so that the recorder outlives the
        // tables.
        Sprite_Free();
        Function_FreeAll();
        ErrorRecorder::TearDown();
    }

    int bitmap = -1, skeleton = -1, vector = -1;
};

// Builds a script array for the built-ins that take one. Array_CreateResult has to come first,
// because it turns the fresh value into the array that the appends extend.
RValue Array(const std::vector<RValue>& items)
{
    RValue array;
    Array_CreateResult(array);
    for (const RValue& item : items)
        Array_Append(array, item);
    return array;
}

TEST_F(SkeletonBuiltinsTest, EachAnswersWithoutASkeleton)
{
    // Rows are aggregates, so the trailing fields can be left out and are then empty strings. A
    // row with three fields thus also demands that nothing is logged and no error is raised.
    struct Case {
        const char* name;
        std::vector<RValue> args;  // fewer than the count: the rest are 0
        std::string answer;
        std::string log;    // the runtime log's line, if any
        std::string error;  // the error raised, if any
    };
    // Takes the name from the sprite table, so it works only while the fixture's sprites exist.
    // The newline is part of the logged text and has to match too.
    auto notBitmap = [](int sprite) {
        return std::string("ERROR: Sprite '") + Sprite_Get(sprite)->name
            + "' is not valid for use as an attachment (must be a bitmap)\n";
    };
    // Several built-ins have more than one row, to separate checks that share an answer. Index 40
    // has no sprite: skeleton_skin_list raises its type error for it, while
    // skeleton_attachment_create answers -1 silently. The vector sprite is logged as not a bitmap
    // when the third argument is padded with 0, but not when that argument is -1.
    const Case cases[] = {
        {"skeleton_animation_set", {Text("walk")}, "0"},
        {"skeleton_animation_set_ext", {Text("walk"), 1.0}, "-1"},
        {"skeleton_animation_get", {}, "''"},
        {"skeleton_animation_get_ext", {1.0}, "''"},
        {"skeleton_animation_clear", {}, "0"},
        {"skeleton_animation_mix", {Text("walk"), Text("run"), 0.5}, "-1"},
        {"skeleton_animation_get_frame", {}, "-1"},
        {"skeleton_animation_set_frame", {0.0, 3.0}, "0"},
        {"skeleton_animation_get_position", {}, "-1"},
        {"skeleton_animation_set_position", {0.0, 1.25}, "0"},
        {"skeleton_animation_is_finished", {}, "false"},
        {"skeleton_animation_is_looping", {}, "false"},
        {"skeleton_animation_get_duration", {Text("walk")}, "0"},
        {"skeleton_animation_get_frames", {Text("walk")}, "0"},
        {"skeleton_animation_get_event_frames", {Text("walk"), Text("step")}, "[-1]"},
        {"skeleton_animation_list", {double(skeleton)}, "-1"},
        {"skeleton_animation_list", {double(bitmap)}, "-1", "", "skeleton_animation_list: Sprite is not a Skeleton"},
        {"skeleton_skin_list", {double(skeleton)}, "-1"},
        {"skeleton_skin_list", {40.0}, "-1", "", "skeleton_skin_list: Sprite is not a Skeleton"},
        {"skeleton_bone_list", {double(bitmap)}, "-1", "", "skeleton_skin_list: Sprite is not a Skeleton"},
        {"skeleton_slot_list", {double(bitmap)}, "-1", "", "skeleton_skin_list: Sprite is not a Skeleton"},
        {"skeleton_slot_data", {double(skeleton)}, "-1"},
        {"skeleton_slot_data", {double(vector)}, "-1", "", "skeleton_slot_map: Sprite is not a Skeleton"},
        {"skeleton_slot_data_instance", {}, "-1"},
        {"skeleton_skin_get", {}, "''"},
        {"skeleton_skin_set", {Text("red")}, "-1"},
        {"skeleton_skin_create", {Text("mix"), Array({Text("red"), Text("blue")})}, "undefined"},
        {"skeleton_skin_create", {Text("mix"), Text("red")}, "undefined", "",
            "skeleton_skin_create argument 2 incorrect type (string) expecting an Array"},
        {"skeleton_skin_create", {Text("mix"), Array({Text("red"), 7.0})}, "undefined", "",
            "skeleton_skin_create argument 2 [array element 1] incorrect type (number) expecting a String"},
        {"skeleton_attachment_get", {Text("hand")}, "''"},
        {"skeleton_attachment_set", {Text("hand"), Text("sword")}, "-1"},
        {"skeleton_attachment_exists", {Text("sword")}, "undefined"},
        {"skeleton_attachment_create", {Text("sword"), double(bitmap)}, "-1"},
        {"skeleton_attachment_create", {Text("sword"), double(vector)}, "-1", notBitmap(vector)},
        {"skeleton_attachment_create", {Text("sword"), double(vector), -1.0}, "-1"},
        {"skeleton_attachment_create", {Text("sword"), 40.0}, "-1"},
        {"skeleton_attachment_create_colour", {Text("sword"), double(skeleton)}, "-1", notBitmap(skeleton)},
        {"skeleton_attachment_create_color", {Text("sword"), double(bitmap)}, "-1"},
        {"skeleton_attachment_replace", {Text("sword"), double(vector)}, "-1", notBitmap(vector)},
        {"skeleton_attachment_replace_colour", {Text("sword"), double(bitmap)}, "-1"},
        {"skeleton_attachment_replace_color", {Text("sword"), double(vector)}, "-1", notBitmap(vector)},
        {"skeleton_attachment_destroy", {Text("sword")}, "undefined"},
        {"skeleton_slot_colour_get", {Text("hand")}, "-1"},
        {"skeleton_slot_color_get", {Text("hand")}, "-1"},
        {"skeleton_slot_colour_set", {Text("hand"), 255.0, 1.0}, "-1"},
        {"skeleton_slot_color_set", {Text("hand"), 255.0, 1.0}, "-1"},
        {"skeleton_slot_alpha_get", {Text("hand")}, "-1"},
        {"skeleton_bone_data_get", {Text("arm")}, "-1"},
        {"skeleton_bone_data_set", {Text("arm")}, "-1"},
        {"skeleton_bone_state_get", {Text("arm")}, "-1"},
        {"skeleton_bone_state_set", {Text("arm")}, "-1"},
        {"skeleton_collision_draw_set", {1.0}, "-1"},
        {"skeleton_get_num_bounds", {}, "0"},
        {"skeleton_get_bounds", {99.0}, "[0,'']"},
        {"skeleton_get_minmax", {}, "[0,0,0,0]"},
        {"skeleton_find_slot", {}, "undefined"},
        {"draw_skeleton", {double(skeleton), Text("walk"), Text("red")}, "-1"},
        {"draw_skeleton_time", {double(skeleton), Text("walk"), Text("red"), 0.5}, "-1"},
        {"draw_skeleton_collision", {double(skeleton), Text("walk")}, "-1"},
        {"draw_skeleton_instance", {123456.0, Text("walk"), Text("red")}, "-1",
            "skeleton_draw_instance: could not find specified instance 123456\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Going through the script name tests the table row as well as the handler. A name that
        // was not registered has a negative index, and the assertion then ends the whole test
        // before a missing function could be called.
        const RegisteredBuiltin registered = Function_Registered(c.name);
        ASSERT_GE(registered.index, 0);
        std::vector<RValue> args = c.args;
        // Pads with real zeros up to the registered count: skeleton_attachment_create gives two
        // values and receives six zeros to make eight. It would also cut off surplus values, so a
        // row should not list more than the count.
        args.resize(static_cast<size_t>(registered.argumentCount), RValue(0.0));
        // Made anew for each row and before the call, so that it holds only this row's lines. The
        // errors outlive the loop's body and are cleared by hand for the same reason.
        ConsoleRecorder consoles;
        Reports().clear();
        EXPECT_EQ(Describe(Call(registered.function, args)), c.answer);
        // Whole lists are compared, so an unexpected extra line fails just as a missing one does.
        EXPECT_EQ(consoles.Debug(), c.log.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.log});
        EXPECT_EQ(Reports(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    }
}

}  // namespace
