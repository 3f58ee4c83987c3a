// When the brush preview is drawn into the stamp surface again.

#include "tools/kernels/PreviewLook.h"

#include <gtest/gtest.h>

namespace {

using qor::tools::CursorLook;
using qor::tools::DrawnLook;
using qor::tools::DrawnPreview;
using qor::tools::PreviewLook;

// The values fill PreviewLook by position: surface 7, made ready 5 times, 17 x 17, size 3, the
// colour, place (8, 8), alpha 1, precision 64. Reordering the struct's fields would silently
// change what these tests mean.
const PreviewLook RESTING{7, 5, 17, 17, 3, 0xFF00FF, 8, 8, 1, 64};

TEST(DrawnPreview, TheFirstLookIsDrawn)
{
    // With nothing remembered the look is stale even though the caller says the surface holds it.
    EXPECT_TRUE(DrawnPreview().Stale(RESTING, true));
}

TEST(DrawnPreview, TheSameLookOverTheSameSurfaceIsNotDrawnAgain)
{
    DrawnPreview drawn;
    drawn.Drawn(RESTING);
    EXPECT_FALSE(drawn.Stale(RESTING, true));
    // The remembered look still equals RESTING here, so the flag alone makes it stale.
    EXPECT_TRUE(drawn.Stale(RESTING, false)) << "another writer drew into the surface";
}

TEST(DrawnPreview, AnyChangeOfWhatTheDrawingReadsDrawsAgain)
{
    // Each row changes one field to a value RESTING does not have; a row that set the same value
    // would leave the looks equal and fail. The lambdas capture nothing, so they convert to plain
    // function pointers. The defaulted comparison takes in a new field of PreviewLook by itself,
    // but this table covers it only once a row is added.
    const struct {
        const char* change;
        void (*apply)(PreviewLook&);
    } changes[] = {
        {"the surface lost", [](PreviewLook& l) { l.surface = -1; }},
        {"the surface made again", [](PreviewLook& l) { l.surface = 8; }},
        {"the surface made ready for another drawing", [](PreviewLook& l) { l.preparations = 6; }},
        {"wider", [](PreviewLook& l) { l.width = 25; }},
        {"taller", [](PreviewLook& l) { l.height = 9; }},
        {"pen size", [](PreviewLook& l) { l.size = 4; }},
        {"colour", [](PreviewLook& l) { l.colour = 0x00FF00; }},
        {"moved right", [](PreviewLook& l) { l.x = 9; }},
        {"moved down", [](PreviewLook& l) { l.y = 1; }},
        {"alpha", [](PreviewLook& l) { l.alpha = 0.5; }},
        {"circle precision", [](PreviewLook& l) { l.circlePrecision = 60; }},
    };
    for (const auto& change : changes) {
        // A fresh object for each row keeps one row's remembered look from reaching the next.
        DrawnPreview drawn;
        drawn.Drawn(RESTING);
        PreviewLook changed = RESTING;
        change.apply(changed);
        EXPECT_TRUE(drawn.Stale(changed, true)) << change.change;
        // Drawn replaces the remembered look and keeps no older one, so RESTING is stale again
        // although it was drawn two steps before.
        drawn.Drawn(changed);
        EXPECT_TRUE(drawn.Stale(RESTING, true)) << change.change << ", and back";
    }
}

// The eight colours matter to the table below, where one row writes colours[5] and so needs at
// least six elements.
const CursorLook CURSOR{3, 7, 12, 256, 240, 40.5, 16, 2, 3, false, {0.1, 0.2, 0.3, 1, 0.4, 0.5, 0.6, 1}};

TEST(DrawnCursorLook, TheSameBrushInTheSamePlaceIsNotDrawnAgain)
{
    DrawnLook<CursorLook> drawn;
    EXPECT_TRUE(drawn.Stale(CURSOR, true));
    drawn.Drawn(CURSOR);
    EXPECT_FALSE(drawn.Stale(CURSOR, true));
    EXPECT_TRUE(drawn.Stale(CURSOR, false)) << "another drawing went into the surface";
}

TEST(DrawnCursorLook, AnyChangeOfWhatTheDrawingReadsDrawsAgain)
{
    // The last two rows test the vector's comparison: one element going from 0.5 to 0.9 makes the
    // looks differ, and so does a length going from 8 to 12 with the first eight unchanged.
    const struct {
        const char* change;
        void (*apply)(CursorLook&);
    } changes[] = {
        {"the surface made again", [](CursorLook& l) { l.target = 4; }},
        {"another stamp surface", [](CursorLook& l) { l.stamp = 9; }},
        {"the stamp made ready again", [](CursorLook& l) { l.stampPreparations = 13; }},
        {"a wider view", [](CursorLook& l) { l.width = 512; }},
        {"a taller view", [](CursorLook& l) { l.height = 480; }},
        {"moved right", [](CursorLook& l) { l.x = 48.5; }},
        {"moved down", [](CursorLook& l) { l.y = 24; }},
        {"zoomed", [](CursorLook& l) { l.zoom = 3; }},
        {"another sub-palette", [](CursorLook& l) { l.subpalette = 4; }},
        {"hidden by the pencil", [](CursorLook& l) { l.hidden = true; }},
        {"a colour of the palettes edited", [](CursorLook& l) { l.colours[5] = 0.9; }},
        {"more palettes", [](CursorLook& l) { l.colours.insert(l.colours.end(), {0, 0, 0, 1}); }},
    };
    for (const auto& change : changes) {
        DrawnLook<CursorLook> drawn;
        drawn.Drawn(CURSOR);
        // This copies the colours too, so a row that edits or extends the vector leaves the shared
        // CURSOR as it was for later rows.
        CursorLook changed = CURSOR;
        change.apply(changed);
        EXPECT_TRUE(drawn.Stale(changed, true)) << change.change;
        drawn.Drawn(changed);
        EXPECT_TRUE(drawn.Stale(CURSOR, true)) << change.change << ", and back";
    }
}

}  // namespace
