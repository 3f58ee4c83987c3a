/*
 * Holds the head pointer of the frame chain; null means no frame is pushed.
 */
#include "Files/Code/StackTrace.h"

StackTraceFrame* g_StackTraceHead = nullptr;
