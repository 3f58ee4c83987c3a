#pragma once
// A system library opened at its first use rather than at the program's start: each library the
// program links is loaded, relocated and started before main, and each one lengthens the symbol
// search of every later dlopen (the OpenGL driver's among them), though most runs never use it.
//
// The library is named by the soname the build found, never by a path: the dynamic loader looks it up
// by its own rules only. Its functions come into a table of pointers that the using layer declares
// from one list of names (see HOST_LIBRARY_POINTER and HOST_LIBRARY_SYMBOL).

#include <initializer_list>
#include <mutex>
#include <string>

// One function of the table: its symbol name and the pointer the loader fills.
struct SystemLibrarySymbol {
    const char* name;
    void** pointer;
};

// Opens the library and fills every pointer of the table; false with a message naming the library
// (and the missing symbol) when it cannot be loaded. The library stays loaded for the process.
bool SystemLibrary_Open(const char* soname, std::initializer_list<SystemLibrarySymbol> symbols, std::string* error);

// Opens a library once for the whole process, whichever thread asks first; later calls give the
// first call's outcome.
class SystemLibraryOnce {
public:
    template <typename Open>
    bool Get(Open&& open, std::string* error)
    {
        std::call_once(m_once, [&] { m_loaded = open(&m_error); });
        if (!m_loaded)
            *error = m_error;
        return m_loaded;
    }
    // The usual first opening: the one library with its table.
    bool Open(const char* soname, std::initializer_list<SystemLibrarySymbol> symbols, std::string* error)
    {
        return Get([&](std::string* reason) { return SystemLibrary_Open(soname, symbols, reason); }, error);
    }

private:
    std::once_flag m_once;
    bool m_loaded = false;
    std::string m_error;
};

// The pointer of a table for the function <prefix><name>, and its entry in the list SystemLibrary_Open
// fills (symbols named with the prefix, members without it, so a function-like macro of the library's
// header of the same name never meets a call through the table).
#define HOST_LIBRARY_POINTER(prefix, name) decltype(&::prefix##name) name = nullptr;
#define HOST_LIBRARY_SYMBOL(table, prefix, name) \
    SystemLibrarySymbol{#prefix #name, reinterpret_cast<void**>(&(table).name)},
