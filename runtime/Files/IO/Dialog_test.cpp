// The dialog built-ins over the scripted dialog backend: modal answers, and asynchronous dialogs that
// open one at a time and deliver their result maps through the request pass in call order.

#include "Files/IO/Dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/IO/Dialog_Builtins.h"
#include "Files/Services/PlatformServices.h"
#include "platform/null/scripted_dialogs.h"

namespace {

using platform::DialogAnswer;
using platform::DialogKind;
using Pairs = std::map<std::string, std::string>;

// One completed request, copied out in full because the pass destroys the map once the callback
// returns.
struct Event {
    int subtype;
    Pairs pairs;  // numbers in their %g form
};

// Async_ProcessRequests takes RecordEvent as a plain callback, so its results reach the tests
// through this global.
std::vector<Event> g_events;
// Counts calls of the clearInput hook. It lives outside the fixture because the lambda set as the
// hook captures nothing.
int g_inputClears = 0;

// Reads async_load as a script would; the pass destroys it afterwards.
void RecordEvent(int subtype)
{
    Event event{subtype, {}};
    // The id is read from what the pass has set for the current event, so this function works only
    // as the pass's callback.
    const CDS_Map* map = DsMap_Get(Async_CurrentMapIds.asyncLoad);
    for (const DsMapNode* node = map->FindFirst(); node; node = map->FindNext(&node->key)) {
        const std::string key = RValue::GetText(&node->key);
        // A text is kept as it is; another kind goes through std::to_string, so a status of 1 is
        // stored as "1.000000".
        event.pairs[key]
            = node->value.Kind() == VALUE_STRING ? RValue::GetText(&node->value) : std::to_string(node->value.val);
    }
    g_events.push_back(event);
}

// Formats an expected number exactly as RecordEvent does, so both sides compare as equal texts: 12
// gives "12.000000".
std::string Number(double value) { return std::to_string(value); }

// Puts a scripted backend and a counting clearInput hook in place for each test. A modal call
// takes its queued answer during the call, so the answer must be queued first; an asynchronous
// dialog takes it in a later Pass.
class DialogTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the list of shown dialogs starts
    // empty.
    platform::ScriptedDialogs dialogs;
    void (*savedClearInput)() = nullptr;

    // Runs once before the suite's first test; GetInteger's test expects this caption on its
    // dialogs.
    static void SetUpTestSuite() { Dialog_InitFunctions("Vornalt"); }

    void SetUp() override
    {
        DS_InitLock();
        Dialog_SetBackend(&dialogs);
        g_events.clear();
        g_inputClears = 0;
        savedClearInput = g_PlatformServices.clearInput;
        g_PlatformServices.clearInput = [] { ++g_inputClears; };
    }

    void TearDown() override
    {
        // Nothing a test leaves open reaches the next test.
        for (int pass = 0; pass < 8; ++pass) {
            // Queues a cancelled answer for each pass. Asynchronous dialogs open one at a time, so
            // one pass could not drain several; events recorded here are dropped by the next
            // SetUp.
            dialogs.QueueAnswer({});
            Pass();
        }
        // Must follow the draining passes, which still need the backend, and must happen before
        // the fixture goes, because the backend is one of its members.
        Dialog_SetBackend(nullptr);
        g_PlatformServices.clearInput = savedClearInput;
    }

    static void Pass() { Async_ProcessRequests(RecordEvent); }

    // Runs a built-in directly, with no instances. The arguments come by value because the
    // built-in takes a pointer to writable values.
    static RValue Call(BuiltinFunction function, std::vector<RValue> args)
    {
        RValue result;
        // Preset so that a built-in that leaves its result untouched reads as undefined.
        result.kind = VALUE_UNDEFINED;
        function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    }

    static RValue Text(const char* text)
    {
        RValue value;
        RValue::SetString(&value, text);
        return value;
    }
};

