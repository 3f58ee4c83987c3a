#pragma once
// RTree: Guttman's R-tree over 2-D float rectangles with the quadratic split.
//
// A node holds up to MaxBranches branches {rectangle, child or data}; a leaf (level 0) holds data, an
// inner node (level > 0) children. Every node but the root holds at least MinBranches. A node keeps its
// branch boxes edge by edge (all left edges, then all top edges, ...), so one branch-free pass tests
// every branch against a box. Nodes come from pages of PageSize nodes taken whole from the memory
// manager; released nodes go on a free list that is used first, and pages are freed only with the tree.

#include <cstdint>
#include <type_traits>

#include <xmmintrin.h>

struct RTreeRect {
    float minX, minY, maxX, maxY;

    // Closed: touching rectangles overlap.
    bool Overlaps(const RTreeRect& other) const
    {
        return !(minX > other.maxX || other.minX > maxX || minY > other.maxY || other.minY > maxY);
    }
    bool Contains(const RTreeRect& other) const
    {
        return minX <= other.minX && minY <= other.minY && other.maxX <= maxX && other.maxY <= maxY;
    }
};

template <typename Data, typename Coord, typename Real, int MaxBranches, int MinBranches>
class RTree {
public:
    static constexpr int MAX_BRANCHES = MaxBranches;
    static constexpr int MIN_BRANCHES = MinBranches;
    struct Node;
    struct Branch {
        RTreeRect rect;
        Node* child;
        Data data;
    };
    static_assert(std::is_trivially_copyable_v<Data>, "a leaf shares its slots with the children's pointers");
    static_assert(MaxBranches <= 32, "a node's overlapping branches are the bits of one 32-bit mask");
    struct Node {
        // The edge arrays are padded to whole groups of four so the compiler can test them four at once.
        static constexpr int LANES = (MaxBranches + 3) / 4 * 4;

        int32_t count;
        // 0 leaf; -1 while freshly allocated.
        int32_t level;
        float minX[LANES];
        float minY[LANES];
        float maxX[LANES];
        float maxY[LANES];
        union {
            Node* child[MaxBranches];
            Data data[MaxBranches];
        };

        RTreeRect Rect(int index) const { return {minX[index], minY[index], maxX[index], maxY[index]}; }
        void SetRect(int index, const RTreeRect& rect)
        {
            minX[index] = rect.minX;
            minY[index] = rect.minY;
            maxX[index] = rect.maxX;
            maxY[index] = rect.maxY;
        }
        Branch Get(int index) const
        {
            return level == 0 ? Branch{Rect(index), nullptr, data[index]} : Branch{Rect(index), child[index], Data{}};
        }
        void Set(int index, const Branch& branch)
        {
            SetRect(index, branch.rect);
            if (level == 0)
                data[index] = branch.data;
            else
                child[index] = branch.child;
        }
        // Bit i set when branch i overlaps the rectangle (closed, as RTreeRect::Overlaps: a NaN edge
        // separates nothing). Four lanes are tested at once; the unused ones are cut off at the end.
        uint32_t Overlapping(const RTreeRect& rect) const
        {
            const __m128 left = _mm_set1_ps(rect.minX);
            const __m128 top = _mm_set1_ps(rect.minY);
            const __m128 right = _mm_set1_ps(rect.maxX);
            const __m128 bottom = _mm_set1_ps(rect.maxY);
            uint32_t mask = 0;
            for (int group = 0; group < LANES; group += 4) {
                const __m128 apartX = _mm_or_ps(
                    _mm_cmpgt_ps(_mm_loadu_ps(minX + group), right), _mm_cmpgt_ps(left, _mm_loadu_ps(maxX + group)));
                const __m128 apartY = _mm_or_ps(
                    _mm_cmpgt_ps(_mm_loadu_ps(minY + group), bottom), _mm_cmpgt_ps(top, _mm_loadu_ps(maxY + group)));
                mask |= static_cast<uint32_t>(~_mm_movemask_ps(_mm_or_ps(apartX, apartY)) & 0xF) << group;
            }
            return mask & static_cast<uint32_t>((uint64_t{1} << count) - 1u);
        }
    };
    // False stops the search.
    using Callback = bool (*)(Data data, void* context);

    explicit RTree(int pageSize = 1024);
    virtual ~RTree();
    RTree(const RTree&) = delete;
    RTree& operator=(const RTree&) = delete;

    // True when the root split.
    bool Insert(const RTreeRect& rect, Data data, int level = 0);
    // True when the data was not found: the rectangle steers the descent, so a stale one may miss it.
    bool Remove(const RTreeRect& rect, Data data);
    // Gives the data found through from (as Remove finds it) the box to. The entry is changed in place
    // when to fits the box its leaf has in the parent, so no box above it changes; else it is removed
    // and inserted again. True when the data was not found.
    bool Move(const RTreeRect& from, const RTreeRect& to, Data data);
    // Calls back for every leaf entry overlapping the rectangle, counting each; false when stopped.
    bool Search(const RTreeRect& rect, int32_t* counter, Callback callback, void* context) const;
    // As Search, with the segment's line test at every branch; the number of leaf entries met.
    int32_t SearchLine(float x1, float y1, float x2, float y2, Callback callback, void* context) const;
    RTreeRect NodeCover(const Node* node) const;
    const Node* Root() const { return m_root; }

private:
    Node* AllocNode();
    void FreeNode(Node* node);
    // A root split: a new root one level higher over the old root and the node split off.
    void GrowRoot(Node* splitOff);
    bool InsertBranch(const Branch& branch, Node* node, Node** newNode, int level);
    bool AddBranch(const Branch& branch, Node* node, Node** newNode);
    int PickBranch(const RTreeRect& rect, const Node* node) const;
    void SplitNode(Node* node, const Branch& extra, Node** newNode);
    enum class Found { Missing, InPlace, Removed };
    // Finds the data through boxes overlapping from; with a to, an entry whose leaf's bound holds it
    // takes it in place, else the entry is removed. Underfull nodes on the way go to reinsert.
    Found TakeFrom(const RTreeRect& from, const RTreeRect* to, Data data, Node* node, const RTreeRect* bound,
        Node** reinsert, int* reinsertCount);
    // Re-enters the entries of the nodes a removal took off, and drops a root left with one child.
    void Condense(Node* const* reinsert, int reinsertCount);
    bool SearchNode(const Node* node, const RTreeRect& rect, int32_t* counter, Callback callback, void* context) const;
    bool SearchLineNode(
        const Node* node, const float line[4], int32_t* counter, Callback callback, void* context) const;

    // Allocator: the newest page is filled in order; released nodes are chained through child[0].
    Node** m_pages = nullptr;
    int m_pageCount = 0;
    int m_pageSize;
    int m_usedInPage;
    Node* m_freeList = nullptr;
    Node* m_root;
};
