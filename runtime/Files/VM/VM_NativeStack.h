#pragma once
// The native stack guard of nested runs: before each run starts, the room left on the calling
// thread's stack (pthread_getattr_np) is checked. Too little ends the process with exit code 1 after
// "Stack Overflow detected!!! exiting..." and, when dialogs are on, a message box naming the script
// (caption "Stack overflow..."); without dialogs the runtime error "Stack overflow detected - %s".

#include <cstddef>

// Bytes a run must find left on the native stack.
constexpr size_t VM_NATIVE_STACK_RESERVE = 256 * 1024;

// The bytes left below the caller's frame on this thread's stack; SIZE_MAX when unknown.
size_t VM_NativeStackLeft();
void VM_CheckNativeStack(const char* scriptName);
