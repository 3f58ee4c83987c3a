/*
 * Builds small chunks with the writer, reads the finished image back at fixed byte offsets, and so
 * pins the layout of the general header, options, objects, bytecode links, textures and
 * extensions. A layout test fills the input structs, calls the chunk's Add function, writes the
 * image, finds the chunk through FileReader and follows its offsets. Where a layout depends on the
 * format version, the test loops over versions and a trace names the failing one. A field that
 * moves shows up as a wrong value at its old offset.
 */
#include "CodeChunks.h"
#include "ExtensionChunk.h"
#include "HeaderChunk.h"
#include "ObjectChunk.h"
#include "OptionsChunk.h"
#include "TestReader.h"
#include "TextureChunks.h"

#include <gtest/gtest.h>

namespace gamedata {
namespace {

using test::FileReader;

// Uses EXPECT because gtest's fatal ASSERT macros need a function that returns void. A failed
// write is reported and yields an empty vector, so the caller then has no bytes to read.
std::vector<uint8_t> Written(const GameDataWriter& writer)
{
    auto image = writer.Write();
    EXPECT_TRUE(image);
    return image ? image->bytes : std::vector<uint8_t>{};
}

// ---- General header ----

struct HeaderLayout {
    uint8_t version;
    // Byte offset from the chunk body to the count word that starts the room list.
    uint32_t roomOrderAt;
};

TEST(GeneralHeaderChunk, PutsEachVersionsFieldsAndRoomOrderWhereThatVersionReadsThem)
{
    // Version 7 has its room list at 44; from version 8 on it comes at 100 or later, behind the
    // window width and further fields. Versions 14 and 15 share an offset.
    for (const HeaderLayout layout :
        {HeaderLayout{7, 44}, HeaderLayout{8, 100}, HeaderLayout{10, 104}, HeaderLayout{11, 112}, HeaderLayout{12, 120},
            HeaderLayout{13, 124}, HeaderLayout{14, 128}, HeaderLayout{15, 128}}) {
        SCOPED_TRACE(int(layout.version));
        GameDataWriter writer;
        GeneralHeader header;
        header.formatVersion = layout.version;
        header.quiet = 1;
        header.projectName = "Project";
        header.displayName = "Shown";
        header.windowWidth = 1024;
        header.lastInstanceId = 100007;
        header.roomOrder = {3, 1};
        header.gameSpeed = 50.0f;
        AddGeneralHeaderChunk(writer, header);
        const std::vector<uint8_t> bytes = Written(writer);
        const FileReader file(bytes);
        const auto chunk = file.Only("GEN8");
        const uint32_t b = chunk.body;

        // The version fills the second byte and the lowest byte is 1, so version 7 reads as
        // 0x0701.
        EXPECT_EQ(file.U32(b), 0x0001u | uint32_t{layout.version} << 8);
        EXPECT_EQ(file.U32(b + 8), 0u) << "no configuration name";
        EXPECT_EQ(file.S32(b + 12), 100007);
        EXPECT_EQ(file.Text(file.U32(b + 40)), "Project");
        EXPECT_EQ(file.List(b + layout.roomOrderAt), (std::vector<uint32_t>{3, 1}));
        if (layout.version >= 8) {
            EXPECT_EQ(file.U32(b + 60), 1024u);
        }
        if (layout.version >= 10) {
            EXPECT_EQ(file.Text(file.U32(b + 100)), "Shown");
        }
        // A list takes a count word and one word per item, so two rooms make 4 + 2 x 4 = 12 bytes.
        uint32_t end = layout.roomOrderAt + 12;
        // From version 14 on, 44 more bytes follow the room list, with the game speed in the last
        // four: the list ends at 140, the speed lies at 180 and the chunk ends at 184.
        if (layout.version >= 14) {
            EXPECT_EQ(file.F32(b + end + 40), 50.0f);
            end += 44;
        }
        // The exact length also catches a field written after the last one checked above.
        EXPECT_EQ(chunk.length, end);
    }
}

// ---- Options ----

TEST(OptionsChunk, WritesTheNewLayoutWithConstantPairsInOrder)
{
    GameDataWriter writer;
    GameOptions options;
    // One flag in each half of the 64 bits: bit 4 shows up as 0x10 in the low word at 8, and bit
    // 33 as 0x2 in the high word at 12.
    options.flags = (uint64_t{1} << 4) | (uint64_t{1} << 33);
    options.windowColour = 0x123456;
    options.constants = {{"@@SleepMargin", "5"}, {"VersionMajor", "2"}};
    AddOptionsChunk(writer, options);
    const std::vector<uint8_t> bytes = Written(writer);
    const FileReader file(bytes);
    const auto chunk = file.Only("OPTN");
    const uint32_t b = chunk.body;
    EXPECT_LT(file.S32(b), 0);
    EXPECT_EQ(file.U32(b + 4), 2u);
    EXPECT_EQ(file.U32(b + 8), 0x10u);
    EXPECT_EQ(file.U32(b + 12), 0x2u);
    EXPECT_EQ(file.U32(b + 20), 0x123456u);
    EXPECT_EQ(file.U32(b + 52), 0u);
    ASSERT_EQ(file.U32(b + 60), 2u);
    EXPECT_EQ(file.Text(file.U32(b + 64)), "@@SleepMargin");
    EXPECT_EQ(file.Text(file.U32(b + 68)), "5");
    EXPECT_EQ(file.Text(file.U32(b + 72)), "VersionMajor");
    EXPECT_EQ(file.Text(file.U32(b + 76)), "2");
    // Sixty bytes before the count, the count itself, and two pairs of two text offsets: 60 + 4 +
    // 16 = 80.
    EXPECT_EQ(chunk.length, 80u);
}

// ---- Objects ----

struct ObjectLayout {
    uint8_t version;
    uint32_t eventTableAt;  // with one shape point
};

TEST(ObjectChunk, PlacesTheEventTableAfterTheFieldsOfEachFormatAndLeavesEmptySlotsZero)
{
    // One shape point is two floats, hence the 8 added for formats 8 and 9. In format 5 the event
    // table follows straight after the word at 32, although the object has a point.
    for (const ObjectLayout layout : {ObjectLayout{5, 36}, ObjectLayout{8, 72 + 8}, ObjectLayout{9, 84 + 8}}) {
        SCOPED_TRACE(int(layout.version));
        GameDataWriter writer;
        ObjectDefinition object;
        object.name = "player";
        object.parent = 0;
        object.depth = -5;
        object.shapePoints = {{1.0f, 2.0f}};
        // Type 3 is given before type 0, so the table has to be arranged by type and not by input
        // order.
        object.events = {{.type = 3, .subtype = 2, .codeIndex = 7}, {.type = 0, .subtype = 0, .codeIndex = 4}};
        // The empty middle slot keeps its place in the table, so the player stays at index 2 and
        // its parent 0 is the slot of the base object.
        const std::vector<std::optional<ObjectDefinition>> slots{
            ObjectDefinition{.name = "base"}, std::nullopt, object};
        AddObjectChunk(writer, slots, layout.version);
        const std::vector<uint8_t> bytes = Written(writer);
        const FileReader file(bytes);
        const auto chunk = file.Only("OBJT");

        const std::vector<uint32_t> records = file.List(chunk.body);
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[1], 0u);
        const uint32_t record = records[2];
        EXPECT_EQ(file.Text(file.U32(record)), "player");
        EXPECT_EQ(file.S32(record + 20), -5);
        EXPECT_EQ(file.S32(record + 28), 0);
        EXPECT_EQ(file.S32(record + 32), -1);

        const std::vector<uint32_t> types = file.List(record + layout.eventTableAt);
        ASSERT_EQ(types.size(), kEventTypeCount);
        for (uint32_t type = 0; type < kEventTypeCount; ++type) {
            // A type without events still leads to a list, whose count is 0.
            const std::vector<uint32_t> events = file.List(types[type]);
            const bool expected = type == 0 || type == 3;
            ASSERT_EQ(events.size(), expected ? 1u : 0u) << "type " << type;
            if (!expected)
                continue;
            // An event holds its subtype, an action count of 1 and the offset of the action
            // record, whose word at byte 32 is the code index.
            EXPECT_EQ(file.S32(events[0]), type == 3 ? 2 : 0);
            EXPECT_EQ(file.U32(events[0] + 4), 1u);
            EXPECT_EQ(file.S32(file.U32(events[0] + 8) + 32), type == 3 ? 7 : 4);
        }
    }
}

// ---- Bytecode links ----

// Follows a link chain the way the loader does and returns the places it visits.
std::vector<uint32_t> WalkChain(
    const FileReader& file, uint32_t first, uint32_t count, uint32_t wordShift, uint32_t mask)
{
    std::vector<uint32_t> places;
    uint32_t place = first;
    for (uint32_t i = 0; i < count; ++i) {
        places.push_back(place);
        // The distance counts from the place itself and not from the word that holds it, which
        // lies wordShift bytes further on.
        uint32_t distance = file.U32(place + wordShift) & mask;
        // With mask 0x0FFFFFFF the sign bit is 0x08000000, so a backward step of 8 is stored as
        // 0x0FFFFFF8 and widened to 0xFFFFFFF8, and the unsigned addition below wraps to the
        // earlier place. A full mask needs no widening.
        if (mask != 0xFFFFFFFFu && (distance & ((mask >> 1) + 1)))  // sign-extend the masked field
            distance |= ~mask;
        // At the last place this adds bytes that are no distance; the count ends the walk before
        // the result is used.
        place += distance;
    }
    return places;
}

TEST(CodeChunks, FunctionAndVariableChainsLeadThroughEveryPlaceInEachFormat)
{
    // These are the formats on either side of the layout change.
    for (const uint8_t version : {uint8_t{14}, uint8_t{15}}) {
        SCOPED_TRACE(int(version));
        const bool newFormat = version >= 15;
        GameDataWriter writer;
        std::vector<CodeEntry> entries(2);
        entries[0].name = "first";
        entries[0].bytecode.assign(24, 0);
        // Byte 15 is the top byte of the little-endian word at 12, which is the chain word of the
        // variable's place at 8.
        entries[0].bytecode[15] = 0xF0;  // flag bits above the variable chain field
        entries[1].name = "second";
        // With a fill other than zero, the check on the last place of the variable chain can tell
        // untouched bytes from cleared ones.
        entries[1].bytecode.assign(16, 0xEE);
        const CodeChunk code = AddCodeChunk(writer, entries, version);
        // The first place is in the second entry, so the first step runs backward and its distance
        // is negative. The positions also keep the chain words of the function and the variable
        // apart in both formats.
        const std::vector<FunctionLink> functions{{"show", {{1, 0}, {0, 4}, {0, 16}}}};
        AddFunctionChunk(writer, code, functions, {}, version);
        VariableTable variables;
        variables.variables = {{.name = "count", .instanceKind = -1, .variableId = 3, .occurrences = {{0, 8}, {1, 8}}}};
        AddVariableChunk(writer, code, variables, version);
        const auto image = writer.Write();
        ASSERT_TRUE(image);
        const FileReader file(image->bytes);

        const std::vector<uint32_t> codeEntries = file.List(file.Only("CODE").body);
        ASSERT_EQ(codeEntries.size(), 2u);
        EXPECT_EQ(file.Text(file.U32(codeEntries[1])), "second");
        EXPECT_EQ(file.U32(codeEntries[1] + 4), 16u);
        const uint32_t bytecode0 = codeEntries[0] + code.bytecodeStart;
        const uint32_t bytecode1 = codeEntries[1] + code.bytecodeStart;
        // The field at 12 counts from itself: 12 + 8 reaches the bytecode at 20.
        if (newFormat) {
            EXPECT_EQ(codeEntries[0] + 12 + file.S32(codeEntries[0] + 12), bytecode0);
        } else {
            EXPECT_EQ(code.bytecodeStart, 8u);
        }

        uint32_t function = file.Only("FUNC").body;
        if (newFormat) {
            EXPECT_EQ(file.U32(function), 1u);
            function += 4;
        }
        EXPECT_EQ(file.Text(file.U32(function)), "show");
        EXPECT_EQ(WalkChain(file, file.U32(function + 8), file.U32(function + 4), newFormat ? 0 : 4, 0xFFFFFFFFu),
            (std::vector<uint32_t>{bytecode1, bytecode0 + 4, bytecode0 + 16}));

        // Format 15 puts three header words first, and its entries have two words more than the
        // older name, count and first offset.
        uint32_t variable = file.Only("VARI").body + (newFormat ? 12 : 0);
        const uint32_t entrySize = newFormat ? 20 : 12;
        EXPECT_EQ(file.Text(file.U32(variable)), "count");
        // Count and first offset are the last 8 bytes of an entry in both formats.
        const uint32_t chainAt = variable + entrySize - 8;
        const uint32_t mask = newFormat ? 0x0FFFFFFFu : 0x1FFFFFFFu;
        EXPECT_EQ(WalkChain(file, file.U32(chainAt + 4), file.U32(chainAt), 4, mask),
            (std::vector<uint32_t>{bytecode0 + 8, bytecode1 + 8}));
        // The bits outside the mask must survive: 0xF0000000 in format 15, but 0xE0000000 in
        // format 14, where bit 28 belongs to the distance.
        EXPECT_EQ(file.U32(bytecode0 + 12) & ~mask, 0xF0000000u & ~mask) << "flag bits kept";
        EXPECT_EQ(file.U32(bytecode1 + 12), 0xEEEEEEEEu) << "the last place keeps its bytes";
        if (newFormat) {
            EXPECT_EQ(file.Only("VARI").length, 12u + 20u + 20u) << "ends with an all-zero entry";
        }
    }
}

// ---- Textures ----

TEST(TextureChunks, PagesPointAtTheirDataAndEntriesKeepTheirPageNumber)
{
    GameDataWriter writer;
    const std::vector<TexturePage> pages{
        {.width = 4, .height = 2, .data = std::vector<uint8_t>{1, 2, 3, 4, 5}}, {.width = 64, .height = 32}};
    AddTexturePageChunk(writer, pages);
    const std::vector<TexturePageEntry> entries{{.sourceX = -3, .texture = 1}};
    AddTexturePageEntryChunk(writer, entries);
    const std::vector<uint8_t> bytes = Written(writer);
    const FileReader file(bytes);

    const std::vector<uint32_t> records = file.List(file.Only("TXTR").body);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(file.U32(records[0] + 8), 5u);
    // The word at 24 leads to the page's data, so the fifth byte there must be the last one given.
    EXPECT_EQ(bytes.at(file.U32(records[0] + 24) + 4), 5);
    EXPECT_EQ(file.U32(records[1] + 12), 64u);
    EXPECT_EQ(file.U32(records[1] + 24), 0u) << "no data: page lives in its own file";

    const std::vector<uint32_t> tpag = file.List(file.Only("TPAG").body);
    ASSERT_EQ(tpag.size(), 1u);
    // The field is 16 bits wide, and the cast brings back the sign of the stored 0xFFFD.
    EXPECT_EQ(static_cast<int16_t>(file.U16(tpag[0])), -3);
    // The texture is kept as the page's number, not as an offset to its record.
    EXPECT_EQ(file.U16(tpag[0] + 20), 1u);
}

// ---- Extensions ----

TEST(ExtensionChunk, Base64EncodesEveryTailLength)
{
    EXPECT_EQ(Base64Encode(""), "");
    EXPECT_EQ(Base64Encode("f"), "Zg==");
    EXPECT_EQ(Base64Encode("fo"), "Zm8=");
    EXPECT_EQ(Base64Encode("foo"), "Zm9v");
    EXPECT_EQ(Base64Encode("True"), "VHJ1ZQ==");
    // Bytes above 0x7F must not be sign-extended when they are joined: 0xFF 0xFE gives the digits
    // 63, 63 and 56, then one pad.
    EXPECT_EQ(Base64Encode("\xff\xfe"), "//4=");
}

TEST(ExtensionChunk, PackageLeadsToItsFilesFunctionsAndOptions)
{
    GameDataWriter writer;
    ExtensionPackage package;
    package.name = "sorvex";
    package.files.push_back({.fileName = "libsorvex.so",
        .initialisationFunction = "start",
        .functions = {{.name = "clipboard_load_pngfile",
            .index = 1,
            .returnType = ExtensionValueType::Number,
            .argumentTypes = {ExtensionValueType::Text}}}});
    package.options.push_back({"enabled", "True", ExtensionOptionType::Bool});
    // The empty slot in front puts the package at index 1 and must itself be written as offset 0.
    const std::vector<std::optional<ExtensionPackage>> packages{std::nullopt, package};
    AddExtensionChunk(writer, packages);
    const std::vector<uint8_t> bytes = Written(writer);
    const FileReader file(bytes);

    const std::vector<uint32_t> records = file.List(file.Only("EXTN").body);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], 0u);
    const uint32_t record = records[1];
    EXPECT_EQ(file.U32(record), 0u) << "no owner";
    EXPECT_EQ(file.Text(file.U32(record + 4)), "sorvex");

    // The package holds an offset to its file list, whereas a file record contains its function
    // list itself, from byte 16 on.
    const std::vector<uint32_t> files = file.List(file.U32(record + 12));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(file.Text(file.U32(files[0])), "libsorvex.so");
    EXPECT_EQ(file.U32(files[0] + 4), 0u) << "no finalisation function";
    EXPECT_EQ(file.Text(file.U32(files[0] + 8)), "start");
    const std::vector<uint32_t> functions = file.List(files[0] + 16);
    ASSERT_EQ(functions.size(), 1u);
    const uint32_t function = functions[0];
    EXPECT_EQ(file.Text(file.U32(function)), "clipboard_load_pngfile");
    EXPECT_EQ(file.S32(function + 4), 1);
    EXPECT_EQ(file.S32(function + 12), 2) << "number result";
    EXPECT_EQ(file.List(function + 20), (std::vector<uint32_t>{1})) << "one text argument";

    const std::vector<uint32_t> options = file.List(file.U32(record + 16));
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(file.Text(file.U32(options[0])), "enabled");
    // Option values are stored in Base64, and this is the encoded form of True.
    EXPECT_EQ(file.Text(file.U32(options[0] + 4)), "VHJ1ZQ==");
    EXPECT_EQ(file.S32(options[0] + 8), 0);
}

}  // namespace
}  // namespace gamedata
