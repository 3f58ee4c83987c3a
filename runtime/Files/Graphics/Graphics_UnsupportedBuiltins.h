#pragma once
// Names of other platforms' facilities (achievements, clickables, push notifications, permissions,
// phone tiles, a few window and cache switches) registered with the graphics family to one built-in
// that answers the real 0 and does nothing else, so scripts that call them still run.

#include "Files/Code/Function_Registry.h"

#define UNSUPPORTED_GRAPHIC_BUILTINS(X)                                                                                \
    X("achievement_available", 0)                                                                                      \
    X("achievement_event", 1)                                                                                          \
    X("achievement_get_challenges", 0)                                                                                 \
    X("achievement_get_info", 1)                                                                                       \
    X("achievement_get_pic", 1)                                                                                        \
    X("achievement_increment", 2)                                                                                      \
    X("achievement_load_friends", 0)                                                                                   \
    X("achievement_load_leaderboard", 4)                                                                               \
    X("achievement_load_progress", 0)                                                                                  \
    X("achievement_login", 0)                                                                                          \
    X("achievement_login_status", 0)                                                                                   \
    X("achievement_logout", 0)                                                                                         \
    X("achievement_post", 2)                                                                                           \
    X("achievement_post_score", 2)                                                                                     \
    X("achievement_reset", 0)                                                                                          \
    X("achievement_send_challenge", 5)                                                                                 \
    X("achievement_show", 2)                                                                                           \
    X("achievement_show_achievements", 0)                                                                              \
    X("achievement_show_challenge_notifications", 3)                                                                   \
    X("achievement_show_leaderboards", 0)                                                                              \
    X("clickable_add", 6)                                                                                              \
    X("clickable_add_ext", 8)                                                                                          \
    X("clickable_change", 4)                                                                                           \
    X("clickable_change_ext", 5)                                                                                       \
    X("clickable_delete", 1)                                                                                           \
    X("clickable_exists", 1)                                                                                           \
    X("clickable_set_style", 2)                                                                                        \
    X("display_set_ui_visibility", 1)                                                                                  \
    X("display_set_windows_alternate_sync", 1)                                                                         \
    X("extension_stubfunc_real", 0)                                                                                    \
    X("font_set_cache_size", 2)                                                                                        \
    X("os_check_permission", 1)                                                                                        \
    X("os_request_permission", 1)                                                                                      \
    X("push_cancel_local_notification", 1)                                                                             \
    X("push_get_application_badge_number", 0)                                                                          \
    X("push_get_first_local_notification", 1)                                                                          \
    X("push_get_next_local_notification", 1)                                                                           \
    X("push_local_notification", 4)                                                                                    \
    X("push_set_application_badge_number", 1)                                                                          \
    X("sprite_get_tpe", 2)                                                                                             \
    X("sprite_set_cache_size", 2)                                                                                      \
    X("sprite_set_cache_size_ext", 3)                                                                                  \
    X("window_get_showborder", 0)                                                                                      \
    X("window_get_showicons", 0)                                                                                       \
    X("window_get_sizeable", 0)                                                                                        \
    X("window_get_stayontop", 0)                                                                                       \
    X("winphone_tile_back_content", 1)                                                                                 \
    X("winphone_tile_back_content_wide", 1)                                                                            \
    X("winphone_tile_back_image", 1)                                                                                   \
    X("winphone_tile_back_image_wide", 1)                                                                              \
    X("winphone_tile_back_title", 1)                                                                                   \
    X("winphone_tile_background_color", 1)                                                                             \
    X("winphone_tile_background_colour", 1)                                                                            \
    X("winphone_tile_count", 1)                                                                                        \
    X("winphone_tile_cycle_images", -1)                                                                                \
    X("winphone_tile_front_image", 1)                                                                                  \
    X("winphone_tile_front_image_small", 1)                                                                            \
    X("winphone_tile_front_image_wide", 1)                                                                             \
    X("winphone_tile_icon_image", 1)                                                                                   \
    X("winphone_tile_small_background_image", 1)                                                                       \
    X("winphone_tile_small_icon_image", 1)                                                                             \
    X("winphone_tile_title", 1)                                                                                        \
    X("winphone_tile_wide_content", 2)

void GR_Builtin_Unsupported(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// Registers every name of the list, in list order, to GR_Builtin_Unsupported.
void Unsupported_InitFunctions();
