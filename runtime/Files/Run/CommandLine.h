#pragma once
// The command line: a tokeniser over the UTF-8 line and the parser that applies the options to the
// run's settings (Files/Option/Option_Main.h).
//
// Tokens are separated by blanks (bytes 1 to 0x20) outside double quotes; a '"' toggles quoting and
// is dropped, so `-game "my game.dat"` gives the path without quotes. Bytes of 0x80 and above belong
// to the token, so UTF-8 paths pass through whole. A token longer than 4095 bytes is cut there (the
// rest of it is skipped); tokens after the 100th still apply but do not enter the parameter list.

constexpr int COMMAND_LINE_TOKEN_SIZE = 4096;
constexpr int COMMAND_LINE_MAX_PARAMETERS = 100;

// Reads the token that starts at or after position into the token buffer, appends a copy to the
// parameter list and answers the position of the byte that ended it. At the end of the line the
// buffer is left empty and position comes back unchanged.
int CommandLine_NextToken(int position, const char* line);
// The current token.
const char* CommandLine_Token();

// Resets the per-parse settings and applies every option of the line; unknown tokens are ignored.
void CommandLine_Parse(const char* line);

// The tokens of the last parse, for parameter_count and parameter_string.
int CommandLine_ParameterCount();
// Null outside 0 .. count - 1.
const char* CommandLine_Parameter(int index);
