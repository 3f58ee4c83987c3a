#pragma once
// A player's preferences travel as one serialised value (the rollback state stream without
// instances, so instance references keep their ids).

#include "Files/Rollback/Rollback_State.h"

struct RValue;

void PlayerPrefs_FromValue(PlayerPrefs* out, const RValue* value);
// Undefined when the record holds nothing.
void PlayerPrefs_ToValue(const PlayerPrefs& prefs, RValue* out);
