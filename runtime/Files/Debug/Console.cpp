/*
 * Sends formatted messages through three global console pointers to standard output, the system
 * log and a log file per kind. tagIConsole::Output turns its arguments into a va_list and passes
 * them to the virtual OutputList, which reads the shared settings afresh for each message.
 * Switching the loader console only repoints its pointer, so callers must go through the pointer
 * each time and not keep the object.
 */
#include "Files/Debug/Console.h"

#include <syslog.h>

#include <cstdio>
#include <cstring>

namespace {

constinit TConsole s_output(ConsoleKind::Output);
constinit TConsole s_debug(ConsoleKind::Debug);
constinit DummyConsole s_loaderDiscarding;
constinit TConsole s_loaderWriting(ConsoleKind::Debug);

ConsoleSettings& Settings()
{
    // Built on first use, so a message printed during another file's static initialization still
    // finds constructed settings.
    static ConsoleSettings settings;
    return settings;
}

// Appends the text unchanged (no formatting, so a '%' stays a '%'); a file that cannot be opened is
// skipped.
void AppendToLog(const std::string& path, const char* text)
{
    if (path.empty())
        return;
    FILE* file = std::fopen(path.c_str(), "a+");
    if (file == nullptr)
        return;
    std::fputs(text, file);
    std::fclose(file);
}

}  // namespace

tagIConsole* OutputConsole = &s_output;
tagIConsole* DebugConsole = &s_debug;
tagIConsole* LoaderConsole = &s_loaderDiscarding;

int tagIConsole::Output(const char* format, ...)
{
    if (format == nullptr)
        return 0;
    va_list arguments;
    va_start(arguments, format);
    const int written = OutputList(format, arguments);
    va_end(arguments);
    return written;
}

int TConsole::OutputList(const char* format, va_list arguments)
{
    const ConsoleSettings& settings = Settings();
    const std::string& logPath = m_kind == ConsoleKind::Debug ? settings.debugLogPath : settings.outputLogPath;
    int written = 0;
    if (!settings.foldLineEnds) {
        va_list whole;
        // vsnprintf may walk the arguments again below, and a va_list is spent after one walk.
        va_copy(whole, arguments);
        written = std::vfprintf(stdout, format, whole);
        va_end(whole);
        // Nothing else takes the message: no need to format it a second time.
        if (!settings.systemDebugMirror && logPath.empty()) {
            std::fflush(stdout);
            return written;
        }
    }

    char message[CONSOLE_MESSAGE_LIMIT + 1];
    const int formatted = std::vsnprintf(message, sizeof message, format, arguments);
    // After a formatting failure the buffer has no dependable text, so the log and the mirror get
    // nothing.
    if (formatted < 0) {
        std::fflush(stdout);
        return written;
    }
    // vsnprintf answers the untruncated length: 5000 characters give 5000, while the buffer holds
    // 4095 and the terminator.
    const int kept = formatted < CONSOLE_MESSAGE_LIMIT ? formatted : CONSOLE_MESSAGE_LIMIT;
    if (settings.systemDebugMirror)
        syslog(LOG_USER | LOG_DEBUG, "%s", message);
    AppendToLog(logPath, message);
    if (settings.foldLineEnds) {
        // Every pair that folds holds a '\r': a message without one is written as it is.
        char folded[CONSOLE_MESSAGE_LIMIT + 1];
        const bool folds = std::memchr(message, '\r', static_cast<size_t>(kept)) != nullptr;
        written = folds ? Console_FoldLineEnds(message, kept, folded) : kept;
        std::fwrite(folds ? folded : message, 1, static_cast<size_t>(written), stdout);
    }
    std::fflush(stdout);
    return written;
}

ConsoleSettings& Console_Settings() { return Settings(); }

void Console_SetLoaderWrites(bool writes)
{
    LoaderConsole = writes ? static_cast<tagIConsole*>(&s_loaderWriting) : &s_loaderDiscarding;
}

int Console_FoldLineEnds(const char* text, int length, char* out)
{
    int written = 0;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        // Pairs are taken left to right without overlap: in LF CR LF the first two become one LF
        // and the last LF stands alone, giving two.
        const bool pair = i + 1 < length && ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
        if (pair) {
            out[written++] = '\n';
            ++i;
        } else {
            out[written++] = c;
        }
    }
    return written;
}
