// Reading vector data. The layout (words, little-endian):
//   header: a length word whose low 31 bits are the size of a shared JPEG tables block and whose top
//   bit announces a version word (else the version is 4); the version; the tables padded to 4 bytes;
//   the item count and the items. Item: type, id, then a shape (four kept words, subshapes) or a
//   bitmap (kind, width, height, then from version 8 a frame entry index, before it three block sizes
//   and the blocks padded to 4). Subshape: fill style, line style and part counts, the fill styles,
//   one colour per line style, the parts. Part: reserved, fill and line style indexes, five counts
//   (six to nine more from versions 5 and 6), then the arrays. Timeline: reserved, frame count,
//   bounds, mask count and size, the frames (object count, bounds, 25-word objects), the masks (length
//   and run-length bytes padded to 4).
// Every count and length is checked against the end of the data before anything is allocated.

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Image_Decode.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Vector.h"

namespace {

constexpr uint32_t VERSION_ANNOUNCED = 0x80000000u;
constexpr int LINEAR_RAMP = 256;
constexpr int RADIAL_RAMP = 64;
constexpr size_t OBJECT_WORDS = 25;
// The most mask pixels a timeline may give all its masks together: eight of the largest picture.
constexpr uint64_t VECTOR_MASK_PIXELS_MAX = 8 * static_cast<uint64_t>(IMAGE_MAX_PIXELS);

class VectorReader {
public:
    VectorReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) { }

    bool Ok() const { return m_ok; }
    void Fail() { m_ok = false; }
    size_t Left() const { return m_ok ? m_size - m_at : 0; }

    uint32_t Word()
    {
        if (!Need(4))
            return 0;
        uint32_t value = 0;
        std::memcpy(&value, m_data + m_at, 4);
        m_at += 4;
        return value;
    }
    int32_t Int() { return static_cast<int32_t>(Word()); }
    float Float()
    {
        const uint32_t bits = Word();
        float value = 0;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    // A count of elements of at least `bytes` each that the rest of the data can hold; 0 and a
    // failed read when it cannot.
    size_t Count(size_t bytes)
    {
        const int32_t count = Int();
        if (count < 0 || static_cast<uint64_t>(count) * bytes > Left()) {
            m_ok = false;
            return 0;
        }
        return static_cast<size_t>(count);
    }
    // The next length bytes (padded to 4), or null.
    const uint8_t* Block(uint64_t length)
    {
        const uint64_t padded = (length + 3) & ~uint64_t{3};
        if (!Need(padded))
            return nullptr;
        const uint8_t* block = m_data + m_at;
        m_at += static_cast<size_t>(padded);
        return block;
    }
    void Floats(size_t pairs, std::vector<float>* out)
    {
        if (!Need(uint64_t(pairs) * 8))
            return;
        out->resize(pairs * 2);
        for (float& value : *out)
            value = Float();
    }
    // Each index is the low 16 bits of a word.
    void Indexes(size_t count, std::vector<uint16_t>* out)
    {
        if (!Need(uint64_t(count) * 4))
            return;
        out->resize(count);
        for (uint16_t& index : *out)
            index = static_cast<uint16_t>(Word());
    }
    // Nine floats m0..m8 mapping x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5, in row-vector form.
    void Matrix(float out[16])
    {
        float m[9];
        for (float& value : m)
            value = Float();
        std::fill(out, out + 16, 0.0f);
        out[0] = m[0];
        out[4] = m[1];
        out[12] = m[2];
        out[1] = m[3];
        out[5] = m[4];
        out[13] = m[5];
        out[10] = out[15] = 1.0f;
    }

private:
    bool Need(uint64_t bytes)
    {
        if (m_ok && bytes <= m_size - m_at)
            return true;
        m_ok = false;
        return false;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_ok = true;
};

int RampTexture(const std::vector<uint32_t>& pixels, int width, int height)
{
    return GR_Texture_Create_From_Data(width, height, pixels.data(), static_cast<int>(pixels.size() * 4));
}

// Linear gradients: 256 x 1, pixel i the colour at i. Radial: 64 x 64, the colour at the distance of
// (row, column), each running from -31 to 32, scaled so that 31 is the last ratio.
void MakeRamp(VectorFillStyle& style)
{
    std::vector<uint32_t> pixels;
    if (style.gradientKind == VECTOR_GRADIENT_LINEAR) {
        for (int i = 0; i < LINEAR_RAMP; ++i)
            pixels.push_back(VectorGradient_ColourAt(style, i));
        style.rampTexture = RampTexture(pixels, LINEAR_RAMP, 1);
    } else if (style.gradientKind == VECTOR_GRADIENT_RADIAL) {
        for (int r = -31; r <= 32; ++r)
            for (int c = -31; c <= 32; ++c)
                pixels.push_back(VectorGradient_ColourAt(
                    style, static_cast<int>(std::sqrt(static_cast<float>(r * r + c * c)) / 31.0f * 255.0f)));
        style.rampTexture = RampTexture(pixels, RADIAL_RAMP, RADIAL_RAMP);
    }
}

void ReadFillStyle(VectorReader& in, int version, const std::vector<VectorItem>& items, VectorFillStyle& style)
{
    style.kind = in.Int();
    if (style.kind == VECTOR_FILL_SOLID) {
        style.colour = in.Word();
    } else if (style.kind == VECTOR_FILL_GRADIENT) {
        style.gradientKind = in.Int();
        if (version >= 8)
            style.rampEntry = in.Int();
        in.Matrix(style.uv);
        const size_t count = in.Count(8);
        for (size_t i = 0; i < count; ++i) {
            const int32_t ratio = in.Int();
            style.entries.push_back({ratio, in.Word()});
        }
        if (in.Ok() && style.rampEntry < 0)
            MakeRamp(style);
    } else if (style.kind == VECTOR_FILL_BITMAP) {
        style.bitmapKind = in.Int();
        style.bitmapId = in.Int();
        in.Matrix(style.uv);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].type == VECTOR_ITEM_BITMAP && items[i].id == style.bitmapId)
                style.bitmapItem = static_cast<int32_t>(i);
    } else {
        style.kind = 0;
    }
}

