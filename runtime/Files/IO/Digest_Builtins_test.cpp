/*
 * Checks the digest and base64 built-ins by calling them directly and comparing their text
 * results. Text digests are compared with fixed values or with the MD5 functions run on hand-built
 * bytes, and file digests with the output of md5sum and sha1sum. The file tests use the save and
 * bundle directories of the SandboxTestAreas fixture, and the last test looks built-ins up by name
 * after registering them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/IO/Digest.h"
#include "Files/IO/Digest_Builtins.h"
#include "Files/IO/Sandbox_TestAreas.h"

namespace {

std::string CallText(BuiltinFunction function, const char* text)
{
    return builtin_calls::TextOf(builtin_calls::Call(function, {builtin_calls::Text(text)}));
}

// Takes a std::string so that zero bytes inside the message count towards its length.
std::string MD5Of(const std::string& bytes)
{
    MD5_Context context;
    MD5_Init(&context);
    MD5_Update(&context, bytes.data(), static_cast<unsigned>(bytes.size()));
    MD5_Final(&context);
    char text[33];
    MD5_ToText(&context, text);
    return text;
}

// The first word of a coreutils digest program's output for a file.
std::string Coreutils(const char* program, const std::string& path)
{
    // The quotes keep a path with spaces as one argument; the program must be on the PATH.
    FILE* pipe = popen((std::string(program) + " '" + path + "'").c_str(), "r");
    char line[256] = {};
    EXPECT_NE(fgets(line, sizeof line, pipe), nullptr);
    pclose(pipe);
    const std::string text(line);
    // The digest is followed by a space and the file name, so cutting at the first space leaves
    // the hex digits.
    return text.substr(0, text.find(' '));
}

}  // namespace

TEST(DigestBuiltins, StringDigestsAreTheStandardOnes)
{
    struct Case {
        const char* text;
        const char* md5;
        const char* sha1;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CallText(F_MD5_String_UTF8, c.text), c.md5) << c.text;
        EXPECT_EQ(CallText(F_SHA1_String_UTF8, c.text), c.sha1) << c.text;
    }
}

TEST(DigestBuiltins, UnicodeFormHashesSixteenBitUnits)
{
    // The length 6 is given because the literal holds zero bytes; without it the string would end
    // after "N".
    EXPECT_EQ(CallText(F_MD5_String_Unicode, "NES"), MD5Of(std::string("N\0E\0S\0", 6)));
    // U+00E9 is one unit; U+1F600 is its low 16 bits, then the code point shifted right by 16.
    EXPECT_EQ(
        CallText(F_MD5_String_Unicode, "\xC3\xA9\xF0\x9F\x98\x80"), MD5Of(std::string("\xE9\0\x00\xF6\x01\0", 6)));
    // No code points means no units, so this equals the SHA-1 of an empty message.
    EXPECT_EQ(CallText(F_SHA1_String_Unicode, ""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

using DigestFileBuiltins = SandboxTestAreas;

TEST_F(DigestFileBuiltins, FilesComeFromTheSaveAreaFirstThenTheBundle)
{
    WriteFile(root + "/program/only.bin", "bundle bytes");
    WriteFile(root + "/program/both.bin", "bundle copy");
    // Larger than one read piece, with zero bytes in it.
    std::string saved;
    // 5000 bytes take three reads of at most 2048. Index 0 and then each 256th index give a zero
    // byte, so a digest that stopped at a NUL would differ.
    for (int index = 0; index < 5000; ++index)
        saved += static_cast<char>(index * 7);
    WriteFile(root + "/save/both.bin", saved);

    EXPECT_EQ(CallText(F_MD5_File, "only.bin"), Coreutils("md5sum", root + "/program/only.bin"));
    EXPECT_EQ(CallText(F_SHA1_File, "only.bin"), Coreutils("sha1sum", root + "/program/only.bin"));
    // The two copies differ, so a match with the save area's file proves which one was read.
    EXPECT_EQ(CallText(F_MD5_File, "both.bin"), Coreutils("md5sum", root + "/save/both.bin"));
    EXPECT_EQ(CallText(F_SHA1_File, "both.bin"), Coreutils("sha1sum", root + "/save/both.bin"));
    EXPECT_EQ(CallText(F_MD5_File, "missing.bin"), "");
    EXPECT_EQ(CallText(F_SHA1_File, "missing.bin"), "");
}

TEST(Base64Builtins, EncodeAndDecodeTexts)
{
    // The inputs cover both padding lengths: one byte over a group of three gives "==", two bytes
    // give "=".
    const std::pair<const char*, const char*> encodings[]
        = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"Vornalt", "Vm9ybmFsdA=="}};
    for (const auto& [text, encoded] : encodings) {
        EXPECT_EQ(CallText(F_Base64_Encode, text), encoded);
        EXPECT_EQ(CallText(F_Base64_Decode, encoded), text);
    }
    // Decoding ends at the first character outside the alphabet, and at a decoded zero byte.
    EXPECT_EQ(CallText(F_Base64_Decode, "Zm9v*Zm9v"), "foo");
    EXPECT_EQ(CallText(F_Base64_Decode, "Zm9v\nYmFy"), "foo");
    // One character carries six bits, too few for a byte, so nothing is decoded.
    EXPECT_EQ(CallText(F_Base64_Decode, "Z"), "");
    // The bytes are 61 00 62; the text result ends at the zero, leaving "a".
    EXPECT_EQ(CallText(F_Base64_Decode, "YQBi"), "a");
}

TEST(DigestBuiltins, RegisteredUnderTheirNames)
{
    Digest_InitFunctions();
    const std::pair<const char*, BuiltinFunction> names[]
        = {{"md5_string_utf8", F_MD5_String_UTF8}, {"sha1_file", F_SHA1_File}, {"base64_decode", F_Base64_Decode}};
    for (const auto& [name, direct] : names) {
        const RegisteredBuiltin registered = Function_Registered(name);
        // Checked with ASSERT because the fields compared below mean something only for a name
        // that was found.
        ASSERT_GE(registered.index, 0) << name;
        EXPECT_EQ(registered.function, direct) << name;
        EXPECT_EQ(registered.argumentCount, 1) << name;
    }
}
