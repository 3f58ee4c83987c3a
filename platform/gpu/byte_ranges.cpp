/*
 * Both methods find the run of held ranges that the given one meets, erase it and insert at its
 * place what replaces it: the union when adding, up to two leftovers when taking. The list stays
 * sorted with a gap between neighbours, which the searches from the front rely on.
 */
#include "platform/gpu/byte_ranges.h"

#include <algorithm>
#include <iterator>

namespace platform::gpu {

void ByteRanges::Add(ByteRange range)
{
    if (range.begin >= range.end)
        return;
    // The ranges that overlap or touch it become one with it.
    const auto first
        = std::find_if(m_ranges.begin(), m_ranges.end(), [&](const ByteRange& r) { return r.end >= range.begin; });
    auto last = first;
    while (last != m_ranges.end() && last->begin <= range.end) {
        range = {std::min(range.begin, last->begin), std::max(range.end, last->end)};
        ++last;
    }
    // erase gives the place behind the removed run, so what is inserted there keeps the order;
    // where nothing was met it is a plain insertion.
    m_ranges.insert(m_ranges.erase(first, last), range);
    if (m_ranges.size() <= MOST_RANGES)
        return;
    // With gaps of 90, 90 and 5 the last pair is joined; of equal gaps the first is taken.
    size_t nearest = 0;
    for (size_t at = 1; at + 1 < m_ranges.size(); ++at)
        if (m_ranges[at + 1].begin - m_ranges[at].end < m_ranges[nearest + 1].begin - m_ranges[nearest].end)
            nearest = at;
    m_ranges[nearest].end = m_ranges[nearest + 1].end;
    m_ranges.erase(m_ranges.begin() + static_cast<std::ptrdiff_t>(nearest) + 1);
}

void ByteRanges::Take(ByteRange range, std::vector<ByteRange>* taken)
{
    if (range.begin >= range.end)
        return;
    // Strict comparisons, unlike in Add: a range that merely touches shares no byte with the one
    // taken.
    const auto first
        = std::find_if(m_ranges.begin(), m_ranges.end(), [&](const ByteRange& r) { return r.end > range.begin; });
    auto last = first;
    while (last != m_ranges.end() && last->begin < range.end) {
        if (taken != nullptr)
            taken->push_back({std::max(last->begin, range.begin), std::min(last->end, range.end)});
        ++last;
    }
    if (first == last)
        return;
    // What lies outside the range, at either end, stays.
    ByteRange kept[2];
    size_t keptCount = 0;
    if (first->begin < range.begin)
        kept[keptCount++] = {first->begin, range.begin};
    if (std::prev(last)->end > range.end)
        kept[keptCount++] = {range.end, std::prev(last)->end};
    m_ranges.insert(m_ranges.erase(first, last), kept, kept + keptCount);
}

}  // namespace platform::gpu
