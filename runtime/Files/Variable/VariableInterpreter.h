#pragma once
// The interpreter's variable access through the world (CodeServices): the entries the code layer's
// interpreter calls to read and write variables of instances, globals and targets.

struct CodeServices;

// Fills the interpreter's variable entries of the record.
void Variable_FillInterpreterServices(CodeServices& services);
