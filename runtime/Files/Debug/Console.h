#pragma once
// Consoles: every text the runtime prints goes through one, an object with a printf-style Output.
//
// Three process-wide consoles, always written through their pointers, are named by role:
//   OutputConsole  what the game shows: show_debug_message, "ERROR!!! :: ..." lines, the game-end
//                  marker, room and main-loop messages (a TConsole of the output kind);
//   DebugConsole   the runtime's diagnostics and warnings (a TConsole of the debug kind);
//   LoaderConsole  start-up stages and loading progress: discarded (a DummyConsole) unless
//                  "-debugoutput" makes it write as the debug console does.
//
// A TConsole writes each message to standard output and, in order, to the system debug output (when
// mirroring is on) and to its kind's log file (when a path is set), then flushes standard output.
// With line-end folding off the message reaches standard output whole, straight from the format;
// every other destination gets the first CONSOLE_MESSAGE_LIMIT characters. With folding on, standard
// output gets that cut text too, each CR LF or LF CR pair written as one LF. Every destination
// receives a message in one C library call, so concurrent messages never mix inside a line. The log
// file is opened ("a+") and closed for every message: output survives a crash, no handle stays open,
// and a file that cannot be opened is skipped for that message.

#include <cstdarg>
#include <string>

// The characters of a message kept for every destination but unfolded standard output.
constexpr int CONSOLE_MESSAGE_LIMIT = 4095;

class tagIConsole {
public:
    virtual ~tagIConsole() = default;

    // Callers add their own line ends. A null format writes nothing. The answer is the number of
    // characters formatted; no caller needs it.
    int Output(const char* format, ...) __attribute__((format(printf, 2, 3)));

protected:
    virtual int OutputList(const char* format, va_list arguments) = 0;
};

// Discards everything.
class DummyConsole : public tagIConsole {
protected:
    int OutputList(const char*, va_list) override { return 0; }
};

enum class ConsoleKind { Output, Debug };

// Writes to the destinations above; the kind picks the log file.
class TConsole : public tagIConsole {
public:
    constexpr explicit TConsole(ConsoleKind kind) : m_kind(kind) { }

protected:
    int OutputList(const char* format, va_list arguments) override;

private:
    ConsoleKind m_kind;
};

extern tagIConsole* OutputConsole;
extern tagIConsole* DebugConsole;
extern tagIConsole* LoaderConsole;

// Read on every write; fixed by start-up before the first message, except the mirroring switch,
// which debug_event turns at any time.
struct ConsoleSettings {
    // "-output" and "-debugoutput": UTF-8 paths of the log files, empty for none.
    std::string outputLogPath;
    std::string debugLogPath;
    // A copy of every message to the system log (syslog), the platform's debug output.
    bool systemDebugMirror = false;
    // On for game data of the current generation.
    bool foldLineEnds = false;
};

ConsoleSettings& Console_Settings();

// "-debugoutput": from now on the loader console writes as the debug console does (false: discards).
void Console_SetLoaderWrites(bool writes);

// Copies text to out with every CR LF and LF CR pair as one LF; answers the length written. out has
// room for length characters.
int Console_FoldLineEnds(const char* text, int length, char* out);
