#pragma once
// The miscellaneous family's list; it names built-ins of the instances and of the frame too (events,
// alarms, game speed).

// Registers the whole miscellaneous family (dates, variables, events, alarms, statics, game speed,
// collector, gif, window, clipboard, debug output and extensions) in its order.
void Misc_InitFunctions();
