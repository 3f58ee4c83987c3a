#pragma once
// The folders of the run in which application code names its files.

#include <string>

namespace krl {

// The folder of the game data as given, ending in '/'; empty while none was given. A name below it
// maps to the save area for writes and for reads of files the save area holds.
std::string WorkingDirectory();

// The save area as `game_save_id` gives it, ending in '/': where a path handed to an extension
// library must point, since the library knows nothing of the sandbox.
std::string SaveArea();

}  // namespace krl
