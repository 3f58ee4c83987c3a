#pragma once
// The sample skeletons (Samples/: a two-bone arm and a four-bone walk with a weighted mesh) read for the
// tests, and a skeleton text made in the test for hand-worked cases.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Files/Animation/Skeleton_Atlas.h"
#include "Files/Animation/Skeleton_Json.h"

#ifndef SKELETON_SAMPLES
#error "the test program is built with SKELETON_SAMPLES naming the samples folder"
#endif

inline std::string SkeletonSampleText(const std::string& file)
{
    std::ifstream in(std::string(SKELETON_SAMPLES) + "/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SkeletonSample {
    std::unique_ptr<skeleton::Atlas> atlas;
    std::unique_ptr<skeleton::SkeletonData> data;
};

// name: "arm" or "walk". Fails the test when either text does not read.
inline SkeletonSample LoadSkeletonSample(const std::string& name)
{
    SkeletonSample sample;
    std::string error;
    sample.atlas = skeleton::Atlas::Read(SkeletonSampleText(name + ".atlas"), nullptr, error);
    EXPECT_NE(sample.atlas, nullptr) << error;
    sample.data = skeleton::ReadSkeletonJson(SkeletonSampleText(name + ".json"), sample.atlas.get(), error);
    EXPECT_NE(sample.data, nullptr) << error;
    return sample;
}
