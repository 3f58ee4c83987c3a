#pragma once
// The command line: the program's arguments, and a tokeniser for a line of text, both applied to the
// run's settings (Files/Option/Option_Main.h) by one parser.
//
// The program hands its arguments over as they are: each is one token, never joined into a line and
// split again, so an argument holding blanks or quotes stays one value.
//
// A line is split into tokens at blanks (bytes 1 to 0x20) outside double quotes; a '"' toggles quoting
// and is dropped, so `-game "my game.dat"` gives the path without quotes. Bytes of 0x80 and above
// belong to the token, so UTF-8 paths pass through whole. A token longer than 4095 bytes is cut there
// (the rest of it is skipped).
//
// The first 100 tokens enter the parameter list; later ones still apply.

#include <string>
#include <vector>

constexpr int COMMAND_LINE_TOKEN_SIZE = 4096;
constexpr int COMMAND_LINE_MAX_PARAMETERS = 100;

// Reads the token that starts at or after position into the token buffer and answers the position of
// the byte that ended it. At the end of the line the buffer is left empty and position comes back
// unchanged.
int CommandLine_NextToken(int position, const char* line);
// The current token.
const char* CommandLine_Token();

// Resets the per-parse settings, fills the parameter list and applies every option after token 0 (the
// program's own path, which the list keeps as its first entry); unknown tokens are ignored. An option's value is the next token, empty after the last one.
void CommandLine_ParseArguments(const std::vector<std::string>& arguments);
// The same over the tokens of a line.
void CommandLine_Parse(const char* line);

// The tokens of the last parse, for parameter_count and parameter_string.
int CommandLine_ParameterCount();
// Null outside 0 .. count - 1.
const char* CommandLine_Parameter(int index);
