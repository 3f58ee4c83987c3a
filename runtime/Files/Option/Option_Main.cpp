/*
 * Holds the one record of run options and fills its game part from the options chunk. OPTN_Load
 * checks the chunk's range, picks the layout by the sign of the first word, corrects the flags for
 * the command line and the format version, and then reads the table of constants behind the fixed
 * fields. The command line must be parsed first, or its window choice cannot override the flags
 * just read. When a read fails, fields stored up to that point keep their new values.
 */
#include "Files/Option/Option_Main.h"

#include <cstdlib>
#include <cstring>

#include "Files/GameData/GameDataView.h"
#include "Files/Value/Array.h"

namespace {

GameFileDialog s_gameFileDialog = nullptr;

// ---- Layouts ----
// New layout: negative marker, layout version 2, then fixed fields up to the constant count at 60.
constexpr uint32_t NEW_LAYOUT_COUNT_AT = 60;
// Old layout: 36 words, the last one the constant count.
constexpr uint32_t OLD_LAYOUT_WORDS = 36;

// Old-layout words that are booleans, with the bit of the new layout's flag word each one sets.
struct OldFlagWord {
    uint8_t word;
    uint8_t bit;
};
// For example, a non-zero word 22 sets bit 15, OPTION_FREEZE_WHEN_INACTIVE. Words 5, 8, 14, 21, 26
// and 28 are absent because ReadOldLayout stores them in fields of their own, and word 35 is the
// constant count.
constexpr OldFlagWord OLD_FLAG_WORDS[] = {
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 3},
    {4, 4},
    {6, 5},
    {7, 6},
    {13, 8},
    {15, 9},
    {16, 10},
    {17, 11},
    {18, 12},
    {19, 13},
    {20, 14},
    {22, 15},
    {23, 16},
    {27, 17},
    {29, 18},
    {31, 20},
    {32, 21},
    {33, 22},
    {34, 23},
};
// Bits the old layout does not carry: they keep the value they had before the chunk.
constexpr uint64_t OLD_LAYOUT_KEEPS = OPTION_COLLISION_BOX_RULE | OPTION_FILE_SANDBOX_OFF | OPTION_ARRAY_COPY_ON_WRITE;

