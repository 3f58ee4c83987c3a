// The platform built-ins: URLs through the desktop's opener, the GUI size, the pause event, clipboard
// text, system information and the stubs of other platforms.

#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Platform/Platform_Builtins.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Function/Function_DS.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/IO/Sandbox.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Platform/Platform_Stubs.h"
#include "Files/Platform/Platform_Url.h"
#include "Files/Platform/Platform_Variables.h"
#include "Files/Platform/Platform_Video.h"
#include "Files/Services/AudioServices.h"
#include "Files/Value/Array.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/Window/Run_Window.h"
#include "platform/null/null_device.h"
#include "platform/null/null_window_system.h"

namespace {

namespace fs = std::filesystem;
using builtin_calls::Call;
using builtin_calls::Text;
using builtin_calls::TextOf;

// Gives each test its own folder tree and fresh platform state, and undoes the process-wide
// changes afterwards: PATH, the window system and the sandbox's program folder. Script errors are
// collected by the base class and read through Reports().
class PlatformBuiltinsTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        Platform_ResetState();
        m_folder = fs::temp_directory_path() / ("krl_platform_" + std::to_string(getpid()));
        // A run that died may have left a folder under the same process id, and an old record file
        // in it would be taken for a fresh opening.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "bin");
        fs::create_directories(m_folder / "program");
        // The trailing slash matters because file names are appended directly: "notes.txt" has to
        // become ".../program/notes.txt".
        Sandbox_State().programFolder = (m_folder / "program").string() + "/";
    }

    void TearDown() override
    {
        // m_path is filled only by FakeOpener, so tests that never touched PATH leave it alone
        // here.
        if (!m_path.empty())
            setenv("PATH", m_path.c_str(), 1);
        // A test installs a window system that lives on its own stack, so the global pointer must
        // not outlast the test.
        Window_SetSystem(nullptr);
        Sandbox_State().programFolder.clear();
        Platform_ResetState();
        fs::remove_all(m_folder);
        ErrorRecorder::TearDown();
    }

    // An xdg-open of the test's own first on PATH: it writes its arguments, one a line, to a file.
    fs::path FakeOpener()
    {
        const fs::path record = m_folder / "opened.txt";
        const fs::path opener = m_folder / "bin" / "xdg-open";
        // The script writes to a .part file and renames it when complete. Opened() polls for the
        // final name, so it can never read a half-written record. One line per argument makes a
        // URL that was split into several arguments show up as several lines.
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << record.string()
                              << ".part\nmv " << record.string() << ".part " << record.string() << "\n";
        fs::permissions(opener, fs::perms::owner_all);
        m_path = getenv("PATH");
        // The test's folder goes in front of the old PATH instead of replacing it, since the
        // script still needs to find mv.
        setenv("PATH", ((m_folder / "bin").string() + ":" + m_path).c_str(), 1);
        return record;
    }

    // The lines the opener got, waiting for it up to a minute (a loaded machine starts it late);
    // empty when it was not started.
    static std::string Opened(const fs::path& record)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        // The opener is a separate process that may finish after the built-in has returned, hence
        // the polling instead of a single look.
        while (!fs::exists(record) && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // If the wait ran out, the stream fails to open, nothing is copied and the result is an
        // empty string, which makes the caller's comparison fail.
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        // Removing the record lets the next case wait for its own; otherwise it would read this
        // one at once. Removing a file that does not exist is no error.
        fs::remove(record);
        return text.str();
    }

    fs::path m_folder;
    // The PATH from before FakeOpener; empty means there is nothing to restore.
    std::string m_path;
    ConsoleRecorder consoles;
};

