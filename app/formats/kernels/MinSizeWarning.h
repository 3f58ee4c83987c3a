#pragma once
// The warning that refuses a file too short for its reader.

#include <string>
#include <string_view>

namespace qor::formats {

// Both sizes, as the caller writes them, on two lines.
std::string MinSizeWarning(std::string_view size, std::string_view required);

}  // namespace qor::formats
