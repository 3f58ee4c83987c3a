#pragma once
// The options of the CHR clean-up popup: what it suggests when it opens, how one switch changes the
// options that depend on it, and the page switch's captions.

#include <array>
#include <string>
#include <vector>

namespace qor::chr {

// One switch of the popup per option except `page`, which has a three-state switch of its own;
// `dupliSort` has a toggle but no switch.
enum class CleanOption { Page, Background, Sprites, Project, Pairs, Unused, UnusedSort, Selected, Dupli, DupliSort };

struct CleanChoice {
    int page = 0;  // 0, 1, or 2 for both
    bool background = false, sprites = false, project = true, pairs = false;
    bool unused = true, unusedSort = true, selected = false, dupli = false, dupliSort = false;
};

struct OpeningContext {
    bool sprites8x16 = false;  // the PPU draws 8x16 sprites
    bool backgroundModule = false;
    bool spriteModule = false;
    int backgroundPage = 0;
    int spritePage = 0;
    int lastPage = 0;  // the page chosen when the popup last closed
};

// The options the popup opens with. 8x16 handling follows the sprite mode whatever the module, and
// in a module that shows neither background nor sprites the checks follow the page switch's rule.
CleanChoice SuggestChoice(const OpeningContext& context);

// Runs the toggle of `option` after its switch changed state (`back`: the right button, for the
// page switch). Returns the options whose switches must show their new value.
std::vector<CleanOption> ToggleOption(
    CleanChoice& choice, CleanOption option, bool back, int backgroundPage, int spritePage);

// The value a switch shows for an option: 0 or 1, the page 0-2.
int OptionValue(const CleanChoice& choice, CleanOption option);

// The page switch's three captions for the banks of the background and the sprites.
std::array<std::string, 3> PageCaptions(int backgroundPage, int spritePage);

}  // namespace qor::chr
