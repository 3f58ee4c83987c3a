#include "Files/GameData/GameDataExtensions.h"

#include <algorithm>

#include "Files/Extension/Extension_Bind.h"
#include "Files/GameData/GameDataChunks.h"

namespace {

// Records may share lists, so a small file could describe a huge tree: every record read spends
// four bytes of a budget as large as the file.
class ExtensionReader {
public:
    explicit ExtensionReader(const GameDataView& file) : m_file(file), m_budget(file.Size() / 4) { }

    // A {count, offsets} list: count entries whose offsets are handed to read (0 = defaults).
    template <class Record, class Read>
    bool List(uint32_t offset, std::vector<Record>& out, const char* what, Read read)
    {
        uint32_t count = 0;
        if (!m_file.U32(offset, &count, what) || !m_file.Require(uint64_t{offset} + 4, uint64_t{count} * 4, what)
            || !Spend(count, offset, what))
            return false;
        out.assign(count, Record{});
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t at = 0;
            m_file.U32(uint64_t{offset} + 4 + 4 * uint64_t{i}, &at, what);
            if (at != 0 && !(this->*read)(at, out[i]))
                return false;
        }
        return true;
    }

    bool Package(uint32_t at, ExtensionPackageRecord& package)
    {
        uint32_t owner = 0, name = 0, third = 0, files = 0, options = 0;
        package.present = true;
        return Word(at, &owner) && Word(at + 4ull, &name) && Word(at + 8ull, &third) && Word(at + 12ull, &files)
            && Word(at + 16ull, &options) && Text(owner, &package.owner) && Text(name, &package.name)
            && Text(third, &package.thirdText)
            && List(files, package.files, "extension file list", &ExtensionReader::File)
            && List(options, package.options, "extension option list", &ExtensionReader::Option);
    }

private:
    bool Word(uint64_t offset, uint32_t* out) { return m_file.U32(offset, out, "extension record"); }
    bool Signed(uint64_t offset, int32_t* out) { return m_file.S32(offset, out, "extension record"); }
    bool Text(uint32_t offset, const char** out) { return m_file.Text(offset, out, "extension text"); }

    bool Spend(uint64_t count, uint64_t offset, const char* what)
    {
        if (count > m_budget) {
            m_file.Damage(what, offset);
            return false;
        }
        m_budget -= count;
        return true;
    }

    bool File(uint32_t at, ExtensionFileRecord& file)
    {
        uint32_t name = 0, finalisation = 0, initialisation = 0, count = 0;
        if (!Word(at, &name) || !Word(at + 4ull, &finalisation) || !Word(at + 8ull, &initialisation)
            || !Signed(at + 12ull, &file.kind) || !Word(at + 16ull, &count) || !Text(name, &file.fileName)
            || !Text(finalisation, &file.finalisationFunction) || !Text(initialisation, &file.initialisationFunction)
            || !m_file.Require(at + 20ull, uint64_t{count} * 4, "extension functions")
            || !Spend(count, at, "extension functions"))
            return false;
        file.functions.assign(count, ExtensionFunctionRecord{});
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t function = 0;
            if (!Word(at + 20ull + 4ull * i, &function) || !Function(function, file.functions[i]))
                return false;
        }
        return true;
    }

    bool Function(uint32_t at, ExtensionFunctionRecord& function)
    {
        uint32_t name = 0, externalName = 0;
        if (!Word(at, &name) || !Signed(at + 4ull, &function.index) || !Signed(at + 8ull, &function.callingCode)
            || !Signed(at + 12ull, &function.returnType) || !Word(at + 16ull, &externalName)
            || !Signed(at + 20ull, &function.argumentCount) || !Text(name, &function.name)
            || !Text(externalName, &function.externalName))
            return false;
        const uint32_t count = static_cast<uint32_t>(std::max(function.argumentCount, 0));
        if (!m_file.Require(at + 24ull, uint64_t{count} * 4, "extension argument types"))
            return false;
        for (uint32_t i = 0; i < std::min<uint32_t>(count, EXTENSION_MAX_ARGUMENT_TYPES); ++i)
            Signed(at + 24ull + 4ull * i, &function.argumentTypes[i]);
        return true;
    }

    bool Option(uint32_t at, ExtensionOptionRecord& option)
    {
        uint32_t name = 0, value = 0;
        return Word(at, &name) && Word(at + 4ull, &value) && Signed(at + 8ull, &option.type) && Text(name, &option.name)
            && Text(value, &option.value);
    }

    const GameDataView& m_file;
    uint64_t m_budget;
};

}  // namespace

const std::vector<ExtensionPackageRecord>& GameData_Extensions() { return GameData_State().extensions; }

bool GameData_ScanExtensions(const GameDataView& file, const GameDataChunk& chunk)
{
    ExtensionReader reader(file);
    std::vector<ExtensionPackageRecord> packages;
    if (!reader.List(chunk.body, packages, "extension packages", &ExtensionReader::Package))
        return false;
    GameData_State().extensions = std::move(packages);
    // Libraries are bound now, before the window exists, as the chunk is met.
    Extension_BindFunctions();
    return true;
}
