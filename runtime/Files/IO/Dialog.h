#pragma once
// The dialogs the built-ins show, through the platform's dialog backend. Modal dialogs wait for their
// answer; asynchronous ones (Dialog_Queue*) are requests in the request list that open one at a time,
// oldest first, and deliver their answer as asynchronous event 63 with a result map.

#include <string>

#include "platform/dialog_backend.h"

constexpr int ASYNC_DIALOG_EVENT = 63;

// The backend every dialog goes through (not owned). Null restores the one that cancels every dialog
// with a line on the debug console.
void Dialog_SetBackend(platform::DialogBackend* backend);
platform::DialogBackend& Dialog_Backend();

// The modal text input: true on OK, with the answer.
bool Dialog_InputQuery(const char* caption, const char* prompt, const char* defaultText, std::string* answer);
// The modal question: 1 for Yes, 0 for No.
int Dialog_Question(const char* caption, const char* question);
// Whether the last modal question was answered by the user. One that could not be shown or ended
// without an answer gives 0 as a No does: a caller to whom the two differ asks here.
bool Dialog_LastQuestionAnswered();

// Each answers the new request's id.
int Dialog_QueueInput(const char* caption, const char* prompt, const char* defaultText);
int Dialog_QueueQuestion(const char* caption, const char* question);
int Dialog_QueueMessage(const char* caption, const char* message);
int Dialog_QueueLogin(const char* userName, const char* password);

// An answer's number: the decimal floating-point number its text starts with (after blanks and a
// sign), 0 when it starts with none.
double Dialog_ReadNumber(const char* text);
