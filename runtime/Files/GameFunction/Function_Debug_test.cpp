/*
 * Runs the debug, external and extension built-ins by name, as registered by Misc_InitFunctions,
 * and compares what they return, write and report. The fixture rebuilds the function registry
 * before each test and afterwards clears the services, console settings and flags. Tests install
 * their own service hooks as lambdas that capture nothing, so whatever a hook records goes into
 * static storage. Console text is collected by ConsoleRecorder, error reports by the ErrorRecorder
 * base.
 */
#include "Files/Function/Function_Debug.h"

#include <string>
#include <vector>

#include "Files/Base/GCState.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Function/Function_CallByName_test.h"
#include "Files/GameFunction/Function_DebugRegister.h"
#include "Files/Services/Services.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/String.h"
#include "Files/Value/ValueTestArrays_test.h"

namespace {

// Shared by the fixture, which empties it, and by the debugger hook, which captures nothing and so
// cannot reach a member.
std::vector<std::string>& DebuggerLog()
{
    static std::vector<std::string> log;
    return log;
}

// Adds a registry with the miscellaneous family and a console recorder to the error recorder.
class DebugBuiltinTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        DebuggerLog().clear();
        // A game-data load earlier in the program may have left the extended features on.
        g_ExtendedFeatures = false;
        // Emptied before registering, so the family starts at index 0; RegistrationFollowsTheFlags
        // relies on those indexes.
        Function_FreeAll();
        Misc_InitFunctions();
    }

    // Puts back the global state that tests change, and calls the base last, mirroring SetUp,
    // where the base goes first.
    void TearDown() override
    {
        Function_FreeAll();
        Services_Clear();
        Console_Settings() = ConsoleSettings{};
        g_ExtendedFeatures = false;
        g_ExternalFunctionsOff = false;
        ErrorRecorder::TearDown();
    }

    static RValue Call(const char* name, std::vector<RValue> arguments)
    {
        return CallBuiltinByName(name, std::move(arguments));
    }

    // What show_debug_message wrote: one entry per write of the output console.
    std::vector<std::string>& Written() { return m_consoles.Output(); }
    std::string Joined() { return ConsoleRecorder::Joined(Written()); }

private:
    ConsoleRecorder m_consoles;
};

// No byte is clipped: the output console takes a whole piece and its line end in one write.
TEST_F(DebugBuiltinTest, LongMessagesGoOutIn1023BytePieces)
{
    struct Case {
        size_t length;
        std::vector<size_t> pieces;  // bytes of each write, line ends included
    };
    // In these cases up to 1024 remaining bytes go out whole with the line end; a longer rest
    // first gives up 1023 bytes. So 1024 is one write of 1025, 1025 becomes 1023 and 2 + 1 = 3,
    // and 2500 becomes 1023, 1023 and 454 + 1 = 455.
    const Case cases[] = {
        {5, {6}},
        {1022, {1023}},
        {1024, {1025}},
        {1025, {1023, 3}},
        {2046, {1023, 1024}},
        {2500, {1023, 1023, 455}},
    };
    for (const Case& c : cases) {
        Written().clear();
        std::string message;
        // The letters repeat every 26 bytes, so a byte lost or doubled at a piece's edge shows in
        // the comparison of the joined text.
        for (size_t i = 0; i < c.length; ++i)
            message += static_cast<char>('a' + i % 26);
        Call("show_debug_message", {MakeString(message.c_str())});
        std::vector<size_t> sizes;
        for (const std::string& piece : Written())
            sizes.push_back(piece.size());
        EXPECT_EQ(sizes, c.pieces) << c.length;
        EXPECT_EQ(Joined(), message + "\n");
    }
}

TEST_F(DebugBuiltinTest, FormatsPlaceholdersAndTextForms)
{
    Call("show_debug_message", {MakeString("{0} and {1}"), RValue(1.0), MakeString("b")});
    Call("show_debug_message", {RValue(3.5)});
    // With no value to put in, the placeholder stays in the text as it is.
    Call("show_debug_message", {MakeString("{0}")});
    // The ext form takes its values from an array: {1} is "y" and {0} is "x", which gives [yx].
    Call("show_debug_message_ext", {MakeString("[{1}{0}]"), MakeArray({MakeString("x"), MakeString("y")})});
    EXPECT_EQ(Joined(), "1 and b\n3.50\n{0}\n[yx]\n");
    // Both calls have one argument of the wrong type. The reports carry the name string_build_ext,
    // not that of the built-in called here.
    Call("show_debug_message_ext", {RValue(1.0), MakeArray({})});
    Call("show_debug_message_ext", {MakeString("x"), RValue(1.0)});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "string_build_ext :: argument 0 is not a string", "string_build_ext :: argument 1 is not an array"}));
}

