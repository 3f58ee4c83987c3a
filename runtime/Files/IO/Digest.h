#pragma once
// MD5 (RFC 1321) and SHA-1 (RFC 3174) over caller-owned contexts, and their lower-case hex texts.

#include <cstdint>

struct MD5_Context {
    uint32_t bitCount[2];  // message bits so far modulo 2^64, low word first
    uint32_t state[4];     // A, B, C, D
    uint8_t input[64];     // the block being filled
    uint8_t digest[16];    // the state as little-endian bytes, after MD5_Final
};

void MD5_Init(MD5_Context* context);
void MD5_Update(MD5_Context* context, const char* bytes, unsigned length);
void MD5_Final(MD5_Context* context);
// 32 hex digits and a NUL into text.
void MD5_ToText(const MD5_Context* context, char text[33]);

struct SHA1_Context {
    uint32_t hash[5];    // H0..H4; the digest after SHA1_Result
    uint32_t lengthLow;  // message length in bits
    uint32_t lengthHigh;
    int32_t blockIndex;  // bytes in block (0..63)
    uint8_t block[64];
    bool computed;
    bool corrupted;  // bytes after the result, or a length past 2^64 bits
};

void SHA1_Reset(SHA1_Context* context);
void SHA1_Input(SHA1_Context* context, const char* bytes, int length);
// 1 when the digest is in the hash words, 0 for a corrupted context.
int SHA1_Result(SHA1_Context* context);
// 40 hex digits and a NUL into text.
void SHA1_ToText(const SHA1_Context* context, char text[41]);
