// Font files from the two areas or the system's fonts.

#include "Files/Font/Font_Files.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstring>
#include <memory>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/Sandbox.h"

namespace {

const char* BaseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

// The file is called the name, or the name followed by ".ttf".
bool FileNamed(const char* path, const char* name)
{
    const char* base = BaseName(path);
    const size_t length = std::strlen(name);
    return strcasecmp(base, name) == 0
        || (strncasecmp(base, name, length) == 0 && strcasecmp(base + length, ".ttf") == 0);
}

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The whole of a block read by the areas, which is then freed.
bool TakeBlock(char* block, const int* size, std::vector<uint8_t>* bytes)
{
    if (block == nullptr)
        return false;
    bytes->assign(block, block + *size);
    MEM_FREE(block);
    return true;
}

// The installed font whose file is called the name.
std::string FindByFile(FcConfig* config, const char* name)
{
    FcPattern* any = FcPatternCreate();
    FcObjectSet* fields = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(config, any, fields));
    FcObjectSetDestroy(fields);
    FcPatternDestroy(any);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        // Collections hold several faces; only the first is read.
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch
            && (FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) != FcResultMatch || index == 0)
            && FileNamed(reinterpret_cast<const char*>(file), name))
            return reinterpret_cast<const char*>(file);
    }
    return {};
}

// The plain style of the installed family called the name; fontconfig's nearest font of another
// family does not count.
std::string FindByFamily(FcConfig* config, const char* name)
{
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, wanted, &result);
    FcPatternDestroy(wanted);
    std::string path;
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    if (found != nullptr && FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch
        && strcasecmp(reinterpret_cast<const char*>(family), name) == 0
        && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (found != nullptr)
        FcPatternDestroy(found);
    return path;
}

}  // namespace

std::string FontFile_FindSystem(const char* name)
{
    if (name == nullptr || *name == '\0' || std::strchr(name, '/') != nullptr)
        return {};
    // A configuration of its own, gone with the lookup: fonts are added rarely, and nothing of
    // fontconfig stays behind in the program.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
        return {};
    std::string path = FindByFile(config, name);
    if (path.empty())
        path = FindByFamily(config, name);
    FcConfigDestroy(config);
    return path;
}

bool FontFile_Read(const char* name, std::vector<uint8_t>* bytes)
{
    if (name == nullptr)
        return false;
    int size = 0;
    char* block = nullptr;
    if (LoadSave_SaveFileExists(name)) {
        block = LoadSave_ReadSaveFile(name, &size);
    } else if (LoadSave_BundleFileExists(name)) {
        block = LoadSave_ReadBundleFile(name, &size);
    } else {
        const std::string path = FontFile_FindSystem(name);
        block = path.empty() ? nullptr : LoadSave_ReadFile(path.c_str(), &size);
    }
    return TakeBlock(block, &size, bytes);
}
