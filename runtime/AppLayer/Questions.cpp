/*
 * Passes on the dialog code's own record; no state is kept here.
 */
#include "AppLayer/Questions.h"

#include "Files/IO/Dialog.h"

bool krl::LastQuestionAnswered() { return Dialog_LastQuestionAnswered(); }
