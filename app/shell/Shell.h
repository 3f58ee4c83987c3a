#pragma once
// The application shell's scripts that other parts of the editor call, and the text joining that
// the log and StringConcat share.

#include <string>
#include <vector>

#include "Script.h"

// ---- Start-up ----
QOR_SCRIPT(InitializeGame)
QOR_SCRIPT(QorVarsInit)

// ---- Log ----
QOR_SCRIPT(log)
QOR_SCRIPT(loginit)
QOR_SCRIPT(catcherror)
QOR_SCRIPT(Error)

// ---- Number texts ----
QOR_SCRIPT(dec_to_hex)
QOR_SCRIPT(hex_to_dec)
QOR_SCRIPT(BaseConvert)
QOR_SCRIPT(BitTest)
QOR_SCRIPT(HexStrToReal)

// ---- Texts, dates, arrays and lists ----
QOR_SCRIPT(StringConcat)
QOR_SCRIPT(StringReplaceAt)
QOR_SCRIPT(FilenameGetName)
QOR_SCRIPT(GetDate)
QOR_SCRIPT(ArrayGet)
QOR_SCRIPT(ArrayAddItem)
QOR_SCRIPT(ArrayRemoveItem)
QOR_SCRIPT(ArrayCopy)
QOR_SCRIPT(ds_list_swap)

// ---- Files ----
QOR_SCRIPT(StringSave)
QOR_SCRIPT(StringLoad)
QOR_SCRIPT(FileGetText)
QOR_SCRIPT(FileCopy)
QOR_SCRIPT(FileDelete)
QOR_SCRIPT(DirectoryCreate)

// ---- Tracked buffers ----
QOR_SCRIPT(BufferCreate)
QOR_SCRIPT(BufferDelete)
QOR_SCRIPT(BufferLoad)

// ---- Modules and the rest ----
QOR_SCRIPT(BgModule)
QOR_SCRIPT(SprModule)
QOR_SCRIPT(halt)

// The values' text forms joined with ", ": an array as "Array: [" + its elements joined the same way
// + "]", where an element that is itself an array shows as "<array>".
std::string TextOfValues(const std::vector<krl::Value>& values);
