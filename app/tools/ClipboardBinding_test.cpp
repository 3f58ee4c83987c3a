// The clipboard library found in the program's folder: the editor's extension calls reach it and
// hand back its own answers.

#include <gtest/gtest.h>

#include "tools/SorvexStandInFixtures.h"

namespace {

TEST_F(WithTheStandIn, EachCallAnswersWhatTheLibraryAnswers)
{
    const std::string dumped = root + "/dumped.png", loaded = root + "/loaded.png";
    WriteFile(loaded, "picture");
    const std::string path = clipboard;
    ExpectCleanRun(RunInFrame([&] {
        EXPECT_EQ(krl::CallExtension<"clipboard_has_imgdata">().Real(), 0.0);
        EXPECT_EQ(krl::CallExtension<"clipboard_dump_pngfile">(dumped).Real(), 0.0);
        EXPECT_EQ(krl::CallExtension<"clipboard_load_pngfile">(loaded).Real(), 0.0);
        EXPECT_EQ(ReadFile(path), "picture");
        EXPECT_EQ(krl::CallExtension<"clipboard_has_imgdata">().Real(), 1.0);
        EXPECT_EQ(krl::CallExtension<"clipboard_dump_pngfile">(dumped).Real(), 1.0);
    }));
    EXPECT_EQ(ReadFile(dumped), "picture");
}

}  // namespace
