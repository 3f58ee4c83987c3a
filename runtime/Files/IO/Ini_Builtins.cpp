/*
 * Keeps one INI for scripts in s_current. A new INI replaces it after the old one is written out,
 * reads, writes and deletions work on it in memory, and closing returns its whole text. Except for
 * opening and closing, the built-ins fetch it through ForReading, ForWriting or ForChanging, which
 * raise an error and return null when none is open.
 */
#include "Files/IO/Ini_Builtins.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Files/Code/Arguments.h"
#include "Files/IO/Ini.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"

namespace {

std::unique_ptr<IniFile> s_current;

void Replace(std::unique_ptr<IniFile> next)
{
    // IniFile has no destructor that saves, so the old INI must be written before the assignment
    // destroys it.
    Ini_CloseCurrent();
    s_current = std::move(next);
}

// The current INI; null, after raising the error, when none is open.
IniFile* Current(const char* error)
{
    if (s_current == nullptr)
        Error_Raise("%s", error);
    return s_current.get();
}

IniFile* ForReading() { return Current("Trying to read from undefined INI file"); }
IniFile* ForWriting() { return Current("Trying to write to undefined INI file"); }
IniFile* ForChanging() { return Current("Trying to change undefined INI file"); }

}  // namespace

void Ini_CloseCurrent()
{
    // Write decides whether a file is touched; for a clean or nameless INI the text is just built
    // and dropped.
    if (s_current != nullptr)
        s_current->Write();
    s_current.reset();
}

void F_IniOpenFromString(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    auto ini = std::make_unique<IniFile>();
    ini->OpenFromString(WZGS(args, 0));
    Replace(std::move(ini));
}

void F_IniOpen(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const char* name = WZGS(args, 0);
    // An empty name is ignored and leaves the current INI open.
    if (name[0] != '\0')
        Replace(std::make_unique<IniFile>(name));
}

void F_IniClose(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The text from Write is a temporary that lives until SetString has returned, so both stay in
    // one statement. Closing with none open gives an empty text and no error.
    RValue::SetString(&result, s_current != nullptr ? s_current->Write().c_str() : "");
    s_current.reset();
}

void F_IniReadString(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const IniFile* ini = ForReading();
    const IniKey* key = ini != nullptr ? ini->FindKey(WZGS(args, 0), WZGS(args, 1)) : nullptr;
    RValue::SetString(&result, key != nullptr ? key->value.c_str() : WZGS(args, 2));
}

void F_IniReadReal(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The default goes in first, so it also stands after the error for no open INI.
    result = WZGR(args, 2);
    const IniFile* ini = ForReading();
    const IniKey* key = ini != nullptr ? ini->FindKey(WZGS(args, 0), WZGS(args, 1)) : nullptr;
    if (key != nullptr)
        result = Text_ToReal(key->value.c_str(), nullptr);
}

void F_IniWriteString(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The flush command comes through here too, as an ordinary write to SYSTEM_COMMAND.
    if (IniFile* ini = ForWriting())
        ini->SetValue(WZGS(args, 0), WZGS(args, 1), WZGS(args, 2));
}

void F_IniWriteReal(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IniFile* ini = ForWriting();
    if (ini == nullptr)
        return;
    char text[512];
    // Six decimals: 3.5 is stored as 3.500000. The largest double needs 317 characters with its
    // sign, well within the buffer.
    std::snprintf(text, sizeof text, "%f", WZGR(args, 2));
    ini->SetValue(WZGS(args, 0), WZGS(args, 1), text);
}

void F_IniKeyExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const IniFile* ini = ForReading();
    result = ini != nullptr && ini->FindKey(WZGS(args, 0), WZGS(args, 1)) != nullptr ? 1.0 : 0.0;
}

void F_IniSectionExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const IniFile* ini = ForReading();
    result = ini != nullptr && ini->FindSection(WZGS(args, 0)) != nullptr ? 1.0 : 0.0;
}

void F_IniKeyDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (IniFile* ini = ForChanging())
        ini->DeleteKey(WZGS(args, 0), WZGS(args, 1));
}

void F_IniSectionDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (IniFile* ini = ForChanging())
        ini->DeleteSection(WZGS(args, 0));
}
