/*
 * Swaps the three global console pointers for recording objects on construction and puts the
 * earlier pointers back on destruction. Messages sent through the pointers in between are
 * formatted and kept per console, with nothing printed. Recorders that overlap must end in reverse
 * order of their creation, or a pointer to a dead one comes back.
 */
#pragma once
// Test fixture: while it lives, the three consoles record their messages (one entry per Output call,
// as formatted) instead of writing them; afterwards the program's own consoles are back.

#include <cstdio>
#include <string>
#include <vector>

#include "Files/Debug/Console.h"

class ConsoleRecorder {
public:
    ConsoleRecorder() : m_savedOutput(OutputConsole), m_savedDebug(DebugConsole), m_savedLoader(LoaderConsole)
    {
        OutputConsole = &m_output;
        DebugConsole = &m_debug;
        LoaderConsole = &m_loader;
    }

    ~ConsoleRecorder()
    {
        OutputConsole = m_savedOutput;
        DebugConsole = m_savedDebug;
        LoaderConsole = m_savedLoader;
    }

    // A copy would restore the saved pointers a second time, while the globals still aim at the
    // first object's members.
    ConsoleRecorder(const ConsoleRecorder&) = delete;
    ConsoleRecorder& operator=(const ConsoleRecorder&) = delete;

    std::vector<std::string>& Output() { return m_output.lines; }
    std::vector<std::string>& Debug() { return m_debug.lines; }
    std::vector<std::string>& Loader() { return m_loader.lines; }

    void Clear()
    {
        Output().clear();
        Debug().clear();
        Loader().clear();
    }

    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& line : lines)
            all += line;
        return all;
    }

private:
    class Recording : public tagIConsole {
    public:
        std::vector<std::string> lines;

    protected:
        int OutputList(const char* format, va_list arguments) override
        {
            va_list measuring;
            // The measuring pass spends its list, so the real pass needs the untouched one.
            va_copy(measuring, arguments);
            const int length = std::vsnprintf(nullptr, 0, format, measuring);
            va_end(measuring);
            // A formatting failure has a negative length and is recorded as an empty line.
            std::string line(static_cast<size_t>(length > 0 ? length : 0), '\0');
            // The extra one is for the terminator, which lands on the string's own.
            std::vsnprintf(line.data(), line.size() + 1, format, arguments);
            lines.push_back(std::move(line));
            return length;
        }
    };

    Recording m_output;
    Recording m_debug;
    Recording m_loader;
    tagIConsole* m_savedOutput;
    tagIConsole* m_savedDebug;
    tagIConsole* m_savedLoader;
};
