#pragma once
// The message, question and text-input built-ins (Dialog.h shows them). Messages, questions and
// defaults that are not texts show as their text form; a dialog the user typed or clicked in clears
// the keyboard and mouse state afterwards where the table says so, so those keys do not reach the game.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define DIALOG_BUILTINS(X)                                                                                             \
    X("show_message", 1, F_ShowMessage)                                                                                \
    X("show_question", 1, F_ShowQuestion)                                                                              \
    X("show_message_async", 1, F_ShowMessageAsync)                                                                     \
    X("show_question_async", 1, F_ShowQuestionAsync)                                                                   \
    X("show_error", 2, F_ShowError)                                                                                    \
    X("show_info", 0, F_ShowInfo)                                                                                      \
    X("load_info", 1, F_LoadInfo)                                                                                      \
    X("get_integer", 2, F_GetInteger)                                                                                  \
    X("get_integer_async", 2, F_GetStringAsync)                                                                        \
    X("get_string", 2, F_GetString)                                                                                    \
    X("get_string_async", 2, F_GetStringAsync)                                                                         \
    X("get_login_async", 2, F_GetLoginAsync)

DIALOG_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Keeps a copy of the caption the dialogs show (the game's display name), then registers the list.
void Dialog_InitFunctions(const char* caption);
