#pragma once
// The texts of the top bar and the window caption: the title with the project's name, the saved
// state and the time since the last save.

#include <string>
#include <string_view>

namespace qor::shell {

// The title and a space, then the name; a name longer than 20 characters shows its first 20 and
// "...".
std::string CaptionTitle(std::string_view title, std::string_view projectName);
// " " and the text of the state the project is in.
std::string CaptionState(bool unsaved, std::string_view unsavedText, std::string_view savedText);
// " last save: " and minutes:seconds of the seconds given, two digits of seconds, the minutes'
// tens unlimited (125 minutes and 7 seconds read 125:07).
std::string CaptionTime(double seconds);

// What the three texts are made of. Inputs that compare equal give the same texts: the seconds count
// by the whole second they show (their floor and their truncation, which differ below zero).
struct CaptionInputs {
    std::string title, projectName;
    bool unsaved = false;
    std::string unsavedText, savedText;
    double seconds = 0;

    bool operator==(const CaptionInputs& other) const;
};

// The three texts, and the window caption that holds them all.
struct CaptionTexts {
    std::string title, state, time, window;
};

CaptionTexts MakeCaption(const CaptionInputs& inputs);

}  // namespace qor::shell
