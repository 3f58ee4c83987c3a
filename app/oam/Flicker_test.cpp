// Flicker turns the drawing order only, and the sprite limit and flicker switches move each other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "oam/Oam.h"
#include "base/Controller.h"

namespace {

using Flicker = AppHarness;

void LowerSurfaceFlags()
{
    for (int flag = 0; flag < 11; ++flag)
        g.set_surfneedsupdate(flag, false);
}

std::vector<bool> RaisedFlags()
{
    std::vector<bool> raised;
    for (int flag = 0; flag < 11; ++flag)
        raised.push_back(g.surfneedsupdate(flag).Truthy());
    return raised;
}

std::vector<bool> Only(std::initializer_list<int> flags)
{
    std::vector<bool> raised(11, false);
    for (const int flag : flags)
        raised[static_cast<size_t>(flag)] = true;
    return raised;
}

TEST_F(Flicker, TheDrawingOrderTurnsAndTheDocumentStays)
{
    ExpectCleanRun(RunInFrame([] {
        krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
        for (int entry = 0; entry < 64; ++entry)
            oam[entry * 4] = static_cast<uint8_t>(entry);
        const std::vector<uint8_t> document = BufferBytes(g.buffer_oam_nes());
        g.set_selectedsprites(krl::Value::Array({50, 63}));
        g.set_flickermode(1);
        LowerSurfaceFlags();
        krl::CallScript(::Flicker);
        EXPECT_EQ(g.flickerphase(), 1);
        const auto drawn = qor::DisplayedOam();
        EXPECT_EQ(drawn[0], 50);
        EXPECT_EQ(drawn[13 * 4], 63);
        EXPECT_EQ(drawn[14 * 4], 0);
        EXPECT_EQ(drawn[63 * 4], 49);
        EXPECT_EQ(BufferBytes(g.buffer_oam_nes()), document);
        EXPECT_EQ(g.selectedsprites(0).Real(), 50);
        EXPECT_EQ(g.selectedsprites(1).Real(), 63);
        // The two sprite layers, not the picker.
        EXPECT_EQ(RaisedFlags(), Only({3, 4}));
        EXPECT_FALSE(g.save());
        EXPECT_FALSE(g.oamchanged());

        for (int step = 1; step < 32; ++step)
            krl::CallScript(::Flicker);
        EXPECT_EQ(g.flickerphase(), 0);

        // Off: the next step draws the document's order, then nothing more happens.
        krl::CallScript(::Flicker);
        g.set_flickermode(0);
        LowerSurfaceFlags();
        krl::CallScript(::Flicker);
        EXPECT_EQ(g.flickerphase(), 0);
        EXPECT_EQ(RaisedFlags(), Only({3, 4}));
        LowerSurfaceFlags();
        krl::CallScript(::Flicker);
        EXPECT_EQ(RaisedFlags(), Only({}));
        EXPECT_EQ(qor::DisplayedOam()[0], 0);
    }));
}

// A switch as the widgets make it: the command it runs and its state from 1, which names the
// caption shown.
struct Switch {
    krl::Value instance;
    std::vector<std::string> captions;

    Switch(const char* command, std::vector<std::string> texts, double state) : captions(std::move(texts))
    {
        instance = krl::instance_create_depth(0, 0, 0, qor::object::obj_button);
        instance.SetMember("myscript", krl::asset_get_index(command));
        instance.SetMember("counter", state);
    }
    std::string Caption() const { return captions.at(static_cast<size_t>(instance.Member("counter").Int() - 1)); }
};

TEST_F(Flicker, TheLimitAndFlickerSwitchesMoveEachOther)
{
    ExpectCleanRun(RunInFrame([] {
        Switch limit("BtScrSprLimitToggle", {"¨ spr limit", "§ spr limit"}, 1);
        Switch flicker("BtScrSprFlickerMode", {"¨ flicker: off", "§ flicker: A"}, 1);

        // Flicker on with the limit off: the limit comes on with its switch.
        g.set_spritelimit(0);
        g.set_flickermode(0);
        LowerSurfaceFlags();
        flicker.instance.SetMember("counter", 2);
        krl::CallScript(BtScrSprFlickerMode);
        EXPECT_TRUE(krl::IsTrue(g.flickermode()));
        EXPECT_EQ(g.spritelimit(), 8);
        EXPECT_EQ(limit.Caption(), "§ spr limit");
        EXPECT_EQ(RaisedFlags(), Only({}));

        // The limit off while flicker is on: flicker ends and its switch goes back.
        krl::CallScript(BtScrSprLimitToggle);
        EXPECT_EQ(g.spritelimit(), 0);
        EXPECT_EQ(krl::Value(g.flickermode()).Raw().Kind(), VALUE_REAL);
        EXPECT_EQ(g.flickermode(), 0);
        EXPECT_EQ(flicker.Caption(), "¨ flicker: off");
        EXPECT_EQ(RaisedFlags(), Only({3, 4, 7}));

        // The limit on and off again with flicker off: the flicker switch stays.
        limit.instance.SetMember("counter", 2);
        krl::CallScript(BtScrSprLimitToggle);
        EXPECT_EQ(g.spritelimit(), 8);
        limit.instance.SetMember("counter", 1);
        krl::CallScript(BtScrSprLimitToggle);
        EXPECT_EQ(flicker.Caption(), "¨ flicker: off");

        // Flicker on and off with the limit on: the limit stays.
        limit.instance.SetMember("counter", 2);
        krl::CallScript(BtScrSprLimitToggle);
        krl::CallScript(BtScrSprFlickerMode);
        krl::CallScript(BtScrSprFlickerMode);
        EXPECT_EQ(g.spritelimit(), 8);
        EXPECT_EQ(limit.Caption(), "§ spr limit");
    }));
}

}  // namespace
