// The graphics family's registration: every name of the drawing, surface, display, window, text,
// query and skeleton tables with its argument count (259 entries for 225 functions), functions shared
// only by the two spellings of a name and two named pairs, and the names of other platforms'
// facilities, which answer 0 and do nothing else.

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <string>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Graphics/Graphics_UnsupportedBuiltins.h"
#include "Files/Run/Run_Startup.h"

namespace {

// One expected registration: a name as scripts write it and the argument count it must be
// registered with. A row does not say which function is behind the name; the tests look that up
// and compare the functions with each other or with the unsupported built-in.
struct Entry {
    const char* name;
    int argumentCount;  // -1: any number
};

// The working built-ins, colour/color spellings side by side.
constexpr Entry WORKING[] = {
    {"draw_set_colour", 1},
    {"draw_set_color", 1},
    {"draw_get_colour", 0},
    {"draw_get_color", 0},
    {"draw_set_alpha", 1},
    {"draw_get_alpha", 0},
    {"colour_get_red", 1},
    {"color_get_red", 1},
    {"colour_get_green", 1},
    {"color_get_green", 1},
    {"colour_get_blue", 1},
    {"color_get_blue", 1},
    {"colour_get_hue", 1},
    {"color_get_hue", 1},
    {"colour_get_saturation", 1},
    {"color_get_saturation", 1},
    {"colour_get_value", 1},
    {"color_get_value", 1},
    {"make_colour_rgb", 3},
    {"make_color_rgb", 3},
    {"make_colour_hsv", 3},
    {"make_color_hsv", 3},
    {"merge_colour", 3},
    {"merge_color", 3},
    {"draw_clear", 1},
    {"draw_clear_alpha", 2},
    {"draw_getpixel", 2},
    {"draw_getpixel_ext", 2},
    {"draw_enable_drawevent", 1},
    {"shader_enable_corner_id", 1},
    {"draw_enable_swf_aa", 1},
    {"draw_set_swf_aa_level", 1},
    {"draw_get_swf_aa_level", 0},
    {"draw_enable_skeleton_blendmodes", 1},
    {"draw_get_enable_skeleton_blendmodes", 0},
    {"draw_point", 2},
    {"draw_point_colour", 3},
    {"draw_point_color", 3},
    {"draw_line", 4},
    {"draw_line_colour", 6},
    {"draw_line_color", 6},
    {"draw_line_width", 5},
    {"draw_line_width_colour", 7},
    {"draw_line_width_color", 7},
    {"draw_arrow", 5},
    {"draw_rectangle", 5},
    {"draw_rectangle_colour", 9},
    {"draw_rectangle_color", 9},
    {"draw_roundrect", 5},
    {"draw_roundrect_colour", 7},
    {"draw_roundrect_color", 7},
    {"draw_roundrect_ext", 7},
    {"draw_roundrect_colour_ext", 9},
    {"draw_roundrect_color_ext", 9},
    {"draw_triangle", 7},
    {"draw_triangle_colour", 10},
    {"draw_triangle_color", 10},
    {"draw_circle", 4},
    {"draw_circle_colour", 6},
    {"draw_circle_color", 6},
    {"draw_ellipse", 5},
    {"draw_ellipse_colour", 7},
    {"draw_ellipse_color", 7},
    {"draw_set_circle_precision", 1},
    {"draw_get_circle_precision", 0},
    {"draw_healthbar", 11},
    {"draw_button", 5},
    {"draw_path", 4},
    {"draw_primitive_begin", 1},
    {"draw_primitive_begin_texture", 2},
    {"draw_vertex", 2},
    {"draw_vertex_colour", 4},
    {"draw_vertex_color", 4},
    {"draw_vertex_texture", 4},
    {"draw_vertex_texture_colour", 6},
    {"draw_vertex_texture_color", 6},
    {"draw_primitive_end", 0},
    {"draw_self", 0},
    {"draw_sprite", 4},
    {"draw_sprite_ext", 9},
    {"draw_sprite_general", 16},
    {"draw_sprite_part", 8},
    {"draw_sprite_part_ext", 12},
    {"draw_sprite_pos", 11},
    {"draw_sprite_stretched", 6},
    {"draw_sprite_stretched_ext", 8},
    {"draw_sprite_tiled", 4},
    {"draw_sprite_tiled_ext", 8},
    {"draw_surface", 3},
    {"draw_surface_ext", 8},
    {"draw_surface_general", 15},
    {"draw_surface_part", 7},
    {"draw_surface_part_ext", 11},
    {"draw_surface_stretched", 5},
    {"draw_surface_stretched_ext", 7},
    {"draw_surface_tiled", 3},
    {"draw_surface_tiled_ext", 7},
    {"surface_create", -1},
    {"surface_create_ext", 3},
    {"surface_free", 1},
    {"surface_exists", 1},
    {"surface_get_width", 1},
    {"surface_get_height", 1},
    {"surface_get_format", 1},
    {"surface_format_is_supported", 1},
    {"surface_get_texture", 1},
    {"surface_set_target", 1},
    {"surface_set_target_ext", 2},
    {"surface_reset_target", 0},
    {"surface_get_target", 0},
    {"surface_get_target_ext", 1},
    {"surface_depth_disable", 1},
    {"surface_get_depth_disable", 0},
    {"surface_getpixel", 3},
    {"surface_getpixel_ext", 3},
    {"surface_copy", 4},
    {"surface_copy_part", 8},
    {"surface_resize", 3},
    {"surface_save", 2},
    {"surface_save_part", 6},
    {"screen_save", 1},
    {"screen_save_part", 5},
    {"display_get_width", 0},
    {"display_get_height", 0},
    {"display_get_frequency", 0},
    {"display_get_orientation", 0},
    {"Wezo_GetCPUDetails", 0},
    {"display_get_sleep_margin", 0},
    {"display_set_sleep_margin", 1},
    {"display_get_timing_method", 0},
    {"display_set_timing_method", 1},
    {"display_reset", 2},
    {"display_mouse_get_x", 0},
    {"display_mouse_get_y", 0},
    {"display_mouse_set", 2},
    {"window_get_x", 0},
    {"window_get_y", 0},
    {"window_get_width", 0},
    {"window_get_height", 0},
    {"window_get_visible", 0},
    {"window_get_fullscreen", 0},
    {"window_get_caption", 0},
    {"window_get_colour", 0},
    {"window_get_color", 0},
    {"window_get_cursor", 0},
    {"window_mouse_get_x", 0},
    {"window_mouse_get_y", 0},
    {"window_mouse_set", 2},
    {"window_view_mouse_get_x", 1},
    {"window_view_mouse_get_y", 1},
    {"window_views_mouse_get_x", 0},
    {"window_views_mouse_get_y", 0},
    {"window_set_caption", 1},
    {"window_set_colour", 1},
    {"window_set_color", 1},
    {"window_set_cursor", 1},
    {"window_set_fullscreen", 1},
    {"window_set_position", 2},
    {"window_set_size", 2},
    {"window_set_rectangle", 4},
    {"window_center", 0},
    {"window_set_min_width", 1},
    {"window_set_min_height", 1},
    {"window_set_max_width", 1},
    {"window_set_max_height", 1},
    {"window_get_visible_rects", 4},
    {"draw_text", 3},
    {"draw_text_ext", 5},
    {"draw_text_colour", 8},
    {"draw_text_color", 8},
    {"draw_text_ext_colour", 10},
    {"draw_text_ext_color", 10},
    {"draw_text_transformed", 6},
    {"draw_text_ext_transformed", 8},
    {"draw_text_transformed_colour", 11},
    {"draw_text_transformed_color", 11},
    {"draw_text_ext_transformed_colour", 13},
    {"draw_text_ext_transformed_color", 13},
    {"string_width", 1},
    {"string_width_ext", 3},
    {"string_height", 1},
    {"string_height_ext", 3},
    {"draw_set_font", 1},
    {"draw_get_font", 0},
    {"draw_set_halign", 1},
    {"draw_set_valign", 1},
    {"draw_get_halign", 0},
    {"draw_get_valign", 0},
    {"font_get_info", 1},
    {"font_get_uvs", 2},
    {"font_get_texture", 1},
    {"font_cache_glyph", 2},
    {"font_enable_sdf", 2},
    {"font_get_sdf_enabled", 1},
    {"font_sdf_spread", 2},
    {"font_get_sdf_spread", 1},
    {"sprite_get_texture", 2},
    {"sprite_get_uvs", 2},
    {"sprite_get_info", 1},
    {"texture_get_width", 1},
    {"texture_get_height", 1},
    {"texture_get_uvs", 1},
    {"texture_preload", 1},
    {"texture_set_priority", 2},
    {"texture_global_scale", 1},
    {"tileset_get_texture", 1},
    {"tileset_get_uvs", 1},
    {"skeleton_animation_set", 1},
    {"skeleton_animation_set_ext", 2},
    {"skeleton_animation_get", 0},
    {"skeleton_animation_get_ext", 1},
    {"skeleton_animation_clear", 1},
    {"skeleton_animation_mix", 3},
    {"skeleton_animation_get_frame", 1},
    {"skeleton_animation_set_frame", 2},
    {"skeleton_animation_get_position", 1},
    {"skeleton_animation_set_position", 2},
    {"skeleton_animation_is_finished", 1},
    {"skeleton_animation_is_looping", 1},
    {"skeleton_animation_get_duration", 1},
    {"skeleton_animation_get_frames", 1},
    {"skeleton_animation_get_event_frames", 2},
    {"skeleton_animation_list", 2},
    {"skeleton_skin_list", 2},
    {"skeleton_bone_list", 2},
    {"skeleton_slot_list", 2},
    {"skeleton_slot_data", 2},
    {"skeleton_slot_data_instance", 1},
    {"skeleton_skin_get", 2},
    {"skeleton_skin_set", 2},
    {"skeleton_skin_create", 2},
    {"skeleton_attachment_get", 2},
    {"skeleton_attachment_set", 2},
    {"skeleton_attachment_exists", 1},
    {"skeleton_attachment_create", 8},
    {"skeleton_attachment_create_colour", 10},
    {"skeleton_attachment_create_color", 10},
    {"skeleton_attachment_replace", 8},
    {"skeleton_attachment_replace_colour", 10},
    {"skeleton_attachment_replace_color", 10},
    {"skeleton_attachment_destroy", 1},
    {"skeleton_slot_colour_get", 1},
    {"skeleton_slot_color_get", 1},
    {"skeleton_slot_colour_set", 3},
    {"skeleton_slot_color_set", 3},
    {"skeleton_slot_alpha_get", 1},
    {"skeleton_bone_data_get", 2},
    {"skeleton_bone_data_set", 2},
    {"skeleton_bone_state_get", 2},
    {"skeleton_bone_state_set", 2},
    {"skeleton_collision_draw_set", 1},
    {"skeleton_get_num_bounds", 0},
    {"skeleton_get_bounds", 1},
    {"skeleton_get_minmax", 0},
    {"skeleton_find_slot", 3},
    {"draw_skeleton", 11},
    {"draw_skeleton_time", 11},
    {"draw_skeleton_collision", 9},
    {"draw_skeleton_instance", 11},
};

// Names of facilities this platform does not have.
constexpr Entry UNSUPPORTED[] = {
    {"achievement_available", 0},
    {"achievement_event", 1},
    {"achievement_get_challenges", 0},
    {"achievement_get_info", 1},
    {"achievement_get_pic", 1},
    {"achievement_increment", 2},
    {"achievement_load_friends", 0},
    {"achievement_load_leaderboard", 4},
    {"achievement_load_progress", 0},
    {"achievement_login", 0},
    {"achievement_login_status", 0},
    {"achievement_logout", 0},
    {"achievement_post", 2},
    {"achievement_post_score", 2},
    {"achievement_reset", 0},
    {"achievement_send_challenge", 5},
    {"achievement_show", 2},
    {"achievement_show_achievements", 0},
    {"achievement_show_challenge_notifications", 3},
    {"achievement_show_leaderboards", 0},
    {"clickable_add", 6},
    {"clickable_add_ext", 8},
    {"clickable_change", 4},
    {"clickable_change_ext", 5},
    {"clickable_delete", 1},
    {"clickable_exists", 1},
    {"clickable_set_style", 2},
    {"display_set_ui_visibility", 1},
    {"display_set_windows_alternate_sync", 1},
    {"extension_stubfunc_real", 0},
    {"font_set_cache_size", 2},
    {"os_check_permission", 1},
    {"os_request_permission", 1},
    {"push_cancel_local_notification", 1},
    {"push_get_application_badge_number", 0},
    {"push_get_first_local_notification", 1},
    {"push_get_next_local_notification", 1},
    {"push_local_notification", 4},
    {"push_set_application_badge_number", 1},
    {"sprite_get_tpe", 2},
    {"sprite_set_cache_size", 2},
    {"sprite_set_cache_size_ext", 3},
    {"window_get_showborder", 0},
    {"window_get_showicons", 0},
    {"window_get_sizeable", 0},
    {"window_get_stayontop", 0},
    {"winphone_tile_back_content", 1},
    {"winphone_tile_back_content_wide", 1},
    {"winphone_tile_back_image", 1},
    {"winphone_tile_back_image_wide", 1},
    {"winphone_tile_back_title", 1},
    {"winphone_tile_background_color", 1},
    {"winphone_tile_background_colour", 1},
    {"winphone_tile_count", 1},
    {"winphone_tile_cycle_images", -1},
    {"winphone_tile_front_image", 1},
    {"winphone_tile_front_image_small", 1},
    {"winphone_tile_front_image_wide", 1},
    {"winphone_tile_icon_image", 1},
    {"winphone_tile_small_background_image", 1},
    {"winphone_tile_small_icon_image", 1},
    {"winphone_tile_title", 1},
    {"winphone_tile_wide_content", 2},
};

// The name with "color" for "colour", as the second spelling is registered.
std::string Spelling(std::string name)
{
    // Only the first "colour" is replaced, and the 6 is its length: "draw_text_ext_colour" becomes
    // "draw_text_ext_color". A name without it passes through unchanged, so both spellings of a
    // pair come out equal and count as one name in a set.
    if (const size_t at = name.find("colour"); at != std::string::npos)
        name.replace(at, 6, "color");
    return name;
}

// Runs each test against a freshly filled function table. The tests compare what the registration
// really produced with the two lists above, so a change to a registered name, count or binding has
// to be made in the lists too.
class GraphicRegistrationTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Empties the table first, so entries left by an earlier test can neither hide a missing
        // registration nor be counted twice.
        Function_FreeAll();
        // Registers all the built-ins as a whole, not just the graphics family. The tests look up
        // listed names only, so a built-in that is in neither list goes unnoticed here.
        Builtins_RegisterAll();
    }
    // The table is process-wide state, so it is emptied again for the tests that follow.
    void TearDown() override { Function_FreeAll(); }

    // Looks a name up, checks its argument count and hands back the function bound to it. Both
    // tests go through here, so the count of every row in both lists is checked on the way.
    static BuiltinFunction Registered(const Entry& entry)
    {
        const RegisteredBuiltin registered = Function_Registered(entry.name);
        // A negative index means the name is not registered. The check is an EXPECT because the
        // fatal ASSERT form cannot be used in a function that returns a value; the early return
        // below takes its place.
        EXPECT_GE(registered.index, 0) << entry.name;
        if (registered.index < 0)
            return nullptr;
        // The count is compared as registered, so -1 for any number has to match exactly too, as
        // for surface_create.
        EXPECT_EQ(registered.argumentCount, entry.argumentCount) << entry.name;
        return registered.function;
    }

    // Being a member, it is constructed before SetUp and destroyed after TearDown, so the
    // registration falls within its lifetime as well as the calls made by the tests.
    ConsoleRecorder consoles;
};