TEST_F(PlatformBuiltinsTest, UrlsReachTheOpenerAsOneArgument)
{
    const fs::path record = FakeOpener();
    std::ofstream(m_folder / "program" / "notes.txt") << "x";
    struct Case {
        const char* url;
        std::string opened;
    };
    // In the first case the backslash becomes a slash and the doubled slash folds, while the pair
    // after "http:" stays. The mailto case has spaces and a semicolon that a shell would act on,
    // and must arrive as a single line. The last has no scheme, so it is looked up in the program
    // folder and passed on as a file: URL.
    const Case cases[] = {
        {"http://a//b\\c", "http://a/b/c\n"},
        {"https://x///y", "https://x/y\n"},
        {"mailto:a@b.c; rm -rf ~", "mailto:a@b.c; rm -rf ~\n"},
        {"notes.txt", "file:" + (m_folder / "program" / "notes.txt").string() + "\n"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.url);
        const RValue result = Call(F_UrlOpen, {Text(entry.url)});
        EXPECT_EQ(result.val, 0.0);
        EXPECT_EQ(Opened(record), entry.opened);
    }
    EXPECT_TRUE(Reports().empty());
    // The target is accepted but not handed on: the record holds the URL's line and no "_blank".
    EXPECT_EQ(Call(F_UrlOpenWithTarget, {Text("http://t"), Text("_blank")}).val, 0.0);
    EXPECT_EQ(Opened(record), "http://t\n");
}

TEST_F(PlatformBuiltinsTest, UrlsThatNameFilesOrScriptsAreRefused)
{
    const fs::path record = FakeOpener();
    struct Case {
        std::vector<RValue> arguments;
        const char* error;
    };
    // The capitals in "FILE:" catch a check that knows only the lower-case scheme. "missing.txt"
    // has neither a scheme nor a file in the program folder, which separates it from "notes.txt"
    // in the test above. The last two cases fail on the arguments themselves, before any URL is
    // looked at.
    const Case cases[] = {
        {{Text("FILE:/etc/passwd")}, "Requested URI protocol is not supported."},
        {{Text("javascript:alert(1)")}, "Requested URI protocol is not supported."},
        {{Text("missing.txt")},
            "Protocol missing from URL. Should start with http, https, mailto etc or reference a saved or included "
            "file."},
        {{RValue(3.0)}, "Illegal argument type"},
        {{Text("http://a"), Text("b")}, "Illegal argument count"},
    };
    for (const Case& entry : cases) {
        // Cleared each time so that the size check proves exactly one error per call.
        Reports().clear();
        Call(F_UrlOpen, entry.arguments);
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_EQ(Reports()[0], entry.error);
    }
    EXPECT_FALSE(fs::exists(record)) << "nothing was opened";
    // The program folder holds no xdg-open, so starting the opener fails. That gives 1 as the
    // result and a debug line instead of a script error. TearDown restores PATH because FakeOpener
    // saved it.
    setenv("PATH", (m_folder / "program").string().c_str(), 1);
    EXPECT_EQ(Call(F_UrlOpen, {Text("http://a")}).val, 1.0) << "no opener to start";
    EXPECT_EQ(consoles.Debug().back(), "OpenURL: ShellExecute failed.\n");
}

TEST_F(PlatformBuiltinsTest, GuiSizeAndMaximiseDecideTheGuiExtent)
{
    DisplayState& display = Display_State();
    // The display state is shared by the whole process, so the test works on it in place and puts
    // this copy back at the end.
    const DisplayState saved = display;
    display.backBufferWidth = 1001;
    display.backBufferHeight = 600;
    // With the application surface out of use, the back buffer's size is what the GUI extent is
    // worked out from.
    display.surfaceInUse = false;
    EXPECT_EQ(Call(F_DisplaySetGuiSize, {RValue(320.0), RValue(240.0)}).val, 0.0);
    EXPECT_EQ(Call(F_DisplayGetGuiWidth).val, 320.0);
    EXPECT_EQ(Call(F_DisplayGetGuiHeight).val, 240.0);
    Call(F_DisplaySetGuiMaximise, {RValue(2.0), RValue(2.0)});
    // 1001 / 2 is 500.5, cut to 500; the odd width is chosen to tell truncation from rounding up.
    // It also shows that maximising replaces the 320 set before.
    EXPECT_EQ(Call(F_DisplayGetGuiWidth).val, 500.0) << "the back buffer over the scale, truncated";
    // A scale of -1 means no scale of its own, so the width is the full back buffer, 1001, and
    // since no offsets were passed xOffset holds GUI_NO_OFFSET.
    Call(F_DisplaySetGuiMaximise, {RValue(-1.0), RValue(-1.0)});
    EXPECT_EQ(Call(F_DisplayGetGuiWidth).val, 1001.0);
    EXPECT_EQ(Gui_Settings().xOffset, GUI_NO_OFFSET);
    display = saved;
}

