/*
 * Fills the service record with default functions that print, refuse or do nothing, so a caller
 * can go through an entry before a real one is installed.
 */
#include "Files/Base/ObjectServices.h"

#include <cstdio>

namespace {
void WriteToStandardError(const char* text) { std::fprintf(stderr, "%s\n", text); }
bool NothingIsCallable(const RValue*) { return false; }
void CallNothing(WZObjectBase*, const RValue*) { }
int32_t NoInstanceId(const WZObjectBase*) { return -1; }
json_object* JsonNull(const RValue*) { return nullptr; }
void NoExtraRoots(GCGeneration*) { }
void NoPhysics(WZObjectBase*) { }

// Constant, so errors raised by other static constructors already find it.
constexpr ObjectServices NULL_SERVICES{
    .reportError = WriteToStandardError,
    .isCallable = NothingIsCallable,
    .callMethod = CallNothing,
    .instanceId = NoInstanceId,
    .jsonFromValue = JsonNull,
    .showMessage = WriteToStandardError,
    .collectExtraRoots = NoExtraRoots,
    .releaseInstancePhysics = NoPhysics,
};
}  // namespace

// Initialised at compile time, yet still writable, so entries can be replaced at start-up.
constinit ObjectServices g_ObjectServices = NULL_SERVICES;

// Returns a copy; restoring the defaults takes an assignment to g_ObjectServices.
ObjectServices ObjectServices_Null() { return NULL_SERVICES; }
