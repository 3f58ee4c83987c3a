#include "platform/gpu/redraw_regions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace platform::gpu {

namespace {

// The room for a frame's upload or vertex bytes that is kept from frame to frame: a few pictures' worth.
constexpr size_t BYTES_KEPT = size_t{4} << 20;

// How many triangles of one draw of a pair may be skipped to bring the two in step again: a few
// glyphs' worth, so that a pair out of step everywhere costs little to compare.
constexpr uint32_t RESYNC_REACH = 8;

// Far beyond any target, and well inside an int.
constexpr float FAR_PIXEL = 1 << 24;

float Held(float place) { return std::isnan(place) ? 0.0f : std::clamp(place, -FAR_PIXEL, FAR_PIXEL); }

}  // namespace

int PixelBelow(float place) { return static_cast<int>(std::floor(Held(place))); }

int PixelAbove(float place) { return static_cast<int>(std::ceil(Held(place))); }

namespace {

Box Around(const Box& a, const Box& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int64_t Area(const Box& box) { return int64_t{box.Width()} * box.Height(); }

// Joins every part that overlaps the box into it, again and again, then keeps it as a part.
void Absorb(std::vector<Box>& parts, Box box)
{
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t at = 0; at < parts.size(); ++at) {
            if (Overlap(parts[at], box)) {
                box = Around(parts[at], box);
                parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(at));
                joined = true;
                break;
            }
        }
    }
    parts.push_back(box);
}

}  // namespace

void Region::Add(const Box& other)
{
    if (other.right <= other.left || other.bottom <= other.top)
        return;
    box = Empty() ? other : Around(box, other);
    Absorb(parts, other);
    while (parts.size() > MOST_PARTS) {
        size_t first = 0, second = 1;
        int64_t least = INT64_MAX;
        for (size_t a = 0; a < parts.size(); ++a)
            for (size_t b = a + 1; b < parts.size(); ++b)
                if (const int64_t growth = Area(Around(parts[a], parts[b])) - Area(parts[a]) - Area(parts[b]);
                    growth < least)
                    least = growth, first = a, second = b;
        const Box joined = Around(parts[first], parts[second]);
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(second));
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(first));
        Absorb(parts, joined);
    }
}

void Region::Limit(const Box& within)
{
    std::vector<Box> kept;
    for (const Box& part : parts)
        if (const Box inside = Intersect(part, within); inside.right > inside.left && inside.bottom > inside.top)
            kept.push_back(inside);
    parts = std::move(kept);
    box = Box{};
    for (const Box& part : parts)
        box = box.right > box.left ? Around(box, part) : part;
}