TEST_F(PlatformBuiltinsTest, TheApplicationSurfacesPlaceInALetterboxedWindow)
{
    Platform_InitFunctions();
    // Going through the registry instead of calling the handler directly also checks the row's
    // name and argument count.
    const RegisteredBuiltin registered = Function_Registered("application_get_position");
    ASSERT_GE(registered.index, 0);
    EXPECT_EQ(registered.argumentCount, 0);

    DisplayState& display = Display_State();
    const DisplayState saved = display;
    display.windowWidth = 640;
    display.windowHeight = 480;
    display.keepAspect = display.surfaceInUse = true;
    display.surfaceWidth = display.surfaceHeight = 240;
    const RValue corners = Call(registered.function);
    ASSERT_EQ(corners.Kind(), VALUE_ARRAY);
    std::vector<double> read;
    for (int i = 0; i < Array_Length(corners.pRefArray); ++i)
        read.push_back(Array_ElementPtr(corners.pRefArray, i)->val);
    // The 240 by 240 surface can grow by 640 / 240 = 2.67 across but only 480 / 240 = 2 down, so
    // it is drawn at 480 by 480. The 160 spare columns are halved: left edge 80, right edge 560.
    // The order is left, top, right, bottom.
    EXPECT_EQ(read, (std::vector<double>{80, 0, 560, 480}));
    display = saved;
    Function_FreeAll();
}

TEST_F(PlatformBuiltinsTest, PausedForExactlyOneFrameAfterTheFocusGoes)
{
    std::vector<double> frames;
    platform::Event lost;
    lost.kind = platform::EventKind::FocusLost;
    // Losing the focus only notes that a pause is due; os_is_paused changes when
    // OS_UpdatePauseEvent runs, once per frame.
    WindowProc(lost);
    for (int frame = 0; frame < 3; ++frame) {
        OS_UpdatePauseEvent();
        frames.push_back(Call(F_OsIsPaused).val);
    }
    // The first update raises the flag, the second drops it, and the third finds nothing to do,
    // which is why just two lines are logged.
    EXPECT_EQ(frames, (std::vector<double>{1.0, 0.0, 0.0}));
    EXPECT_EQ(consoles.Debug(),
        (std::vector<std::string>{
            "Pause event has been registered for this frame\n", "Pause event has been unregistered\n"}));
}

TEST_F(PlatformBuiltinsTest, ClipboardTextSetEmptyLeavesNoText)
{
    platform::NullWindowSystem system;
    // The clipboard belongs to the window system, so one must be installed before the calls;
    // without one there is simply no text.
    Window_SetSystem(&system);
    Call(F_ClipboardSetText, {Text("copied")});
    EXPECT_EQ(Call(F_ClipboardHasText).val, 1.0);
    EXPECT_EQ(TextOf(Call(F_ClipboardGetText)), "copied");
    Call(F_ClipboardSetText, {Text("")});
    EXPECT_EQ(Call(F_ClipboardHasText).val, 0.0);
    EXPECT_EQ(TextOf(Call(F_ClipboardGetText)), "");
    Window_SetSystem(nullptr);
    EXPECT_EQ(Call(F_ClipboardHasText).val, 0.0) << "no window system";
}

