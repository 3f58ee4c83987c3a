#pragma once
// The high-score built-ins over the runtime's table (Run_Score.h). draw_highscore draws through the
// assets' text drawing, which draws nothing until a font renderer fills it in.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define HIGHSCORE_BUILTINS(X)                                                                                          \
    X("highscore_add", 2, F_HighScoreAdd)                                                                              \
    X("highscore_clear", 0, F_HighScoreClear)                                                                          \
    X("highscore_name", 1, F_HighScoreName)                                                                            \
    X("highscore_value", 1, F_HighScoreValue)                                                                          \
    X("draw_highscore", 4, F_DrawHighScore)

HIGHSCORE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void HighScore_InitFunctions();
