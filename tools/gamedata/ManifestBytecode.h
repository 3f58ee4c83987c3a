#pragma once
// The manifest's "bytecode" section: code units the interpreter runs instead of compiled functions,
// for test games that carry bytecode.
//
//   "bytecode": [
//     {"code": "krl_Script_five", "words": ["0x84020005", "0x07520000", "0x9C050000"], "locals": 0,
//      "arguments": 0}
//   ]
//
// "code" names an entry of the code table (each at most once); "words" are the instruction words and
// operands in order, each a text of "0x" and one to eight hex digits, written little-endian; "locals"
// and "arguments" (0-65535, default 0) are the unit's counts. The words are written as given: the
// runtime verifies them when it loads the game, so a malformed block is refused there. A string
// operand is an index into the packed "STRG" table.

#include "CodeChunks.h"
#include "ManifestFields.h"

#include <functional>

namespace gamedata {

// One entry per code of the table, in code-index order, those the section does not name without
// bytecode; no entries when the manifest has no "bytecode".
std::vector<CodeEntry> ReadManifestBytecode(JsonFields& top, const std::vector<std::string>& code,
    const std::function<int32_t(const JsonValue& name)>& resolveCode);

}  // namespace gamedata
