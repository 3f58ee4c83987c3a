/*
 * Measures how much room the calling thread's stack has below the current frame and ends the
 * process when less than the reserve remains. The stack's lowest address is looked up once per
 * thread and cached, so later checks cost little more than a subtraction. A thread whose bounds
 * cannot be read counts as having unlimited room, so the guard stays silent there.
 */
#include "Files/VM/VM_NativeStack.h"

#include <pthread.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Files/Code/Arguments.h"
#include "Files/Debug/ErrorDisplay.h"
#include "Files/Services/ObjectServices.h"
#include "Files/Value/Error.h"

namespace {

// The lowest address of this thread's stack, asked once per thread.
uintptr_t StackLow()
{
    thread_local uintptr_t low = [] {
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) != 0)
            return uintptr_t{0};
        void* address = nullptr;
        size_t size = 0;
        const bool known = pthread_attr_getstack(&attributes, &address, &size) == 0;
        pthread_attr_destroy(&attributes);
        return known ? reinterpret_cast<uintptr_t>(address) : uintptr_t{0};
    }();
    return low;
}

}  // namespace

size_t VM_NativeStackLeft()
{
    const uintptr_t low = StackLow();
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    // A frame at or below the bound answers 0, because the unsigned subtraction would otherwise
    // wrap to a huge size.
    if (low == 0 || here <= low)
        return low == 0 ? SIZE_MAX : 0;
    return here - low;
}

void VM_CheckNativeStack(const char* scriptName)
{
    // Exactly 262144 bytes left still passes.
    if (VM_NativeStackLeft() >= VM_NATIVE_STACK_RESERVE)
        return;
    const char* text = "Stack Overflow detected!!! exiting...";
    std::printf("%s\n", text);
    std::fflush(stdout);
    Runner_DebugOutput("%s\n", text);
    if (ErrorDisplay_Settings().dialogs) {
        g_ObjectServices.showMessage((std::string("Stack overflow...\n") + scriptName).c_str());
    } else {
        // The report must not unwind past this point: the process ends either way.
        try {
            Error_Raise("Stack overflow detected - %s", scriptName);
        } catch (...) {
        }
    }
    std::exit(1);
}