void ReadPart(VectorReader& in, int version, VectorMeshPart& part)
{
    in.Int();  // reserved
    part.fillStyle = in.Int();
    part.lineStyle = in.Int();
    int32_t counts[9] = {};
    const int present = version >= 6 ? 9 : (version >= 5 ? 7 : 5);
    for (int i = 0; i < present; ++i) {
        counts[i] = in.Int();
        if (counts[i] < 0)
            return in.Fail();
    }
    const auto count = [&](int i) { return static_cast<size_t>(counts[i]); };
    in.Floats(count(0), &part.fillVertices);
    in.Indexes(count(1) * 2, &part.indexPairs);
    in.Indexes(count(2) * 3, &part.fillTriangles);
    in.Floats(count(3), &part.strokeVertices);
    in.Indexes(count(4) * 3, &part.strokeTriangles);
    in.Indexes(count(5) * 2, &part.fillFringeEdges);
    in.Floats(count(6), &part.fillFringeOffsets);
    in.Indexes(count(7) * 2, &part.strokeFringeEdges);
    in.Floats(count(8), &part.strokeFringeOffsets);
}

void ReadShape(VectorReader& in, int version, const std::vector<VectorItem>& items, VectorItem& shape)
{
    for (int32_t& word : shape.kept)
        word = in.Int();
    shape.subshapes.resize(in.Count(12));
    for (VectorSubshape& subshape : shape.subshapes) {
        const int32_t fills = in.Int();
        const int32_t lines = in.Int();
        const int32_t parts = in.Int();
        if (!in.Ok() || fills < 0 || lines < 0 || parts < 0 || uint64_t(fills) * 4 > in.Left()
            || uint64_t(lines) * 4 > in.Left() || uint64_t(parts) * 32 > in.Left())
            return in.Fail();
        subshape.fillStyles.resize(static_cast<size_t>(fills));
        for (VectorFillStyle& style : subshape.fillStyles)
            ReadFillStyle(in, version, items, style);
        for (int32_t i = 0; i < lines; ++i)
            subshape.lineStyles.push_back(in.Word());
        subshape.parts.resize(static_cast<size_t>(parts));
        for (VectorMeshPart& part : subshape.parts)
            ReadPart(in, version, part);
    }
}