Box Region::Intersect(const Box& a, const Box& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

void FrameWrites::Clear()
{
    writes.clear();
    settled = false;
    triangleDigests.clear();
    triangleBoxes.clear();
    triangleTexcoords.clear();
    // A frame that uploaded or drew a great deal (the start's texture pages) leaves no room of that
    // size held for good.
    for (std::vector<uint8_t>* bytes : {&uploads, &vertices}) {
        if (bytes->capacity() > BYTES_KEPT)
            std::vector<uint8_t>().swap(*bytes);
        else
            bytes->clear();
    }
}

void FrameWrites::Settle()
{
    if (settled)
        return;
    settled = true;
    std::unordered_set<uint32_t> writtenLater;
    for (auto write = writes.rbegin(); write != writes.rend(); ++write) {
        write->settled = std::none_of(std::begin(write->reads), std::end(write->reads),
            [&](uint32_t texture) { return texture != 0 && writtenLater.contains(texture); });
        writtenLater.insert(write->target);
    }
}

namespace {

// Where a texture's contents at the end of a frame may differ from the frame before's.
struct Change {
    bool whole = false;
    Region region;
    void Add(const TargetWrite& write)
    {
        if (write.bounded)
            region.Add(write.bounds);
        else
            whole = true;
    }
    void Add(const Box& box) { region.Add(box); }
    bool None() const { return !whole && region.Empty(); }
};

using Indexes = std::vector<size_t>;

std::unordered_map<uint32_t, Indexes> ByTarget(const FrameWrites& frame)
{
    std::unordered_map<uint32_t, Indexes> targets;
    for (size_t index = 0; index < frame.writes.size(); ++index)
        targets[frame.writes[index].target].push_back(index);
    return targets;
}

// The position of the last write that overwrites all of a target, whatever it held, or none.
std::optional<size_t> LastOverwrite(const FrameWrites& frame, const Indexes& writes, const TargetSize& size)
{
    for (size_t at = writes.size(); at-- > 0;) {
        const TargetWrite& write = frame.writes[writes[at]];
        const Box& box = write.bounds;
        const float* quad = write.quadPixels;
        const bool whole = write.bounded && box.left <= 0 && box.top <= 0 && box.right >= size.width
            && box.bottom >= size.height;
        if (write.kind == WriteKind::Clear || (write.kind == WriteKind::Upload && whole)
            || (write.covers && whole && quad[0] <= 0 && quad[1] <= 0 && quad[2] >= size.width && quad[3] >= size.height))
            return at;
    }
    return std::nullopt;
}

// The part of a quad's box that shows a box of the texture it reads (one texel more each way for
// filtering, one pixel more each way for rounding).
Box ShownThroughQuad(const TargetWrite& write, const Box& texels, const TargetSize& size)
{
    const float* pixels = write.quadPixels;
    const float* texture = write.quadTexture;
    if (size.width <= 0 || size.height <= 0 || texture[0] == texture[2] || texture[1] == texture[3])
        return write.bounds;
    const auto along = [](float texel, int extent, float texture0, float texture1, float pixel0, float pixel1) {
        return pixel0 + (texel / static_cast<float>(extent) - texture0) / (texture1 - texture0) * (pixel1 - pixel0);
    };
    const float x0 = along(static_cast<float>(texels.left - 1), size.width, texture[0], texture[2], pixels[0], pixels[2]);
    const float x1 = along(static_cast<float>(texels.right + 1), size.width, texture[0], texture[2], pixels[0], pixels[2]);
    const float y0 = along(static_cast<float>(texels.top - 1), size.height, texture[1], texture[3], pixels[1], pixels[3]);
    const float y1
        = along(static_cast<float>(texels.bottom + 1), size.height, texture[1], texture[3], pixels[1], pixels[3]);
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return write.bounds;
    const Box shown{PixelBelow(std::min(x0, x1)) - 1, PixelBelow(std::min(y0, y1)) - 1,
        PixelAbove(std::max(x0, x1)) + 1, PixelAbove(std::max(y0, y1)) + 1};
    return Region::Intersect(shown, write.bounds);
}

class ClipFinder {
public:
    ClipFinder(const FrameWrites& now, const FrameWrites& before, const std::unordered_map<uint32_t, TargetSize>& sizes)
        : m_now(now), m_before(before), m_sizes(sizes), m_nowTargets(ByTarget(now)), m_beforeTargets(ByTarget(before))
    {
    }

    Clips Find()
    {
        // A texture's change is known before any settled read of it: targets are taken in the order of
        // their last writes.
        std::vector<std::pair<size_t, uint32_t>> order;
        for (const auto& [target, writes] : m_nowTargets)
            order.emplace_back(writes.back(), target);
        std::sort(order.begin(), order.end());
        Clips clips;
        for (const auto& [last, target] : order) {
            Change change;
            if (const std::optional<Region> clip = ClipOf(target, &change))
                clips[target] = *clip;
            m_changes[target] = change;
        }
        return clips;
    }

private:
    std::optional<Region> ClipOf(uint32_t target, Change* change)
    {
        const Indexes& now = m_nowTargets.at(target);
        const auto size = m_sizes.find(target);
        const auto beforeFound = m_beforeTargets.find(target);
        std::optional<size_t> clear;
        std::optional<size_t> beforeClear;
        if (size != m_sizes.end() && beforeFound != m_beforeTargets.end()) {
            clear = LastOverwrite(m_now, now, size->second);
            beforeClear = LastOverwrite(m_before, beforeFound->second, size->second);
        }
        const bool rebuilt = clear && beforeClear
            && std::all_of(now.begin(), now.end(), [&](size_t index) { return Redrawable(m_now.writes[index]); });
        if (!rebuilt && clear && beforeClear && m_now.writes[now[*clear]].kind == WriteKind::Upload) {
            const Indexes drawn(now.begin() + static_cast<std::ptrdiff_t>(*clear), now.end());
            const Indexes& beforeAll = beforeFound->second;
            const Indexes beforeDrawn(beforeAll.begin() + static_cast<std::ptrdiff_t>(*beforeClear), beforeAll.end());
            if (std::all_of(drawn.begin() + 1, drawn.end(), [&](size_t index) { return Redrawable(m_now.writes[index]); })) {
                Compare(drawn, beforeDrawn, change);
                return std::nullopt;
            }
        }
        if (!rebuilt) {
            if (!UploadsRepeated(now, beforeFound))
                for (size_t index : now)
                    change->Add(m_now.writes[index]);
            return std::nullopt;
        }
        // The overwrite itself is compared too: a clear's colour, a covering quad's picture.
        const Indexes drawn(now.begin() + static_cast<std::ptrdiff_t>(*clear), now.end());
        const Indexes& beforeAll = beforeFound->second;
        const Indexes beforeDrawn(beforeAll.begin() + static_cast<std::ptrdiff_t>(*beforeClear), beforeAll.end());
        Compare(drawn, beforeDrawn, change);
        if (change->whole)
            return std::nullopt;
        const Box whole{0, 0, size->second.width, size->second.height};
        change->region.Limit(whole);
        return change->region;
    }

    // The same uploads as the frame before's, in the same order: uploading the same bytes over the
    // same boxes again leaves the texture as it was.
    bool UploadsRepeated(const Indexes& now, std::unordered_map<uint32_t, Indexes>::const_iterator before) const
    {
        if (before == m_beforeTargets.end() || before->second.size() != now.size())
            return false;
        for (size_t at = 0; at < now.size(); ++at) {
            const TargetWrite& write = m_now.writes[now[at]];
            if (write.kind != WriteKind::Upload || !(write.digest == m_before.writes[before->second[at]].digest))
                return false;
        }
        return true;
    }

    static bool Redrawable(const TargetWrite& write)
    {
        return (write.kind == WriteKind::Clear || write.kind == WriteKind::Draw) && !write.depthOrStencil
            && write.settled;
    }

    void Compare(const Indexes& now, const Indexes& before, Change* change)
    {
        const auto same = [&](size_t a, size_t b) { return m_now.writes[a].digest == m_before.writes[b].digest; };
        size_t front = 0;
        while (front < now.size() && front < before.size() && same(now[front], before[front]))
            Matched(m_now.writes[now[front]], m_before.writes[before[front]], change), ++front;
        size_t back = 0;
        while (back < now.size() - front && back < before.size() - front
            && same(now[now.size() - 1 - back], before[before.size() - 1 - back])) {
            Matched(m_now.writes[now[now.size() - 1 - back]], m_before.writes[before[before.size() - 1 - back]], change);
            ++back;
        }
        const size_t nowMiddle = now.size() - front - back;
        const size_t beforeMiddle = before.size() - front - back;
        for (size_t at = 0; at < std::max(nowMiddle, beforeMiddle); ++at) {
            const TargetWrite* a = at < nowMiddle ? &m_now.writes[now[front + at]] : nullptr;
            const TargetWrite* b = at < beforeMiddle ? &m_before.writes[before[front + at]] : nullptr;
            if (nowMiddle != beforeMiddle) {
                if (a != nullptr)
                    change->Add(*a);
                if (b != nullptr)
                    change->Add(*b);
            } else if (a->digest == b->digest) {
                Matched(*a, *b, change);
            } else {
                Paired(*a, *b, change);
            }
        }
    }

    // Two writes in one place of both frames that differ: only their differing triangles when they
    // are draws of one state, however many triangles each has.
    void Paired(const TargetWrite& a, const TargetWrite& b, Change* change)
    {
        if (a.kind == WriteKind::Upload && b.kind == WriteKind::Upload && a.bounded && b.bounded
            && SameBox(a.bounds, b.bounds) && a.uploadBytes == b.uploadBytes && a.uploadBytes != 0) {
            change->Add(DifferingPixels(a, b));
            return;
        }
        if (!(a.state == b.state) || a.triangles == 0 || b.triangles == 0 || !a.bounded || !b.bounded) {
            change->Add(a);
            change->Add(b);
            return;
        }
        DifferingTriangles(a, b, change);
        // What the pair reads may have changed as well.
        Matched(a, b, change);
    }

    // The triangles of the pair that are not in step. Of as many, each differing pair (a draw that
    // moves everything costs a comparison a triangle). Otherwise equal ones from the back are left out,
    // then from the front each pair out of step looks for the nearest place where the two fall in step
    // again (the fewest triangles skipped, RESYNC_REACH at most on either side) and adds those it skips,
    // or both when there is none. A line of text that gains a glyph then adds that glyph and those it
    // moves, not the whole draw. The triangles left out are drawn in the same order in both frames, so
    // a pixel that none of those added reaches comes out the same.
    void DifferingTriangles(const TargetWrite& a, const TargetWrite& b, Change* change)
    {
        const auto same = [&](uint32_t now, uint32_t before) {
            return m_now.triangleDigests[a.firstTriangle + now] == m_before.triangleDigests[b.firstTriangle + before];
        };
        if (a.triangles == b.triangles) {
            for (uint32_t triangle = 0; triangle < a.triangles; ++triangle) {
                if (same(triangle, triangle))
                    continue;
                change->Add(m_now.triangleBoxes[a.firstTriangle + triangle]);
                change->Add(m_before.triangleBoxes[b.firstTriangle + triangle]);
            }
            return;
        }
        uint32_t nowEnd = a.triangles, beforeEnd = b.triangles;
        while (nowEnd > 0 && beforeEnd > 0 && same(nowEnd - 1, beforeEnd - 1))
            --nowEnd, --beforeEnd;
        const auto skip = [&](uint32_t* now, uint32_t nowSkipped, uint32_t* before, uint32_t beforeSkipped) {
            for (; nowSkipped > 0; --nowSkipped)
                change->Add(m_now.triangleBoxes[a.firstTriangle + (*now)++]);
            for (; beforeSkipped > 0; --beforeSkipped)
                change->Add(m_before.triangleBoxes[b.firstTriangle + (*before)++]);
        };
        uint32_t now = 0, before = 0;
        while (now < nowEnd && before < beforeEnd) {
            if (same(now, before)) {
                ++now, ++before;
                continue;
            }
            uint32_t nowSkipped = 1, beforeSkipped = 1;
            bool found = false;
            for (uint32_t skipped = 1; skipped <= 2 * RESYNC_REACH && !found; ++skipped)
                for (uint32_t first = 0; first <= skipped && !found; ++first) {
                    const uint32_t second = skipped - first;
                    found = first <= RESYNC_REACH && second <= RESYNC_REACH && now + first < nowEnd
                        && before + second < beforeEnd && same(now + first, before + second);
                    if (found)
                        nowSkipped = first, beforeSkipped = second;
                }
            skip(&now, nowSkipped, &before, beforeSkipped);
        }
        skip(&now, nowEnd - now, &before, beforeEnd - before);
    }

    // An equal write draws again what changed in the textures it reads.
    void Matched(const TargetWrite& now, const TargetWrite& before, Change* change)
    {
        // What the frame before read was not what it left: the read cannot be followed.
        if (!before.settled) {
            change->whole = true;
            return;
        }
        for (int slot = 0; slot < TEXTURE_SLOTS; ++slot) {
            const uint32_t texture = now.reads[slot];
            const auto found = m_changes.find(texture);
            if (texture == 0 || found == m_changes.end() || found->second.None())
                continue;
            const Change& read = found->second;
            const auto size = m_sizes.find(texture);
            const bool atTexcoord = (now.texcoordSlots >> slot & 1u) != 0;
            if (!now.bounded) {
                change->whole = true;
            } else if (atTexcoord && now.quad && !read.whole && size != m_sizes.end()) {
                for (const Box& part : read.region.parts)
                    change->Add(ShownThroughQuad(now, part, size->second));
            } else if (atTexcoord && now.triangleTexcoords && !read.whole && size != m_sizes.end()) {
                for (const Box& part : read.region.parts)
                    ShownThroughTriangles(now, part, size->second, change);
            } else {
                change->Add(now.bounds);
            }
        }
    }

    // The box of the pixels two uploads over one box differ in (empty when they are the same).
    Box DifferingPixels(const TargetWrite& a, const TargetWrite& b) const
    {
        const int height = a.bounds.Height();
        const size_t rowBytes = a.uploadBytes / static_cast<size_t>(height);
        const size_t pixelBytes = rowBytes / static_cast<size_t>(a.bounds.Width());
        const uint8_t* now = m_now.uploads.data() + a.uploadData;
        const uint8_t* before = m_before.uploads.data() + b.uploadData;
        Region differing;
        for (int row = 0; row < height; ++row) {
            const uint8_t* x = now + static_cast<size_t>(row) * rowBytes;
            const uint8_t* y = before + static_cast<size_t>(row) * rowBytes;
            if (std::memcmp(x, y, rowBytes) == 0)
                continue;
            size_t first = 0;
            while (x[first] == y[first])
                ++first;
            size_t last = rowBytes;
            while (x[last - 1] == y[last - 1])
                --last;
            const int top = a.bounds.top + row;
            differing.Add({a.bounds.left + static_cast<int>(first / pixelBytes), top,
                a.bounds.left + static_cast<int>((last + pixelBytes - 1) / pixelBytes), top + 1});
        }
        return differing.box;
    }

    // A matched triangle list that reads a change adds the triangles whose texture coordinates reach
    // it (one texel more each way for filtering); a triangle sampling outside the texture, which may
    // wrap, adds itself.
    void ShownThroughTriangles(const TargetWrite& write, const Box& texels, const TargetSize& size, Change* change) const
    {
        const float width = static_cast<float>(size.width);
        const float height = static_cast<float>(size.height);
        for (uint32_t triangle = 0; triangle < write.triangles; ++triangle) {
            const float* uv = m_now.triangleTexcoords[write.firstTriangle + triangle].box;
            const bool inside = uv[0] >= 0 && uv[1] >= 0 && uv[2] <= 1 && uv[3] <= 1;
            const bool reaches = uv[0] * width - 1 < static_cast<float>(texels.right)
                && uv[2] * width + 1 > static_cast<float>(texels.left) && uv[1] * height - 1 < static_cast<float>(texels.bottom)
                && uv[3] * height + 1 > static_cast<float>(texels.top);
            if (!inside || reaches || !(uv[0] <= uv[2] && uv[1] <= uv[3]))
                change->Add(m_now.triangleBoxes[write.firstTriangle + triangle]);
        }
    }

    static bool SameBox(const Box& a, const Box& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }

    const FrameWrites& m_now;
    const FrameWrites& m_before;
    const std::unordered_map<uint32_t, TargetSize>& m_sizes;
    std::unordered_map<uint32_t, Indexes> m_nowTargets;
    std::unordered_map<uint32_t, Indexes> m_beforeTargets;
    std::unordered_map<uint32_t, Change> m_changes;
};

}  // namespace

Clips FindClips(
    const FrameWrites& now, const FrameWrites& before, const std::unordered_map<uint32_t, TargetSize>& sizes)
{
    return ClipFinder(now, before, sizes).Find();
}

}  // namespace platform::gpu