TEST_F(PlatformBuiltinsTest, LanguageAndRegionComeFromTheLocale)
{
    struct Case {
        const char* all;
        const char* lang;
        const char* language;
        const char* region;
    };
    // An empty LC_ALL falls through to LANG, while a set one wins, as "fr_CA@euro" does over
    // "de_AT.UTF-8". "POSIX" in LC_ALL also wins and yields the defaults, although LANG names a
    // real locale.
    const Case cases[] = {
        {"", "de_AT.UTF-8", "de", "AT"},
        {"fr_CA@euro", "de_AT.UTF-8", "fr", "CA"},
        {"", "pt", "pt", ""},
        {"", "C.UTF-8", "en", "US"},
        {"POSIX", "de_AT", "en", "US"},
    };
    const std::string savedAll = getenv("LC_ALL") != nullptr ? getenv("LC_ALL") : "";
    const std::string savedLang = getenv("LANG") != nullptr ? getenv("LANG") : "";
    const std::string savedMessages = getenv("LC_MESSAGES") != nullptr ? getenv("LC_MESSAGES") : "";
    // LC_MESSAGES ranks above LANG, so a value from the machine running the test would hide the
    // LANG of the cases.
    unsetenv("LC_MESSAGES");
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.lang);
        // The environment changes between passes and each pass expects its own answer, so the
        // built-ins must not keep the first locale they read.
        setenv("LC_ALL", entry.all, 1);
        setenv("LANG", entry.lang, 1);
        EXPECT_EQ(TextOf(Call(F_OsGetLanguage)), entry.language);
        EXPECT_EQ(TextOf(Call(F_OsGetRegion)), entry.region);
    }
    setenv("LC_ALL", savedAll.c_str(), 1);
    setenv("LANG", savedLang.c_str(), 1);
    if (!savedMessages.empty())
        setenv("LC_MESSAGES", savedMessages.c_str(), 1);
    // Kernel 6.5 gives 6 x 65536 + 5 = 393221; the -1 of an unknown version would fail here.
    EXPECT_GT(Platform_GetOSVersion(), 65536.0) << "a kernel of version 1 or later";
}

TEST_F(PlatformBuiltinsTest, SmallQueriesAnswerAsThePlatformDoes)
{
    // An unsupported parameter is reported, yet the call still answers a bool. Its value depends
    // on the machine, so only the kind is checked.
    EXPECT_EQ(Call(F_OsIsNetworkConnected, {RValue(4.0)}).Kind(), VALUE_BOOL);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "os_is_network_connected called with unsupported attempt_connection parameter (4)\n");
    EXPECT_EQ(Call(F_OsIsNetworkConnected).Kind(), VALUE_BOOL);
    // With no transport behind them the cloud calls give one common answer; the test compares them
    // with each other and does not fix the number.
    const double first = Call(F_CloudSynchronise).val;
    EXPECT_EQ(Call(F_CloudSynchronise).val, first);
    EXPECT_EQ(Call(F_CloudStringSave, {Text("a"), Text("b")}).val, first);
    EXPECT_EQ(Call(F_CodeIsCompiled).val, 1.0);
    EXPECT_EQ(Call(F_GetDevice).val, -1.0);
    EXPECT_EQ(TextOf(Call(F_UrlGetDomain, {Text("x")})), "localhost");
    EXPECT_EQ(Call(F_DisplayGetDpiX).val, 96.0) << "no window system: 96";
    // The report from the network call is still in the list and would spoil the exact comparison
    // below.
    Reports().clear();
    // After the event name the arguments are read in pairs: "key" with 1 is well formed, but 2
    // with 3 has a number where the key should be, giving one report.
    Call(F_AnalyticsEventExt, {Text("event"), Text("key"), RValue(1.0), RValue(2.0), RValue(3.0)});
    EXPECT_EQ(Reports(), (std::vector<std::string>{"malformed analytics parameter must be string, number pair"}));
}