// Pixels of a bitmap kind as red, green, blue, alpha bytes, or an empty vector.
std::vector<uint8_t> DecodeBitmap(int kind, int width, int height, const uint8_t* image, size_t imageSize,
    const uint8_t* alpha, size_t alphaSize, const uint8_t* palette, size_t paletteSize, const uint8_t* tables,
    size_t tablesSize)
{
    std::vector<uint8_t> pixels;
    if (width <= 0 || height <= 0 || !Image_SizeAllowed(width, height))
        return pixels;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    int decodedWidth = 0, decodedHeight = 0;
    uint8_t* decoded = nullptr;
    switch (kind) {
    case 0: {
        std::vector<uint8_t> joined(tables, tables + tablesSize);
        joined.insert(joined.end(), image, image + imageSize);
        decoded = ReadJPEG(joined.data(), static_cast<int>(joined.size()), &decodedWidth, &decodedHeight);
        break;
    }
    case 1:
    case 2:
        decoded = ReadJPEG(image, static_cast<int>(imageSize), &decodedWidth, &decodedHeight);
        break;
    case 3:
        decoded = PNG_DecodePixels(image, static_cast<int>(imageSize), &decodedWidth, &decodedHeight, 1);
        break;
    case 4:
        decoded = ReadGIF(image, static_cast<int>(imageSize), &decodedWidth, &decodedHeight);
        break;
    case 5:
    case 8: {
        // One palette index per pixel, rows padded to 4 bytes; 4-byte palette entries.
        const size_t stride = (static_cast<size_t>(width) + 3) & ~size_t{3};
        if (imageSize < stride * static_cast<size_t>(height))
            return pixels;
        pixels.resize(count * 4, 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const size_t entry = size_t{image[static_cast<size_t>(y) * stride + static_cast<size_t>(x)]} * 4;
                if (entry + 4 <= paletteSize)
                    std::memcpy(&pixels[(static_cast<size_t>(y) * width + x) * 4], palette + entry, 4);
            }
        }
        return pixels;
    }
    case 6:
    case 7:
    case 9:
        if (imageSize >= count * 4)
            pixels.assign(image, image + count * 4);
        return pixels;
    default:
        return pixels;
    }
    if (decoded == nullptr)
        return pixels;
    const size_t decodedCount = static_cast<size_t>(decodedWidth) * static_cast<size_t>(decodedHeight);
    pixels.assign(decoded, decoded + decodedCount * 4);
    MEM_FREE(decoded);
    if (kind == 2 && decodedCount == count) {
        // The alpha block inflates to one byte per pixel.
        std::vector<uint8_t> alphas(count);
        uLongf length = static_cast<uLongf>(count);
        if (uncompress(alphas.data(), &length, alpha, static_cast<uLong>(alphaSize)) == Z_OK && length == count)
            for (size_t i = 0; i < count; ++i)
                pixels[i * 4 + 3] = alphas[i];
    }
    return pixels;
}

void ReadBitmap(VectorReader& in, int version, const uint8_t* tables, size_t tablesSize, VectorItem& bitmap)
{
    bitmap.bitmapKind = in.Int();
    bitmap.width = in.Int();
    bitmap.height = in.Int();
    if (version >= 8) {
        bitmap.pageEntry = in.Int();
        return;
    }
    const int32_t sizes[3] = {in.Int(), in.Int(), in.Int()};
    if (!in.Ok() || sizes[0] < 0 || sizes[1] < 0 || sizes[2] < 0)
        return in.Fail();
    const uint8_t* data = in.Block(uint64_t(sizes[0]) + uint64_t(sizes[1]) + uint64_t(sizes[2]));
    if (data == nullptr)
        return;
    const auto a = static_cast<size_t>(sizes[0]), b = static_cast<size_t>(sizes[1]), c = static_cast<size_t>(sizes[2]);
    const std::vector<uint8_t> pixels = DecodeBitmap(
        bitmap.bitmapKind, bitmap.width, bitmap.height, data, a, data + a, b, data + a + b, c, tables, tablesSize);
    if (!pixels.empty() && pixels.size() == static_cast<size_t>(bitmap.width) * bitmap.height * 4)
        bitmap.texture
            = GR_Texture_Create_From_Data(bitmap.width, bitmap.height, pixels.data(), static_cast<int>(pixels.size()));
}

