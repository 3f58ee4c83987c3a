/*
 * Keeps the single record of engine-wide built-in values and the references its captions hold.
 * Freeing goes through the sharing function with a null record, and a reset frees first, then
 * restores the defaults and creates new captions.
 */
#include "Files/Variable/BuiltIn_State.h"

#include <initializer_list>

#include "Files/Value/String.h"

BuiltInGlobals g_BuiltInGlobals;

void BuiltInGlobals_ShareText(RefCountedString** slot, RefCountedString* record)
{
    // Adding before releasing keeps a record alive when the slot already holds that same one as
    // its last reference.
    if (record != nullptr)
        record->AddRef();
    if (*slot != nullptr)
        (*slot)->Release();
    *slot = record;
}

void BuiltInGlobals_Free()
{
    BuiltInGlobals& globals = g_BuiltInGlobals;
    for (RefCountedString** caption : {&globals.captionScore, &globals.captionLives, &globals.captionHealth})
        BuiltInGlobals_ShareText(caption, nullptr);
}

void BuiltInGlobals_Reset()
{
    // Must come before the defaults are assigned, which would overwrite the caption pointers
    // without releasing them.
    BuiltInGlobals_Free();
    BuiltInGlobals& globals = g_BuiltInGlobals;
    RefCountedString** captions[] = {&globals.captionScore, &globals.captionLives, &globals.captionHealth};
    globals = BuiltInGlobals{};
    const char* texts[] = {"Score: ", "Lives: ", "Health: "};
    for (int index = 0; index < 3; ++index)
        *captions[index] = new RefCountedString(texts[index]);
}