// A device whose driver names its adapter.
class NamedDevice : public platform::gpu::NullDevice {
public:
    NamedDevice() : NullDevice(platform::gpu::Driver::Software) { }
    std::string AdapterDescription() const override { return "Test adapter 3000"; }
};

TEST_F(PlatformBuiltinsTest, OsGetInfoNamesTheDevicesAdapter)
{
    // The built-in answers with a ds_map, and the map tables need their lock set up before use.
    DS_InitLock();
    NamedDevice named;
    platform::gpu::Device* const saved = GR_D3D_Device;
    // The null device comes first to show that the map is still built with no graphics device,
    // with an empty adapter name. The casts give both entries one type, without which the list
    // would not compile.
    for (platform::gpu::Device* device :
        {static_cast<platform::gpu::Device*>(nullptr), static_cast<platform::gpu::Device*>(&named)}) {
        GR_D3D_Device = device;
        const int map = static_cast<int>(Call(F_OsGetInfo).val);
        const CDS_Map* info = DsMap_Get(map);
        ASSERT_NE(info, nullptr);
        // Looks a key up in the returned map. A missing key gives a default RValue instead of a
        // null dereference, so the expectation fails and the test goes on.
        auto value = [info](const char* key) {
            RValue name;
            RValue::SetString(&name, key);
            const DsMapNode* node = info->Find(&name);
            return node != nullptr ? node->value : RValue();
        };
        EXPECT_EQ(TextOf(value("video_adapter_description")), device != nullptr ? "Test adapter 3000" : "");
        for (const char* key :
            {"video_adapter_vendorid", "video_adapter_deviceid", "video_adapter_dedicatedvideomemory"})
            EXPECT_EQ(value(key).val, 0.0) << key;
        // The map carries the device's address itself, null in the first pass.
        EXPECT_EQ(value("video_d3d11_device").ptr, static_cast<void*>(device));
        EXPECT_EQ(value("is64bit").val, 1.0);
        EXPECT_EQ(value("udid").Kind(), VALUE_STRING);
        // The map belongs to the caller of os_get_info, so every pass must destroy its own.
        DsMap_Destroy(map);
    }
    GR_D3D_Device = saved;
}

TEST_F(PlatformBuiltinsTest, OtherPlatformsNamesAnswerTheirStubs)
{
    Platform_InitStubFunctions();
    Platform_InitWin8Functions();
    struct Case {
        const char* name;
        double value;
        const char* logged;
    };
    // The stubs answer a real number, -1 or 0 depending on the name. The win8 and uwp names also
    // log one line each, and a null in the last field means that nothing may be logged.
    const Case cases[] = {
        {"xboxone_get_user_count", -1.0, nullptr},
        {"switch_controller_get_default joycon_assignment", -1.0, nullptr},
        {"Wezo_GetPlatform", 0.0, nullptr},
        {"win8_share_url", 0.0, "Windows8 functionality not supported\n"},
        {"uwp_appbar_enable", 0.0, "Windows UWP functionality not supported\n"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        consoles.Clear();
        const RegisteredBuiltin registered = Function_Registered(entry.name);
        ASSERT_GE(registered.index, 0);
        // Each stub gets the same two arguments, whatever its name suggests, since the answer does
        // not depend on them.
        const RValue result = Call(registered.function, {Text("any"), RValue(2.0)});
        EXPECT_EQ(result.Kind(), VALUE_REAL);
        EXPECT_EQ(result.val, entry.value);
        EXPECT_EQ(consoles.Debug(),
            entry.logged != nullptr ? std::vector<std::string>{entry.logged} : std::vector<std::string>{});
    }
    Function_FreeAll();
}

TEST(PlatformUrlTest, SlashesFoldExceptAfterTheSchemesColon)
{
    struct Case {
        const char* url;
        const char* normalised;
    };
    for (const Case entry : {Case{"//a", "/a"}, Case{"a:///b", "a://b"}, Case{"a\\\\b", "a/b"},
             Case{"http://a//b\\c", "http://a/b/c"}, Case{"", ""}}) {
        EXPECT_EQ(Url_Normalise(entry.url), entry.normalised) << entry.url;
    }
}

}  // namespace

