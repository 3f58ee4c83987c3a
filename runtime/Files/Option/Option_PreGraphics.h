#pragma once
// The options INI may name native libraries, separated by '|', of which the first that exists gets
// its "PreGraphicsInitialisation" called before the graphics start. Only plain file names in the
// program's own folder count, and a link there is not followed: a name with a folder part is refused
// with a line on standard error, so an INI beside some other game data cannot make the program run
// code from elsewhere.

// True when a library of the list was loaded and its function called with argument; the names
// after the first library that exists are not tried, whatever becomes of it.
bool Options_RunPreGraphicsLibrary(const char* fileList, const char* argument);
