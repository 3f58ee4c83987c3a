// The registry start-up builds: the order of both groups, the platform names after them, the
// read-only set, the shared colour spellings, and the refusal of a write without setter.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Files/BuiltInVariable/BuiltIn_World_test.h"
#include "Files/Instance/Instance.h"

namespace builtin_test {
namespace {

// The names of a space-separated text, in order.
std::vector<std::string> Words(const char* text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    // Extraction skips any run of blanks and fails at the end of the text, which ends the loop
    // without adding an empty word.
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The order matters here: a name's position is the id the registry must give it. Adjacent literals
// are joined without a separator, so each line but the last needs its closing blank, or two names
// would merge into one.
const std::vector<std::string> INSTANCE_NAMES
    = Words("x y xprevious yprevious xstart ystart hspeed vspeed direction speed friction gravity "
            "gravity_direction in_collision_tree object_index id alarm solid visible managed persistent depth "
            "bbox_left bbox_right bbox_top bbox_bottom sprite_index image_index image_single image_number "
            "sprite_width sprite_height sprite_xoffset sprite_yoffset image_xscale image_yscale image_angle "
            "image_alpha image_blend image_speed mask_index path_index path_position path_positionprevious "
            "path_speed path_scale path_orientation path_endaction timeline_index timeline_position "
            "timeline_speed timeline_running timeline_loop async_load event_data iap_data phy_rotation "
            "phy_position_x phy_position_y phy_angular_velocity phy_linear_velocity_x phy_linear_velocity_y "
            "phy_speed_x phy_speed_y phy_angular_damping phy_linear_damping phy_bullet phy_fixed_rotation "
            "phy_active phy_mass phy_inertia phy_com_x phy_com_y phy_speed phy_dynamic phy_kinematic "
            "phy_sleeping phy_position_xprevious phy_position_yprevious phy_collision_points phy_collision_x "
            "phy_collision_y phy_col_normal_x phy_col_normal_y display_aa delta_time webgl_enabled layer "
            "in_sequence sequence_instance drawn_by_sequence");
// The first name follows directly on the instance group, so argument_relative must get id 91. Both
// spellings of the background colour names are listed, since each has an entry of its own.
const std::vector<std::string> GLOBAL_NAMES
    = Words("argument_relative argument argument0 argument1 argument2 argument3 argument4 argument5 argument6 "
            "argument7 argument8 argument9 argument10 argument11 argument12 argument13 argument14 argument15 "
            "argument_count debug_mode pointer_invalid pointer_null undefined NaN infinity room room_first "
            "room_last transition_kind transition_steps score lives health game_id game_display_name "
            "game_project_name game_save_id working_directory temp_directory program_directory instance_count "
            "instance_id room_width room_height room_caption room_speed room_persistent background_color "
            "background_showcolor background_colour background_showcolour background_visible "
            "background_foreground background_index background_x background_y background_width background_height "
            "background_htiled background_vtiled background_xscale background_yscale background_hspeed "
            "background_vspeed background_blend background_alpha view_enabled view_current view_visible "
            "view_xview view_yview view_wview view_hview view_xport view_yport view_wport view_hport view_angle "
            "view_hborder view_vborder view_hspeed view_vspeed view_object view_surface_id view_camera mouse_x "
            "mouse_y mouse_button mouse_lastbutton keyboard_key keyboard_lastkey keyboard_lastchar "
            "keyboard_string cursor_sprite show_score show_lives show_health caption_score caption_lives "
            "caption_health fps fps_real current_time current_year current_month current_day current_weekday "
            "current_hour current_minute current_second event_type event_number event_object event_action "
            "error_occurred error_last application_surface font_texture_page_size audio_bus_main");
// These six come last in the registry, behind audio_bus_main.
const std::vector<std::string> PLATFORM_NAMES
    = Words("os_type os_device os_version os_browser browser_width browser_height");
// Drawn from all three groups. The order is of no importance here, since the names are only looked
// up in a set.
const std::vector<std::string> READ_ONLY_NAMES
    = Words("in_collision_tree object_index id managed bbox_left bbox_right bbox_top bbox_bottom image_number "
            "sprite_width sprite_height sprite_xoffset sprite_yoffset path_index async_load event_data iap_data "
            "phy_mass phy_inertia phy_com_x phy_com_y phy_speed phy_dynamic phy_kinematic phy_sleeping "
            "phy_position_xprevious phy_position_yprevious phy_collision_points phy_collision_x phy_collision_y "
            "phy_col_normal_x phy_col_normal_y display_aa delta_time webgl_enabled in_sequence sequence_instance "
            "argument_relative argument_count debug_mode pointer_invalid pointer_null undefined NaN infinity "
            "room_first room_last game_id game_display_name game_project_name game_save_id working_directory "
            "temp_directory program_directory instance_count instance_id background_width background_height "
            "view_current mouse_x mouse_y fps fps_real current_time current_year current_month current_day "
            "current_weekday current_hour current_minute current_second event_type event_number event_object "
            "event_action application_surface audio_bus_main os_type os_device os_version os_browser "
            "browser_width browser_height");

using BuiltInRegistryTest = BuiltInTest;

TEST_F(BuiltInRegistryTest, GroupsAreRegisteredInOrderAndEveryNameResolvesToItsPosition)
{
    std::vector<std::string> expected = INSTANCE_NAMES;
    // Joined in the order of registration, so an index into expected is also the id of that name.
    expected.insert(expected.end(), GLOBAL_NAMES.begin(), GLOBAL_NAMES.end());
    expected.insert(expected.end(), PLATFORM_NAMES.begin(), PLATFORM_NAMES.end());
    std::vector<std::string> registered;
    for (int index = 0; index < Variable_BuiltIn_Count(); ++index)
        registered.emplace_back(Variable_BuiltIn_GetName(index));
    // Comparing whole lists catches a missing, an additional and a swapped name alike.
    EXPECT_EQ(registered, expected);
    // The length of INSTANCE_NAMES, with ids 0 to 90. The platform names at the end do not count
    // towards the instance group.
    EXPECT_EQ(Variable_BuiltIn_InstanceCount(), 91);
    // Also shows that the names are unique: of two equal names, a lookup could give the right
    // position for only one.
    for (size_t index = 0; index < expected.size(); ++index)
        EXPECT_EQ(Variable_BuiltIn_Find(expected[index].c_str()), static_cast<int>(index)) << expected[index];
    // Lookup is case-sensitive: "x" has id 0, while "X" is unknown and gives -1.
    EXPECT_EQ(Variable_BuiltIn_Find("X"), -1);
}

TEST_F(BuiltInRegistryTest, ExactlyTheListedVariablesAreReadOnly)
{
    const std::set<std::string> readOnly(READ_ONLY_NAMES.begin(), READ_ONLY_NAMES.end());
    for (int index = 0; index < Variable_BuiltIn_Count(); ++index) {
        const BuiltInVariable* entry = Variable_BuiltIn_Entry(index);
        // Checks both directions at once: a listed variable must refuse writes and an unlisted one
        // must allow them. A misspelt name in the list shows up through its real variable, which
        // is then expected to be writable.
        EXPECT_EQ(entry->canSet, readOnly.count(entry->name) == 0) << entry->name;
        // No variable is write-only, so a read may rely on the getter.
        EXPECT_NE(entry->getter, nullptr) << entry->name;
    }
}

TEST_F(BuiltInRegistryTest, ARestartBuildsTheSameRegistryAgain)
{
    const int count = Variable_BuiltIn_Count();
    // The registry is already filled by the set-up. A second start must begin anew; appending
    // would double the count.
    Variable_BuiltIn_Init();
    EXPECT_EQ(Variable_BuiltIn_Count(), count);
    // The last of the global names, followed by the six platform names, hence seven before the
    // end.
    EXPECT_EQ(Variable_BuiltIn_Find("audio_bus_main"), count - 7);
}

TEST_F(BuiltInRegistryTest, AWriteToABoundingBoxIsRefusedWithTheAccessMessage)
{
    ASSERT_TRUE(LoadObjects({world_test::Object("o")}));
    CInstance* instance = Create(0, 5, 6);
    const RValue value(40.0);
    // Goes through the general setter for objects, which is where the access message comes from.
    // Nothing in the bounding box code itself is asked.
    EXPECT_FALSE(Variable_SetOnObject(Instance_AsObject(instance), Id("bbox_left"), ARRAY_INDEX_NONE, &value));
    // The newline is part of the message.
    EXPECT_EQ(Reports(), std::vector<std::string>{"unable to set built in variable bbox_left\n"});
    // The left edge still lies at the instance's x of 5, so the refused 40 was not stored.
    EXPECT_EQ(Number("bbox_left", instance), 5.0);
}

TEST_F(BuiltInRegistryTest, BothColourSpellingsShareOneColour)
{
    // Written under one spelling and read under the other, and below the other way round, so
    // neither name can have storage of its own. No instance is passed, as these variables belong
    // to the room.
    ASSERT_TRUE(Write("background_colour", RValue(255.0)));
    EXPECT_EQ(Number("background_color"), 255.0);
    EXPECT_EQ(m_room->colour, 255);
    ASSERT_TRUE(Write("background_showcolor", RValue(0.0)));
    EXPECT_EQ(Number("background_showcolour"), 0.0);
    // The two entries share their accessors but keep separate ids, so code that compares ids must
    // treat the spellings as different variables.
    EXPECT_EQ(Variable_BuiltIn_Entry(Id("background_color"))->getter,
        Variable_BuiltIn_Entry(Id("background_colour"))->getter);
    EXPECT_NE(Id("background_color"), Id("background_colour"));
}

}  // namespace
}  // namespace builtin_test
