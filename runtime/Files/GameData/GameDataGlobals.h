#pragma once
// What the second pass sets up around the chunks: the compiled code's global variable names and
// the global object with the root container before them, the links of every compiled name after.

struct CompiledLink;

// Sets up the variable-name tables (unless the pre-scan's variable chunk already did: the ids it
// handed out stay valid), resolves the compiled global variable names, and creates the global
// object (with the root container under "ObjectContainer") when there is none yet, starting the
// collector thread.
void GameData_PrepareGlobals(CompiledLink* link, bool namesFromVariableChunk);
// Gives every compiled variable and function name record its id. Null link: nothing to do.
void GameData_LinkCompiledNames(CompiledLink* link);
