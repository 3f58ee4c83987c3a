// The R-tree against a brute-force walk: splits, removals with stale boxes, closed overlap and the
// line search.

#include "Files/Collision/Collision_RTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "Files/Collision/Collision.h"

namespace {

// Entries are never dereferenced: a number stands for an instance.
CInstance* Entry(int number) { return reinterpret_cast<CInstance*>(static_cast<intptr_t>(number) * 16); }

// Returning true keeps the search running, so the set ends up with whatever the search reports.
bool Collect(CInstance* data, void* context)
{
    static_cast<std::set<CInstance*>*>(context)->insert(data);
    return true;
}

// The set swallows duplicates while Search counts every report, so comparing the two numbers
// exposes an entry reported twice: one entry met twice gives hits 2 and a set of 1.
std::set<CInstance*> Found(const InstanceTree& tree, const RTreeRect& rect)
{
    std::set<CInstance*> found;
    int32_t hits = 0;
    tree.Search(rect, &hits, Collect, &found);
    EXPECT_EQ(hits, static_cast<int32_t>(found.size()));
    return found;
}

TEST(RTreeTest, AFullLeafsNextRectangleSplitsItAndTheRootGainsALevel)
{
    constexpr int FULL = InstanceTree::MAX_BRANCHES;
    InstanceTree tree;
    // The boxes are 5 wide with gaps of 5, so index 3 spans 30 to 35 and no two touch. Insert
    // returns false as long as the root has not split.
    for (int index = 0; index < FULL; ++index)
        EXPECT_FALSE(tree.Insert({index * 10.0f, 0, index * 10.0f + 5, 5}, Entry(index)));
    EXPECT_EQ(tree.Root()->level, 0);
    EXPECT_EQ(tree.Root()->count, FULL);
    // The last box ends at (FULL - 1) * 10 + 5, five short of the query's right edge, so every
    // branch of the one leaf must answer.
    EXPECT_EQ(Found(tree, {-100, -100, FULL * 10.0f, 1000}).size(), static_cast<size_t>(FULL)) << "a full node";

    // One more entry than a node holds forces the split: the old root becomes one of two leaves
    // under a new root at level 1.
    EXPECT_TRUE(tree.Insert({FULL * 10.0f, 0, FULL * 10.0f + 5, 5}, Entry(FULL)));
    const InstanceTree::Node* root = tree.Root();
    ASSERT_EQ(root->level, 1);
    ASSERT_EQ(root->count, 2);
    int total = 0;
    for (int branch = 0; branch < 2; ++branch) {
        const InstanceTree::Node* child = root->child[branch];
        EXPECT_EQ(child->level, 0);
        EXPECT_GE(child->count, InstanceTree::MIN_BRANCHES);
        total += child->count;
        // The box a parent stores must equal the cover recomputed from the child, since searches
        // descend by the stored one.
        const RTreeRect cover = tree.NodeCover(child);
        const RTreeRect stored = root->Rect(branch);
        EXPECT_EQ(stored.minX, cover.minX);
        EXPECT_EQ(stored.maxX, cover.maxX);
    }
    // The sum shows that the split neither dropped nor doubled an entry.
    EXPECT_EQ(total, FULL + 1);
    EXPECT_EQ(Found(tree, {-100, -100, 1000, 1000}).size(), static_cast<size_t>(FULL + 1));
}

TEST(RTreeTest, OverlapIsClosed)
{
    InstanceTree tree;
    tree.Insert({0, 0, 10, 10}, Entry(1));
    // Only the point (10, 10) is shared. The boxes would be apart if 10 > 10, which is false.
    EXPECT_EQ(Found(tree, {10, 10, 20, 20}).size(), 1u) << "touching corners overlap";
    // 10.001 > 10 separates the boxes in x, although their y ranges overlap.
    EXPECT_EQ(Found(tree, {10.001f, 0, 20, 20}).size(), 0u);
}

TEST(RTreeTest, RandomInsertsAndRemovalsAnswerAsABruteForceWalk)
{
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> place(0, 1000);
    std::uniform_real_distribution<float> size(0, 40);
    InstanceTree tree;
    std::vector<RTreeRect> rects;
    for (int index = 0; index < 2000; ++index) {
        const float x = place(random);
        const float y = place(random);
        // A braced list is evaluated left to right, so the width is drawn before the height and
        // the fixed seed yields a repeatable sequence.
        rects.push_back({x, y, x + size(random), y + size(random)});
        tree.Insert(rects.back(), Entry(index));
    }
    std::vector<bool> present(rects.size(), true);
    // Indices 0, 3, ... 1998 go, which is 667 removals and leaves 1333 entries for the queries.
    for (int index = 0; index < 2000; index += 3) {
        EXPECT_FALSE(tree.Remove(rects[index], Entry(index)));
        present[index] = false;
    }
    EXPECT_TRUE(tree.Remove(rects[0], Entry(0))) << "a second removal finds nothing";
    for (int query = 0; query < 200; ++query) {
        const float x = place(random);
        const float y = place(random);
        const RTreeRect area{x, y, x + 60, y + 60};
        std::set<CInstance*> expected;
        for (size_t index = 0; index < rects.size(); ++index) {
            // The scalar Overlaps is the reference here, closed like the tree's own test, so
            // touching boxes are expected on both sides.
            if (present[index] && rects[index].Overlaps(area))
                expected.insert(Entry(static_cast<int>(index)));
        }
        ASSERT_EQ(Found(tree, area), expected) << query;
    }
}

// Small steps mostly stay inside their leaf's box and are made in place; large ones leave it and are
// re-entered. Either way every search answers as the brute-force walk.
TEST(RTreeTest, MovedEntriesAnswerAsABruteForceWalk)
{
    std::mt19937 random(99);
    std::uniform_real_distribution<float> place(0, 1000);
    InstanceTree tree;
    std::vector<RTreeRect> rects;
    for (int index = 0; index < 1500; ++index) {
        const float x = place(random);
        const float y = place(random);
        rects.push_back({x, y, x + 16, y + 16});
        tree.Insert(rects.back(), Entry(index));
    }
    for (const float reach : {3.0f, 400.0f}) {
        std::uniform_real_distribution<float> step(-reach, reach);
        for (int round = 0; round < 5; ++round) {
            for (size_t index = 0; index < rects.size(); ++index) {
                // The old box is copied before the slot is overwritten, because Move finds the
                // entry through it.
                const RTreeRect from = rects[index];
                const float dx = step(random);
                const float dy = step(random);
                rects[index] = {from.minX + dx, from.minY + dy, from.maxX + dx, from.maxY + dy};
                ASSERT_FALSE(tree.Move(from, rects[index], Entry(static_cast<int>(index))));
            }
        }
        for (int query = 0; query < 100; ++query) {
            const float x = place(random);
            const float y = place(random);
            const RTreeRect area{x, y, x + 60, y + 60};
            std::set<CInstance*> expected;
            for (size_t index = 0; index < rects.size(); ++index) {
                if (rects[index].Overlaps(area))
                    expected.insert(Entry(static_cast<int>(index)));
            }
            ASSERT_EQ(Found(tree, area), expected) << reach << " " << query;
        }
    }
    // Starting at most at 1016 and moving at most 5 * 3 + 5 * 400 = 2015, no box gets past 3031,
    // so nothing overlaps 5000.
    EXPECT_TRUE(tree.Move({5000, 5000, 5001, 5001}, {0, 0, 1, 1}, Entry(3))) << "a stale box misses";
    // The failed move must not have lost its entry: all 1500 are still found.
    EXPECT_EQ(Found(tree, {-5000, -5000, 5000, 5000}).size(), rects.size());
}

TEST(RTreeTest, AStaleBoxMissesAndTheWholeCoverFinds)
{
    InstanceTree tree;
    for (int index = 0; index < 50; ++index)
        tree.Insert({index * 20.0f, 0, index * 20.0f + 10, 10}, Entry(index));
    // The last box ends at 49 * 20 + 10 = 990, so no branch overlaps the given box and the descent
    // finds nothing.
    EXPECT_TRUE(tree.Remove({5000, 5000, 5001, 5001}, Entry(7)));
    // The root's cover overlaps every branch, so the descent can reach the entry wherever it lies.
    // RemoveEntry in the collision tree falls back on the same thing.
    EXPECT_FALSE(tree.Remove(tree.NodeCover(tree.Root()), Entry(7)));
    EXPECT_EQ(Found(tree, {-1, -1, 2000, 20}).size(), 49u);
}

TEST(RTreeTest, SearchStopsWhenTheCallbackSaysSo)
{
    InstanceTree tree;
    for (int index = 0; index < 20; ++index)
        tree.Insert({0, 0, 10, 10}, Entry(index));
    int32_t hits = 0;
    EXPECT_FALSE(tree.Search(
        {0, 0, 1, 1}, &hits, [](CInstance*, void*) { return false; }, nullptr));
    // The entry whose callback stops the search is still counted, and the other 19 are not.
    EXPECT_EQ(hits, 1);
}

TEST(RTreeTest, LineSearchMeetsTheBoxesTheSegmentCrosses)
{
    InstanceTree tree;
    tree.Insert({0, 0, 9, 9}, Entry(1));
    tree.Insert({20, 0, 29, 9}, Entry(2));
    tree.Insert({0, 20, 9, 29}, Entry(3));
    std::set<CInstance*> found;
    // At y = 5 the segment crosses x 20 to 29 and then 0 to 9, while the third box starts at y =
    // 20. Running from 30 down to -5 checks that the order of the end points does not matter.
    EXPECT_EQ(tree.SearchLine(30, 5, -5, 5, Collect, &found), 2) << "drawn right to left";
    EXPECT_EQ(found, (std::set<CInstance*>{Entry(1), Entry(2)}));
    found.clear();
    // x goes from 12 to 18, staying right of the boxes that end at 9 and left of the one that
    // starts at 20.
    EXPECT_EQ(tree.SearchLine(12, 0, 18, 30, Collect, &found), 0) << "between the boxes";
}

}  // namespace
