/* The test library's own helpers: each shape export records its arguments through them. */
#pragma once

#define EXPORT __attribute__((visibility("default")))

void Begin(void);
void Number(double value);
void Text(const char* text);
/* The sum over the arguments of (position + 1) x (the number, or 1000 + the text's length). */
double FinishNumber(void);
/* The arguments as "n<number>|t<text>|..." ("t(null)" for a null text). */
char* FinishText(void);
