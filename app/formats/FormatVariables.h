#pragma once
// The controller variable that only the system palette's readers use: `neededsize`, the least size
// of a raw palette file.

#include "AppLayer/Krl.h"

#define QOR_FORMAT_VARIABLES(X) X(neededsize, Int)

KRL_CONTROLLER(QorFormatVariables, QOR_FORMAT_VARIABLES)

// The same controller instance as `g`, by its name in the game data.
inline QorFormatVariables formats{"g"};
