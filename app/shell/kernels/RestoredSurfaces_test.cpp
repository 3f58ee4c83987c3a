#include "shell/kernels/RestoredSurfaces.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace qor::shell {
namespace {

using Flags = std::array<bool, surface::COUNT>;

Flags Raised(std::initializer_list<int> flags)
{
    Flags raised{};
    for (const int flag : flags)
        raised[static_cast<size_t>(flag)] = true;
    return raised;
}

TEST(SurfacesToRebuild, EachChangeRaisesTheSurfacesDrawnFromIt)
{
    struct Case {
        const char* change;
        DocumentChanges changes;
        Flags expected;
    };
    const Case cases[] = {
        {"nothing", {}, Raised({})},
        {"the nametables", {.nametables = true}, Raised({2})},
        {"OAM", {.sprites = true}, Raised({7, 3, 4})},
        {"page 0", {.pages = {true, false, false}}, Raised({0, 8, 2, 7, 3, 4})},
        {"page 2", {.pages = {false, false, true}}, Raised({6, 10, 2, 7, 3, 4})},
        {"page 1 and OAM", {.pages = {false, true, false}, .sprites = true}, Raised({1, 9, 2, 7, 3, 4})},
        {"the palettes", {.palettes = true}, Raised({5, 7, 3, 4})},
        {"the registers", {.registers = true}, Raised({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        // With the background on page 0 and 8x8 sprites on page 1.
        {"page 0 under the background", {.pages = {true, false, false}, .spritePages = {false, true, false}},
            Raised({0, 8, 2})},
        {"page 1 under the sprites", {.pages = {false, true, false}, .backgroundPages = {true, false, false}},
            Raised({1, 9, 7, 3, 4})},
        {"page 2 under neither",
            {.pages = {false, false, true}, .backgroundPages = {true, false, false},
                .spritePages = {false, true, false}},
            Raised({6, 10})},
    };
    for (const Case& each : cases)
        EXPECT_EQ(SurfacesToRebuild(each.changes), each.expected) << each.change;
}

}  // namespace
}  // namespace qor::shell