TEST_F(DialogTest, GetIntegerReadsTheAnswerAsANumberAndShowsTheDefaultAsText)
{
    struct Case {
        double defaultValue;
        std::optional<DialogAnswer> answer;  // nothing: cancelled
        const char* shownDefault;
        std::optional<double> result;  // nothing: undefined
    };
    // The answer is read as a leading decimal number: " -3.5e1 apples" skips the space, takes the
    // exponent and stops at the word, giving -35. "0x10" stops after the 0, and "abc" has no
    // number and gives 0. The default 2.5 shows with two decimals, while 5 shows with none.
    const Case cases[] = {
        {2.5, DialogAnswer{true, "abc", ""}, "2.50", 0.0},
        {5, std::nullopt, "5", std::nullopt},
        {0, DialogAnswer{true, " -3.5e1 apples", ""}, "0", -35.0},
        {0, DialogAnswer{true, "0x10", ""}, "0", 0.0},
        {0, DialogAnswer{true, ".25", ""}, "0", 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownDefault);
        // A case without an answer queues a default DialogAnswer, which stands for cancelling.
        dialogs.QueueAnswer(c.answer.value_or(DialogAnswer{}));
        const RValue result = Call(F_GetInteger, {Text("How many?"), RValue(c.defaultValue)});
        const platform::DialogRequest& shown = dialogs.Shown().back();
        EXPECT_EQ(shown.kind, DialogKind::Input);
        EXPECT_EQ(shown.caption, "Vornalt");
        EXPECT_EQ(shown.text, "How many?");
        EXPECT_EQ(shown.defaultText, c.shownDefault);
        if (c.result) {
            ASSERT_EQ(result.Kind(), VALUE_REAL);
            EXPECT_EQ(result.val, *c.result);
        } else {
            EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
        }
    }
    // One clear for each of the five modal inputs, the cancelled one included.
    EXPECT_EQ(g_inputClears, 5);
}

TEST_F(DialogTest, GetStringAndShowQuestionGiveTheModalAnswers)
{
    dialogs.QueueAnswer({true, "Ada", ""});
    const RValue answered = Call(F_GetString, {Text("Name"), Text("")});
    EXPECT_STREQ(RValue::GetText(&answered), "Ada");
    dialogs.QueueAnswer({});
    // Cancelling gives an empty text, not the default "x".
    const RValue cancelled = Call(F_GetString, {Text("Name"), Text("x")});
    EXPECT_STREQ(RValue::GetText(&cancelled), "");
    dialogs.QueueAnswer({true, "", ""});
    EXPECT_EQ(Call(F_ShowQuestion, {Text("Save?")}).val, 1.0);
    dialogs.QueueAnswer({false, "", ""});
    // A question that is a number is shown as its text, so 7 appears as "7".
    EXPECT_EQ(Call(F_ShowQuestion, {RValue(7.0)}).val, 0.0);
    EXPECT_EQ(dialogs.Shown().back().text, "7");
    EXPECT_TRUE(g_events.empty()) << "a modal dialog completes no request";
}

TEST_F(DialogTest, AsynchronousMessagesOpenInTurnAndDeliverInCallOrder)
{
    const int first = static_cast<int>(Call(F_ShowMessageAsync, {Text("one")}).val);
    const int second = static_cast<int>(Call(F_ShowMessageAsync, {Text("two")}).val);
    EXPECT_EQ(second, first + 1);
    ASSERT_EQ(dialogs.Shown().size(), 1u) << "the second waits for the first";
    // Both calls have cleared the input already, although the second dialog has not opened yet.
    EXPECT_EQ(g_inputClears, 2);
    Pass();
    EXPECT_TRUE(g_events.empty()) << "nothing answered yet";

    // This pass takes the first answer and opens the second dialog, so the next answer has to wait
    // until after it.
    dialogs.QueueAnswer({true, "", ""});
    Pass();
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[1].text, "two");
    dialogs.QueueAnswer({true, "", ""});
    Pass();
    ASSERT_EQ(g_events.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(g_events[i].subtype, ASYNC_DIALOG_EVENT);
        // The ids are consecutive, so event i must carry first + i; a message has no result or
        // value entry.
        EXPECT_EQ(g_events[i].pairs, (Pairs{{"id", Number(first + static_cast<int>(i))}, {"status", Number(1)}}));
    }
}

