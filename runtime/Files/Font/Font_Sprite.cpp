// Sprite fonts: one sprite frame per character, made from a glyph string, and their line drawing.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "Files/Font/Font.h"
#include "Files/Font/Font_Gradient.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_FrameRun.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_UTF8.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
// In degrees. A line turned by less than this is laid out with cosine 1 and sine 0, so its pen
// moves straight along x.
constexpr float ROTATION_THRESHOLD = 0.001f;

// The horizontal extent of frame j: its opaque part when proportional, else the whole sprite.
void Extent(const CSprite& sprite, int frame, bool proportional, float* left, float* right)
{
    *left = 0;
    *right = static_cast<float>(sprite.width);
    // The space that CreateSprite adds can have an index past the last frame, so it must get the
    // whole width here, before any entry is looked up.
    if (!proportional || frame >= sprite.frameCount)
        return;
    if (sprite.type == SPRITE_TYPE_VECTOR) {
        float bounds[4];
        sprite.GetFrameBounds(frame, bounds);
        *left = bounds[0];
        *right = bounds[2];
    } else if (static_cast<size_t>(frame) < sprite.entries.size() && sprite.entries[static_cast<size_t>(frame)]) {
        // The entry's target rectangle places the trimmed picture inside the sprite: an opaque
        // part over columns 1 to 4 gives left 1 and right 5. A frame with a null entry keeps the
        // whole width.
        const TPAGEntry& entry = *sprite.entries[static_cast<size_t>(frame)];
        *left = entry.targetX;
        *right = *left + entry.targetWidth;
    }
}

// The glyph string of `count` characters from first on.
std::string ConsecutiveCharacters(int first, int count)
{
    // A code point takes at most four bytes in UTF-8, so the buffer never has to grow while the
    // cursor points into it; the unused tail is cut off afterwards.
    std::string text(static_cast<size_t>(count) * 4 + 1, '\0');
    char* cursor = text.data();
    for (int i = 0; i < count; ++i)
        UTF8_PutChar(&cursor, static_cast<uint32_t>(first + i));
    text.resize(static_cast<size_t>(cursor - text.data()));
    return text;
}

}  // namespace

// Builds one glyph record per character, where the position in the string picks the frame, then
// sorts the records by code. Failure is reported through valid, which Font_Append and
// Font_ReplaceSpriteExt check before the font can enter the table.
void CFontKR::CreateSprite(int sprite, const char* map, bool proportional, int separation)
{
    Clear();
    const CSprite* source = Sprite_Get(sprite);
    if (source == nullptr) {
        valid = false;
        return;
    }
    if (source->name != nullptr)
        name = source->name;
    if (source->entries.empty() || source->entries[0] == nullptr) {
        valid = false;
        return;
    }
    // Only the index is kept, not the sprite. DrawSpriteLine looks the sprite up again for each
    // line, while measuring works from the glyph records alone.
    spriteIndex = sprite;
    std::vector<uint16_t> characters;
    bool hasSpace = false;
    for (const char* cursor = map != nullptr ? map : ""; *cursor != '\0';) {
        // Codes are stored in 16 bits, so a larger code point loses its high bits: U+1F600 becomes
        // 0xF600.
        const auto code = static_cast<uint16_t>(UTF8_GetChar(&cursor));
        hasSpace = hasSpace || code == ' ';
        characters.push_back(code);
    }
    // Characters beyond the last frame have no picture and are dropped: four characters on a
    // three-frame sprite leave three.
    characters.resize(std::min(characters.size(), static_cast<size_t>(std::max(source->frameCount, 0))));
    // Without a space in the string, one is added after the frames: as wide as the widest glyph.
    if (!hasSpace)
        characters.push_back(' ');
    std::vector<FontGlyph> records;
    int16_t widest = -999;
    for (size_t j = 0; j < characters.size(); ++j) {
        float left = 0, right = 0;
        Extent(*source, static_cast<int>(j), proportional, &left, &right);
        // In a sprite font w holds the frame index, not a width. The offset is minus the left
        // edge, so the opaque part starts at the pen: columns 1 to 4 with separation 1 give shift
        // 4 + 1 = 5 and offset -1.
        FontGlyph glyph{characters[j], 0, 0, static_cast<int16_t>(j), static_cast<int16_t>(source->height),
            static_cast<int16_t>(std::trunc(right - left + static_cast<float>(separation))),
            static_cast<int16_t>(std::trunc(-left)), 0};
        if (glyph.code != ' ')
            widest = std::max(widest, glyph.shift);
        records.push_back(glyph);
    }
    // Must run before the sort, while the added space is still the last record.
    if (!hasSpace)
        records.back().shift = widest;
    // The frame index travels inside each record, so sorting doesn't change which picture a
    // character has. Records with the same code stay in string order.
    std::stable_sort(
        records.begin(), records.end(), [](const FontGlyph& a, const FontGlyph& b) { return a.code < b.code; });
    std::vector<uint8_t> block(records.size() * sizeof(FontGlyph));
    std::memcpy(block.data(), records.data(), block.size());
    AdoptGlyphs(std::move(block));
    first = glyphs.front()->code;
    // This is the first code plus the number of glyphs, not the highest code: "BAC" and its added
    // space give 32 + 4 = 36.
    last = first + static_cast<int32_t>(glyphs.size());
}

