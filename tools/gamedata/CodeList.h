#pragma once
// The code list: a game's code table and scripts. The compiled program makes it from its own
// definitions (krl::Program::CodeListJson) so that the packer numbers the code exactly as the
// program's compiled function table does; a manifest may instead list both itself.
//
//     {"code": ["krl_Object_ctrl_Create_0", "krl_Script_EndWith"],
//      "scripts": [{"name": "EndWith", "code": "krl_Script_EndWith"}]}

#include "ManifestFields.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gamedata {

struct ScriptName {
    std::string name;
    std::string code;
};

struct CodeList {
    std::vector<std::string> code;    // a name's position is its code index; no name twice
    std::vector<ScriptName> scripts;  // in script-index order; every code named is in `code`
};

struct CodeListResult {
    std::optional<CodeList> codeList;
    std::string error;
};

CodeListResult ParseCodeList(std::string_view jsonText);

// Reads "code" and "scripts" from an object's fields: the code list's own or the manifest's.
CodeList ReadCodeList(JsonFields& fields);

}  // namespace gamedata
