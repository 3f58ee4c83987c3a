// Shared buffers are let go by their last holder only.

#include "document/kernels/ShareCounts.h"

#include <gtest/gtest.h>

namespace {

using qor::document::ShareCounts;

TEST(ShareCounts, TheLastHolderFreesTheBuffer)
{
    ShareCounts shares;
    EXPECT_TRUE(shares.Release(4));  // never shared: its one holder
    shares.Share(7);
    shares.Share(7);
    shares.Share(9);
    EXPECT_FALSE(shares.Release(7));
    EXPECT_FALSE(shares.Release(7));
    EXPECT_TRUE(shares.Release(7));
    EXPECT_FALSE(shares.Release(9));
    EXPECT_TRUE(shares.Release(9));
}

TEST(ShareCounts, ForgettingStartsEveryBufferUnshared)
{
    ShareCounts shares;
    shares.Share(3);
    shares.Share(3);
    shares.Forget();
    EXPECT_TRUE(shares.Release(3));
}

}  // namespace
