// The editor's extension functions as the game data declares them, called through the app layer.

#include <gtest/gtest.h>

#include "Files/Code/Function_Registry.h"
#include "Files/Extension/Extension_Bind.h"
#include "Files/Extension/Extension_Records.h"
#include "harness/AppHarness.h"

namespace {

using Extensions = AppHarness;

TEST_F(Extensions, TheClipboardFunctionsAreDeclaredAndLookedForInTheProgramsFolder)
{
    // The harness's program folder holds no libsorvex.so: the functions are declared, none is bound,
    // and the editor has started all the same.
    ExpectCleanRun(RunInFrame([] {
        for (const char* name : {"clipboard_has_imgdata", "clipboard_dump_pngfile", "clipboard_load_pngfile"}) {
            const int index = Extension_FindFunctionId(name);
            ASSERT_GE(index, 0) << name;
            EXPECT_LT(Extension_BoundDllIndex(index), 0) << name;
        }
        EXPECT_GE(krl::FunctionName<"clipboard_has_imgdata">().id, FUNCTION_INDEX_EXTENSION_BASE);
    }));
}

TEST_F(Extensions, WithoutTheLibraryEveryCallIsRealZero)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value has = krl::CallExtension<"clipboard_has_imgdata">();
        EXPECT_EQ(has.Raw().Kind(), VALUE_REAL);
        EXPECT_EQ(has.Real(), 0.0);
        EXPECT_EQ(krl::CallExtension<"clipboard_dump_pngfile">("clip.png").Real(), 0.0);
        EXPECT_EQ(krl::CallExtension<"clipboard_load_pngfile">("clip.png").Real(), 0.0);
        // Wrong argument counts and unknown names do nothing and give 0 as well.
        EXPECT_EQ(krl::CallExtension<"clipboard_has_imgdata">(1.0).Real(), 0.0);
        const krl::Value unknown = krl::CallExtension<"no_library_has_this">();
        EXPECT_EQ(unknown.Raw().Kind(), VALUE_REAL);
        EXPECT_EQ(unknown.Real(), 0.0);
    }));
}

}  // namespace
