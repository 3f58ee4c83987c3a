/*
 * Reads the code names and the scripts that refer to them from JSON, refusing duplicate names and
 * scripts whose code is not listed.
 */
#include "CodeList.h"

#include <set>

namespace gamedata {

CodeList ReadCodeList(JsonFields& fields)
{
    CodeList list;
    std::set<std::string> names;
    for (const JsonValue& entry : fields.Array("code")) {
        std::string name = entry.Text();
        if (!names.insert(name).second)
            entry.Fail("duplicate code name \"" + name + "\"");
        list.code.push_back(std::move(name));
    }
    // Read after the code names, because each script is checked against the full set of them.
    for (const JsonValue& entry : fields.Array("scripts")) {
        JsonFields script = entry.Object();
        ScriptName named{.name = script.Text("name"), .code = ""};
        const JsonValue code = script.Required("code");
        named.code = code.Text();
        if (!names.contains(named.code))
            code.Fail("no code named \"" + named.code + "\"");
        script.RefuseUnknown();
        list.scripts.push_back(std::move(named));
    }
    return list;
}

CodeListResult ParseCodeList(std::string_view jsonText)
{
    CodeListResult result;
    result.error = ReadJsonDocument(jsonText, "code list", [&result](JsonFields& top) {
        result.codeList = ReadCodeList(top);
        // Checked here and not in ReadCodeList, because a manifest read through that function has
        // other fields too.
        top.RefuseUnknown();
    });
    // The list is already set when an unknown field turns up, so an error has to clear it.
    if (!result.error.empty())
        result.codeList.reset();
    return result;
}

}  // namespace gamedata
