/*
 * Stores instance pointers under bounding rectangles in a balanced tree and reports the entries a
 * rectangle or a line meets. Nodes at level 0 hold the data, nodes above hold children with the
 * rectangles covering them, and all nodes come from pages recycled through a free list. An
 * insertion descends to a given level and passes splits back up, where a split root gains a new
 * root above it. Remove and Move share one descent that collects nodes left too empty, whose
 * entries are then inserted again at their old level. Searches hand leaf entries to a callback
 * that can end them by returning false.
 */
#include "Files/Collision/Collision_RTree.h"

#include <algorithm>
#include <limits>

#include "Files/Base/MemoryManager.h"

// The declaration is enough, as the tree stores and compares these pointers without looking behind
// them.
class CInstance;

namespace {
// Edges are subtracted as they are, so a rectangle of zero width or height has area 0: 0..15 by
// 0..11 gives 165.
inline float Area(const RTreeRect& r) { return (r.maxX - r.minX) * (r.maxY - r.minY); }

inline RTreeRect Combine(const RTreeRect& a, const RTreeRect& b)
{
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

// Asks for every cache line of a node the search is about to read.
template <typename Node>
void Prefetch(const Node* node)
{
    const char* bytes = reinterpret_cast<const char*>(node);
    // The step is a 64-byte cache line. A prefetch is only a hint and changes no result.
    for (size_t offset = 0; offset < sizeof(Node); offset += 64)
        _mm_prefetch(bytes + offset, _MM_HINT_T0);
}

// The segment (x0, y0) + (dx >= 0, dy) against a box with whole-pixel right and bottom edges.
bool LineMeets(const float line[4], const RTreeRect& box)
{
    const float x0 = line[0];
    const float y0 = line[1];
    const float dx = line[2];
    const float dy = line[3];
    // Cheap rejection by the segment's bounding box. The right and bottom edges reach one further:
    // with maxX = 10 a start at 10.5 can still meet the box, one at 11 cannot.
    if (x0 >= box.maxX + 1.0f || x0 + dx < box.minX || std::min(y0, y0 + dy) >= box.maxY + 1.0f
        || box.minY > std::max(y0, y0 + dy))
        return false;
    float startY = y0;
    float endY = y0 + dy;
    // Narrows the segment to the box's columns. From (0, 0) with dx = 20, dy = 10 against x 8..12,
    // y 7..9: startY = 4 and endY = 6, both above 7, so it misses although the bounding boxes
    // overlap. A vertical segment skips this, which also avoids dividing by zero.
    if (dx > 0.0f) {
        if (box.minX > x0)
            startY = y0 + (box.minX - x0) * dy / dx;
        if (box.maxX < x0 + dx)
            endY = y0 + (box.maxX - x0) * dy / dx;
    }
    // Only when both ends lie on the same side does the segment pass by; ends on opposite sides
    // mean it crosses.
    return !((startY < box.minY && endY < box.minY) || (startY >= box.maxY + 1.0f && endY >= box.maxY + 1.0f));
}
}  // namespace

// Counting the current page as full makes the first AllocNode fetch one. A root therefore exists
// from the start, as an empty leaf.
template <typename D, typename C, typename R, int MaxB, int MinB>
RTree<D, C, R, MaxB, MinB>::RTree(int pageSize) : m_pageSize(pageSize), m_usedInPage(pageSize)
{
    m_root = AllocNode();
    m_root->level = 0;
}

// Nodes live inside the pages, those on the free list included, so freeing the pages frees them
// all. The instances are not touched.
template <typename D, typename C, typename R, int MaxB, int MinB>
RTree<D, C, R, MaxB, MinB>::~RTree()
{
    for (int page = 0; page < m_pageCount; ++page)
        MemoryManager_Free(m_pages[page]);
    MemoryManager_Free(m_pages);
}

// ---- Nodes ----

template <typename D, typename C, typename R, int MaxB, int MinB>
typename RTree<D, C, R, MaxB, MinB>::Node* RTree<D, C, R, MaxB, MinB>::AllocNode()
{
    Node* node;
    if (m_freeList != nullptr) {
        node = m_freeList;
        m_freeList = node->child[0];
    } else {
        // Only the array of page pointers is reallocated. The pages stay where they are, so node
        // pointers held elsewhere in the tree remain valid as it grows.
        if (m_usedInPage == m_pageSize) {
            MemoryManager_ReallocPtr(
                reinterpret_cast<void**>(&m_pages), sizeof(Node*) * (m_pageCount + 1), __FILE__, __LINE__);
            m_pages[m_pageCount++]
                = static_cast<Node*>(MemoryManager_Alloc(sizeof(Node) * m_pageSize, __FILE__, __LINE__, false));
            m_usedInPage = 0;
        }
        node = &m_pages[m_pageCount - 1][m_usedInPage++];
    }
    node->count = 0;
    // The caller must set the real level before the node is used, since descents tell leaves from
    // inner nodes by it.
    node->level = -1;
    // The overlap test reads every lane: unused ones hold defined values.
    for (float* edges : {node->minX, node->minY, node->maxX, node->maxY})
        std::fill(edges, edges + Node::LANES, 0.0f);
    return node;
}

// Links the node into the free list through child[0], overwriting it: whoever still needs that
// child must read it first.
template <typename D, typename C, typename R, int MaxB, int MinB>
void RTree<D, C, R, MaxB, MinB>::FreeNode(Node* node)
{
    node->child[0] = m_freeList;
    m_freeList = node;
}

// The node must hold at least one entry, since the first rectangle is taken without looking at
// count.
template <typename D, typename C, typename R, int MaxB, int MinB>
RTreeRect RTree<D, C, R, MaxB, MinB>::NodeCover(const Node* node) const
{
    RTreeRect cover = node->Rect(0);
    for (int index = 1; index < node->count; ++index)
        cover = Combine(cover, node->Rect(index));
    return cover;
}

// ---- Insert ----

template <typename D, typename C, typename R, int MaxB, int MinB>
bool RTree<D, C, R, MaxB, MinB>::Insert(const RTreeRect& rect, D data, int level)
{
    const Branch branch{rect, nullptr, data};
    Node* newNode = nullptr;
    // True means the root itself was split, leaving its second half in newNode without a parent.
    if (!InsertBranch(branch, m_root, &newNode, level))
        return false;
    GrowRoot(newNode);
    return true;
}

// Puts a new root above the old one and its split-off half. The tree gains height only here, at
// the top, which keeps all leaves at the same depth. Two entries fit in a fresh node, so no split
// target is passed.
template <typename D, typename C, typename R, int MaxB, int MinB>
void RTree<D, C, R, MaxB, MinB>::GrowRoot(Node* splitOff)
{
    Node* root = AllocNode();
    root->level = m_root->level + 1;
    AddBranch(Branch{NodeCover(m_root), m_root, D{}}, root, nullptr);
    AddBranch(Branch{NodeCover(splitOff), splitOff, D{}}, root, nullptr);
    m_root = root;
}

// Returns true when this node was split, with its new sibling in newNode for the caller to attach.
// The level must not lie above the starting node's, or the descent would run past the leaves.
template <typename D, typename C, typename R, int MaxB, int MinB>
bool RTree<D, C, R, MaxB, MinB>::InsertBranch(const Branch& branch, Node* node, Node** newNode, int level)
{
    if (node->level == level)
        return AddBranch(branch, node, newNode);
    const int chosen = PickBranch(branch.rect, node);
    Node* path = node->child[chosen];
    Node* split = nullptr;
    if (!InsertBranch(branch, path, &split, level)) {
        // Without a split the child only gained an entry, so widening its rectangle is enough.
        node->SetRect(chosen, Combine(branch.rect, node->Rect(chosen)));
        return false;
    }
    // A split moved entries out of the child, so its rectangle may have shrunk and is computed
    // afresh. Adding the sibling can in turn split this node.
    node->SetRect(chosen, NodeCover(path));
    return AddBranch(Branch{NodeCover(split), split, D{}}, node, newNode);
}

// A null newNode is allowed only while the node has room, since a split writes through it.
template <typename D, typename C, typename R, int MaxB, int MinB>
bool RTree<D, C, R, MaxB, MinB>::AddBranch(const Branch& branch, Node* node, Node** newNode)
{
    if (node->count < MaxB) {
        node->Set(node->count++, branch);
        return false;
    }
    SplitNode(node, branch, newNode);
    return true;
}

// Takes the child whose rectangle grows least, and the smaller one on a tie. For the point (12,
// 5), a child 0..10 by 0..10 would grow from 100 to 120, while 10..30 by 0..10 grows by 0 and is
// chosen.
template <typename D, typename C, typename R, int MaxB, int MinB>
int RTree<D, C, R, MaxB, MinB>::PickBranch(const RTreeRect& rect, const Node* node) const
{
    int best = 0;
    float bestIncrease = 0.0f;
    float bestArea = 0.0f;
    for (int index = 0; index < node->count; ++index) {
        const RTreeRect branch = node->Rect(index);
        const float area = Area(branch);
        const float increase = Area(Combine(rect, branch)) - area;
        if (index == 0 || increase < bestIncrease || (increase == bestIncrease && area < bestArea)) {
            best = index;
            bestIncrease = increase;
            bestArea = area;
        }
    }
    return best;
}

// ---- Quadratic split ----

template <typename D, typename C, typename R, int MaxB, int MinB>
void RTree<D, C, R, MaxB, MinB>::SplitNode(Node* node, const Branch& extra, Node** newNode)
{
    constexpr int TOTAL = MaxB + 1;
    // The entries are copied out first because the node is refilled in place below.
    Branch all[TOTAL];
    for (int index = 0; index < MaxB; ++index)
        all[index] = node->Get(index);
    all[MaxB] = extra;

    int group[TOTAL];
    std::fill(group, group + TOTAL, -1);
    RTreeRect cover[2];
    int count[2] = {0, 0};
    const auto assign = [&](int index, int to) {
        cover[to] = count[to] == 0 ? all[index].rect : Combine(cover[to], all[index].rect);
        group[index] = to;
        ++count[to];
    };

    // Seeds: the pair that wastes the most area together.
    int seed0 = 0;
    int seed1 = 1;
    // Waste can be negative: two equal 10 by 10 rectangles give 100 - 100 - 100 = -100. Starting
    // at the lowest float lets any pair win.
    float worst = -std::numeric_limits<float>::max();
    for (int a = 0; a < TOTAL - 1; ++a) {
        for (int b = a + 1; b < TOTAL; ++b) {
            const float waste = Area(Combine(all[a].rect, all[b].rect)) - Area(all[a].rect) - Area(all[b].rect);
            if (waste > worst) {
                worst = waste;
                seed0 = a;
                seed1 = b;
            }
        }
    }
    assign(seed0, 0);
    assign(seed1, 1);

    // Stops early once a group is so large that the other needs all the remaining entries to reach
    // MinB. With 32 and 12 that is 21 of the 33.
    while (count[0] + count[1] < TOTAL && count[0] < TOTAL - MinB && count[1] < TOTAL - MinB) {
        float biggest = -1.0f;
        int chosen = 0;
        int chosenGroup = 0;
        for (int index = 0; index < TOTAL; ++index) {
            if (group[index] != -1)
                continue;
            const float growth0 = Area(Combine(all[index].rect, cover[0])) - Area(cover[0]);
            const float growth1 = Area(Combine(all[index].rect, cover[1])) - Area(cover[1]);
            // The entry with the strongest preference goes first: growth of 5 in group 0 against
            // 30 in group 1 is a difference of 25 in favour of group 0. Equal differences favour
            // the group with fewer entries.
            float difference = growth1 - growth0;
            const int to = difference >= 0.0f ? 0 : 1;
            difference = std::abs(difference);
            if (difference > biggest || (difference == biggest && count[to] < count[chosenGroup])) {
                biggest = difference;
                chosen = index;
                chosenGroup = to;
            }
        }
        assign(chosen, chosenGroup);
    }
    if (count[0] + count[1] < TOTAL) {
        const int rest = count[0] >= TOTAL - MinB ? 1 : 0;
        for (int index = 0; index < TOTAL; ++index) {
            if (group[index] == -1)
                assign(index, rest);
        }
    }

    const int level = node->level;
    *newNode = AllocNode();
    (*newNode)->level = level;
    // Emptied and refilled from the copies. Neither group can exceed MaxB, so AddBranch never
    // needs a split target here.
    node->count = 0;
    for (int index = 0; index < TOTAL; ++index)
        AddBranch(all[index], group[index] == 0 ? node : *newNode, nullptr);
}

// ---- Remove ----

template <typename D, typename C, typename R, int MaxB, int MinB>
bool RTree<D, C, R, MaxB, MinB>::Remove(const RTreeRect& rect, D data)
{
    // A removal takes at most one node off per level.
    Node* reinsert[64];
    int reinsertCount = 0;
    // The result reads in reverse: true means the data was not found. The rectangle only steers
    // the descent, and the leaf compares data alone, so it must overlap the rectangles leading to
    // the entry.
    if (TakeFrom(rect, nullptr, data, m_root, nullptr, reinsert, &reinsertCount) == Found::Missing)
        return true;
    Condense(reinsert, reinsertCount);
    return false;
}

// Changes the rectangle in the leaf when it still fits there, otherwise takes the entry out and
// inserts it again. As with Remove, true means it was not found.
template <typename D, typename C, typename R, int MaxB, int MinB>
bool RTree<D, C, R, MaxB, MinB>::Move(const RTreeRect& from, const RTreeRect& to, D data)
{
    Node* reinsert[64];
    int reinsertCount = 0;
    switch (TakeFrom(from, &to, data, m_root, nullptr, reinsert, &reinsertCount)) {
    case Found::Missing:
        return true;
    case Found::InPlace:
        return false;
    case Found::Removed:
        break;
    }
    Condense(reinsert, reinsertCount);
    Insert(to, data);
    return false;
}

// Entries return at their orphan's own level: those of a level 1 node are leaves and must hang
// under level 1 again to keep the depth even. The orphan is freed only after its entries have been
// read.
template <typename D, typename C, typename R, int MaxB, int MinB>
void RTree<D, C, R, MaxB, MinB>::Condense(Node* const* reinsert, int reinsertCount)
{
    for (int index = 0; index < reinsertCount; ++index) {
        Node* orphan = reinsert[index];
        for (int entry = 0; entry < orphan->count; ++entry) {
            Node* newNode = nullptr;
            if (InsertBranch(orphan->Get(entry), m_root, &newNode, orphan->level))
                GrowRoot(newNode);
        }
        FreeNode(orphan);
    }
    // An inner root with one child adds a level for nothing. Dropping it keeps two or more entries
    // in an inner root, so a removal still leaves a child to descend into. The child is read
    // before FreeNode overwrites the link.
    if (m_root->count == 1 && m_root->level > 0) {
        Node* child = m_root->child[0];
        FreeNode(m_root);
        m_root = child;
    }
}

// Finds the entry and rewrites or removes it. The bound is this node's rectangle as its parent
// stores it, null for the root; underfull nodes are collected in reinsert on the way back up.
template <typename D, typename C, typename R, int MaxB, int MinB>
typename RTree<D, C, R, MaxB, MinB>::Found RTree<D, C, R, MaxB, MinB>::TakeFrom(const RTreeRect& from,
    const RTreeRect* to, D data, Node* node, const RTreeRect* bound, Node** reinsert, int* reinsertCount)
{
    if (node->level == 0) {
        for (int index = 0; index < node->count; ++index) {
            if (node->data[index] != data)
                continue;
            // While the new rectangle stays inside the bound, every ancestor still covers it and
            // nothing above needs changing. A root leaf has no ancestor, so any rectangle fits.
            if (to != nullptr && (bound == nullptr || bound->Contains(*to))) {
                node->SetRect(index, *to);
                return Found::InPlace;
            }
            // The last entry fills the gap, so order is not kept: removing entry 1 of 5 moves
            // entry 4 into its slot.
            node->Set(index, node->Get(--node->count));
            return Found::Removed;
        }
        return Found::Missing;
    }
    const uint32_t candidates = node->Overlapping(from);
    for (uint32_t each = candidates; each != 0; each &= each - 1)
        Prefetch(node->child[__builtin_ctz(each)]);
    // Each set bit is an entry, lowest first: 12 (binary 1100) gives entry 2, then 8 gives entry
    // 3, then 0 ends the loop. Rectangles may overlap, so a miss in one child moves on to the
    // next.
    for (uint32_t overlapping = candidates; overlapping != 0; overlapping &= overlapping - 1) {
        const int index = __builtin_ctz(overlapping);
        const RTreeRect branchRect = node->Rect(index);
        Node* child = node->child[index];
        const Found found = TakeFrom(from, to, data, child, &branchRect, reinsert, reinsertCount);
        if (found == Found::Missing)
            continue;
        if (found == Found::InPlace)
            return found;
        if (child->count >= MinB) {
            node->SetRect(index, NodeCover(child));
        } else {
            // The underfull child is detached here and its entries wait for Condense. Refilling
            // the slot makes the candidate bits stale, so the loop must return at once.
            reinsert[(*reinsertCount)++] = child;
            node->Set(index, node->Get(--node->count));
        }
        return found;
    }
    return Found::Missing;
}

// ---- Search ----

template <typename D, typename C, typename R, int MaxB, int MinB>
bool RTree<D, C, R, MaxB, MinB>::Search(const RTreeRect& rect, int32_t* counter, Callback callback, void* context) const
{
    return SearchNode(m_root, rect, counter, callback, context);
}

// Returns false once the callback has ended the search, which unwinds every level above. The
// counter is added to and not reset, so the caller sets its starting value.
template <typename D, typename C, typename R, int MaxB, int MinB>
bool RTree<D, C, R, MaxB, MinB>::SearchNode(
    const Node* node, const RTreeRect& rect, int32_t* counter, Callback callback, void* context) const
{
    uint32_t overlapping = node->Overlapping(rect);
    if (node->level == 0) {
        for (; overlapping != 0; overlapping &= overlapping - 1) {
            // Counted before the call, so the entry that ends the search is included.
            ++*counter;
            if (!callback(node->data[__builtin_ctz(overlapping)], context))
                return false;
        }
        return true;
    }
    // Every child the search will enter is fetched at once, so their loads overlap.
    for (uint32_t each = overlapping; each != 0; each &= each - 1)
        Prefetch(node->child[__builtin_ctz(each)]);
    for (; overlapping != 0; overlapping &= overlapping - 1) {
        if (!SearchNode(node->child[__builtin_ctz(overlapping)], rect, counter, callback, context))
            return false;
    }
    return true;
}

template <typename D, typename C, typename R, int MaxB, int MinB>
int32_t RTree<D, C, R, MaxB, MinB>::SearchLine(
    float x1, float y1, float x2, float y2, Callback callback, void* context) const
{
    // LineMeets needs dx >= 0. Swapping both ends keeps the segment the same: (10, 0) to (2, 4)
    // becomes start (2, 4) with dx = 8, dy = -4.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const float line[4] = {x1, y1, x2 - x1, y2 - y1};
    int32_t counter = 0;
    SearchLineNode(m_root, line, &counter, callback, context);
    return counter;
}

template <typename D, typename C, typename R, int MaxB, int MinB>
bool RTree<D, C, R, MaxB, MinB>::SearchLineNode(
    const Node* node, const float line[4], int32_t* counter, Callback callback, void* context) const
{
    // Entries are tested one at a time up to count, so unused lanes are never looked at.
    for (int index = 0; index < node->count; ++index) {
        if (!LineMeets(line, node->Rect(index)))
            continue;
        if (node->level > 0) {
            if (!SearchLineNode(node->child[index], line, counter, callback, context))
                return false;
        } else {
            ++*counter;
            if (!callback(node->data[index], context))
                return false;
        }
    }
    return true;
}

// The one tree the runtime uses.
template class RTree<CInstance*, float, float, 32, 12>;
