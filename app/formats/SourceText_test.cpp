// The ca65 and cc65 texts: their exact shape for nametables, streams and OAM, and the declared name.

#include <gtest/gtest.h>

#include <algorithm>

#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using namespace qor::formats::fixtures;
using SourceText = AppHarness;

// Fills one nametable in the global buffer that the save scripts read. `bytes` must hold at least
// 1024 values, and number 2 writes offsets 2048 to 3071.
void SetNametable(int number, const Bytes& bytes)
{
    krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
    for (int i = 0; i < 1024; ++i)
        nametables[number * 1024 + i] = bytes[i];
}

// `bytes` must hold all 256 values, 64 entries of four bytes with Y first, so entries left by an
// earlier case are overwritten.
void SetOam(const Bytes& bytes)
{
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (int i = 0; i < 256; ++i)
        oam[i] = bytes[i];
}

// The OAM with `visible` entries of Y 16 and the rest at Y 240.
Bytes OamWithVisible(int visible)
{
    Bytes oam;
    // Only Y differs between shown and hidden entries. The other three bytes are the same, so
    // every saved entry has the same text.
    for (int entry = 0; entry < 64; ++entry)
        oam.insert(oam.end(), {static_cast<uint8_t>(entry < visible ? 16 : 240), 0x0A, 0x0B, 0x0C});
    return oam;
}

// Zero times gives an empty text.
std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST_F(SourceText, PlainNametableTextsHaveTheirFixedShape)
{
    ExpectCleanRun(RunInFrame([] {
        SetNametable(1, Bytes(1024, 0));
        krl::CallScript(SaveNamCa65File, 1, "zeros.asm");
        krl::CallScript(SaveNamCc65File, 1, "zeros.h");
    }));
    // Sixteen values have 15 separators between them, so the last "00" stands outside the repeat.
    const std::string ca65Line = "  .byte $" + Repeat("00,$", 15) + "00\r\n";
    EXPECT_EQ(SaveFile("zeros.asm"), "zeros:\r\n" + Repeat(ca65Line, 64));
    EXPECT_EQ(SaveFile("zeros.asm").size(), 4675u + 5);
    const std::string cc65Values = Repeat("0x00,", 15) + "0x00";
    // 1024 values fill exactly 64 lines, so the closing rule for a full last line applies. Here
    // the last comma is dropped, unlike in the stream texts below.
    EXPECT_EQ(SaveFile("zeros.h"),
        "const unsigned char zeros[1024]={\r\n" + Repeat(cc65Values + ",\r\n", 63) + cc65Values + "\r\n};");
    // 35 bytes of declaration, 63 lines of 82, a last line of 81 without its comma and the 2 of
    // "};" make 5284.
    EXPECT_EQ(SaveFile("zeros.h").size(), 5279u + 5);
}

// The 18-byte stream of an all-zero nametable: one full line and a line of 2.
TEST_F(SourceText, StreamTextsEndAsTheirLastLineIsFullOrNot)
{
    ExpectCleanRun(RunInFrame([] {
        SetNametable(0, Bytes(1024, 0));
        // The numbers after the file name are the nametable and the text format: 1 gives ca65 and
        // 2 gives cc65.
        krl::CallScript(RLEPackNam, "zeros.asm", 0, 1);
        krl::CallScript(RLEPackNam, "zeros.h", 0, 2);
        // Nine long pieces and one of two bytes: the tag, 27 + 2 bytes and the end mark, 32 in all.
        Bytes even;
        // Eight runs of 100, one of 222 and one of 2 add up to the 1024 bytes of a nametable. Each
        // long run has its own value and stays under 255 bytes, so it packs as one piece of three
        // bytes.
        for (int value = 0; value < 8; ++value)
            even.insert(even.end(), 100, static_cast<uint8_t>(value));
        even.insert(even.end(), 222, 8);
        even.insert(even.end(), 2, 9);
        SetNametable(2, even);
        krl::CallScript(RLEPackNam, "even.asm", 2, 1);
        krl::CallScript(RLEPackNam, "even.h", 2, 2);
    }));
    // After the tag, each piece is the value, the tag and a repeat count. $FE stands for 254
    // repeats, so four pieces cover 4 * 255 = 1020 bytes and the fifth, with $03, covers the other
    // 4. The tag followed by $00 ends the stream.
    EXPECT_EQ(SaveFile("zeros.asm"),
        "zeros:\r\n  .byte $FF,$00,$FF,$FE,$00,$FF,$FE,$00,$FF,$FE,$00,$FF,$FE,$00,$FF,$03\r\n"
        "  .byte $FF,$00");
    EXPECT_EQ(SaveFile("zeros.h"),
        "const unsigned char zeros[18]={\r\n"
        "0xFF,0x00,0xFF,0xFE,0x00,0xFF,0xFE,0x00,0xFF,0xFE,0x00,0xFF,0xFE,0x00,0xFF,0x03,\r\n"
        "0xFF,0x00};");
    // A stream whose length is a multiple of 16 ends with a line end, and the cc65 array keeps its
    // last comma before "};".
    const std::string ca65 = SaveFile("even.asm");
    const std::string cc65 = SaveFile("even.h");
    EXPECT_EQ(ca65.substr(ca65.size() - 10), ",$FF,$00\r\n");
    // One line end follows the label and one each of the two full lines of 16.
    EXPECT_EQ(std::count(ca65.begin(), ca65.end(), '\n'), 3);
    EXPECT_EQ(cc65.substr(0, cc65.find("\r\n")), "const unsigned char even[32]={");
    // The last 15 characters reach from the comma before the end mark to "};", which shows that
    // the comma stays even with no value after it.
    EXPECT_EQ(cc65.substr(cc65.size() - 15), ",0xFF,0x00,\r\n};");
}

