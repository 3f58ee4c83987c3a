// TrueType fonts: metrics and kerning read through FreeType when the font is made, glyph images left
// to the glyph cache.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Files/Debug/Console.h"
#include "Files/Font/Font.h"
#include "Files/Font/Font_Builtins.h"
#include "Files/Font/Font_Files.h"
#include "Files/Font/Font_FreeType.h"
#include "Files/Font/Font_GlyphCache.h"
#include "Files/Value/Error.h"

namespace {

// The side of a cache page before it is fitted to the font.
int s_texturePageSize = 1024;

int Ceil64(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

void Put(std::vector<uint8_t>& block, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    block.insert(block.end(), bytes, bytes + size);
}

struct MappedCode {
    FT_ULong code;
    FT_UInt index;
};

// The face's character map in ascending codes.
std::vector<MappedCode> CharacterMap(FT_Face face)
{
    std::vector<MappedCode> codes;
    FT_UInt index = 0;
    for (FT_ULong code = FreeType().Get_First_Char(face, &index); index != 0; code = FreeType().Get_Next_Char(face, code, &index))
        codes.push_back({code, index});
    return codes;
}

}  // namespace

void CFontKR::CreateTrueType(const char* file, float emSize, bool isBold, bool isItalic, int firstCode, int lastCode)
{
    Clear();
    name = file != nullptr ? file : "";
    size = emSize;
    bold = isBold;
    italic = isItalic;
    first = std::max(firstCode, 0);
    last = std::min(lastCode, 255);
    charset = 0;
    antialias = Font_AddAntialias() ? 3 : 0;
    valid = LoadFreeType();
}

bool CFontKR::LoadFreeType()
{
    FT_Library library = FreeType_Library();
    if (library == nullptr)
        return false;
    if (!FontFile_Read(name.c_str(), &fontData)) {
        DebugConsole->Output("FreeType :: unable to find font file %s\n", name.c_str());
        return false;
    }
    FT_Face face = nullptr;
    if (const FT_Error error
        = FreeType().New_Memory_Face(library, fontData.data(), static_cast<FT_Long>(fontData.size()), 0, &face);
        error != 0) {
        DebugConsole->Output(
            "FreeType :: error = %08x(%d) :: Unable to open font file %s\n", error, error, name.c_str());
        return false;
    }
    // The face is closed with the cache, or here when no cache takes it.
    std::unique_ptr<FT_FaceRec_, decltype(FreeType().Done_Face)> owned(face, FreeType().Done_Face);
    if (const FT_Error error = FreeType().Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::trunc(size * 64)), 96, 96);
        error != 0) {
        DebugConsole->Output("FreeType :: error = %08x(%d) :: Unable to set font pixel size\n", error, error);
        return false;
    }
    if (const FT_Error error = FreeType().Select_Charmap(face, FT_ENCODING_UNICODE); error != 0) {
        DebugConsole->Output(
            "FreeType :: error = %08x(%d) :: Unable to select unicode font character map\n", error, error);
        return false;
    }
    const FT_Size_Metrics& sized = face->size->metrics;
    const FT_Pos limit = FreeType_MetricLimit(face);
    if (sized.height > limit || sized.max_advance > limit || sized.ascender > limit || -sized.descender > limit) {
        DebugConsole->Output("FreeType :: the metrics of %s are out of range; not loaded\n", name.c_str());
        return false;
    }
    const std::vector<MappedCode> codes = CharacterMap(face);
    const FT_Pos ascender = face->size->metrics.ascender;

    // Glyph 0 is a space of the face's advance, whether or not the map has one.
    std::vector<uint8_t> block;
    FontGlyph space{32, 0, 0, 0, 0, 0, 0, 0};
    if (FreeType().Load_Glyph(face, FreeType().Get_Char_Index(face, ' '), FT_LOAD_DEFAULT) == 0)
        space.shift = static_cast<int16_t>(Ceil64(face->glyph->metrics.horiAdvance));
    Put(block, &space, sizeof space);
    std::vector<KerningPair> pairs;
    for (const MappedCode& mapped : codes) {
        if (mapped.code >= 0x10000)
            continue;
        FontGlyph glyph{static_cast<uint16_t>(mapped.code), -1, -1, 0, 0, 0, 0, 0};
        // A glyph larger than the limit stays an empty one.
        if (FreeType().Load_Glyph(face, mapped.index, FT_LOAD_DEFAULT) == 0 && face->glyph->metrics.width <= limit
            && face->glyph->metrics.height <= limit && std::abs(face->glyph->metrics.horiBearingY) <= limit
            && std::abs(face->glyph->metrics.horiBearingX) <= limit
            && std::abs(face->glyph->metrics.horiAdvance) <= limit) {
            const FT_Glyph_Metrics& metrics = face->glyph->metrics;
            glyph.w = static_cast<int16_t>(Ceil64(metrics.width));
            glyph.h = static_cast<int16_t>(Ceil64(ascender + metrics.height - metrics.horiBearingY));
            glyph.shift = static_cast<int16_t>(Ceil64(metrics.horiAdvance));
            glyph.offset = static_cast<int16_t>(Ceil64(metrics.horiBearingX));
        }
        pairs.clear();
        const auto inRange = [&](FT_ULong code) { return code >= FT_ULong(first) && code <= FT_ULong(last); };
        if (FT_HAS_KERNING(face) && inRange(mapped.code)) {
            for (const MappedCode& left : codes) {
                FT_Vector kerning{};
                if (inRange(left.code)
                    && FreeType().Get_Kerning(face, left.index, mapped.index, FT_KERNING_DEFAULT, &kerning) == 0
                    && kerning.x != 0)
                    pairs.push_back({static_cast<int16_t>(left.code), static_cast<int16_t>(Ceil64(kerning.x))});
            }
        }
        glyph.kerningCount = static_cast<int16_t>(pairs.size());
        Put(block, &glyph, sizeof glyph);
        Put(block, pairs.data(), pairs.size() * sizeof(KerningPair));
    }
    // The map is in ascending order and the space leads: only a mapped space can be out of place, and
    // adopting puts it in its place.
    AdoptGlyphs(std::move(block));
    lineHeight = Ceil64(face->size->metrics.height);

    // The page: halved while it would hold more than four cells per mapped code.
    int side = s_texturePageSize;
    const int cellHeight = lineHeight + 4, cellWidth = Ceil64(face->size->metrics.max_advance) + 4;
    while (side > 1 && int64_t(side) * side / std::max(1, cellWidth * cellHeight) > 4 * (1 + int64_t(codes.size())))
        side /= 2;
    // The cache writes the cell of each glyph into the font's own records, in lookup order.
    std::vector<FontGlyph*> cells;
    for (const FontGlyph* glyph : glyphs)
        cells.push_back(reinterpret_cast<FontGlyph*>(
            glyphBlock.data() + (reinterpret_cast<const uint8_t*>(glyph) - glyphBlock.data())));
    cache = std::make_unique<GlyphCache>(owned.release(), std::move(cells), side);
    cache->SetSDF(false, sdfSpread);
    texture = cache->Texture();
    if (texture < 0)
        Error_Raise("Couldn't initialise glyph cache due to missing texture");
    edgeGrow = 0;
    return true;
}

void CFontKR::SetSDFEnabled(bool enabled)
{
    if (cache == nullptr)
        return;
    sdfEnabled = enabled;
    cache->SetSDF(enabled, sdfSpread);
}

void CFontKR::SetSDFSpread(int spread)
{
    if (cache == nullptr)
        return;
    sdfSpread = spread;
    cache->SetSDF(cache->SDF(), spread);
}

int Font_TexturePageSize() { return s_texturePageSize; }

void Font_SetTexturePageSize(int side) { s_texturePageSize = std::max(side, 1); }

int Font_AddTrueType(const char* file, float size, bool bold, bool italic, int first, int last)
{
    auto font = std::make_unique<CFontKR>();
    font->CreateTrueType(file, size, bold, italic, first, last);
    return Font_Append(font.release());
}
