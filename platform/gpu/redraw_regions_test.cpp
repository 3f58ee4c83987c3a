// The clips of a frame's targets from its writes against the frame before's.

#include "platform/gpu/redraw_regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace platform::gpu {
namespace {

constexpr uint32_t SURFACE = 7;
constexpr uint32_t PAGE = 9;
constexpr uint32_t COPY = 11;

Digest Named(uint64_t name) { return {name, 0}; }

TargetWrite ClearOf(uint32_t target, uint64_t colour = 1)
{
    TargetWrite write{WriteKind::Clear, target, Named(colour)};
    write.bounded = true;
    write.bounds = {0, 0, 100, 100};
    return write;
}

TargetWrite DrawInto(uint32_t target, uint64_t picture, Box bounds, uint32_t reads = 0)
{
    TargetWrite write{WriteKind::Draw, target, Named(picture), Named(1000 + picture)};
    write.bounded = true;
    write.bounds = bounds;
    write.reads[0] = reads;
    return write;
}

FrameWrites Frame(std::vector<TargetWrite> writes)
{
    FrameWrites frame;
    frame.writes = std::move(writes);
    frame.Settle();
    return frame;
}

std::optional<Region> RegionOf(const FrameWrites& now, const FrameWrites& before, uint32_t target = SURFACE)
{
    const std::unordered_map<uint32_t, TargetSize> sizes
        = {{SURFACE, {100, 100}}, {PAGE, {10, 10}}, {COPY, {10, 10}}};
    const Clips clips = FindClips(now, before, sizes);
    const auto found = clips.find(target);
    return found == clips.end() ? std::nullopt : std::optional<Region>(found->second);
}

std::optional<Box> ClipOf(const FrameWrites& now, const FrameWrites& before, uint32_t target = SURFACE)
{
    const std::optional<Region> region = RegionOf(now, before, target);
    return region ? std::optional<Box>(region->box) : std::nullopt;
}

TEST(RedrawRegionsTest, ATargetRebuiltAlikeIsClippedToWhatChangedOldPlaceAndNew)
{
    const TargetWrite still = DrawInto(SURFACE, 1, {0, 0, 50, 50});
    struct Case {
        const char* name;
        std::vector<TargetWrite> before;
        std::vector<TargetWrite> now;
        std::optional<Box> clip;
    };
    const Case cases[] = {
        {"nothing changed", {ClearOf(SURFACE), still}, {ClearOf(SURFACE), still}, Box{}},
        {"a draw moved", {ClearOf(SURFACE), still, DrawInto(SURFACE, 2, {60, 60, 70, 70})},
            {ClearOf(SURFACE), still, DrawInto(SURFACE, 3, {80, 60, 90, 70})}, Box{60, 60, 90, 70}},
        {"a draw added", {ClearOf(SURFACE), still}, {ClearOf(SURFACE), still, DrawInto(SURFACE, 4, {5, 5, 9, 9})},
            Box{5, 5, 9, 9}},
        {"another clear colour", {ClearOf(SURFACE, 1), still}, {ClearOf(SURFACE, 2), still}, Box{0, 0, 100, 100}},
        {"no clear before", {still}, {ClearOf(SURFACE), still}, std::nullopt},
        {"no clear now", {ClearOf(SURFACE), still}, {still}, std::nullopt},
        {"a draw that cannot be bounded", {ClearOf(SURFACE), still},
            {ClearOf(SURFACE), still, TargetWrite{WriteKind::Draw, SURFACE}},
            std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::optional<Box> clip = ClipOf(Frame(test.now), Frame(test.before));
        ASSERT_EQ(clip.has_value(), test.clip.has_value());
        if (clip) {
            EXPECT_EQ(*clip, *test.clip);
        }
    }
}

TEST(RedrawRegionsTest, ChangesFarApartStayApartAndOverlappingOnesJoin)
{
    struct Case {
        const char* name;
        std::vector<Box> added;
        std::vector<Box> parts;
    };
    const Case cases[] = {
        {"one", {{1, 1, 5, 5}}, {{1, 1, 5, 5}}},
        {"far apart", {{0, 0, 4, 4}, {90, 90, 99, 99}}, {{0, 0, 4, 4}, {90, 90, 99, 99}}},
        {"touching only", {{0, 0, 4, 4}, {4, 0, 8, 4}}, {{0, 0, 4, 4}, {4, 0, 8, 4}}},
        {"overlapping", {{0, 0, 4, 4}, {3, 3, 6, 6}}, {{0, 0, 6, 6}}},
        {"a join that then overlaps a third", {{0, 0, 4, 4}, {10, 0, 14, 4}, {3, 0, 11, 2}}, {{0, 0, 14, 4}}},
        {"empty boxes", {{5, 5, 5, 9}, {1, 1, 0, 0}}, {}},
        {"one past the most: the two nearest join",
            {{0, 0, 2, 2}, {20, 0, 22, 2}, {40, 0, 42, 2}, {60, 0, 62, 2}, {80, 0, 82, 2}, {0, 80, 2, 82},
                {84, 0, 86, 2}},
            {{0, 0, 2, 2}, {20, 0, 22, 2}, {40, 0, 42, 2}, {60, 0, 62, 2}, {0, 80, 2, 82}, {80, 0, 86, 2}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Region region;
        for (const Box& box : test.added)
            region.Add(box);
        EXPECT_EQ(region.parts, test.parts);
        Box around{};
        for (const Box& part : test.parts)
            around = around.Width() > 0 ? Box{std::min(around.left, part.left), std::min(around.top, part.top),
                         std::max(around.right, part.right), std::max(around.bottom, part.bottom)}
                                        : part;
        if (!test.parts.empty()) {
            EXPECT_EQ(region.box, around);
        }
        EXPECT_EQ(region.Empty(), test.parts.empty());
    }
    Region limited;
    limited.Add({0, 0, 10, 10});
    limited.Add({50, 50, 60, 60});
    limited.Limit({5, 5, 40, 40});
    EXPECT_EQ(limited.parts, (std::vector<Box>{{5, 5, 10, 10}}));
    EXPECT_EQ(limited.box, (Box{5, 5, 10, 10}));
}

TEST(RedrawRegionsTest, PairedDrawsThatDifferInSomeTrianglesAddOnlyThose)
{
    FrameWrites before = Frame({ClearOf(SURFACE), DrawInto(SURFACE, 1, {0, 0, 100, 100})});
    FrameWrites now = Frame({ClearOf(SURFACE), DrawInto(SURFACE, 2, {0, 0, 100, 100})});
    now.writes[1].state = before.writes[1].state;
    for (FrameWrites* frame : {&before, &now}) {
        frame->writes[1].triangles = 2;
        frame->triangleBoxes = {{0, 0, 10, 10}, {50, 50, 60, 60}};
        frame->triangleDigests = {Named(1), Named(frame == &now ? 3 : 2)};
    }
    now.triangleBoxes[1] = {52, 50, 62, 60};
    EXPECT_EQ(ClipOf(now, before), (Box{50, 50, 62, 60}));
}

// A line of glyphs, a triangle each, ten pixels apart: a glyph is named by its place and picture.
TEST(RedrawRegionsTest, PairedDrawsOfOneStateWithMoreOrFewerTrianglesAddOnlyThoseOutOfStep)
{
    struct Glyph {
        int column;
        uint64_t picture;
    };
    struct Case {
        const char* name;
        std::vector<Glyph> before;
        std::vector<Glyph> now;
        std::vector<Box> parts;
    };
    const Case cases[] = {
        {"one added at the end", {{0, 1}, {1, 2}}, {{0, 1}, {1, 2}, {2, 3}}, {{20, 0, 30, 10}}},
        {"one dropped at the front", {{0, 1}, {1, 2}, {2, 3}}, {{1, 2}, {2, 3}}, {{0, 0, 10, 10}}},
        {"one put between, moving the next", {{0, 1}, {1, 2}, {8, 9}}, {{0, 1}, {1, 4}, {2, 2}, {8, 9}},
            {{10, 0, 20, 10}, {20, 0, 30, 10}}},
        {"one changed near the front and one added near the end", {{0, 1}, {3, 2}, {4, 2}, {5, 2}, {9, 3}},
            {{0, 7}, {3, 2}, {4, 2}, {5, 2}, {7, 6}, {9, 3}}, {{0, 0, 10, 10}, {70, 0, 80, 10}}},
        {"all different", {{0, 1}}, {{5, 2}, {6, 3}}, {{0, 0, 10, 10}, {50, 0, 60, 10}, {60, 0, 70, 10}}},
        {"as many, one changed", {{0, 1}, {1, 2}, {2, 3}}, {{0, 1}, {1, 5}, {2, 3}}, {{10, 0, 20, 10}}},
    };
    const auto frame = [](const std::vector<Glyph>& glyphs, uint64_t picture) {
        FrameWrites written = Frame({ClearOf(SURFACE), DrawInto(SURFACE, picture, {0, 0, 100, 10})});
        written.writes[1].state = Named(77);
        written.writes[1].triangles = static_cast<uint32_t>(glyphs.size());
        for (const Glyph& glyph : glyphs) {
            written.triangleBoxes.push_back({10 * glyph.column, 0, 10 * glyph.column + 10, 10});
            written.triangleDigests.push_back(Named(100 * glyph.picture + static_cast<uint64_t>(glyph.column)));
            written.triangleTexcoords.emplace_back();
        }
        return written;
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::optional<Region> region = RegionOf(frame(test.now, 2), frame(test.before, 1));
        ASSERT_TRUE(region.has_value());
        std::vector<Box> parts = region->parts;
        std::sort(parts.begin(), parts.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
        EXPECT_EQ(parts, test.parts);
    }
}

TEST(RedrawRegionsTest, AnEqualDrawShowsWhatChangedInTheTextureItReads)
{
    // The page is drawn into (a box of it changes); the surface shows it as a quad at twice its size.
    TargetWrite shown = DrawInto(SURFACE, 5, {20, 20, 40, 40}, PAGE);
    shown.quad = true;
    const float pixels[4] = {20, 20, 40, 40};
    const float texture[4] = {0, 0, 1, 1};
    std::copy(std::begin(pixels), std::end(pixels), shown.quadPixels);
    std::copy(std::begin(texture), std::end(texture), shown.quadTexture);
    const FrameWrites before = Frame({ClearOf(SURFACE), shown});
    const FrameWrites now = Frame({DrawInto(PAGE, 6, {4, 4, 5, 5}), ClearOf(SURFACE), shown});
    // Texels 3 to 6 (one more each way) are pixels 26 to 32, one more each way.
    EXPECT_EQ(ClipOf(now, before), (Box{25, 25, 33, 33}));
    // Not a quad: all of the draw.
    TargetWrite plain = shown;
    plain.quad = false;
    EXPECT_EQ(ClipOf(Frame({DrawInto(PAGE, 6, {4, 4, 5, 5}), ClearOf(SURFACE), plain}), Frame({ClearOf(SURFACE), plain})),
        (Box{20, 20, 40, 40}));
}

// A second texture (a palette map, say) read at the texel under the drawn coordinate shows its change
// through the quad as slot 0's does; one read anywhere else redraws all of the draw.
TEST(RedrawRegionsTest, ASlotReadAtTheDrawnCoordinateShowsItsChangeThroughTheQuad)
{
    TargetWrite shown = DrawInto(SURFACE, 5, {20, 20, 40, 40}, COPY);
    shown.reads[1] = PAGE;
    shown.quad = true;
    const float pixels[4] = {20, 20, 40, 40};
    const float texture[4] = {0, 0, 1, 1};
    std::copy(std::begin(pixels), std::end(pixels), shown.quadPixels);
    std::copy(std::begin(texture), std::end(texture), shown.quadTexture);
    TargetWrite atCoordinate = shown;
    atCoordinate.texcoordSlots = 0b11;
    const auto clip = [](const TargetWrite& draw) {
        return ClipOf(Frame({DrawInto(PAGE, 6, {4, 4, 5, 5}), ClearOf(SURFACE), draw}), Frame({ClearOf(SURFACE), draw}));
    };
    EXPECT_EQ(clip(atCoordinate), (Box{25, 25, 33, 33}));
    EXPECT_EQ(clip(shown), (Box{20, 20, 40, 40}));
}

TEST(RedrawRegionsTest, AnUnblendedQuadOverTheWholeTargetRebuildsIt)
{
    TargetWrite copy = DrawInto(COPY, 8, {0, 0, 10, 10}, PAGE);
    copy.quad = copy.covers = true;
    const float pixels[4] = {0, 0, 10, 10};
    std::copy(std::begin(pixels), std::end(pixels), copy.quadPixels);
    const FrameWrites frame = Frame({copy, DrawInto(COPY, 9, {2, 2, 3, 3})});
    EXPECT_EQ(ClipOf(frame, frame, COPY), Box{});
    TargetWrite blended = copy;
    blended.covers = false;
    const FrameWrites over = Frame({blended});
    EXPECT_EQ(ClipOf(over, over, COPY), std::nullopt);
}

TEST(RedrawRegionsTest, ATextureGivenTheSameUploadsAgainIsUnchanged)
{
    TargetWrite upload{WriteKind::Upload, PAGE, Named(40)};
    upload.bounded = true;
    upload.bounds = {0, 0, 10, 10};
    TargetWrite shown = DrawInto(SURFACE, 5, {20, 20, 40, 40}, PAGE);
    const FrameWrites before = Frame({upload, ClearOf(SURFACE), shown});
    EXPECT_EQ(ClipOf(Frame({upload, ClearOf(SURFACE), shown}), before), Box{});
    TargetWrite other = upload;
    other.digest = Named(41);
    EXPECT_EQ(ClipOf(Frame({other, ClearOf(SURFACE), shown}), before), (Box{20, 20, 40, 40}));
}

// An upload of the whole page, its bytes (one per pixel, rows packed) kept in the frame's list.
TargetWrite UploadOf(FrameWrites* frame, const std::vector<uint8_t>& pixels, uint64_t digest)
{
    TargetWrite upload{WriteKind::Upload, PAGE, Named(digest)};
    upload.bounded = true;
    upload.bounds = {0, 0, 10, 10};
    upload.uploadData = static_cast<uint32_t>(frame->uploads.size());
    upload.uploadBytes = static_cast<uint32_t>(pixels.size());
    frame->uploads.insert(frame->uploads.end(), pixels.begin(), pixels.end());
    return upload;
}

// A frame that uploads the page whole, draws a pixel on it (the pencil's segment) and shows it on
// the surface as a quad at twice its size.
FrameWrites UploadedAndShown(const std::vector<uint8_t>& pixels, uint64_t digest, Box segment)
{
    FrameWrites frame;
    TargetWrite shown = DrawInto(SURFACE, 5, {20, 20, 40, 40}, PAGE);
    shown.quad = true;
    const float pixelsShown[4] = {20, 20, 40, 40};
    const float texture[4] = {0, 0, 1, 1};
    std::copy(std::begin(pixelsShown), std::end(pixelsShown), shown.quadPixels);
    std::copy(std::begin(texture), std::end(texture), shown.quadTexture);
    frame.writes = {UploadOf(&frame, pixels, digest), DrawInto(PAGE, 60 + digest, segment), ClearOf(SURFACE), shown};
    frame.Settle();
    return frame;
}

TEST(RedrawRegionsTest, APageUploadedWholeInBothFramesChangesOnlyWhereTheUploadsDiffer)
{
    std::vector<uint8_t> pixels(100, 0);
    const FrameWrites before = UploadedAndShown(pixels, 1, {4, 4, 5, 5});
    // Now the upload holds the pixel drawn before; the segment moved one pixel on.
    pixels[4 * 10 + 4] = 3;
    const FrameWrites now = UploadedAndShown(pixels, 2, {5, 4, 6, 5});
    // The page changes in texels 4 to 6 (the upload's pixel, both segments): with one texel more
    // each way, pixels 26 to 34 of the surface, one more each way.
    EXPECT_EQ(ClipOf(now, before), (Box{25, 25, 35, 33}));
    // The page itself is not clipped: an upload cannot be.
    EXPECT_EQ(ClipOf(now, before, PAGE), std::nullopt);
    // Uploads the same box that the checks cannot compare byte for byte: all of the page.
    FrameWrites unknown = now;
    unknown.writes[0].uploadBytes = 0;
    unknown.uploads.clear();
    EXPECT_EQ(ClipOf(unknown, before), (Box{20, 20, 40, 40}));
}

TEST(RedrawRegionsTest, ATriangleListShowsAChangeThroughTheTrianglesWhoseTextureCoordinatesReachIt)
{
    // Three tiles of the page drawn as a list: left, right, and one sampled past its edge.
    TargetWrite tiles = DrawInto(SURFACE, 5, {0, 0, 90, 30}, PAGE);
    tiles.triangles = 3;
    tiles.triangleTexcoords = true;
    FrameWrites before = Frame({ClearOf(SURFACE), tiles});
    before.triangleBoxes = {{0, 0, 30, 30}, {30, 0, 60, 30}, {60, 0, 90, 30}};
    before.triangleDigests = {Named(1), Named(2), Named(3)};
    before.triangleTexcoords = {{{0, 0, 0.2f, 0.2f}}, {{0.8f, 0.8f, 1, 1}}, {{0.9f, 0.9f, 1.5f, 1}}};
    FrameWrites now = before;
    now.writes.insert(now.writes.begin(), DrawInto(PAGE, 6, {1, 1, 2, 2}));
    now.Settle();
    // Texel 1 is inside the first tile's texels 0 to 2; the second's start at 8; the third may wrap.
    EXPECT_EQ(ClipOf(now, before), (Box{0, 0, 90, 30}));
    now.triangleTexcoords[2] = {{0.9f, 0.9f, 1, 1}};
    EXPECT_EQ(ClipOf(now, before), (Box{0, 0, 30, 30}));
}

TEST(RedrawRegionsTest, AReadOfATextureWrittenLaterInItsFrameIsDrawnWhole)
{
    const FrameWrites readFirst
        = Frame({ClearOf(SURFACE), DrawInto(SURFACE, 1, {0, 0, 10, 10}, PAGE), DrawInto(PAGE, 2, {0, 0, 1, 1})});
    EXPECT_EQ(ClipOf(readFirst, readFirst), std::nullopt);
    // The frame before read the page before writing it: now the read sees what that write left.
    const FrameWrites readAfter = Frame({ClearOf(SURFACE), DrawInto(SURFACE, 1, {0, 0, 10, 10}, PAGE)});
    EXPECT_EQ(ClipOf(readAfter, readFirst), std::nullopt);
}

}  // namespace
}  // namespace platform::gpu
