/*
 * Keeps the help texts as compile-time arrays of string literals, one array a page, with one
 * function that turns a page into a single string. The arrays hold only pointers to the literals,
 * so passing a page as a span copies no text; the copying happens when the lines are joined. Pages
 * of different lengths are different array types, and the span is what lets one function take them
 * all. An empty literal stands for a blank line on the page.
 */
#pragma once
// The help pages' texts, one line an entry; the screens join them with CR LF.

#include <array>
#include <span>
#include <string>

namespace qor::ui {

// The element type and the count are deduced from the entries, here const char* and 10, so a line
// can be added or removed without touching a size. Every entry must stay a plain literal: one
// std::string among them would break the deduction.
inline constexpr std::array kHelpGeneral{
    "This tool is meant to help create assets ready for use with NES development.",
    "",
    "Hold shift over a button/tool to see tooltips. Alternatively just hover and wait a few moments.",
    "",
    "Broad features:",
    "- Import/export/edit NES graphical assets in general.",
    "- Module based workflow.",
    "- Export NROM containing the static NAM and Sprite data.",
    "- Export screen image as PNG.",
    "- Copy and Paste bitmap data to and from external programs.",
};

inline constexpr std::array kHelpNam{
    "NAM Module",
    "",
    "- Import/export nams using the top bar Nams button.",
    "- Import/export chrs using the top bar Chrs button.",
    "- Import a PPU dump from emulators (such as Fceux or Mesen).",
    "- Draw pixels on the nametable or chr page using the drawing tools.",
    "- Draw tiles on the nametable using the Tile tool (A). Right clicking selects a tile.",
    "- Paint bucket on areas (contiguous) or globally. Paint on the nametable or the CHR page.",
    "- Painting may affect the pixels in the CHR page and the attributes in the nametable.",
    "- The editing nametable button allows you to edit any of the 4 nametable areas.",
};

inline constexpr std::array kHelpOam{
    "OAM Module",
    "",
    "- Import an OAM dump from emulators (such as Mesen) to edit its sprites data.",
    "- Use drawing tools on the chr page.",
    "- Select sprites using the OAM picker on the bottom right.",
    "- Move the sprite with the keyboard arrows. Shift moves farther, control moves one step at a time.",
    "- Click on a subpalette to change the sprite's attribute.",
    "- Since 8x16 mode uses both banks, in that mode the spr bank button is only used to view the CHR pages.",
    "- You can draw directly on the screen and sprites will be created for you. Requires 8x8 mode.",
    "",
    "- Real time OAM drawing only supports non flipped sprites.",
};

// The last entry is two adjacent literals without a comma between them, which the language joins
// into one line. A comma there would break the sentence over two lines of the page.
inline constexpr std::array kHelpChr{
    "CHR Module",
    "",
    "- Import/export chrs using the top bar CHRS button.",
    "- You can edit CHR page 0 or 1.",
    "- Draw pixels on the chr page using drawing tools.",
    "- Paint bucket on areas (contiguous) or globally.",
    "",
    "- Importing CHRs of sizes different than 4K will import them at the start of the CHR page, up to 4K. Cannot "
    "currently select a different position to load the CHR into.",
};

inline constexpr std::array kHelpMtt{
    "MTT Module",
    "",
    "- Generate a 2x2 metatile set containing all unique metatiles required to build the nametable 0.",
    "",
    "Current known issues:",
    "- It doesn't do anything yet.",
};

// The separator goes in front of every line but the first, so the result does not end in a line
// break: "a", "", "b" gives "a\r\n\r\nb", and an empty span gives an empty string.
inline std::string JoinLines(std::span<const char* const> lines)
{
    std::string text;
    // The entry is wrapped in std::string because + cannot join two character pointers.
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\r\n") + std::string(lines[i]);
    return text;
}

}  // namespace qor::ui
