#pragma once
// The instance targets of with-statements (With.h): the instances a target code names.

struct WithTargets;

// Adds the live instances of a target code (-3 all, an object index with its descendants, an instance
// id) in collection order (CodeServices::collectWithTargets).
void Instance_CollectWithTargets(int targetCode, WithTargets* targets);