// Reads decimal digits only, so "0x10" gives 0, as does a null text.
int32_t TextToInt(const char* text)
{
    return text == nullptr ? 0 : static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

bool ReadNewLayout(const GameDataView& file, uint64_t body, GameOptions& options)
{
    int32_t layoutVersion = 0;
    uint32_t colour = 0;
    int32_t optionD = 0;
    if (!file.S32(body + 4, &layoutVersion, "options layout version"))
        return false;
    // Another version is turned down before any option is written.
    if (layoutVersion != 2)
        return false;
    // The flag word is taken over whole, so here even the bits that the old layout preserves come
    // from the chunk.
    if (!file.U64(body + 8, &options.flags, "option flags") || !file.S32(body + 16, &options.optionA, "option")
        || !file.U32(body + 20, &colour, "window colour") || !file.S32(body + 36, &options.optionB, "option")
        || !file.S32(body + 40, &options.optionC, "option") || !file.U32(body + 52, &options.textOffset, "option text")
        || !file.S32(body + 56, &optionD, "option"))
        return false;
    // The top byte is forced to FF whatever the file holds: 0x123456 becomes 0xFF123456.
    options.windowColour = colour | 0xFF000000u;
    options.optionD = optionD != 0;
    return true;
}

bool ReadOldLayout(const GameDataView& file, uint64_t body, GameOptions& options)
{
    // All words are read into a local array first, so a file that ends too early changes no
    // option.
    uint32_t words[OLD_LAYOUT_WORDS];
    for (uint32_t i = 0; i < OLD_LAYOUT_WORDS; ++i) {
        if (!file.U32(body + 4 * i, &words[i], "options word"))
            return false;
    }
    // Everything but the kept bits starts from 0, so flags of previously loaded data do not leak
    // into this load.
    uint64_t flags = options.flags & OLD_LAYOUT_KEEPS;
    for (const OldFlagWord& flag : OLD_FLAG_WORDS) {
        if (words[flag.word] != 0)
            flags |= uint64_t{1} << flag.bit;
    }
    options.flags = flags;
    options.optionA = static_cast<int32_t>(words[5]);
    options.windowColour = words[8] | 0xFF000000u;
    options.optionB = static_cast<int32_t>(words[14]);
    options.optionC = static_cast<int32_t>(words[21]);
    options.textOffset = words[26];
    options.optionD = words[28] != 0;
    return true;
}

// The constants: the two the runtime consumes, then owned copies of the rest in file order.
bool ReadConstants(const GameDataView& file, uint64_t countAt, RunOptions& state)
{
    uint32_t count = 0;
    if (!file.U32(countAt, &count, "option constant count"))
        return false;
    const uint64_t pairs = countAt + 4;
    // The whole table is checked before the loop, so a huge count fails at once. The product is
    // taken in 64 bits: a count of 0x20000000 times 8 would wrap to 0 in 32 bits and pass.
    if (!file.Require(pairs, uint64_t{count} * 8, "option constants"))
        return false;
    struct Pair {
        const char* name;
        const char* value;
    };
    // Names and values are gathered here and copied only after the whole table has been read, so a
    // bad offset halfway adds nothing to the lists. The sleep margin and the draw colour are
    // stored as soon as they are met.
    std::vector<Pair> kept;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameOffset = 0;
        uint32_t valueOffset = 0;
        Pair pair{};
        if (!file.U32(pairs + 8 * i, &nameOffset, "option constant")
            || !file.U32(pairs + 8 * i + 4, &valueOffset, "option constant")
            || !file.Text(nameOffset, &pair.name, "option constant name")
            || !file.Text(valueOffset, &pair.value, "option constant value"))
            return false;
        if (pair.name != nullptr && strcmp(pair.name, "@@SleepMargin") == 0) {
            state.sleepMargin = TextToInt(pair.value);
        } else if (pair.name != nullptr && strcmp(pair.name, "@@DrawColour") == 0) {
            // Base 0 accepts the 0x prefix: "0xFF8040" gives 0xFF8040, where base 10 would stop at
            // the x and give 0.
            const uint32_t colour
                = pair.value == nullptr ? 0 : static_cast<uint32_t>(std::strtol(pair.value, nullptr, 0));
            state.game.drawColour = colour;
            state.game.defaultDrawColour = colour;
        } else {
            kept.push_back(pair);
        }
    }
    GameOptions& options = state.game;
    options.constantNames.reserve(options.constantNames.size() + kept.size());
    options.constantValues.reserve(options.constantValues.size() + kept.size());
    // Both lists grow together, with an empty string in place of a null, so the same index finds a
    // name and its value. The version constants are read and still kept in the lists.
    for (const Pair& pair : kept) {
        options.constantNames.emplace_back(pair.name != nullptr ? pair.name : "");
        options.constantValues.emplace_back(pair.value != nullptr ? pair.value : "");
        if (pair.name != nullptr && strcmp(pair.name, "VersionMajor") == 0)
            options.versionMajor = TextToInt(pair.value);
        else if (pair.name != nullptr && strcmp(pair.name, "VersionMinor") == 0)
            options.versionMinor = TextToInt(pair.value);
    }
    return true;
}

}  // namespace

RunOptions& Options_State()
{
    // Created on first use, so other files can call this even while their own statics are being
    // set up.
    static RunOptions state;
    return state;
}

// Assigns into the same object, so references from Options_State stay valid and see the defaults.
void Options_Reset() { Options_State() = RunOptions{}; }

bool OPTN_Load(const GameDataView& file, uint32_t body, uint32_t length, int formatVersion)
{
    RunOptions& state = Options_State();
    int32_t marker = 0;
    if (!file.Require(body, length, "options chunk") || !file.S32(body, &marker, "options marker"))
        return false;
    const bool newLayout = marker < 0;
    if (newLayout ? !ReadNewLayout(file, body, state.game) : !ReadOldLayout(file, body, state.game))
        return false;
    if (state.inAWindow)
        state.game.flags &= ~uint64_t{OPTION_FULL_SCREEN};
    if (formatVersion < 5)
        state.game.flags &= ~uint64_t{OPTION_NEWER_FORMAT_ONLY};
    // The old layout has no such bit, so it leaves the array setting alone.
    if (newLayout)
        Array_SetCopyOnWrite(state.game.Has(OPTION_ARRAY_COPY_ON_WRITE));
    // The count sits at body + 60 in the new layout and at body + 140 in the old one, 4 times word
    // index 35.
    const uint64_t countAt = uint64_t{body} + (newLayout ? NEW_LAYOUT_COUNT_AT : 4 * (OLD_LAYOUT_WORDS - 1));
    return ReadConstants(file, countAt, state);
}

void Options_SetGameFileDialog(GameFileDialog dialog) { s_gameFileDialog = dialog; }

std::optional<std::string> Options_AskForGameFile()
{
    // The caller gets the same answer here as for a cancelled dialog.
    if (s_gameFileDialog == nullptr)
        return std::nullopt;
    return s_gameFileDialog();
}
