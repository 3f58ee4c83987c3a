#pragma once
// Names of event types, keys, mouse events, other events and asynchronous events, as error texts
// show them. Each answer lives in a buffer of its function that the next call overwrites. Main thread
// only. Collision events name their object through CodeServices::objectName.

const char* Event_GetName(int type, int number);
const char* Event_GetKeyName(int code);
const char* Event_GetMouseName(int number);
const char* Event_GetOtherName(int number);
const char* Event_GetAsyncName(int number);
