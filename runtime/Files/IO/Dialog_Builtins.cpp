/*
 * Implements the script functions that show messages, ask questions and read text, numbers or
 * logins. Arguments become text first; then the modal functions block inside ShowModal and return
 * the answer, while the asynchronous ones queue a request and return its id, which the later
 * result map repeats. Dialog_InitFunctions must run first, since it registers the functions and
 * sets the caption they share.
 */
#include "Files/IO/Dialog_Builtins.h"

#include <string>

#include "Files/Code/Arguments.h"
#include "Files/IO/Dialog.h"
#include "Files/Services/NetworkServices.h"
#include "Files/Services/PlatformServices.h"
#include "Files/Value/TextBuilder.h"

namespace {

// Empty until Dialog_InitFunctions sets it; the login dialog does not use it.
std::string s_caption;

// The text form of any value: whole numbers without decimals, other numbers with two.
std::string TextOf(const RValue& value)
{
    TextBuilder text;
    text.AppendValue(value);
    return text.Text();
}

void ClearInput() { g_PlatformServices.clearInput(); }

// While a modal dialog blocks the main thread, a connected IDE is still answered: the link is served
// from its own thread until the dialog is answered.
class ModalDialogServesDebugger {
public:
    ModalDialogServesDebugger() : m_connected(g_NetworkServices.debuggerConnected())
    {
        // The connection is looked up once and remembered, so the destructor stops the thread
        // exactly when this constructor started it, even if the IDE connects or leaves while the
        // dialog is up.
        if (!m_connected)
            return;
        g_NetworkServices.debuggerGameNote(1, "Show modal dialog");
        g_NetworkServices.debuggerStartThread();
    }
    ~ModalDialogServesDebugger()
    {
        if (m_connected)
            g_NetworkServices.debuggerStopThread();
    }
    // A copy would stop the thread a second time.
    ModalDialogServesDebugger(const ModalDialogServesDebugger&) = delete;
    ModalDialogServesDebugger& operator=(const ModalDialogServesDebugger&) = delete;

private:
    bool m_connected;
};

// What the dialog answers.
template <typename Dialog>
auto ShowModal(Dialog dialog)
{
    // Lives until the dialog has returned its answer, and its destructor also stops the thread if
    // the dialog throws.
    ModalDialogServesDebugger served;
    return dialog();
}

}  // namespace

void F_ShowMessage(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const std::string message = TextOf(args[0]);
    // Goes straight to the backend, as a message has no answer to pass on.
    ShowModal([&] { return Dialog_Backend().Run({platform::DialogKind::Message, s_caption, message, ""}); });
    ClearInput();
}

void F_ShowQuestion(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string question = TextOf(args[0]);
    // Gives 1 for Yes and 0 otherwise, so the script can't tell a No from a dialog that was not
    // shown.
    result = ShowModal([&] { return Dialog_Question(s_caption.c_str(), question.c_str()); });
    ClearInput();
}

void F_ShowMessageAsync(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string message = TextOf(args[0]);
    result = Dialog_QueueMessage(s_caption.c_str(), message.c_str());
    ClearInput();
}

void F_ShowQuestionAsync(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string question = TextOf(args[0]);
    result = Dialog_QueueQuestion(s_caption.c_str(), question.c_str());
    ClearInput();
}

// The flag is read for its type check only. The note follows a report that returned (one that
// throws leaves the built-in there).
void F_ShowError(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const std::string message = WZGS(args, 0);
    WZGB(args, 1);
    Error_RaiseText(message.c_str());
    g_NetworkServices.debuggerGameNote(1, "Show error");
}

void F_ShowInfo(RValue&, CInstance*, CInstance*, int, RValue*)
{
    // Only leaves a note on the debug output; the argument is not looked at.
    Runner_DebugOutput("show_info(str) not supported\n");
    ClearInput();
}

void F_LoadInfo(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    Runner_DebugOutput("load_info(str) not supported\n");
    result = 0;
}

// A cancelled dialog gives undefined, while a confirmed text without a number gives 0. The number
// is not rounded: "12.7" comes back as 12.7. The default may be any value and is shown in its text
// form, 2.5 as "2.50".
void F_GetInteger(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string prompt = WZGS(args, 0);
    const std::string defaultText = TextOf(args[1]);
    std::string answer;
    if (ShowModal([&] { return Dialog_InputQuery(s_caption.c_str(), prompt.c_str(), defaultText.c_str(), &answer); }))
        result = Dialog_ReadNumber(answer.c_str());
    else
        result.kind = VALUE_UNDEFINED;
    ClearInput();
}

void F_GetString(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string prompt = WZGS(args, 0);
    const std::string defaultText = TextOf(args[1]);
    std::string answer;
    // The outcome is ignored because a cancel leaves answer empty; the script gets "" for it, just
    // as for an empty text that was confirmed.
    ShowModal([&] { return Dialog_InputQuery(s_caption.c_str(), prompt.c_str(), defaultText.c_str(), &answer); });
    RValue::SetString(&result, answer.c_str());
    ClearInput();
}

// get_integer_async is the same request: both deliver the answer as text and as number.
void F_GetStringAsync(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string prompt = WZGS(args, 0);
    const std::string defaultText = TextOf(args[1]);
    // Unlike the message and question requests, this one leaves the input state alone.
    result = Dialog_QueueInput(s_caption.c_str(), prompt.c_str(), defaultText.c_str());
}

void F_GetLoginAsync(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string userName = WZGS(args, 0);
    const std::string password = WZGS(args, 1);
    result = Dialog_QueueLogin(userName.c_str(), password.c_str());
}

// The caption is copied, so the caller's text need not outlive the call, but it must not be null.
void Dialog_InitFunctions(const char* caption)
{
    s_caption = caption;
// DIALOG_BUILTINS applies this to each entry of its list. An entry gives the argument count before
// the function, and Function_Add takes them the other way round.
#define DIALOG_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    DIALOG_BUILTINS(DIALOG_REGISTER)
#undef DIALOG_REGISTER
}
