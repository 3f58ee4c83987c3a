#pragma once
// The close rule of the full-screen pages (help pages, interface overview, credits).

namespace qor::ui {

// On a left click of this step: the click is consumed, the main layer returns and every popup window
// is closed; the label, if any, goes to the layers' history. The caller then destroys its screen.
bool CloseScreenOnClick(const char* label = nullptr);

}  // namespace qor::ui