// Groups the working names by the function they are bound to and then examines each group. This
// catches a name bound to its neighbour's function by a copying slip, which a check of the
// argument counts alone would let through.
TEST_F(GraphicRegistrationTest, EveryNameHasItsCountAndOnlySpellingsShareAFunction)
{
    // Guards the list itself. A new function with one name raises this to 260 and the number of
    // functions to 226; one with both spellings raises this to 261 and the functions to 226.
    EXPECT_EQ(std::size(WORKING), 259u);
    // The key is the function and the value the set of names bound to it, already reduced to one
    // spelling.
    std::map<BuiltinFunction, std::set<std::string>> names;
    for (const Entry& entry : WORKING) {
        // Both spellings of a name add the same string, so an ordinary colour pair leaves a set of
        // one. Names that are not registered all gather under the null function, where two
        // different ones would fail the sharing check as well.
        names[Registered(entry)].insert(Spelling(entry.name));
    }
    // Two spellings of one name share a function; so do the two pairs below.
    const std::set<std::set<std::string>> pairs
        = {{"display_get_orientation", "Wezo_GetCPUDetails"}, {"skeleton_animation_get", "skeleton_animation_get_ext"}};
    // A group passes with a single name, or when its whole set equals one of the two listed pairs.
    // A third name joining a listed pair would make the set differ and fail.
    // skeleton_animation_get and its ext form take 0 and 1 arguments, which shows that the count
    // belongs to the name and not to the function.
    for (const auto& [function, spellings] : names)
        EXPECT_TRUE(spellings.size() == 1 || pairs.count(spellings) == 1)
            << *spellings.begin() << " shares its function";
    // The arithmetic: 32 names appear in two spellings and two pairs share a function, so 259
    // entries less 34 leave 225. This also fails if two spellings are bound to different
    // functions, which the loop above would accept, since each group would then hold a single
    // name.
    EXPECT_EQ(names.size(), 225u) << "distinct functions";
    // One row is enough to find the function, because the next test requires every unsupported
    // name to be bound to the same one.
    const BuiltinFunction unsupported = Registered(UNSUPPORTED[0]);
    EXPECT_EQ(names.count(unsupported), 0u) << "no working name is bound to the unsupported built-in";
}

