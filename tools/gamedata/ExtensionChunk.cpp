/*
 * Writes extension packages as nested records and encodes option values in Base64. For a package,
 * AddPackage makes the package record, then a file list and an option list as records of their
 * own; AddFile and AddFunction build the levels below and return handles. A record that points to
 * others is added before them but filled after them, because its offsets need their handles.
 */
#include "ExtensionChunk.h"

#include <algorithm>

namespace gamedata {

namespace {

RecordHandle AddFunction(GameDataWriter& writer, ChunkHandle chunk, const ExtensionFunction& function)
{
    const RecordHandle handle = writer.AddRecord(chunk);
    Record& record = writer.Edit(handle);
    record.Text(writer.Text(function.name))
        .S32(function.index)
        .S32(function.callingCode)
        .S32(static_cast<int32_t>(function.returnType))
        .Text(writer.OptionalText(function.externalName))
        .U32(static_cast<uint32_t>(function.argumentTypes.size()));
    // The types follow their count inside the same record, so its length varies with the number of
    // arguments.
    for (ExtensionValueType type : function.argumentTypes)
        record.S32(static_cast<int32_t>(type));
    return handle;
}

RecordHandle AddFile(GameDataWriter& writer, ChunkHandle chunk, const ExtensionFile& file)
{
    const RecordHandle handle = writer.AddRecord(chunk);
    std::vector<RecordHandle> functions;
    for (const ExtensionFunction& function : file.functions)
        functions.push_back(AddFunction(writer, chunk, function));
    // The finalisation name goes before the initialisation name. Either may be absent, and a
    // missing one is written as offset 0.
    writer.Edit(handle)
        .Text(writer.Text(file.fileName))
        .Text(writer.OptionalText(file.finalisationFunction))
        .Text(writer.OptionalText(file.initialisationFunction))
        .S32(file.kind)
        .OffsetList(functions);
    return handle;
}

RecordHandle AddPackage(GameDataWriter& writer, ChunkHandle chunk, const ExtensionPackage& package)
{
    const RecordHandle handle = writer.AddRecord(chunk);
    const RecordHandle fileList = writer.AddRecord(chunk);
    std::vector<RecordHandle> files;
    for (const ExtensionFile& file : package.files)
        files.push_back(AddFile(writer, chunk, file));
    writer.Edit(fileList).OffsetList(files);

    const RecordHandle optionList = writer.AddRecord(chunk);
    std::vector<RecordHandle> options;
    for (const ExtensionOption& option : package.options) {
        const RecordHandle record = writer.AddRecord(chunk);
        writer.Edit(record)
            .Text(writer.Text(option.name))
            .Text(writer.Text(Base64Encode(option.value)))
            .S32(static_cast<int32_t>(option.type));
        options.push_back(record);
    }
    writer.Edit(optionList).OffsetList(options);

    // Both lists are reached by offset here, unlike a file's functions, whose list sits inside the
    // file record.
    writer.Edit(handle)
        .Text(writer.OptionalText(package.owner))
        .Text(writer.Text(package.name))
        .Text(writer.OptionalText(package.thirdText))
        .Offset(fileList)
        .Offset(optionList);
    return handle;
}

}  // namespace

void AddExtensionChunk(GameDataWriter& writer, std::span<const std::optional<ExtensionPackage>> packages)
{
    AddSlotTableChunk(writer, "EXTN", packages,
        [&](ChunkHandle chunk, const ExtensionPackage& package) { return AddPackage(writer, chunk, package); });
}

std::string Base64Encode(std::string_view text)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    // Each started group of 3 bytes gives 4 characters, so 4 bytes need (4 + 2) / 3 * 4 = 8.
    encoded.reserve((text.size() + 2) / 3 * 4);
    for (size_t i = 0; i < text.size(); i += 3) {
        const size_t available = std::min<size_t>(3, text.size() - i);
        uint32_t group = 0;
        // Missing bytes count as 0. The cast keeps a byte such as 0xFF from spreading ones over
        // the whole group where char is signed.
        for (size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < available ? static_cast<uint8_t>(text[i + k]) : 0u);
        // With n bytes in the group, n + 1 digits carry data and the rest are pads: "f" makes the
        // group 0x660000, which gives the digits 25 and 32 (Z and g), then two pads.
        for (size_t k = 0; k < 4; ++k)
            encoded += k <= available ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return encoded;
}

}  // namespace gamedata
