/*
 * Computes MD5 and SHA-1 digests of texts and files and converts texts to and from base64 for
 * scripts. Each digest built-in instantiates a template that gathers the bytes, feeds them to a
 * digest object and writes the hex text into the result. The object starts its context in its
 * constructor, takes any number of Update calls and is finished once. File digests look in the
 * save area first and then in the bundle.
 */
#include "Files/IO/Digest_Builtins.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/IO/Digest.h"
#include "Files/IO/Sandbox.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_UTF8.h"

namespace {

constexpr int DIGEST_PATH_SIZE = 2048;
constexpr size_t DIGEST_FILE_PIECE = 2048;

// ---- The two digests behind one interface ----

struct MD5Digest {
    // The templates below rely on matching Update and Finish members here and in SHA1Digest, not
    // on a base class.
    MD5_Context context;
    MD5Digest() { MD5_Init(&context); }
    void Update(const char* bytes, size_t length) { MD5_Update(&context, bytes, static_cast<unsigned>(length)); }
    void Finish(RValue* out)
    {
        // Must come before MD5_ToText, which reads the digest bytes that only MD5_Final writes.
        MD5_Final(&context);
        char text[33];
        MD5_ToText(&context, text);
        RValue::SetString(out, text);
    }
};

struct SHA1Digest {
    SHA1_Context context;
    SHA1Digest() { SHA1_Reset(&context); }
    void Update(const char* bytes, size_t length) { SHA1_Input(&context, bytes, static_cast<int>(length)); }
    void Finish(RValue* out)
    {
        // Pads and processes the last block; until then the hash words SHA1_ToText prints are an
        // intermediate state.
        SHA1_Result(&context);
        char text[41];
        SHA1_ToText(&context, text);
        RValue::SetString(out, text);
    }
};

// ---- What the digests read ----

template <typename Digest>
void DigestUTF8(RValue& result, RValue* args)
{
    const char* text = WZGS(args, 0);
    Digest digest;
    // Hashes the text's stored bytes without the terminator, so "abc" feeds three bytes.
    digest.Update(text, std::strlen(text));
    digest.Finish(&result);
}

template <typename Digest>
void DigestUnicode(RValue& result, RValue* args)
{
    const char* cursor = WZGS(args, 0);
    std::vector<char> units;
    // Low byte first whatever the host's byte order: "NES" becomes 4E 00 45 00 53 00.
    auto putUnit = [&units](uint32_t unit) {
        units.push_back(static_cast<char>(unit & 0xFF));
        units.push_back(static_cast<char>((unit >> 8) & 0xFF));
    };
    // UTF8_GetChar moves the cursor on, and a code point of 0 ends the text.
    for (uint32_t codePoint = UTF8_GetChar(&cursor); codePoint != 0; codePoint = UTF8_GetChar(&cursor)) {
        putUnit(codePoint & 0xFFFF);
        // U+10000 gives the units 0x0000 and 0x0001, so the bytes 00 00 01 00.
        if (codePoint >= 0x10000)
            putUnit(codePoint >> 16);
    }
    Digest digest;
    digest.Update(units.data(), units.size());
    digest.Finish(&result);
}

// Feeds a save-area file in pieces; false when it cannot be opened.
template <typename Digest>
bool DigestSaveFile(Digest* digest, const char* name)
{
    char path[DIGEST_PATH_SIZE];
    LoadSave_SavePath(path, sizeof path, name);
    FILE* file = LoadSave_OpenFile(path, "rb");
    if (!file)
        return false;
    // Seeks to the end to measure the file, then back, because reading must start at the first
    // byte.
    std::fseek(file, 0, SEEK_END);
    long left = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    char piece[DIGEST_FILE_PIECE];
    while (left > 0) {
        // The remaining count caps the last piece: 5000 bytes are read as 2048, 2048 and 904.
        const size_t read = std::fread(piece, 1, std::min<size_t>(sizeof piece, static_cast<size_t>(left)), file);
        // Without this stop, a file that ends before its measured length would keep the loop
        // running forever.
        if (read == 0)
            break;
        digest->Update(piece, read);
        left -= static_cast<long>(read);
    }
    std::fclose(file);
    return true;
}

// Feeds a bundle file whole; false when it cannot be read.
template <typename Digest>
bool DigestBundleFile(Digest* digest, const char* name)
{
    int length = 0;
    char* bytes = LoadSave_ReadBundleFile(name, &length);
    if (!bytes)
        return false;
    digest->Update(bytes, static_cast<size_t>(length));
    // The buffer belongs to this function once read, and the digest has taken in its bytes by now,
    // so it can go.
    MEM_FREE(bytes);
    return true;
}

// The save area's file wins over the bundle's; "" when neither has it or it cannot be read.
template <typename Digest>
void DigestFile(RValue& result, RValue* args)
{
    const char* name = WZGS(args, 0);
    Digest digest;
    // Existence alone picks the source. A save file that exists but cannot be opened gives "" and
    // does not fall back to the bundle's copy.
    const bool read = LoadSave_SaveFileExists(name) ? DigestSaveFile(&digest, name)
        : LoadSave_BundleFileExists(name)           ? DigestBundleFile(&digest, name)
                                                    : false;
    if (read)
        digest.Finish(&result);
    else
        RValue::SetString(&result, "");
}

}  // namespace

void F_MD5_String_UTF8(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DigestUTF8<MD5Digest>(result, args);
}
void F_MD5_String_Unicode(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DigestUnicode<MD5Digest>(result, args);
}
void F_MD5_File(RValue& result, CInstance*, CInstance*, int, RValue* args) { DigestFile<MD5Digest>(result, args); }
void F_SHA1_String_UTF8(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DigestUTF8<SHA1Digest>(result, args);
}
void F_SHA1_String_Unicode(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DigestUnicode<SHA1Digest>(result, args);
}
void F_SHA1_File(RValue& result, CInstance*, CInstance*, int, RValue* args) { DigestFile<SHA1Digest>(result, args); }

void F_Base64_Encode(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = WZGS(args, 0);
    const size_t length = std::strlen(text);
    // Room for the padded groups and a NUL: 1 byte needs "Zg==" plus NUL, and 1 * 4 / 3 + 4 is 5;
    // 7 bytes need 13, and 9 + 4 is 13.
    std::vector<char> encoded(length * 4 / 3 + 4);
    Base64_EncodeToBuffer(text, static_cast<int>(length), encoded.data(), encoded.size());
    RValue::SetString(&result, encoded.data());
}

// The decoded bytes read as a text: a zero byte among them ends it.
void F_Base64_Decode(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = WZGS(args, 0);
    // The extra byte is for the terminator. The vector starts zeroed, and an empty text still gets
    // a buffer of at least one byte.
    std::vector<char> decoded(static_cast<size_t>(Base64_DecodedLength(text)) + 1);
    Base64_DecodeToBuffer(text, decoded.size(), decoded.data(), true);
    RValue::SetString(&result, decoded.data());
}

void Digest_InitFunctions()
{
// Turns each row of the list into one Function_Add call, so a built-in added to the list is
// registered without a change here.
#define DIGEST_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 1);
    DIGEST_BUILTINS(DIGEST_REGISTER_BUILTIN)
#undef DIGEST_REGISTER_BUILTIN
}