// The flag is read on each call: "quiet" is sent before it is set and never reaches the hook,
// "heard" does without registering anew. The text of debug_event is passed on too.
TEST_F(DebugBuiltinTest, MessagesReachTheDebuggerLogWithExtendedFeatures)
{
    g_NetworkServices.debuggerLog = [](int, const char* text) { DebuggerLog().push_back(text); };
    Call("show_debug_message", {MakeString("quiet")});
    g_ExtendedFeatures = true;
    Call("show_debug_message", {MakeString("heard")});
    Call("debug_event", {MakeString("gg_callback")});
    EXPECT_EQ(DebuggerLog(), (std::vector<std::string>{"heard", "gg_callback"}));
}

// Sends one event text after another and checks the effect of each: a returned object, a switch, a
// setting or a crash call.
TEST_F(DebugBuiltinTest, DebugEventsMatchByLeadingCharacters)
{
    static std::vector<std::pair<InterpreterSwitch, bool>> switches;
    static int crashes;
    static bool countsSilent = false;
    // Statics keep their values if the test is repeated in one process, so the records are emptied
    // by hand.
    switches.clear();
    crashes = 0;
    g_ScriptCoreServices.setInterpreterSwitch
        = [](InterpreterSwitch which, bool on) { switches.emplace_back(which, on); };
    g_EngineFrameServices.crash = [] { ++crashes; };
    g_BuiltinLibraryServices.resourceCounts = [](WZObjectBase* result, bool silent) {
        result->AddReal("listCount", 2, 7);
        countsSilent = silent;
    };

    const RValue memory = Call("debug_event", {MakeString("DumpMe"), RValue(true)});
    ASSERT_EQ(memory.Kind(), VALUE_OBJECT);
    EXPECT_TRUE(memory.pObj->HasMember("totalUsed"));
    const RValue counts = Call("debug_event", {MakeString("ResourceCounts"), RValue(true)});
    EXPECT_EQ(counts.pObj->FindMember("listCount")->val, 2);
    EXPECT_TRUE(countsSilent);
    const RValue used = Call("debug_event", {MakeString("GetUsedMem")});
    EXPECT_GT(used.pObj->FindMember("usedMem")->v64, 0);
    Call("debug_event", {MakeString("VMTraceOn")});
    // The characters after "MultithreadGCOff" do not stop the match.
    Call("debug_event", {MakeString("MultithreadGCOffAndMore")});
    EXPECT_FALSE(g_GC.multithreaded);
    Call("debug_event", {MakeString("MultithreadGCOn")});
    EXPECT_TRUE(g_GC.multithreaded);
    // The switch is worded the other way round: asking for a crash on bad references turns
    // BadReferencesIgnored off, hence the false in the list below.
    Call("debug_event", {MakeString("VMBadRefsCrash")});
    Call("debug_event", {MakeString("BreakOnError")});
    Call("debug_event", {MakeString("OutputDebugOn")});
    EXPECT_TRUE(Console_Settings().systemDebugMirror);
    Call("debug_event", {MakeString("OutputDebugOff")});
    EXPECT_FALSE(Console_Settings().systemDebugMirror);
    Call("debug_event", {MakeString("CrashNow")});
    // Text that matches no event still returns an object and adds no report.
    const RValue nothing = Call("debug_event", {MakeString("Nonsense")});
    EXPECT_EQ(nothing.Kind(), VALUE_OBJECT);
    EXPECT_EQ(switches,
        (std::vector<std::pair<InterpreterSwitch, bool>>{{InterpreterSwitch::Trace, true},
            {InterpreterSwitch::BadReferencesIgnored, false}, {InterpreterSwitch::BreakOnError, true}}));
    EXPECT_EQ(crashes, 1);
    EXPECT_TRUE(Reports().empty());
}

// The overlay owns bit 2 and must leave the others alone: 1 | 2 = 3 when shown, then 3 & ~2 = 1
// when hidden.
TEST_F(DebugBuiltinTest, OverlayBit)
{
    g_DebugOverlayFlags = 1;
    Call("show_debug_overlay", {RValue(true)});
    EXPECT_EQ(g_DebugOverlayFlags, 3u);
    Call("show_debug_overlay", {RValue(false)});
    EXPECT_EQ(g_DebugOverlayFlags, 1u);
}

