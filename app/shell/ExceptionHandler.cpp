// The last stop of a script error that nothing caught: the crash note "crash.txt" for the next
// start, the offer to save the project under a new name, and a non-zero exit code, so that whoever
// started the editor sees that it failed. No Game End runs, so the unclean-exit marker keeps its 1.
//
// The script asset ExceptionHandler installs the handler from its global code, which runs once at
// game start, before the controller exists; the handler therefore reads the controller only when it
// is there.

#include <string>

#include "GameNames.h"
#include "document/Document.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr int CRASH_EXIT_CODE = 1;
constexpr const char* CRASH_NOTE = "crash.txt";
const std::string HYPHENS_62(62, '-');
const std::string SEPARATOR = "\n\n" + std::string(44, '-') + "\n\n";
constexpr const char* QUESTION_TAIL
    = "\nThere was an unexpected error.\nThe application will now close.\n\nWould you like to attempt to save the "
      "project now?";

bool ControllerExists() { return krl::instance_exists(qor::object::g).Truthy(); }

// A field of the exception struct as text; a thrown value that is no struct gives its own text as
// the message and nothing else.
std::string Field(const krl::Value& exception, const char* name)
{
    if (!krl::is_struct(exception).Truthy())
        return std::string(name) == "message" ? krl::string(exception).Text() : "";
    return krl::string(exception.Member(name)).Text();
}

std::string StackLines(const krl::Value& exception)
{
    std::string lines;
    if (!krl::is_struct(exception).Truthy())
        return lines;
    const krl::Value trace = exception.Member("stacktrace");
    for (int i = 0; i < trace.ArrayLength(); ++i)
        lines += "\nLine " + std::to_string(i) + ": " + krl::string(trace[i]).Text();
    return lines;
}

std::string CrashNote(const krl::Value& exception)
{
    const bool controller = ControllerExists();
    const bool isPublic = controller && g.public_();
    const std::string version = controller ? g.programversion() : "";
    const std::string format = controller ? krl::string(g.projformatversion()).Text() : "";
    return "Qor Unhandled exception\n" + std::string(isPublic ? "Public: yes\n" : "Public: no\n") + "Version " + version
        + "\n" + "Project File Format: " + format + ".0\n\n" + "Message: " + Field(exception, "message") + "\n"
        + "Script: " + Field(exception, "script") + "\n" + "Line: " + Field(exception, "line") + "\n\n"
        + "Stack Trace:" + StackLines(exception) + SEPARATOR + "Long Message:\n" + Field(exception, "longMessage")
        + SEPARATOR + "System Info:\n";
}

void WriteCrashNote(const std::string& note)
{
    if (krl::file_exists(CRASH_NOTE).Truthy())
        krl::CallScript(FileDelete, CRASH_NOTE);
    const krl::Value file = krl::file_text_open_write(CRASH_NOTE);
    krl::file_text_write_string(file, note);
    krl::file_text_close(file);
}

}  // namespace

// The asset's own script does nothing; its global code below is what counts.
KRL_SCRIPT(ExceptionHandler) { }

// (exception): the handler. Its result is the process's exit code.
KRL_SCRIPT(ExceptionHandler_Unhandled)
{
    const krl::Value exception = arg(0);
    const bool controller = ControllerExists();
    if (controller)
        krl::CallScript(log, "crashed");
    krl::show_debug_message(HYPHENS_62);
    krl::show_debug_message("Unhandled exception " + krl::string(exception).Text());
    krl::show_debug_message(HYPHENS_62);

    WriteCrashNote(CrashNote(exception));
    // The project can only be saved while the controller holds it.
    if (krl::show_question(Field(exception, "message") + QUESTION_TAIL).Truthy() && controller)
        krl::CallScript(BtScrExportQorAs);
    result = CRASH_EXIT_CODE;
}

KRL_GLOBAL_CODE(ExceptionHandler)
{
    krl::exception_unhandled_handler(krl::asset_get_index("ExceptionHandler_Unhandled"));
}
