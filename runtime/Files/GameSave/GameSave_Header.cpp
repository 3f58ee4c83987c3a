/*
 * Moves the game-wide values between the running game and the head of a save. Writing takes them
 * straight from the running game, mostly by name through the built-in variable table. Reading
 * fills a staging record and changes nothing in the game; applying later puts the staged values
 * back. Writer and reader share no table of fields: the order and width of their calls are the
 * format, so both have to change together.
 */
#include "Files/GameSave/GameSave_Header.h"

#include "Files/Buffer/Buffer_TypedWriter.h"
#include "Files/GameData/GameData.h"
#include "Files/GameSave/GameSave.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Step.h"
#include "Files/Variable/BuiltIn_State.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {

// The value of a global built-in variable; 0 when the table does not serve it.
RValue Get(const char* name)
{
    RValue value;
    // A getter that succeeds but leaves the value unset is treated like a name that is not served.
    if (!Variable_BuiltIn_Get(nullptr, Variable_BuiltIn_Find(name), ARRAY_INDEX_NONE, &value)
        || value.Kind() == VALUE_UNSET)
        return RValue(0.0);
    return value;
}

void Set(const char* name, RValue value)
{
    const int index = Variable_BuiltIn_Find(name);
    // A name the table lacks is skipped without a report, the counterpart of the 0 that Get yields
    // for it when saving.
    if (index >= 0)
        Variable_BuiltIn_Set(nullptr, index, ARRAY_INDEX_NONE, &value);
}

// A number as it stands; 0 for any other kind, which the header cannot hold.
double GetNumber(const char* name)
{
    const RValue value = Get(name);
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
    case VALUE_INT32:
    case VALUE_INT64:
        return value.ToReal();
    default:
        return 0.0;
    }
}

// Drops the fraction, so a score of 7.9 is saved as 7; health is written with F64 instead and
// keeps it.
int32_t GetS32(const char* name) { return static_cast<int32_t>(GetNumber(name)); }

std::string GetText(const char* name)
{
    const RValue value = Get(name);
    // A caption that holds anything but a string is saved as empty text, not converted.
    return value.Kind() == VALUE_STRING ? RValue::GetText(&value) : "";
}

RValue Text(const std::string& text)
{
    RValue value;
    RValue::InitString(&value, text.c_str());
    return value;
}

}  // namespace

void GameSaveHeader_Write(IBuffer* buffer)
{
    BufferTypedWriter write{buffer};
    write.S32(GAME_SAVE_TAG);
    write.S32(GameData_State().gameId);
    write.S32(Run_CurrentRoomIndex());
    write.S32(g_RoomChangeCode);
    write.S32(GetS32("transition_kind"));
    write.S32(GetS32("score"));
    write.S32(GetS32("show_score"));
    // Takes four bytes in the save, which is why the reader can fetch it with S32.
    write.Bool(g_BuiltInGlobals.scoreDisplayChosen);
    write.Text(GetText("caption_score"));
    write.S32(GetS32("lives"));
    write.S32(GetS32("show_lives"));
    write.Text(GetText("caption_lives"));
    write.F64(GetNumber("health"));
    write.S32(GetS32("show_health"));
    write.Text(GetText("caption_health"));
    write.S32(GetS32("cursor_sprite"));
    write.S32(g_BuiltInGlobals.cursorFrame);
    write.Bool(Draw_State().drawEvent);
}

bool GameSaveHeader_Read(BufferCheckedReader& read, GameSaveHeader* header)
{
    if (read.S32() != GAME_SAVE_TAG)
        return false;
    // The fields are fetched without a test after each; the one look at read.ok at the end covers
    // the whole header.
    header->gameId = read.S32();
    header->currentRoom = read.S32();
    header->roomChange = read.S32();
    header->transitionKind = read.S32();
    header->score = read.S32();
    header->showScore = read.S32();
    header->showScoreSet = read.S32();
    header->captionScore = read.Text();
    header->lives = read.S32();
    header->showLives = read.S32();
    header->captionLives = read.Text();
    header->health = read.F64();
    header->showHealth = read.S32();
    header->captionHealth = read.Text();
    header->cursorSprite = read.S32();
    header->cursorFrame = read.S32();
    header->drawEvents = read.Bool();
    // Another game's save names rooms, objects and variables this game does not have.
    return read.ok && header->gameId == GameData_State().gameId;
}

void GameSaveHeader_Apply(const GameSaveHeader& header)
{
    // The game id and the current room are not applied here; the id has served its purpose in the
    // check after reading.
    g_RoomChangeCode = header.roomChange;
    Set("transition_kind", header.transitionKind);
    Set("score", header.score);
    // The saved number becomes a bool before the setter sees it, so 1 comes back as true.
    Set("show_score", header.showScore != 0);
    // After the setter, which counts as a script's choice.
    g_BuiltInGlobals.scoreDisplayChosen = header.showScoreSet != 0;
    Set("caption_score", Text(header.captionScore));
    Set("lives", header.lives);
    Set("show_lives", header.showLives != 0);
    Set("caption_lives", Text(header.captionLives));
    Set("health", header.health);
    Set("show_health", header.showHealth != 0);
    Set("caption_health", Text(header.captionHealth));
    Set("cursor_sprite", header.cursorSprite);
    g_BuiltInGlobals.cursorFrame = header.cursorFrame;
    Draw_State().drawEvent = header.drawEvents;
}
