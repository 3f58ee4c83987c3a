// Shows one file dialog through the zenity backend and prints what it gave: the chosen path, or
// "cancelled". Usage: file_dialog_probe <zenity> open|save <start folder> <title>

#include <iostream>
#include <string>

#include "platform/zenity_dialogs.h"

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: file_dialog_probe <zenity> open|save <start folder> <title>\n";
        return 2;
    }
    platform::ZenityDialogs dialogs(argv[1], std::cerr);
    platform::FileDialogRequest request;
    request.save = std::string(argv[2]) == "save";
    request.folder = argv[3];
    request.title = argv[4];
    request.filters = {{"Select one...", {""}}, {"nam file", {"*.nam"}}};
    const std::optional<std::string> chosen = dialogs.RunFile(request);
    std::cout << (chosen ? *chosen : std::string("cancelled")) << std::endl;
    return 0;
}
