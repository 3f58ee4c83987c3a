// Clipboard text through the window system (SDL): a text set empty leaves the clipboard without text.

#include <string>

#include "Files/Code/Arguments.h"
#include "Files/Platform/Platform_Builtins.h"
#include "Files/Window/Run_Window.h"

namespace {
std::string ClipboardText()
{
    platform::WindowSystem* system = Window_System();
    return system != nullptr ? system->ClipboardText() : std::string{};
}
}  // namespace

void F_ClipboardHasText(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = ClipboardText().empty() ? 0.0 : 1.0;
}

void F_ClipboardGetText(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    RValue::SetString(&result, ClipboardText().c_str());
}

void F_ClipboardSetText(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    platform::WindowSystem* system = Window_System();
    if (system != nullptr)
        system->SetClipboardText(WZGS(args, 0));
}
