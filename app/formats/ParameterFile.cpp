// A project or PPU dump named on the command line, opened through a temporary copy so the user's
// file is only ever read.
//
// The copy lies in "temp/" of the save area: neither an environment variable nor the parameter
// decides the folder, and only the parameter's file-name part (never a folder of it) names the copy.
// A file too large to be a project or a dump is refused before it is copied; the messages name the
// user's file, not the copy.

#include <string>
#include <vector>

#include "document/Document.h"
#include "formats/Formats.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr const char* TEMPORARY_FOLDER = "temp/";

// The lower-case last three characters of the text.
std::string Extension(const krl::Value& text)
{
    const krl::Value length = krl::string_length(text);
    return krl::string_lower(krl::string_copy(text, length.Int() - 2, length)).Text();
}

bool Openable(const std::string& extension) { return extension == "qor" || extension == "ppu"; }

}  // namespace

bool qor::HasFileParameter()
{
    const krl::Value first = krl::parameter_string(1);
    return krl::parameter_count() > 1 && Openable(Extension(first));
}

KRL_SCRIPT(LoadFileAsParameter)
{
    std::vector<krl::Value> tokens;
    const int count = krl::parameter_count().Int();
    for (int i = 0; i < count; ++i) {
        tokens.push_back(krl::parameter_string(i + 1));
        krl::CallScript(log, "param", i, tokens.back());
    }
    if (count <= 1 || !krl::is_string(tokens[0]).Truthy())
        return;
    krl::CallScript(OpenFileParameter, tokens[0]);
}

// (parameter): the project or dump the first parameter names, through its temporary copy.
KRL_SCRIPT(OpenFileParameter)
{
    const krl::Value parameter = arg(0);
    krl::CallScript(log, "loading file as param ", parameter);
    const krl::Value name = krl::filename_name(parameter);
    const std::string extension = Extension(parameter);
    krl::CallScript(log, extension);
    if (!Openable(extension))
        return;
    const bool dump = extension == "ppu";
    if (qor::RefusedAsTooLarge(parameter, parameter))
        return;

    krl::CallScript(log, "tempfolder", TEMPORARY_FOLDER);
    const krl::Value temporary = krl::Value(std::string(TEMPORARY_FOLDER) + name.Text() + "tmp");
    if (krl::directory_exists(TEMPORARY_FOLDER).Truthy()) {
        krl::CallScript(log, "dir already there");
    } else {
        krl::CallScript(log, "ue dir create", TEMPORARY_FOLDER);
        krl::CallScript(DirectoryCreate, TEMPORARY_FOLDER);
        if (!krl::directory_exists(TEMPORARY_FOLDER).Truthy())
            krl::CallScript(log, "failed to create dir");
    }
    krl::CallScript(log, "tempqorfile", temporary);
    krl::CallScript(log, "paramstr[0]", parameter);
    if (krl::file_exists(temporary).Truthy()) {
        krl::CallScript(log, "file delete", temporary);
        krl::CallScript(FileDelete, temporary);
    }
    krl::CallScript(log, "check file exists", parameter);
    if (krl::file_exists(parameter).Truthy()) {
        krl::CallScript(log, "file exists, copy", parameter, temporary);
        krl::CallScript(FileCopy, parameter, temporary);
    } else {
        krl::CallScript(log, "file doesn't exists");
    }
    if (dump)
        krl::CallScript(LoadPPUDumpFile, temporary);
    else
        krl::CallScript(LoadQorFile, temporary, parameter);
    krl::CallScript(FileDelete, temporary);
}
