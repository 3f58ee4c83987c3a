#pragma once
// The header of a saved game: its tag, the game, the room and room change, and the game-wide values
// (score, lives, health and their captions, the cursor, draw events). The game-wide values are read
// and set through the built-in variable table, so the header follows whatever serves them.

#include <cstdint>
#include <string>

#include "Files/Buffer/Buffer_CheckedReader.h"

struct GameSaveHeader {
    int32_t gameId = 0;
    int32_t currentRoom = -1;
    int32_t roomChange = -1;
    int32_t transitionKind = 0;
    int32_t score = 0;
    int32_t showScore = 0;
    int32_t showScoreSet = 0;
    std::string captionScore;
    int32_t lives = 0;
    int32_t showLives = 0;
    std::string captionLives;
    double health = 0;
    int32_t showHealth = 0;
    std::string captionHealth;
    int32_t cursorSprite = -1;
    int32_t cursorFrame = 0;
    bool drawEvents = true;
};

void GameSaveHeader_Write(IBuffer* buffer);
// False for another tag (nothing else is read) or a header cut short.
bool GameSaveHeader_Read(BufferCheckedReader& read, GameSaveHeader* header);
void GameSaveHeader_Apply(const GameSaveHeader& header);