// After library and name come two numbers, the argument count, and then one type for each
// argument, where 1 marks a string. Refused definitions return -1 and add a report.
TEST_F(DebugBuiltinTest, ExternalDefineChecksItsArguments)
{
    static std::vector<bool> stringArguments;
    g_PlatformServices.defineExternal
        = [](const char*, const char* function, int, int count, const bool* strings, bool) {
              stringArguments.assign(strings, strings + count);
              return std::string(function) == "good" ? 3 : -1;
          };
    auto Real = [](double number) { return RValue(number); };
    EXPECT_EQ(
        Call("external_define", {MakeString("lib.so"), MakeString("good"), Real(0), Real(0), Real(1), Real(1)}).val, 3);
    EXPECT_EQ(stringArguments, std::vector<bool>{true});
    // Five arguments with the third a string: strings are allowed only up to four arguments, so
    // this is refused although the count is right.
    std::vector<RValue> five{MakeString("lib.so"), MakeString("good"), Real(0), Real(0), Real(5)};
    for (int i = 0; i < 5; ++i)
        five.push_back(Real(i == 2 ? 1 : 0));
    EXPECT_EQ(Call("external_define", five).val, -1);
    // Announces two arguments but gives no types for them.
    EXPECT_EQ(Call("external_define", {MakeString("lib.so"), MakeString("good"), Real(0), Real(0), Real(2)}).val, -1);
    std::vector<RValue> many{MakeString("lib.so"), MakeString("good"), Real(0), Real(0), Real(17)};
    // 5 leading values and 17 types make 22, so the number of arguments agrees and only the limit
    // of 16 can refuse the call.
    many.resize(22, Real(0));
    Call("external_define", many);
    Call("external_define", {MakeString("lib.so"), MakeString("bad"), Real(0), Real(0), Real(0)});
    // A call through the failed id -1 returns -1 and adds nothing to the reports below.
    EXPECT_EQ(Call("external_call", {Real(-1)}).val, -1);
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "DLL functions with more than 4 arguments cannot have string arguments",
            "Wrong number of arguments to external_define()",
            "DLL functions can have at most 16 arguments",
            "Error defining an external function.",
        }));
}

TEST_F(DebugBuiltinTest, ExtensionOptions)
{
    // A count of -1 means that there is no such package; extension_exists and the option count are
    // both drawn from it.
    g_PlatformServices.extensionOptionCount
        = [](const char* package) { return std::string(package) == "sorvex" ? 2 : -1; };
    g_PlatformServices.extensionOptionName = [](const char*, int option) { return option == 0 ? "depth" : "mode"; };
    // Writes nothing for "mode", so the options object must hold that member as undefined instead
    // of leaving it out.
    g_PlatformServices.extensionOptionValue = [](const char*, const char* option, RValue* out) {
        if (std::string(option) == "depth")
            *out = 8.0;
    };
    EXPECT_EQ(Call("extension_exists", {MakeString("sorvex")}).val, 1);
    EXPECT_EQ(Call("extension_exists", {MakeString("Sorvex")}).val, 0);
    const RValue count = Call("extension_get_option_count", {MakeString("sorvex")});
    EXPECT_EQ(count.Kind(), VALUE_INT64);
    EXPECT_EQ(count.v64, 2);
    EXPECT_EQ(Call("extension_get_option_count", {MakeString("none")}).Kind(), VALUE_UNDEFINED);
    const RValue names = Call("extension_get_option_names", {MakeString("sorvex")});
    ASSERT_EQ(Array_Length(names.pRefArray), 2);
    EXPECT_STREQ(RValue::GetText(&names.pRefArray->items[1]), "mode");
    const RValue options = Call("extension_get_options", {MakeString("sorvex")});
    EXPECT_EQ(options.pObj->FindMember("depth")->val, 8);
    EXPECT_EQ(options.pObj->FindMember("mode")->Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("extension_get_option_value", {MakeString("sorvex"), MakeString("depth")}).val, 8);
    Call("extension_get_option_value", {MakeString("sorvex")});
    Call("extension_get_options", {});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"extension_get_option_value() - requires two arguments to be passed in",
            "extension_get_options() - requires one argument to be passed in"}));
}

// Indexes are compared as well as presence, since a built-in's index depends on which lists were
// registered before it.
TEST_F(DebugBuiltinTest, RegistrationFollowsTheFlags)
{
    EXPECT_EQ(Function_FindBuiltin("event_inherited"), 0);
    EXPECT_EQ(Function_FindBuiltin("external_define"), 5);
    EXPECT_EQ(Function_FindBuiltin("gif_save"), -1);
    EXPECT_GT(Function_FindBuiltin("extension_get_option_value"), Function_FindBuiltin("game_get_speed"));
    const int withExternals = Function_Count();
    // The flags do nothing to a registry that is already filled, so it is emptied and built again.
    Function_FreeAll();
    g_ExternalFunctionsOff = true;
    g_ExtendedFeatures = true;
    Misc_InitFunctions();
    EXPECT_EQ(Function_FindBuiltin("external_define"), -1);
    EXPECT_EQ(Function_FindBuiltin("window_handle"), 5);
    // The three external built-ins are gone and the four gif ones have come in.
    EXPECT_EQ(Function_Count(), withExternals - 3 + 4);
    // A forwarded body is the null service's until its owner installs it.
    EXPECT_EQ(Call("clipboard_get_text", {}).Kind(), VALUE_UNDEFINED);
    // Installed after registration, yet the next call finds it, because the forwarder reads the
    // service record each time.
    g_PlatformServices.clipboardGetText = [](RValue& result, CInstance*, CInstance*, int, RValue*) { result = 4.0; };
    EXPECT_EQ(Call("clipboard_get_text", {}).val, 4);
}

}  // namespace
