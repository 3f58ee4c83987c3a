#pragma once
// The options INI may name a native library whose "PreGraphicsInitialisation" runs before the
// graphics start. Only a plain file name in the program's own folder is loaded: a name with a
// folder part, or one that is not there, is refused with a line on standard error, so an INI
// beside some other game data cannot make the program run code from elsewhere.

// True when the library was loaded and its function called with argument.
bool Options_RunPreGraphicsLibrary(const char* fileName, const char* argument);
