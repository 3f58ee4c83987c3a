#pragma once
// The collision tree and the collision events.
//
// The boxes of the instances that can collide sit in one R-tree. Two instance lists feed it: the
// tree-refresh list (instances whose box must be re-entered) and the collision-event list (instances
// to test in the next collision pass). An instance is in the tree when its object takes part (object
// flag 0x10) and has collision events or was named by a query (0x08, 0x20), when it is solid, or when
// a query asked about all instances; flags of the exclusion mask keep an instance out. A box that
// holds NaN never enters the tree: a removal finds an entry only through boxes overlapping its own,
// so such an entry could never be found again.

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Files/Collision/Collision_RTree.h"
#include "Files/Instance/Instance.h"

// Wide nodes: a search tests a node's boxes four at a time, so a node of 32 costs little more than one
// of 6 and the tree is two levels shallower. The collision pass of 2,000 moving instances among 10,000
// took 1.8-2.0 ms this way against 2.7-3.0 ms with 6 branches a node.
using InstanceTree = RTree<CInstance*, float, float, 32, 12>;

// Deleted, deactivated, in the tree and destroy-pending keep an instance from being inserted.
constexpr uint32_t COLLISION_EXCLUDED_AT_START = INSTANCE_FLAG_DELETED | INSTANCE_FLAG_DEACTIVATED
    | INSTANCE_FLAG_IN_COLLISION_TREE | INSTANCE_FLAG_DESTROY_PENDING;
constexpr int COLLISION_TREE_PAGE_NODES = 1024;

struct CollisionState {
    InstanceTree* tree = nullptr;
    InstanceList refreshList;
    InstanceList eventList;
    uint32_t exclusionMask = COLLISION_EXCLUDED_AT_START;
    // A query asked about every instance: every instance goes into the tree.
    bool queryAll = false;
    // Rollback-managed instances stay out of the tree and meet in the managed pass.
    bool managedExcluded = false;
    int32_t pass = 0;
    // Statistics of the last pass.
    int32_t treeHits = 0;
    int32_t testedPairs = 0;
    int32_t events = 0;
    std::vector<std::pair<CInstance*, CInstance*>> pairs;
    // (larger object index << 32) | smaller, for every collision event of the complex mode.
    std::unordered_set<uint64_t> pairSet;
};

CollisionState& Collision_State();
// The tree, made when absent.
InstanceTree* Collision_Tree();
// The instance's box as a normalised tree rectangle.
RTreeRect Collision_InstanceRect(const CInstance* instance);

// ---- Tree membership ----
// Enters the instance's current box (kept out when it holds NaN).
void Collision_InsertInstance(CInstance* instance);
// An instance enters a room: its box enters the tree and it is queued for the next pass.
void Collision_AddInstance(CInstance* instance);
// Out of the tree and off both lists (destruction, object changes).
void Collision_RemoveInstance(CInstance* instance);
// Re-enters the boxes of the tree-refresh list.
void Collision_RefreshTree();
// A new tree for the current room's active instances; with reset the query marks of every object
// are cleared first.
void Collision_RebuildTree(bool resetQueryMarks);
// An empty tree and empty lists (room change, game end).
void Collision_ResetTree();

// ---- Collision events ----
// The collision pass of one step.
void HandleCollision();
// Marks the objects that have collision events and fills the pair set.
void CreateColPairs();