TEST_F(SourceText, OamTextsHoldTheVisibleEntriesOnly)
{
    const struct {
        int visible;
        std::string ca65;
        std::string cc65;
    } cases[] = {
        {0, "oam:\r\n", "const unsigned char oam[0]={\r\n};"},
        {1, "oam:\r\n  .byte $10,$0A,$0B,$0C\r\n", "const unsigned char oam[4]={\r\n0x10,0x0A,0x0B,0x0C};"},
        {5, "oam:\r\n" + Repeat("  .byte $10,$0A,$0B,$0C\r\n", 5),
            "const unsigned char oam[20]={\r\n" + Repeat("0x10,0x0A,0x0B,0x0C,", 4) + "\r\n0x10,0x0A,0x0B,0x0C};"},
        {64, "oam:\r\n" + Repeat("  .byte $10,$0A,$0B,$0C\r\n", 64),
            "const unsigned char oam[256]={\r\n" + Repeat(Repeat("0x10,0x0A,0x0B,0x0C,", 4) + "\r\n", 15)
                + Repeat("0x10,0x0A,0x0B,0x0C,", 3) + "0x10,0x0A,0x0B,0x0C\r\n};"},
    };
    ExpectCleanRun(RunInFrame([&] {
        // Each case saves under its own file name, so all texts can be checked after the single
        // frame.
        for (const auto& c : cases) {
            SetOam(OamWithVisible(c.visible));
            krl::CallScript(SaveOamCa65File, "oam" + std::to_string(c.visible) + ".asm");
            krl::CallScript(SaveOamCc65File, "oam" + std::to_string(c.visible) + ".h");
        }
    }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visible);
        // Cutting 3 characters removes "oam", and the file's own name, such as "oam5", takes its
        // place.
        EXPECT_EQ(
            SaveFile("oam" + std::to_string(c.visible) + ".asm"), "oam" + std::to_string(c.visible) + c.ca65.substr(3));
        // The first 23 characters are "const unsigned char " and "oam". What is left starts at the
        // bracket with the count.
        EXPECT_EQ(SaveFile("oam" + std::to_string(c.visible) + ".h"),
            "const unsigned char oam" + std::to_string(c.visible) + c.cc65.substr(23));
    }
}

// Y 239 is visible, 240 is not; hidden entries leave no gap.
TEST_F(SourceText, HiddenEntriesBetweenVisibleOnesLeaveNoGap)
{
    // 0xF8 is 248, so every entry starts out hidden.
    Bytes oam(256, 0xF8);
    const Bytes shown = {239, 1, 2, 3};
    // Offsets 8 and 100 are the starts of entries 2 and 25, with hidden entries before, between
    // and after them.
    std::copy(shown.begin(), shown.end(), oam.begin() + 8);
    std::copy(shown.begin(), shown.end(), oam.begin() + 100);
    // Byte 40 is the Y of entry 10, between the two shown ones. If 240 counted as visible, a third
    // line would appear in the text.
    oam[40] = 240;
    ExpectCleanRun(RunInFrame([&] {
        SetOam(oam);
        krl::CallScript(SaveOamCa65File, "oam.asm");
    }));
    EXPECT_EQ(SaveFile("oam.asm"), "oam:\r\n  .byte $EF,$01,$02,$03\r\n  .byte $EF,$01,$02,$03\r\n");
}

// Every name becomes one that ca65 and cc65 take.
TEST_F(SourceText, TheDeclaredNameIsAnIdentifier)
{
    // A character that cannot stand in an identifier turns into one underscore, and the two UTF-8
    // bytes in "caf\xC3\xA9" count as one character. An underscore goes in front of a leading
    // digit and of words the tools reserve: the register name A, the instruction LDA, and the C
    // words int and __asm__.
    const struct {
        const char* file;
        const char* label;
    } cases[] = {
        {"Untitled Project nametable 0.asm", "Untitled_Project_nametable_0"},
        {"bg.old.asm", "bg_old"},
        {"level#1.asm", "level_1"},
        {"3screens.asm", "_3screens"},
        {"caf\xC3\xA9.asm", "caf_"},
        {"-.asm", "_"},
        {"plain_name.asm", "plain_name"},
        {"a.asm", "_a"},
        {"LDA.asm", "_LDA"},
        {"int.h", "_int"},
        {"__asm__.h", "___asm__"},
    };
    ExpectCleanRun(RunInFrame([&] {
        // The ca65 script writes the .h names as well, so every label can be read in the same
        // "name:" form.
        for (const auto& c : cases)
            krl::CallScript(SaveOamCa65File, c.file);
    }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = SaveFile(c.file);
        // Only the first line is compared, so the OAM contents that follow the label have no
        // effect here.
        EXPECT_EQ(text.substr(0, text.find("\r\n")), std::string(c.label) + ":");
    }
}

}  // namespace