// Sets pixels [from, from + count) of a mask row, the top bit leftmost.
void SetMaskPixels(uint8_t* row, size_t from, size_t count)
{
    size_t x = from;
    const size_t end = from + count;
    for (; x < end && (x & 7) != 0; ++x)
        row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
    if (const size_t whole = (end - x) >> 3; whole > 0) {
        std::memset(row + (x >> 3), 0xFF, whole);
        x += whole << 3;
    }
    for (; x < end; ++x)
        row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
}

// A mask's runs as the sprite's mask: one bit a pixel, rows padded to bytes. Runs past the last pixel
// are ignored; pixels no run reaches stay clear.
std::vector<uint8_t> ExpandMaskRuns(const std::vector<uint8_t>& runs, int width, int height)
{
    const size_t w = static_cast<size_t>(width), stride = (w + 7) >> 3;
    std::vector<uint8_t> mask(stride * static_cast<size_t>(height), 0);
    size_t x = 0, y = 0;
    for (size_t i = 0; i < runs.size() && y < static_cast<size_t>(height); ++i) {
        size_t left = (runs[i] & 0x7Fu) + 1u;
        while (left > 0 && y < static_cast<size_t>(height)) {
            const size_t n = std::min(left, w - x);
            if ((runs[i] & 0x80) != 0)
                SetMaskPixels(mask.data() + y * stride, x, n);
            left -= n;
            x += n;
            if (x == w) {
                x = 0;
                ++y;
            }
        }
    }
    return mask;
}

void ReadBounds(VectorReader& in, float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = in.Float() * VECTOR_UNIT;
}

void ReadTimeline(VectorReader& in, VectorData& vector)
{
    in.Int();  // reserved
    const size_t frames = in.Count(20);
    float bounds[4];
    ReadBounds(in, bounds);
    // The bounds size the sprite in whole pixels: a value no int holds (or not a number) is damage.
    for (const float bound : bounds) {
        if (!(std::fabs(bound) < 1e9f))
            in.Fail();
    }
    vector.left = bounds[0];
    vector.right = bounds[1];
    vector.top = bounds[2];
    vector.bottom = bounds[3];
    const int32_t masks = in.Int();
    vector.maskWidth = in.Int();
    vector.maskHeight = in.Int();
    if (!in.Ok())
        return;
    vector.frames.resize(frames);
    for (VectorFrame& frame : vector.frames) {
        frame.objects.resize(in.Count(OBJECT_WORDS * 4));
        ReadBounds(in, frame.bounds);
        for (VectorDisplayObject& object : frame.objects) {
            object.present = in.Int();
            object.item = in.Int();
            object.depth = in.Int();
            object.clipDepth = in.Int();
            // The colour terms come for bytes 2, 1, 0 and 3.
            for (int32_t* terms : {object.multiply, object.add})
                for (const int byte : {2, 1, 0, 3})
                    terms[byte] = in.Int();
            ReadBounds(in, object.bounds);
            in.Matrix(object.matrix);
        }
    }
    if (masks <= 0 || !in.Ok())
        return;
    // Runs make a mask of any size from a few bytes, so all the masks together are bounded too.
    const uint64_t pixels = static_cast<uint64_t>(std::max(vector.maskWidth, 0)) * std::max(vector.maskHeight, 0);
    if (uint64_t(masks) * 4 > in.Left() || !Image_SizeAllowed(vector.maskWidth, vector.maskHeight))
        return in.Fail();
    if (uint64_t(masks) * pixels > VECTOR_MASK_PIXELS_MAX) {
        DebugConsole->Output("Vector data refused: %d masks of %d x %d pixels are more than %llu mask pixels\n",
            masks, vector.maskWidth, vector.maskHeight, static_cast<unsigned long long>(VECTOR_MASK_PIXELS_MAX));
        return in.Fail();
    }
    for (int32_t m = 0; m < masks && in.Ok(); ++m) {
        const int32_t length = in.Int();
        if (length < 0)
            return in.Fail();
        const uint8_t* runs = in.Block(static_cast<uint64_t>(length));
        if (runs == nullptr)
            return;
        vector.maskRuns.emplace_back(runs, runs + length);
    }
}

