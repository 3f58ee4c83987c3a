/*
 * Keeps the clean-up options consistent with each other. SuggestChoice builds the starting choice
 * from the module and the banks; after that ToggleOption changes the caller's CleanChoice in place
 * and reports which other switches to redraw. Dependencies between the flags sit in one table,
 * while the page switch follows ChecksForPage instead. The only state held here is that constant
 * table.
 */
#include "chr/kernels/CleanOptions.h"

#include <algorithm>
#include <initializer_list>

namespace qor::chr {
namespace {

using O = CleanOption;

// Gives a reference, so one mapping serves both reading and writing. Page has no flag and would
// end up at dupliSort, so callers must deal with it first, as ToggleOption and OptionValue do.
bool& Flag(CleanChoice& c, O option)
{
    switch (option) {
    case O::Background:
        return c.background;
    case O::Sprites:
        return c.sprites;
    case O::Project:
        return c.project;
    case O::Pairs:
        return c.pairs;
    case O::Unused:
        return c.unused;
    case O::UnusedSort:
        return c.unusedSort;
    case O::Selected:
        return c.selected;
    case O::Dupli:
        return c.dupli;
    case O::DupliSort:
    case O::Page:
        break;
    }
    return c.dupliSort;
}

// A setter puts one option to a value and refreshes that option's switch.
struct Setter {
    O option;
    bool value;
};

// The setters for the option's new state: `on` after it was switched on, `off` after it was
// switched off.
struct ToggleRow {
    O option;
    std::vector<Setter> on, off;
};

// Switching on one family of operations switches the other off; switching one off leaves another on.
const std::vector<ToggleRow>& ToggleTable()
{
    // Every option but Page needs a row, even an empty one, because ToggleOption uses the row it
    // finds without testing for the end.
    static const std::vector<ToggleRow> table = {
        {O::Background, {}, {}},
        {O::Sprites, {}, {}},
        {O::Project, {}, {}},
        {O::Pairs, {{O::Selected, false}}, {}},
        {O::Unused, {{O::Dupli, false}, {O::DupliSort, false}}, {{O::Selected, false}, {O::UnusedSort, true}}},
        {O::UnusedSort, {{O::Dupli, false}, {O::DupliSort, false}, {O::Selected, false}}, {{O::Unused, true}}},
        {O::Selected,
            {{O::Unused, true}, {O::Dupli, false}, {O::UnusedSort, false}, {O::DupliSort, false}, {O::Pairs, false}},
            {}},
        {O::Dupli, {{O::Unused, false}, {O::UnusedSort, false}, {O::Selected, false}},
            {{O::DupliSort, false}, {O::Unused, true}}},
        // Its on-setter sets duplicate clearing, not duplicate sorting.
        {O::DupliSort, {{O::Dupli, true}, {O::Unused, false}, {O::UnusedSort, false}, {O::Selected, false}}, {}},
    };
    return table;
}

// The page switch's rule for the checks: a page counts the kinds that take tiles from it; 8x16
// sprites take tiles from both.
void ChecksForPage(CleanChoice& c, int backgroundPage, int spritePage)
{
    // With banks 0 and 1, page 0 checks the background only, page 1 the sprites only, and page 2
    // both.
    c.background = c.page == backgroundPage || c.page == 2;
    c.sprites = c.page == spritePage || c.page == 2 || c.pairs;
}

}  // namespace

CleanChoice SuggestChoice(const OpeningContext& x)
{
    CleanChoice c;
    c.pairs = x.sprites8x16;
    c.page = x.lastPage;
    if (c.pairs) {
        c.page = 2;
    } else {
        if (x.backgroundModule) {
            c.page = x.backgroundPage;
            c.background = true;
        }
        // Must follow the background step, since it reads the check set there: with both modules
        // and banks 0 and 1 the page goes from 0 to 2.
        if (x.spriteModule) {
            c.page = x.spritePage != x.backgroundPage && c.background ? 2 : x.spritePage;
            c.sprites = true;
        }
        if (!x.backgroundModule && !x.spriteModule)
            ChecksForPage(c, x.backgroundPage, x.spritePage);
    }
    // Runs last so that it overrides the module: when both pages are treated or both kinds share a
    // bank, neither kind may be left unchecked.
    if (c.page == 2 || x.backgroundPage == x.spritePage)
        c.background = c.sprites = true;
    return c;
}

std::vector<CleanOption> ToggleOption(CleanChoice& c, CleanOption option, bool back, int backgroundPage, int spritePage)
{
    if (option == O::Page) {
        // Adding 2 modulo 3 is one step back without going negative: 0 becomes 2, 2 becomes 1.
        c.page = back ? (c.page + 2) % 3 : (c.page + 1) % 3;
        ChecksForPage(c, backgroundPage, spritePage);
        return {O::Background, O::Sprites};
    }
    bool& flag = Flag(c, option);
    flag = !flag;
    std::vector<CleanOption> refreshed;
    const auto row = std::find_if(
        ToggleTable().begin(), ToggleTable().end(), [&](const ToggleRow& r) { return r.option == option; });
    // The flag already holds its new value, so it selects the setter list. Setters write other
    // flags directly and don't run those options' own rows, so a toggle never cascades.
    for (const Setter& setter : flag ? row->on : row->off) {
        Flag(c, setter.option) = setter.value;
        refreshed.push_back(setter.option);
    }
    return refreshed;
}

int OptionValue(const CleanChoice& c, CleanOption option)
{
    if (option == O::Page)
        return c.page;
    // Flag needs a choice it may modify, so the lookup runs on a copy.
    CleanChoice copy = c;
    return Flag(copy, option) ? 1 : 0;
}

std::array<std::string, 3> PageCaptions(int backgroundPage, int spritePage)
{
    const bool bg1 = backgroundPage != 0;
    const bool spr1 = spritePage != 0;
    auto caption = [&](int page) {
        // True when the background's bank is this page; a nonzero bank counts as page 1.
        const bool bg = bg1 == (page == 1);
        const bool spr = spr1 == (page == 1);
        std::string text = "CHR: " + std::to_string(page);
        if (bg && spr)
            text += " (BG and SPR)";
        else if (bg)
            text += " (BG)";
        else if (spr)
            text += " (SPR)";
        return text;
    };
    return {caption(0), caption(1), "CHR: 0 and 1"};
}

}  // namespace qor::chr
