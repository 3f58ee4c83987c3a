// Font files from the two areas or the system's fonts.

#include "Files/Font/Font_Files.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstring>
#include <memory>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/IO/Sandbox.h"
#include "Host/SystemLibrary.h"

namespace {

// fontconfig is opened at the first look for a system font: it and the libraries it links would
// otherwise lengthen every start.
#define FONT_FONTCONFIG_FUNCTIONS(X)                                                                                 \
    X(InitLoadConfigAndFonts) X(ConfigDestroy) X(ConfigSubstitute) X(DefaultSubstitute) X(FontList) X(FontMatch)   \
        X(FontSetDestroy) X(ObjectSetBuild) X(ObjectSetDestroy) X(PatternCreate) X(PatternAddString)               \
            X(PatternGetString) X(PatternGetInteger) X(PatternDestroy)

struct Fontconfig {
#define FONT_FONTCONFIG_POINTER(name) HOST_LIBRARY_POINTER(Fc, name)
    FONT_FONTCONFIG_FUNCTIONS(FONT_FONTCONFIG_POINTER)
#undef FONT_FONTCONFIG_POINTER
};

Fontconfig s_fc;

bool OpenFontconfig(std::string* error)
{
    static SystemLibraryOnce library;
#define FONT_FONTCONFIG_SYMBOL(name) HOST_LIBRARY_SYMBOL(s_fc, Fc, name)
    return library.Open(VORNALT_FONTCONFIG_SONAME, {FONT_FONTCONFIG_FUNCTIONS(FONT_FONTCONFIG_SYMBOL)}, error);
#undef FONT_FONTCONFIG_SYMBOL
}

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
    void operator()(FcFontSet* set) const { s_fc.FontSetDestroy(set); }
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
    FcPattern* any = s_fc.PatternCreate();
    FcObjectSet* fields = s_fc.ObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(s_fc.FontList(config, any, fields));
    s_fc.ObjectSetDestroy(fields);
    s_fc.PatternDestroy(any);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        // Collections hold several faces; only the first is read.
        if (s_fc.PatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch
            && (s_fc.PatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) != FcResultMatch || index == 0)
            && FileNamed(reinterpret_cast<const char*>(file), name))
            return reinterpret_cast<const char*>(file);
    }
    return {};
}

// The plain style of the installed family called the name; fontconfig's nearest font of another
// family does not count.
std::string FindByFamily(FcConfig* config, const char* name)
{
    FcPattern* wanted = s_fc.PatternCreate();
    s_fc.PatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
    s_fc.ConfigSubstitute(config, wanted, FcMatchPattern);
    s_fc.DefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = s_fc.FontMatch(config, wanted, &result);
    s_fc.PatternDestroy(wanted);
    std::string path;
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    if (found != nullptr && s_fc.PatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch
        && strcasecmp(reinterpret_cast<const char*>(family), name) == 0
        && s_fc.PatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (found != nullptr)
        s_fc.PatternDestroy(found);
    return path;
}

}  // namespace

std::string FontFile_FindSystem(const char* name)
{
    if (name == nullptr || *name == '\0' || std::strchr(name, '/') != nullptr)
        return {};
    // A configuration of its own, gone with the lookup: fonts are added rarely, and nothing of
    // fontconfig stays behind in the program.
    if (std::string missing; !OpenFontconfig(&missing)) {
        DebugConsole->Output("System fonts cannot be looked up: %s\n", missing.c_str());
        return {};
    }
    FcConfig* config = s_fc.InitLoadConfigAndFonts();
    if (config == nullptr)
        return {};
    std::string path = FindByFile(config, name);
    if (path.empty())
        path = FindByFamily(config, name);
    s_fc.ConfigDestroy(config);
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
