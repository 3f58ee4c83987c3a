#pragma once
// The engine's top-most message box: the runtime's own faults that a player must see (a full variable
// table, a native stack overflow, a failed device call) shown through the dialog backend.

// Shows the text with the window's caption as its title and waits until it is closed; 0.
int ShowMessage(const char* text);
