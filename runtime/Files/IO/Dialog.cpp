/*
 * Shows dialogs through a replaceable backend, either at once or as queued requests. A modal call
 * runs the backend and returns its answer. A queued one becomes a request context: Queue opens it
 * if it is alone, Poll fetches its answer during the request pass, Finish stores that in the
 * context, and Complete turns it into a result map and opens the next. The shared queue keeps this
 * in step, since the backend's answer does not say which request it belongs to.
 */
#include "Files/IO/Dialog.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <deque>
#include <iterator>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"

namespace {

using platform::DialogAnswer;
using platform::DialogKind;
using platform::DialogRequest;

// Without a backend nothing can be shown: every dialog is cancelled and says so.
class NoDialogs : public platform::DialogBackend {
public:
    DialogAnswer Run(const DialogRequest& request) override
    {
        Runner_DebugOutput("Dialog not shown (no dialog backend): %s\n", request.text.c_str());
        return {.answered = false};
    }
    // The answer is ready at once but waits for Poll, so a queued dialog finishes through the
    // request pass here as with a real backend.
    void Open(const DialogRequest& request) override { m_answer = Run(request); }
    std::optional<DialogAnswer> Poll() override
    {
        std::optional<DialogAnswer> answer = std::move(m_answer);
        // A moved-from optional still counts as filled; without the reset the same answer would be
        // handed out again for the next dialog.
        m_answer.reset();
        return answer;
    }
    std::optional<std::string> RunFile(const platform::FileDialogRequest& request) override
    {
        Runner_DebugOutput("File dialog not shown (no dialog backend): %s\n", request.title.c_str());
        return std::nullopt;
    }

private:
    std::optional<DialogAnswer> m_answer;
};

NoDialogs s_noDialogs;
// Never null, so Dialog_Backend can dereference it unchecked.
platform::DialogBackend* s_backend = &s_noDialogs;
bool s_questionAnswered = true;

// An asynchronous dialog: a request context with no URL whose dialog is shown when its turn comes.
struct DIALOG_REQ_CONTEXT : HTTP_REQ_CONTEXT {
    explicit DIALOG_REQ_CONTEXT(DialogRequest dialog);
    DialogRequest dialog;
};

// Oldest first; the open dialog is always the front one's.
std::deque<DIALOG_REQ_CONTEXT*> s_queue;

// The answer as the request keeps it: a login's user name, a NUL and the password; a status.
void Finish(DIALOG_REQ_CONTEXT* context, const DialogAnswer& answer)
{
    // Stays empty for a cancelled dialog, which still gets a one-byte buffer below, so ResultMap
    // can read the data as a string in every case.
    std::string text;
    int status = answer.confirmed ? 1 : 0;
    if (answer.confirmed) {
        switch (context->dialog.kind) {
        case DialogKind::Input:
            text = answer.text;
            break;
        case DialogKind::Question:
            text = "1";
            break;
        case DialogKind::Message:
            text = "OK";
            break;
        case DialogKind::Login:
            text = answer.text + '\0' + answer.password;
            // For a login the status is the offset of the password in the text, or 0 for an empty
            // user name. User "bob" with password "pw" is stored as 6 bytes, and the status is 4.
            status = answer.text.empty() ? 0 : static_cast<int>(answer.text.size()) + 1;
            break;
        }
    }
    context->data = static_cast<uint8_t*>(MEM_ALLOC(text.size() + 1));
    std::memcpy(context->data, text.c_str(), text.size() + 1);
    // Leaves out the closing NUL, which lets ResultMap tell whether a password follows the user
    // name.
    context->capacity = static_cast<int32_t>(text.size());
    context->status = status;
    context->state = ASYNC_STATE_DONE;
}

// The request pass's work step: only the open dialog can have been answered.
void Poll(HTTP_REQ_CONTEXT* context)
{
    // Requests further back must not ask the backend: they would take the answer meant for the
    // front one.
    if (s_queue.empty() || s_queue.front() != context)
        return;
    if (const std::optional<DialogAnswer> answer = Dialog_Backend().Poll())
        Finish(s_queue.front(), *answer);
}

// Builds the map for the event from what Finish stored. Input and question share a form that gives
// the answer both as text and as number: "12abc" has the value 12, a Yes has "1" and 1, and a
// cancelled dialog has an empty text and 0.
int ResultMap(const DIALOG_REQ_CONTEXT& context)
{
    const double id = context.id;
    const double status = context.status;
    const char* text = reinterpret_cast<const char*>(context.data);
    switch (context.dialog.kind) {
    case DialogKind::Input:
    case DialogKind::Question: {
        const DsMapPair pairs[] = {{"id", id, nullptr}, {"result", 0.0, text},
            {"value", Dialog_ReadNumber(text), nullptr}, {"status", status, nullptr}};
        return DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs);
    }
    case DialogKind::Message: {
        const DsMapPair pairs[] = {{"id", id, nullptr}, {"status", status, nullptr}};
        return DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs);
    }
    case DialogKind::Login: {
        const size_t userLength = std::strlen(text);
        // In "bob", NUL, "pw" the name length 3 is below the capacity 6, so the password starts at
        // offset 4. A cancelled login has length 0 and capacity 0, and reading past its only NUL
        // would leave the buffer.
        const char* password = static_cast<int32_t>(userLength) < context.capacity ? text + userLength + 1 : "";
        const DsMapPair pairs[]
            = {{"id", id, nullptr}, {"username", 0.0, text}, {"password", 0.0, password}, {"status", status, nullptr}};
        return DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs);
    }
    }
    return -1;
}