TEST_F(DialogTest, AsynchronousQuestionsAndInputsDeliverTextValueAndStatus)
{
    struct Case {
        BuiltinFunction function;
        std::vector<const char*> arguments;
        DialogAnswer answer;
        const char* result;
        double value;
        double status;
    };
    // Agreeing to a question gives "1" and 1. An accepted input gives its text plus the number
    // read from it, so "12" gives 12 and "Ada" gives 0. Cancelling drops even typed text: "typed"
    // arrives as an empty result with status 0.
    const Case cases[] = {
        {F_ShowQuestionAsync, {"Sure?"}, {true, "", ""}, "1", 1, 1},
        {F_ShowQuestionAsync, {"Sure?"}, {false, "", ""}, "", 0, 0},
        {F_GetStringAsync, {"Count", "3"}, {true, "12", ""}, "12", 12, 1},
        {F_GetStringAsync, {"Name", ""}, {true, "Ada", ""}, "Ada", 0, 1},
        {F_GetStringAsync, {"Name", "x"}, {false, "typed", ""}, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        g_events.clear();
        std::vector<RValue> arguments;
        for (const char* argument : c.arguments)
            arguments.push_back(Text(argument));
        // The dialog opens here with no answer queued, so the request stays pending until Pass
        // below.
        const double id = Call(c.function, arguments).val;
        dialogs.QueueAnswer(c.answer);
        Pass();
        ASSERT_EQ(g_events.size(), 1u);
        EXPECT_EQ(g_events[0].pairs,
            (Pairs{
                {"id", Number(id)}, {"result", c.result}, {"value", Number(c.value)}, {"status", Number(c.status)}}));
    }
}

TEST_F(DialogTest, ALoginWithAnEmptyUserNameHasStatusZeroButKeepsThePassword)
{
    struct Case {
        DialogAnswer answer;
        Pairs expected;  // without the id
    };
    // An accepted login with a user name has status 4. Cancelling blanks both texts, even though
    // the answer carried "ada" and "pw".
    const Case cases[] = {
        {{true, "", "secret"}, {{"username", ""}, {"password", "secret"}, {"status", Number(0)}}},
        {{true, "ada", "pw"}, {{"username", "ada"}, {"password", "pw"}, {"status", Number(4)}}},
        {{false, "ada", "pw"}, {{"username", ""}, {"password", ""}, {"status", Number(0)}}},
    };
    for (const Case& c : cases) {
        g_events.clear();
        const double id = Call(F_GetLoginAsync, {Text("guest"), Text("default")}).val;
        const platform::DialogRequest& shown = dialogs.Shown().back();
        EXPECT_EQ(shown.kind, DialogKind::Login);
        // A login shows its own caption instead of the one given to Dialog_InitFunctions. The
        // default user name travels in text and the default password in defaultText.
        EXPECT_EQ(shown.caption, "Login");
        EXPECT_EQ(shown.text, "guest");
        EXPECT_EQ(shown.defaultText, "default");
        dialogs.QueueAnswer(c.answer);
        Pass();
        ASSERT_EQ(g_events.size(), 1u);
        Pairs expected = c.expected;
        // The id is known only after the call, so it joins the expected pairs here.
        expected["id"] = Number(id);
        EXPECT_EQ(g_events[0].pairs, expected);
    }
    EXPECT_EQ(g_inputClears, 0) << "asynchronous input leaves the keys alone";
}

TEST_F(DialogTest, AModalQuestionLeavesTheOpenAsynchronousInputPending)
{
    Call(F_GetStringAsync, {Text("Name"), Text("")});
    // The modal question must take this answer, though the input opened earlier; if the input took
    // it, the pass below would record an event.
    dialogs.QueueAnswer({true, "", ""});
    EXPECT_EQ(Call(F_ShowQuestion, {Text("Quit?")}).val, 1.0);
    Pass();
    EXPECT_TRUE(g_events.empty());
    dialogs.QueueAnswer({true, "Ada", ""});
    Pass();
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].pairs["result"], "Ada");
}

TEST_F(DialogTest, WithoutABackendEveryDialogIsCancelled)
{
    Dialog_SetBackend(nullptr);
    EXPECT_EQ(Call(F_GetInteger, {Text("n"), RValue(1.0)}).Kind(), VALUE_UNDEFINED);
    // With no backend the request is still created, and the next pass completes it with status 0,
    // so a script waiting for the event is not left hanging.
    Call(F_ShowQuestionAsync, {Text("Sure?")});
    Pass();
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].pairs["status"], Number(0));
}

}  // namespace
