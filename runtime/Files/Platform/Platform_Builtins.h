/*
 * Gives the script-visible platform functions their names, argument counts and handlers in one
 * macro list, so declaring and registering them cannot drift apart. FUNCTION_DECLARE_BUILTIN
 * expands the list here into handler declarations, and Platform_InitFunctions registers it at
 * start-up; until that has run, a script name finds nothing in the registry. The handlers share
 * one signature: arguments come in through args and argc, and the answer goes out through result.
 * The clipboard handlers stand outside the list and are declared by hand with that signature. The
 * Platform_ queries below them return plain C++ values, so native code can ask without building an
 * RValue.
 */
#pragma once
// The platform built-ins: the application-surface switches and the GUI size, screen DPI, the
// release-mode switch, system and device information, the pause event, URLs, clipboard text and
// the cloud-save fronts (no transport here). Main thread only.

#include "Files/Code/Function_Registry.h"

// Each row is script name, argument count, handler. A count of -1 marks a variable number:
// os_is_network_connected is called both with and without its parameter, and analytics_event_ext
// takes an open run of key and value pairs. Several names may share a handler, as both spellings
// of display_set_gui_maximise do, or the three tilt axes, which therefore give one answer.
// F_UrlOpenWithTarget serves rows of two and of three arguments, so it must not read a third
// without looking at argc. Every row but the last needs its trailing backslash, or the list ends
// early.
#define PLATFORM_BUILTINS(X)                                                                                           \
    X("application_surface_enable", 1, F_ApplicationSurfaceEnable)                                                     \
    X("application_surface_is_enabled", 0, F_ApplicationSurfaceIsEnabled)                                              \
    X("application_surface_draw_enable", 1, F_ApplicationSurfaceDrawEnable)                                            \
    X("application_get_position", 0, F_ApplicationGetPosition)                                                         \
    X("display_set_gui_size", 2, F_DisplaySetGuiSize)                                                                  \
    X("display_set_gui_maximise", 2, F_DisplaySetGuiMaximise)                                                          \
    X("display_set_gui_maximize", 2, F_DisplaySetGuiMaximise)                                                          \
    X("display_get_gui_width", 0, F_DisplayGetGuiWidth)                                                                \
    X("display_get_gui_height", 0, F_DisplayGetGuiHeight)                                                              \
    X("display_get_dpi_x", 0, F_DisplayGetDpiX)                                                                        \
    X("display_get_dpi_y", 0, F_DisplayGetDpiY)                                                                        \
    X("krl_release_mode", 1, F_ReleaseMode)                                                                            \
    X("code_is_compiled", 0, F_CodeIsCompiled)                                                                         \
    X("device_get_tilt_x", 0, F_DeviceTilt)                                                                            \
    X("Wezo_GetTiltX", 0, F_DeviceTilt)                                                                                \
    X("device_get_tilt_y", 0, F_DeviceTilt)                                                                            \
    X("Wezo_GetTiltY", 0, F_DeviceTilt)                                                                                \
    X("device_get_tilt_z", 0, F_DeviceTilt)                                                                            \
    X("Wezo_GetTiltZ", 0, F_DeviceTilt)                                                                                \
    X("device_is_keypad_open", 0, F_DeviceIsKeypadOpen)                                                                \
    X("Wezo_IsKeypadOpen", 0, F_DeviceIsKeypadOpen)                                                                    \
    X("os_get_info", 0, F_OsGetInfo)                                                                                   \
    X("os_get_config", 0, F_OsGetConfig)                                                                               \
    X("Wezo_GetConfig", 0, F_OsGetConfig)                                                                              \
    X("os_get_language", 0, F_OsGetLanguage)                                                                           \
    X("os_get_region", 0, F_OsGetRegion)                                                                               \
    X("os_is_paused", 0, F_OsIsPaused)                                                                                 \
    X("os_is_network_connected", -1, F_OsIsNetworkConnected)                                                           \
    X("os_lock_orientation", 1, F_NoEffectZero)                                                                        \
    X("os_set_orientation_lock", 2, F_NoEffectZero)                                                                    \
    X("os_powersave_enable", 1, F_NoEffect)                                                                            \
    X("Wezo_GetDevice", 0, F_GetDevice)                                                                                \
    X("get_timer", 0, F_GetTimer)                                                                                      \
    X("Wezo_GetTimer", 0, F_GetTimer)                                                                                  \
    X("window_has_focus", 0, F_WindowHasFocus)                                                                         \
    X("analytics_event", 1, F_NoEffect)                                                                                \
    X("analytics_event_ext", -1, F_AnalyticsEventExt)                                                                  \
    X("extension_stubfunc_string", 0, F_StubString)                                                                    \
    X("url_open", 1, F_UrlOpen)                                                                                        \
    X("Wezo_OpenURL", 1, F_UrlOpen)                                                                                    \
    X("url_open_ext", 2, F_UrlOpenWithTarget)                                                                          \
    X("Wezo_OpenURL_ext", 2, F_UrlOpenWithTarget)                                                                      \
    X("url_open_full", 3, F_UrlOpenWithTarget)                                                                         \
    X("Wezo_OpenURL_full", 3, F_UrlOpenWithTarget)                                                                     \
    X("url_get_domain", 1, F_UrlGetDomain)                                                                             \
    X("folder_open", 1, F_FolderOpen)                                                                                  \
    X("window_command_run", 1, F_WindowCommandRun)                                                                     \
    X("cloud_file_save", 2, F_CloudFileSave)                                                                           \
    X("cloud_string_save", 2, F_CloudStringSave)                                                                       \
    X("cloud_synchronise", 0, F_CloudSynchronise)

// A handler named in several rows is declared once per row, F_DeviceTilt six times for example.
// C++ accepts repeated identical declarations, so aliases need no special care here; the body must
// still be defined only once. A new row with a new handler gets its declaration from this line.
PLATFORM_BUILTINS(FUNCTION_DECLARE_BUILTIN)
void F_ClipboardHasText(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// Answers a string even when there is nothing to paste: after the text was set to "" the result is
// "", not undefined.
void F_ClipboardGetText(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// Setting "" counts as clearing: F_ClipboardHasText answers 0 afterwards, whereas after setting
// "copied" it answers 1.
void F_ClipboardSetText(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// Registers the list above, the video built-ins (Platform_Video.h), then the stubs of other
// platforms' services (Platform_Stubs.h).
void Platform_InitFunctions();

// Texts of the user's locale ("en", "US") from LC_ALL, LC_MESSAGES or LANG; "en" and "US" when unset
// or "C"/"POSIX".
const char* Platform_GetLanguageCode();
// The region is the part after the underscore, with encoding and modifier cut off: "de_AT.UTF-8"
// gives "AT" and "fr_CA@euro" gives "CA". A locale without that part, such as "pt", gives an empty
// string and not "US", so callers must cope with "". "C.UTF-8" counts as "C". A variable that is
// set but empty is passed over like an unset one.
const char* Platform_GetRegionCode();
// major x 65536 + minor of the running kernel; -1 when unknown.
double Platform_GetOSVersion();
// True when a network interface other than loopback is up with an address.
bool Platform_IsInternetConnected();
// Horizontal dots per inch. With no window system installed, display_get_dpi_x answers 96, so
// scripts can divide by it without a check for zero.
float Platform_GetDpiX();
float Platform_GetDpiY();