// The glyphs as sprite frames. The plain, spaced and transformed forms draw with the sprite's origin,
// so the pen starts moved by it; the colour forms place the frame's corner themselves.
void CFontKR::DrawSpriteLine(float x, float y, const uint32_t* text, const SpriteLine& line) const
{
    CSprite* sprite = Sprite_Get(spriteIndex);
    if (sprite == nullptr || text == nullptr || (line.corners != nullptr && sprite->type == SPRITE_TYPE_VECTOR))
        return;
    const float sx = line.xscale, sy = line.yscale;
    // A caller can force the rotated layout with alwaysRotated even when the angle is below the
    // threshold.
    const bool rotated = line.alwaysRotated || std::fabs(line.angle) >= ROTATION_THRESHOLD;
    const float r = rotated ? line.angle * DEGREES_TO_RADIANS : 0.0f;
    const float c = std::cos(r), s = std::sin(r);
    if (line.corners == nullptr) {
        const float ox = static_cast<float>(sprite->xOrigin) * sx, oy = static_cast<float>(sprite->yOrigin) * sy;
        // Turns the scaled origin with the line. With y pointing down, a quarter turn has c = 0
        // and s = 1, so an origin of (3, 2) moves the pen by (2, -3).
        x += ox * c + oy * s;
        y += -ox * s + oy * c;
    }
    // Only a gradient spreads over the line's width.
    const float lineWidth = line.corners != nullptr ? static_cast<float>(TextWidth(text, 0)) : 0.0f;
    std::optional<SpriteFrameRun> frames;
    if (line.corners == nullptr)
        frames.emplace(*sprite, sx, sy, line.angle, line.colour, line.alpha);
    // Two positions run along the line: pen places the glyphs and includes the line's scale and
    // character spacing, while along only feeds the gradient.
    float pen = 0, along = 0;
    for (const uint32_t* code = text; *code != 0; ++code) {
        const FontGlyph* glyph = GetGlyph(*code);
        // A character without a glyph moves neither position and adds no character spacing.
        if (glyph == nullptr)
            continue;
        const float at = pen + glyph->offset * sx;
        const float gx = x + at * c, gy = y - at * s;
        // Uses the font's own scale and no spacing, as the TextWidth call above does, so along and
        // lineWidth stay in the same units whatever the line's xscale is.
        const float advance = glyph->shift * scaleX;
        // A space only advances. The added one may have a frame index that the sprite doesn't
        // have, so it must not reach the draw calls.
        if (*code != ' ') {
            if (frames) {
                frames->Draw(glyph->w, gx, gy);
            } else {
                int colours[4];
                Font_GradientCorners(line.corners, along, advance, lineWidth, colours);
                sprite->DrawGeneral(glyph->w, 0, 0, static_cast<float>(sprite->width),
                    static_cast<float>(sprite->height), gx, gy, sx, sy, line.angle, colours[0], colours[1], colours[2],
                    colours[3], line.alpha);
            }
        }
        pen += glyph->shift * sx + line.charSpacing;
        along += advance;
    }
}

int Font_AddSpriteExt(int sprite, const char* map, bool proportional, int separation)
{
    auto font = std::make_unique<CFontKR>();
    font->CreateSprite(sprite, map, proportional, separation);
    // Font_Append takes ownership even when it refuses the font, so an invalid one is freed there
    // and the caller gets -1.
    return Font_Append(font.release());
}

int Font_AddSprite(int sprite, int first, bool proportional, int separation)
{
    const CSprite* source = Sprite_Get(sprite);
    // A skeleton sprite reports frames without end and has no entries: no string is built for it.
    if (source == nullptr || source->type == SPRITE_TYPE_SKELETON)
        return -1;
    return Font_AddSpriteExt(
        sprite, ConsecutiveCharacters(first, source->frameCount).c_str(), proportional, separation);
}

// The new font is built completely before the table is touched, so a failure leaves the old font
// in its slot. Only the index range is checked, which lets a deleted slot be filled again.
bool Font_ReplaceSpriteExt(int index, int sprite, const char* map, bool proportional, int separation)
{
    if (index < 0 || index >= Font_Count())
        return false;
    auto font = std::make_unique<CFontKR>();
    font->CreateSprite(sprite, map, proportional, separation);
    return font->valid && Font_Replace(index, std::move(font));
}

bool Font_ReplaceSprite(int index, int sprite, int first, bool proportional, int separation)
{
    const CSprite* source = Sprite_Get(sprite);
    if (source == nullptr || source->type == SPRITE_TYPE_SKELETON)
        return false;
    return Font_ReplaceSpriteExt(
        index, sprite, ConsecutiveCharacters(first, source->frameCount).c_str(), proportional, separation);
}
