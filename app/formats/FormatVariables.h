#pragma once
// The controller variables that only the system palette's readers and its derivation use:
// `nespalette`, the system palette in use (`nespalettefile` with greyscale and emphasis applied),
// and `neededsize`, the least size of a raw palette file.

#include "AppLayer/Krl.h"

#define QOR_FORMAT_VARIABLES(X)                                                                                        \
    X(nespalette, Array)                                                                                               \
    X(neededsize, Int)

KRL_CONTROLLER(QorFormatVariables, QOR_FORMAT_VARIABLES)

// The same controller instance as `g`, by its name in the game data.
inline QorFormatVariables formats{"g"};
