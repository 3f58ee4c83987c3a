/*
 * Bridges script calls to the score table: arguments are taken out of the value array, passed to
 * the table's functions, and the answer is put in the result. Drawing reads the table place by
 * place and sends it to the text services. The registration list is expanded once to declare the
 * functions and once here to register them, so both come from the same entries.
 */
#include "Files/Run/Run_ScoreBuiltins.h"

#include <string>

#include "Files/Code/Arguments.h"
#include "Files/Run/Run_Score.h"
#include "Files/Services/AssetServices.h"

void F_HighScoreAdd(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const std::string name = WZGS(args, 0);
    HighScore_Add(name.c_str(), WZGI32(args, 1));
}

void F_HighScoreClear(RValue&, CInstance*, CInstance*, int, RValue*) { HighScore_Clear(); }

// A place without a name reads as the empty string.
void F_HighScoreName(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* name = HighScore_GetName(WZGI32(args, 0));
    RValue::SetString(&result, name ? name : "");
}

void F_HighScoreValue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = HighScore_GetValue(WZGI32(args, 0));
}

// Ten rows over the box: the name at the left edge, the score ending at the right edge.
void F_DrawHighScore(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t x1 = WZGI32(args, 0);
    const int32_t y1 = WZGI32(args, 1);
    const int32_t x2 = WZGI32(args, 2);
    const int32_t y2 = WZGI32(args, 3);
    // Widened before subtracting, so corners far apart do not overflow. The division drops the
    // remainder: a box from 5 to 205 gives rows of 20, at 5, 25 and so on to 185.
    const int64_t rowHeight = (int64_t{y2} - y1) / HIGHSCORE_PLACES;
    for (int place = 1; place <= HIGHSCORE_PLACES; ++place) {
        const auto y = static_cast<float>(y1 + (place - 1) * rowHeight);
        if (const char* name = HighScore_GetName(place))
            g_AssetServices.drawText(static_cast<float>(x1), y, name);
        const std::string score = std::to_string(HighScore_GetValue(place));
        // Starting left by the text's width makes it end at x2: 12 wide in a box ending at 210
        // starts at 198.
        g_AssetServices.drawText(static_cast<float>(x2) - g_AssetServices.textWidth(score.c_str()), y, score.c_str());
    }
}

void HighScore_InitFunctions()
{
#define HIGHSCORE_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    HIGHSCORE_BUILTINS(HIGHSCORE_REGISTER)
#undef HIGHSCORE_REGISTER
}