// Runs on the main thread in the request pass: the map, then the next dialog's turn.
int Complete(HTTP_REQ_CONTEXT* context, void*, int* map)
{
    *map = ResultMap(*static_cast<DIALOG_REQ_CONTEXT*>(context));
    // The finished request is the front one, as only that one is polled. It has to leave before
    // the next is opened, or Poll would credit the next answer to it. Popping drops the pointer
    // and does not free the context.
    s_queue.pop_front();
    if (!s_queue.empty())
        Dialog_Backend().Open(s_queue.front()->dialog);
    return ASYNC_DIALOG_EVENT;
}

DIALOG_REQ_CONTEXT::DIALOG_REQ_CONTEXT(DialogRequest dialog)
    : HTTP_REQ_CONTEXT(nullptr, 0, Complete, nullptr, nullptr, true), dialog(std::move(dialog))
{
    subclass = 1;
    poll = Poll;
}

// Opens the dialog only when no other is waiting or open; otherwise Complete opens it later. The
// id is returned either way, before any answer exists.
int Queue(DialogRequest dialog)
{
    auto* context = new DIALOG_REQ_CONTEXT(std::move(dialog));
    s_queue.push_back(context);
    if (s_queue.size() == 1)
        Dialog_Backend().Open(context->dialog);
    return context->id;
}

}  // namespace

void Dialog_SetBackend(platform::DialogBackend* backend) { s_backend = backend ? backend : &s_noDialogs; }

platform::DialogBackend& Dialog_Backend() { return *s_backend; }

// On cancel the caller's string is left as it was.
bool Dialog_InputQuery(const char* caption, const char* prompt, const char* defaultText, std::string* answer)
{
    const DialogAnswer given = Dialog_Backend().Run({DialogKind::Input, caption, prompt, defaultText});
    if (given.confirmed)
        *answer = given.text;
    return given.confirmed;
}

int Dialog_Question(const char* caption, const char* question)
{
    const DialogAnswer given = Dialog_Backend().Run({DialogKind::Question, caption, question, ""});
    // Kept apart from the return value, which is 0 both for a No and for a dialog that got no
    // answer.
    s_questionAnswered = given.answered;
    return given.confirmed ? 1 : 0;
}

bool Dialog_LastQuestionAnswered() { return s_questionAnswered; }

int Dialog_QueueInput(const char* caption, const char* prompt, const char* defaultText)
{
    return Queue({DialogKind::Input, caption, prompt, defaultText});
}

int Dialog_QueueQuestion(const char* caption, const char* question)
{
    return Queue({DialogKind::Question, caption, question, ""});
}

int Dialog_QueueMessage(const char* caption, const char* message)
{
    return Queue({DialogKind::Message, caption, message, ""});
}

// The login dialog keeps its own caption.
int Dialog_QueueLogin(const char* userName, const char* password)
{
    // The user name travels in the prompt's place and the password in the default text's.
    return Queue({DialogKind::Login, "Login", userName, password});
}

double Dialog_ReadNumber(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    // The sign is taken off by hand because from_chars accepts no leading plus. A second sign then
    // fails the digit test, so "--5" gives 0.
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // Only digits or a point start a decimal number (no "inf", "nan" or hexadecimal).
    if (!std::isdigit(static_cast<unsigned char>(*text)) && *text != '.')
        return 0.0;
    double value = 0.0;
    // Reads as far as the number goes and ignores the rest: " -12.5kg" gives -12.5 and "1e3" gives
    // 1000. On a lone point or a number out of range, such as "1e999", value is left at 0.
    std::from_chars(text, text + std::strlen(text), value, std::chars_format::general);
    return negative ? -value : value;
}
