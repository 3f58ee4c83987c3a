/*
 * Checks the MD5 and SHA-1 contexts against fixed digests, against themselves with the message fed
 * in two parts, and against the md5sum and sha1sum programs. The two text helpers make one update
 * call for each element of their list, so a one-element list is the single-call case and a longer
 * one tests what a context carries between calls. The last test drives a SHA-1 context by hand,
 * because it needs the steps in an order the helper does not allow.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Files/IO/Digest.h"

namespace {

std::string MD5Text(const std::vector<std::string>& pieces)
{
    // The context lives only for this call, so no state passes from one digest to the next. The
    // text is taken after MD5_Final, once the last block has been processed.
    MD5_Context context;
    MD5_Init(&context);
    for (const std::string& piece : pieces)
        MD5_Update(&context, piece.data(), static_cast<unsigned>(piece.size()));
    MD5_Final(&context);
    // Sixteen digest bytes at two hex digits each, plus the terminator: 33.
    char text[33];
    MD5_ToText(&context, text);
    return text;
}

std::string SHA1Text(const std::vector<std::string>& pieces)
{
    SHA1_Context context;
    SHA1_Reset(&context);
    for (const std::string& piece : pieces)
        SHA1_Input(&context, piece.data(), static_cast<int>(piece.size()));
    // EXPECT is needed here, as ASSERT returns without a value and does not compile in a function
    // that returns a string.
    EXPECT_EQ(SHA1_Result(&context), 1);
    char text[41];
    SHA1_ToText(&context, text);
    return text;
}

// The first word of a coreutils digest program's output for the bytes, written to a temporary file.
std::string CoreutilsDigest(const char* program, const std::string& bytes)
{
    // mkstemp writes the name it picked over the X characters, so this must be a writable array;
    // afterwards it names the created file.
    char path[] = "/tmp/vornalt_digest_XXXXXX";
    const int descriptor = mkstemp(path);
    EXPECT_GE(descriptor, 0);
    FILE* file = fdopen(descriptor, "wb");
    fwrite(bytes.data(), 1, bytes.size(), file);
    // Closing flushes the buffered bytes and closes the descriptor too. It has to come before
    // popen, or the program could read a short file.
    fclose(file);
    const std::string command = std::string(program) + " " + path;
    FILE* pipe = popen(command.c_str(), "r");
    char line[256] = {};
    EXPECT_NE(fgets(line, sizeof line, pipe), nullptr);
    pclose(pipe);
    std::remove(path);
    // The line has the form "digest  path", so the cut at the first space leaves the digest alone.
    std::string text(line);
    return text.substr(0, text.find(' '));
}

struct KnownVector {
    std::string message;
    const char* md5;
    const char* sha1;
};

}  // namespace

TEST(Digest, MatchesTheRfcTestVectors)
{
    const KnownVector vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a", "50abf5706a150990a08b2c5ea40fa0e585554732"},
    };
    for (const KnownVector& vector : vectors) {
        EXPECT_EQ(MD5Text({vector.message}), vector.md5) << vector.message;
        EXPECT_EQ(SHA1Text({vector.message}), vector.sha1) << vector.message;
    }
    // A million bytes are exactly 15625 blocks of 64, so the padding fills a block of its own.
    EXPECT_EQ(SHA1Text({std::string(1000000, 'a')}), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Digest, PiecesGiveTheDigestOfTheWholeMessage)
{
    // Splits on and around the 64-byte block edges must not change the result.
    const std::string message(300, 'x');
    const std::string whole = MD5Text({message});
    const std::string wholeSha = SHA1Text({message});
    // A split at 63 leaves one byte missing from the buffered block, 64 leaves nothing buffered
    // and 65 leaves one byte over for the second call to continue from.
    for (size_t split : {1u, 55u, 56u, 63u, 64u, 65u, 128u, 299u}) {
        const std::vector<std::string> pieces = {message.substr(0, split), message.substr(split)};
        EXPECT_EQ(MD5Text(pieces), whole) << split;
        EXPECT_EQ(SHA1Text(pieces), wholeSha) << split;
    }
}

TEST(Digest, RandomDataAgreesWithCoreutils)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 generator(1234);
    // Padding needs one marker byte and eight length bytes: 55 + 1 + 8 = 64 still fits one block,
    // while 56 spills into a second. 119 and 120 are the same edge one block later.
    for (size_t length : {0u, 55u, 56u, 64u, 119u, 120u, 1000u, 65537u}) {
        std::string bytes(length, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(generator());
        EXPECT_EQ(MD5Text({bytes}), CoreutilsDigest("md5sum", bytes)) << length;
        EXPECT_EQ(SHA1Text({bytes}), CoreutilsDigest("sha1sum", bytes)) << length;
    }
}

TEST(Digest, Sha1InputAfterTheResultCorruptsTheContext)
{
    SHA1_Context context;
    SHA1_Reset(&context);
    SHA1_Input(&context, "abc", 3);
    EXPECT_EQ(SHA1_Result(&context), 1);
    // Asking for the result again is allowed and succeeds; only the input that follows marks the
    // context corrupted, and from then on the result is refused with 0.
    EXPECT_EQ(SHA1_Result(&context), 1);
    SHA1_Input(&context, "d", 1);
    EXPECT_TRUE(context.corrupted);
    EXPECT_EQ(SHA1_Result(&context), 0);
}