namespace {

TEST(PlatformVariablesTest, TheSixReadOnlyVariablesAnswerThePlatform)
{
    // Emptied first so that the names found below can only come from OS_RegisterVariables.
    Variable_BuiltIn_ClearTable();
    OS_RegisterVariables();
    DisplayState& display = Display_State();
    const DisplayState saved = display;
    display.backBufferWidth = 800;
    display.backBufferHeight = 450;
    struct Case {
        const char* name;
        double value;
    };
    // browser_width and browser_height follow the back buffer set above, 800 by 450. The version
    // is compared with the function's own answer because it differs between machines.
    for (const Case entry :
        {Case{"os_type", 0.0}, Case{"os_device", -1.0}, Case{"os_browser", -1.0}, Case{"browser_width", 800.0},
            Case{"browser_height", 450.0}, Case{"os_version", Platform_GetOSVersion()}}) {
        SCOPED_TRACE(entry.name);
        const int index = Variable_BuiltIn_Find(entry.name);
        ASSERT_GE(index, 0);
        // Scripts may read these variables but not assign them.
        EXPECT_FALSE(Variable_BuiltIn_Entry(index)->canSet);
        RValue value;
        ASSERT_TRUE(Variable_BuiltIn_Get(nullptr, index, ARRAY_INDEX_NONE, &value));
        EXPECT_EQ(value.val, entry.value);
    }
    display = saved;
    Variable_BuiltIn_ClearTable();
}

}  // namespace

namespace {

// A player whose open state the test sets; it never has a frame to copy.
bool s_videoOpen = false;

// Replaces the audio service that tells whether a video is open, and afterwards releases the
// buffers, surfaces and textures that drawing may have created.
class VideoBuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_AudioServices;
        // The lambda reads s_videoOpen each time it is called, so a test can open or close the
        // video after SetUp. The other services stay as they were.
        g_AudioServices.videoClosed = [] { return !s_videoOpen; };
    }
    void TearDown() override
    {
        g_AudioServices = m_saved;
        // The table keeps freed entries for reuse until everything goes, as at shutdown.
        GR_Surface_Reset();
        GR_Texture_Free_All();
        Buffer_FreeAll();
    }

    static std::vector<double> Numbers(const RValue& array)
    {
        std::vector<double> numbers;
        for (int i = 0; i < Array_Length(array.pRefArray); ++i)
            numbers.push_back(array.pRefArray->items[i].val);
        return numbers;
    }

private:
    AudioServices m_saved;
};

TEST_F(VideoBuiltinsTest, DrawWithoutAVideoFreesWhatEarlierFramesKept)
{
    Buffer_InitFunctions();
    s_videoOpen = true;
    // Three times -1 means there is nothing to draw, but this call has already allocated the
    // buffer for coming frames, as the next lines show.
    EXPECT_EQ(Numbers(Call(F_VideoDraw)), (std::vector<double>{-1, -1, -1})) << "no frame to show yet";
    const int kept = Video_BufferId();
    ASSERT_NE(Buffer_Get(kept), nullptr);
    s_videoOpen = false;
    // The script gets the same answer as before, but drawing with the video closed also frees the
    // buffer and sets both ids back to -1, so no stale id can reach a buffer made later.
    EXPECT_EQ(Numbers(Call(F_VideoDraw)), (std::vector<double>{-1, -1, -1}));
    EXPECT_EQ(Buffer_Get(kept), nullptr);
    EXPECT_EQ(Video_BufferId(), -1);
    EXPECT_EQ(Video_SurfaceId(), -1);
    EXPECT_EQ(Call(F_VideoGetStatus).val, 0.0);
    // Without a player the volume reads as full, not as 0.
    EXPECT_EQ(Call(F_VideoGetVolume).val, 1.0) << "no player";
    Function_FreeAll();
}

}  // namespace
