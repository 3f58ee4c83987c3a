#pragma once
// The editor's one UTF-8 encoder: texts reach the runtime's drawing and files as UTF-8.

#include <string>

namespace qor {

// The code point's bytes added to the end of the text (1 to 4 of them).
void AppendUtf8(std::string& text, char32_t code);

}  // namespace qor