std::unique_ptr<VectorData> ReadVector(const uint8_t* data, size_t size)
{
    VectorReader in(data, size);
    auto vector = std::make_unique<VectorData>();
    const uint32_t lengthWord = in.Word();
    vector->version = (lengthWord & VERSION_ANNOUNCED) != 0 ? in.Int() : 4;
    const uint32_t tablesSize = lengthWord & ~VERSION_ANNOUNCED;
    const uint8_t* tables = in.Block(tablesSize);
    vector->items.resize(in.Count(8));
    for (VectorItem& item : vector->items) {
        item.type = in.Int();
        item.id = in.Int();
        if (item.type == VECTOR_ITEM_SHAPE)
            ReadShape(in, vector->version, vector->items, item);
        else if (item.type == VECTOR_ITEM_BITMAP)
            ReadBitmap(in, vector->version, tables, tablesSize, item);
        if (!in.Ok())
            return nullptr;
    }
    ReadTimeline(in, *vector);
    if (!in.Ok())
        return nullptr;
    vector->hasTimeline = true;
    return vector;
}

}  // namespace

VectorData::~VectorData()
{
    for (VectorItem& item : items) {
        if (item.texture >= 0)
            GR_Texture_Free(item.texture);
        for (VectorSubshape& subshape : item.subshapes)
            for (VectorFillStyle& style : subshape.fillStyles)
                if (style.rampTexture >= 0)
                    GR_Texture_Free(style.rampTexture);
    }
}

uint32_t VectorGradient_ColourAt(const VectorFillStyle& gradient, int ratio)
{
    const std::vector<VectorGradientEntry>& entries = gradient.entries;
    if (entries.empty())
        return 0;
    ratio = std::clamp(ratio, 0, 255);
    if (ratio < entries.front().ratio)
        return entries.front().colour;
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        const VectorGradientEntry& a = entries[i];
        const VectorGradientEntry& b = entries[i + 1];
        if (b.ratio < ratio)
            continue;
        // Ratios come from the data unchecked: the weight is kept to 0..256 whatever their order.
        const int64_t span = int64_t{b.ratio} - a.ratio;
        const int64_t weight = span > 0 ? ((int64_t{ratio} - a.ratio) * 256) / span : 0;
        const auto w = static_cast<uint32_t>(std::clamp<int64_t>(weight, 0, 256));
        uint32_t colour = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t ca = (a.colour >> shift) & 0xFF, cb = (b.colour >> shift) & 0xFF;
            colour |= (((w * cb) >> 8) + ((ca * (256 - w)) >> 8)) << shift;
        }
        return colour;
    }
    return entries.back().colour;
}

bool CSprite::LoadVector(const uint8_t* data, size_t size, int originX, int originY)
{
    if (data == nullptr)
        return false;
    std::unique_ptr<VectorData> read = ReadVector(data, size);
    if (read == nullptr)
        return false;
    vector = std::move(read);
    const VectorData& v = *vector;
    FreeMasks();
    if (!v.maskRuns.empty()) {
        width = v.maskWidth;
        height = v.maskHeight;
        if (!hasStoredSettings)
            precise = true;
        if (precise)
            for (const std::vector<uint8_t>& runs : v.maskRuns)
                masks.push_back(ExpandMaskRuns(runs, width, height));
    } else {
        width = static_cast<int32_t>(v.right);
        height = static_cast<int32_t>(v.bottom);
        if (!hasStoredSettings)
            precise = false;
    }
    if (!hasStoredSettings) {
        preload = true;
        bboxMode = 0;
    }
    if (!hasStoredSettings || precise) {
        bboxLeft = v.left;
        bboxTop = v.top;
        bboxRight = v.right;
        bboxBottom = v.bottom;
        xOrigin = originX;
        yOrigin = originY;
    }
    frameCount = static_cast<int32_t>(v.frames.size());
    transparent = true;
    // The farthest corner of the box from the origin, truncated.
    float radius = 0;
    for (const float cx : {bboxLeft, bboxRight})
        for (const float cy : {bboxTop, bboxBottom})
            radius = std::max(radius, std::hypot(cx - static_cast<float>(xOrigin), cy - static_cast<float>(yOrigin)));
    // A box or origin billions away would not fit the radius: it takes the largest one.
    cullRadius = radius < 2147483648.0f ? static_cast<int32_t>(radius) : INT32_MAX;
    return true;
}
