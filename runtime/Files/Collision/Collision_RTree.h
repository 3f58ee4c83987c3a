#pragma once
// RTree: Guttman's R-tree over 2-D float rectangles with the quadratic split.
//
// A node holds up to MaxBranches branches {rectangle, child, data}; a leaf (level 0) uses data, an
// inner node (level > 0) uses child. Every node but the root holds at least MinBranches. Nodes come
// from pages of PageSize nodes taken whole from the memory manager; released nodes go on a free
// list that is used first, and pages are freed only with the tree.

#include <cstdint>

struct RTreeRect {
    float minX, minY, maxX, maxY;

    // Closed: touching rectangles overlap.
    bool Overlaps(const RTreeRect& other) const
    {
        return !(minX > other.maxX || other.minX > maxX || minY > other.maxY || other.minY > maxY);
    }
};

template <typename Data, typename Coord, typename Real, int MaxBranches, int MinBranches>
class RTree {
public:
    struct Node;
    struct Branch {
        RTreeRect rect;
        Node* child;
        Data data;
    };
    struct Node {
        int32_t count;
        // 0 leaf; -1 while freshly allocated.
        int32_t level;
        Branch branch[MaxBranches];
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
    bool RemoveFrom(const RTreeRect& rect, Data data, Node* node, Node** reinsert, int* reinsertCount);
    bool SearchNode(const Node* node, const RTreeRect& rect, int32_t* counter, Callback callback, void* context) const;
    bool SearchLineNode(
        const Node* node, const float line[4], int32_t* counter, Callback callback, void* context) const;

    // Allocator: the newest page is filled in order; released nodes are chained through branch[0].child.
    Node** m_pages = nullptr;
    int m_pageCount = 0;
    int m_pageSize;
    int m_usedInPage;
    Node* m_freeList = nullptr;
    Node* m_root;
};
