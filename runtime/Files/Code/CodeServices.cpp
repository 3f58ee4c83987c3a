/*
 * Holds the one global record of services that the code layer calls, constant-initialised to
 * functions that do nothing, so a call through any entry works before start-up.
 */
#include "Files/Code/CodeServices.h"

namespace {
bool NoContext(ErrorEventContext*) { return false; }
const char* NoName(int) { return nullptr; }
bool NoGameEnd() { return false; }
void NoWithTargets(int, WithTargets*) { }

constexpr CodeServices NULL_SERVICES{
    .errorEventContext = NoContext,
    .objectName = NoName,
    .gameEndRequested = NoGameEnd,
    .collectWithTargets = NoWithTargets,
};
}  // namespace

constinit CodeServices g_CodeServices = NULL_SERVICES;

CodeServices CodeServices_Null() { return NULL_SERVICES; }
