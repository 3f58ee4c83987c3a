#pragma once
// The engine-wide values that only the global built-in variables keep: the transition kind, score,
// lives and health with their display switches and captions, the cursor sprite and its image, the font texture page
// size fonts load with, and the view the draw pass is drawing. The captions are counted string
// records: a caption assigned from a string shares that string's record.

#include <cstdint>

struct RefCountedString;

constexpr int32_t FONT_TEXTURE_PAGE_SIZE_DEFAULT = 2048;

struct BuiltInGlobals {
    int32_t transitionKind = 0;
    int32_t score = 0;
    int32_t lives = -1;
    double health = 100.0;
    bool showScore = true;
    bool scoreDisplayChosen = false;
    bool showLives = false;
    bool showHealth = false;
    int32_t cursorSprite = -1;
    int32_t cursorFrame = 0;  // the cursor sprite's image, one further every step
    RefCountedString* captionScore = nullptr;
    RefCountedString* captionLives = nullptr;
    RefCountedString* captionHealth = nullptr;
    int32_t fontTexturePageSize = FONT_TEXTURE_PAGE_SIZE_DEFAULT;
    int32_t viewCurrent = 0;
};

extern BuiltInGlobals g_BuiltInGlobals;

// The values a game starts with, the captions "Score: ", "Lives: " and "Health: " included.
void BuiltInGlobals_Reset();
// Releases the captions (game end).
void BuiltInGlobals_Free();
// Holds the record (one more reference) in place of the one the slot held.
void BuiltInGlobals_ShareText(RefCountedString** slot, RefCountedString* record);
