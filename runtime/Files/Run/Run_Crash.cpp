/*
 * Reports a fatal signal on standard output and ends the process. Crash_InstallHandlers registers
 * the separate stack and then OnCrash for each caught signal; Crash_Now reaches the same handler
 * through abort. The handler formats its text with Write and WriteHex, since stdio and allocation
 * are not allowed in a signal handler.
 */
#include "Files/Run/Run_Crash.h"

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Files/Code/StackTrace.h"

namespace {

constexpr int CAUGHT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int CRASH_EXIT_CODE = 1;
constexpr size_t HANDLER_STACK_SIZE = 64 * 1024;

// Static memory, so the handler still has room to run when the fault was an overflow of the normal
// stack.
alignas(16) char s_handlerStack[HANDLER_STACK_SIZE];
bool s_installed = false;

// ---- Async-signal-safe output ----

void Write(const char* text)
{
    size_t length = 0;
    while (text[length] != '\0')
        ++length;
    while (length > 0) {
        // write may take only part of the text, so the loop goes on from where it stopped and
        // gives up on an error.
        const ssize_t written = write(STDOUT_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

// digits lowercase hex digits of the value, most significant first.
void WriteHex(uint64_t value, int digits)
{
    // Room for 16 digits and the terminator, so digits must not exceed 16. SIGSEGV, 11, with 8
    // digits gives 0000000b.
    char text[17];
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    }
    text[digits] = '\0';
    Write(text);
}

void OnCrash(int signal, siginfo_t* info, void*)
{
    Write("\n");
    Write("Exception detected during headless!\n");
    Write("KRL stack frame is!\n");
    // No interpreter runs in this program: there are no script frames of its own to list.
    if (const StackTraceFrame* innermost = g_StackTraceHead; innermost != nullptr && innermost->name != nullptr) {
        Write("Failing function is\n");
        Write(innermost->name);
        Write("\n");
    }
    // Only a fault the kernel raised has an address; an abort shows 0.
    const bool faulted = info != nullptr && info->si_code > 0 && signal != SIGABRT;
    Write("Exception happened code=");
    WriteHex(static_cast<uint32_t>(signal), 8);
    Write(" address=0x");
    WriteHex(reinterpret_cast<uintptr_t>(faulted ? info->si_addr : nullptr), 16);
    Write("\n");
    // Unlike exit, this runs no exit handlers and flushes no stdio buffers, neither of which is
    // allowed here.
    _exit(CRASH_EXIT_CODE);
}

}  // namespace

void Crash_InstallHandlers()
{
    if (s_installed)
        return;
    s_installed = true;
    stack_t handlerStack{};
    handlerStack.ss_sp = s_handlerStack;
    handlerStack.ss_size = sizeof s_handlerStack;
    sigaltstack(&handlerStack, nullptr);
    struct sigaction action { };
    action.sa_sigaction = OnCrash;
    // SA_RESETHAND restores the default action on entry, so the same signal raised again cannot
    // re-enter this handler.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int caught : CAUGHT_SIGNALS)
        sigaction(caught, &action, nullptr);
}

void Crash_Now()
{
    // Buffered output is flushed here because the handler leaves through _exit, which would lose
    // it.
    std::fflush(nullptr);
    std::abort();
}
