// The register model: the two registers and their flags, kept in step both ways.

#include <gtest/gtest.h>

#include "harness/AppHarness.h"
#include "palette/Palette.h"
#include "base/Controller.h"

namespace {

using Registers = AppHarness;

TEST_F(Registers, StartUpDefaults)
{
    // The register values account for the flags. 8 is bit 3 alone, hence sprbank 1 and bgbank 0;
    // 30 is 16 + 8 + 4 + 2, so both drawing flags are on and the emphasis bits 5 to 7 are clear.
    ExpectCleanRun(RunInFrame([] {
        EXPECT_EQ(g.reg_ppuctrl(), 8);
        EXPECT_EQ(g.reg_ppumask(), 30);
        EXPECT_EQ(g.sprbank(), 1);
        EXPECT_EQ(g.bgbank(), 0);
        EXPECT_EQ(g.drawbg(), 1);
        EXPECT_EQ(g.drawsprites(), 1);
        EXPECT_EQ(g.emphred(), 0);
        EXPECT_EQ(g.basenamadr(), 0);
        // As if the do-nothing button had been the last one clicked.
        EXPECT_EQ(krl::script_get_name(g.lastscriptclicked()).Text(), "BtScrDefault");
    }));
}

TEST_F(Registers, EveryValueDecodesAndComposesBack)
{
    ExpectCleanRun(RunInFrame([] {
        for (int value = 0; value < 256; ++value) {
            // The mask gets the complement of the control value, so one loop covers 256 values of
            // both; as 255 is odd the two are never equal, and exchanged registers would show.
            g.set_reg_ppuctrl(value);
            g.set_reg_ppumask(255 - value);
            krl::CallScript(GetRegs);
            EXPECT_EQ(g.basenamadr(), value & 3);
            // Without this overwrite the registers would still hold the values set above, and the
            // checks would pass even if composing wrote nothing.
            g.set_reg_ppuctrl(-1);
            g.set_reg_ppumask(-1);
            krl::CallScript(SetPPUCtrlRegs);
            krl::CallScript(SetPPUMaskRegs);
            ASSERT_EQ(g.reg_ppuctrl(), value);
            ASSERT_EQ(g.reg_ppumask(), 255 - value);
        }
    }));
}

TEST_F(Registers, SingleFlagsAndTheBaseNametable)
{
    ExpectCleanRun(RunInFrame([] {
        // 2 is binary 10, so the low bit is 0 and the high bit 1; 224 is 128 + 64 + 32, the three
        // emphasis bits with both drawing bits clear.
        g.set_reg_ppuctrl(2);
        g.set_reg_ppumask(224);
        krl::CallScript(GetRegs);
        EXPECT_EQ(g.basenamadr(), 2);
        EXPECT_EQ(g.basenamadrL(), 0);
        EXPECT_EQ(g.basenamadrH(), 1);
        EXPECT_EQ(g.emphred() + g.emphgreen() + g.emphblue(), 3);
        EXPECT_EQ(g.drawbg() + g.drawsprites(), 0);
        // Bits above 7 are ignored.
        g.set_reg_ppuctrl(256 + 3);
        krl::CallScript(GetRegs);
        EXPECT_EQ(g.basenamadr(), 3);
        // Composing reads the two bits, never the decoded number.
        g.set_basenamadrL(0);
        krl::CallScript(SetPPUCtrlRegs);
        EXPECT_EQ(g.reg_ppuctrl(), 2);
        EXPECT_EQ(g.basenamadr(), 3);
        g.set_viewx(17);
        g.set_viewy(200);
        krl::CallScript(SetRegs);
        EXPECT_EQ(g.ppu_scrollx(), 17);
        EXPECT_EQ(g.ppu_scrolly(), 200);
    }));
}

}  // namespace