// Checks the binding of every unsupported name, then calls the function to see what a script would
// get: a real 0 and no message.
TEST_F(GraphicRegistrationTest, OtherPlatformsNamesAnswerZeroAndDoNothingElse)
{
    for (const Entry& entry : UNSUPPORTED)
        EXPECT_EQ(Registered(entry), &GR_Builtin_Unsupported) << entry.name;
    // Two names stand for the list, which is enough as all of them have been compared with the
    // same function above.
    for (const char* name : {"achievement_login", "window_get_stayontop"}) {
        const RegisteredBuiltin registered = Function_Registered(name);
        // Fatal, unlike the check in the helper, because the function is called next and must not
        // be null.
        ASSERT_GE(registered.index, 0);
        // Both names are registered with no arguments, yet the function is called directly with a
        // text and a number. The answer has to be the same whatever it is given.
        const RValue result = builtin_calls::Call(registered.function, {builtin_calls::Text("any"), RValue(2.0)});
        // The kind is checked apart from the value, so that an undefined or text result whose
        // number field happens to be 0 does not pass.
        EXPECT_EQ(result.Kind(), VALUE_REAL) << name;
        EXPECT_EQ(result.val, 0.0) << name;
    }
    // Neither the debug console nor the output may have received a line: a script that calls these
    // names gets its zero silently, with no warning.
    EXPECT_TRUE(consoles.Debug().empty());
    EXPECT_TRUE(consoles.Output().empty());
}

}  // namespace
