// The hex module inside the editor: its host object, typing into the palette memory through the
// window's input, and the viewer's surface read back.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "harness/AppHarness.h"
#include "modules/ModuleScene_test.h"
#include "modules/Modules.h"
#include "modules/kernels/BufferViewerModel.h"
#include "shell/kernels/KeyCodes.h"

namespace {

using Frame = std::function<void()>;

// The window point over palette byte `index` (28 bytes to a row).
void PointAtByte(int index) { AppHarness::MoveMouse(25 + 40 + 10 * (index % 28) + 3, 43 + 10 * (1 + index / 28) + 3); }

// Reads palette memory itself, so the tests check what really reached the buffer and not the
// viewer's own state.
int Byte(int index) { return AppHarness::BufferBytes(g.buffer_dat_nes())[static_cast<size_t>(index)]; }

// Goes past the viewer: the byte changes without any save or unsaved mark. The 1 is the unsigned
// byte type, as in BUFFER_U8.
void Poke(int index, int value) { krl::buffer_poke(g.buffer_dat_nes(), index, 1, value); }

// Runs the editor frame by frame with simulated input. Presses and releases sit in separate
// frames, so a key or button stays down across a frame boundary.
class HexModule : public AppHarness {
protected:
    // Each entry runs in its frame, from frame 1, with the controller as self.
    void Frames(const std::vector<Frame>& frames)
    {
        // Returning false ends the run. With two entries, frames 1 and 2 run them and frame 3
        // stops.
        ExpectCleanRun(Run([&](int frame) {
            if (frame > static_cast<int>(frames.size()))
                return false;
            krl::With(qor::object::g, frames[static_cast<size_t>(frame - 1)]);
            return true;
        }));
    }

    // Over a buffer longer than the view, the first cell after `keys` were held for a frame is typed
    // into; the offset written, or -1.
    int FirstCellAfterHolding(const std::vector<int>& keys)
    {
        // 2048 bytes at 28 to a row make 74 rows, while a view 300 pixels high has room for fewer
        // than 30 rows of 10 pixels, so there is something to scroll.
        constexpr int SIZE = 2048;
        int written = -1;
        ExpectCleanRun(Run([&](int frame) {
            krl::With(qor::object::g, [&] {
                switch (frame) {
                case 1:
                    // The resize has to come before the module opens, because the viewer reads the
                    // buffer's size when its host is created.
                    krl::buffer_resize(g.buffer_dat_nes(), SIZE);
                    for (int at = 0; at < SIZE; ++at)
                        Poke(at, 0);
                    krl::CallScript(BtScrModuleHex);
                    // The pointer stays here for the whole run: scrolling is handed the mouse
                    // position too, and the later click must land on the first visible cell.
                    PointAtByte(0);
                    break;
                case 2:
                    for (const int key : keys)
                        AppHarness::PressKey(key);
                    break;
                // The scroll keys go up before the click, so that the view is not still being
                // scrolled while the digits are typed.
                case 3:
                    for (const int key : keys)
                        AppHarness::ReleaseKey(key);
                    AppHarness::PressMouse();
                    break;
                case 4:
                    // The digits 1 and F then make 0x1F, a value the zero-filled buffer cannot
                    // hold otherwise.
                    AppHarness::ReleaseMouse();
                    AppHarness::PressKey(qor::key::DIGIT_1);
                    break;
                case 5:
                    AppHarness::ReleaseKey(qor::key::DIGIT_1);
                    AppHarness::PressKey(qor::key::F);
                    break;
                case 6:
                    AppHarness::ReleaseKey(qor::key::F);
                    break;
                default:
                    // The offset of the typed byte tells how far the view had scrolled: an
                    // unscrolled view would give 0. With no match the result stays -1.
                    for (int at = 0; at < SIZE; ++at)
                        if (Byte(at) == 0x1F)
                            written = at;
                }
            });
            // Frame 7 falls into the default case, reads the result and is the last one.
            return frame < 7;
        }));
        return written;
    }
};

// Only presses the key; it stays down until a later entry runs Lift for it.
Frame Tap(int key)
{
    return [key] { AppHarness::PressKey(key); };
}
Frame Lift(int key)
{
    return [key] { AppHarness::ReleaseKey(key); };
}
// Lets a frame pass with the input unchanged, so held keys stay held.
const Frame NOTHING = [] {};

// Leaves the mouse button down, so the entry after it has to release it.
Frame EnterAndSelect(int index)
{
    return [index] {
        krl::CallScript(BtScrModuleHex);
        PointAtByte(index);
        AppHarness::PressMouse();
    };
}

TEST_F(HexModule, TypedDigitsOverwriteTheSelectedByteAsAnEdit)
{
    // Byte 4 starts with a known value so that a stray write into the neighbour would show.
    Frames({[] {
                Poke(3, 0);
                Poke(4, 0x77);
                EnterAndSelect(3)();
            },
        [] { AppHarness::ReleaseMouse(); }, Tap(qor::key::DIGIT_1), Lift(qor::key::DIGIT_1),
        [] {
            // Cleared between the two digits, so the unsaved mark checked in the next entry can
            // only come from the second one, which completes the byte.
            g.set_qorunsaved(false);
            g.set_save(false);
            AppHarness::PressKey(qor::key::F);
        },
        [] {
            // The first digit typed is the high half: 1 then F gives 0x1F.
            EXPECT_EQ(Byte(3), 0x1F);
            EXPECT_TRUE(g.qorunsaved());
            AppHarness::ReleaseKey(qor::key::F);
        },
        Tap(qor::key::A), Lift(qor::key::A),
        [] {
            // The A neither replaces half of the finished byte nor reaches byte 4, since a lone
            // digit is not written.
            EXPECT_EQ(Byte(3), 0x1F);
            EXPECT_EQ(Byte(4), 0x77) << "a third digit waits for its pair";
        }});
}

TEST_F(HexModule, CtrlDigitsWriteNothingAndPopupsKeepTheirKeys)
{
    // Each half types two digits, a whole pair, because a single digit writes nothing even when it
    // is handed over. Ctrl is released before the popup half, so there the context layer alone
    // holds the keys back.
    Frames({[] {
                Poke(3, 0x22);
                EnterAndSelect(3)();
            },
        [] { AppHarness::ReleaseMouse(); }, Tap(qor::key::CTRL), Tap(qor::key::A), Lift(qor::key::A), Tap(qor::key::A),
        Lift(qor::key::A), Lift(qor::key::CTRL),
        [] {
            EXPECT_EQ(Byte(3), 0x22) << "Ctrl held: nothing handed over";
            g.set_contextlayer(1);
        },
        Tap(qor::key::DIGIT_1), Lift(qor::key::DIGIT_1), Tap(qor::key::DIGIT_1), Lift(qor::key::DIGIT_1),
        [] {
            EXPECT_EQ(Byte(3), 0x22) << "a popup has the keyboard";
            g.set_contextlayer(0);
        }});
}

TEST_F(HexModule, ShiftAndAHeldDigitWriteItDoubledIntoSuccessiveBytes)
{
    // With Shift held the key press event types nothing; the held-key event hands over the digit
    // frame after frame instead. Four such frames give 5, 5, 5, 5, which fill bytes 3 and 4 with
    // 0x55 each, hence the idle frames.
    Frames({[] {
                Poke(3, 0);
                Poke(4, 0);
                Poke(5, 0);
                EnterAndSelect(3)();
            },
        [] { AppHarness::ReleaseMouse(); }, Tap(qor::key::SHIFT), Tap(qor::key::DIGIT_5), NOTHING, NOTHING, NOTHING,
        Lift(qor::key::DIGIT_5),
        [] {
            AppHarness::ReleaseKey(qor::key::SHIFT);
            EXPECT_EQ(Byte(3), 0x55);
            EXPECT_EQ(Byte(4), 0x55);
        }});
}

// A press over the tab row, outside the viewer, lets go of the selection: digits typed then write
// nothing, and the module stays.
TEST_F(HexModule, APressOnTheTabRowClearsTheSelection)
{
    Frames({[] {
                Poke(3, 0x22);
                EnterAndSelect(3)();
            },
        [] { AppHarness::ReleaseMouse(); },
        [] {
            // The viewer spans x 25 to 525 and starts at y 43, so this point is both right of it
            // and above it.
            AppHarness::MoveMouse(600, 35);
            AppHarness::PressMouse();
        },
        [] { AppHarness::ReleaseMouse(); }, Tap(qor::key::DIGIT_1), Lift(qor::key::DIGIT_1), Tap(qor::key::F),
        Lift(qor::key::F),
        [] {
            // 1 and F would have made 0x1F here had the selection survived. The host count then
            // shows that the press did not leave the module.
            EXPECT_EQ(Byte(3), 0x22);
            EXPECT_EQ(krl::instance_number(qor::object::obj_bufferviewer).Int(), 1);
        }});
}

TEST_F(HexModule, PageUpWithPageDownScrollsDownOnly)
{
    using namespace qor::modules;
    // Serves as the baseline: the run with both keys must land on the same cell. This pins the
    // order in the held-key event, where Page Down is tested first and Page Up only in its else
    // branch.
    const int afterPageDown = FirstCellAfterHolding({qor::key::PAGE_DOWN});
    EXPECT_GT(afterPageDown, 0) << "Page Down scrolls";
    EXPECT_EQ(FirstCellAfterHolding({qor::key::PAGE_UP, qor::key::PAGE_DOWN}), afterPageDown);
}

// Whether any pixel of the 10 x 10 hex cell of `index` has the colour.
bool CellHas(const modules_test::Bytes& pixels, int index, double colour)
{
    // Colours are packed with red in the low byte and blue in the high one: 0x0080FF is red 0xFF,
    // green 0x80, blue 0. The pixels hold red, green, blue, alpha in that order.
    const int bgr = krl::Value(colour).Int();
    // Index 40 is column 12 of the second row, so its cell starts at x 185, y 63; the extra 1
    // skips the row of column names.
    const int x0 = 25 + 40 + 10 * (index % 28), y0 = 43 + 10 * (1 + index / 28);
    for (int y = y0; y < y0 + 10; ++y)
        for (int x = x0; x < x0 + 10; ++x) {
            const uint8_t* p = &pixels[static_cast<size_t>(y * modules_test::WIDTH + x) * 4];
            // The surface is cleared to transparent black, so without the alpha test a search for
            // black would match empty pixels.
            if (p[3] != 0 && p[0] == (bgr & 0xFF) && p[1] == ((bgr >> 8) & 0xFF) && p[2] == ((bgr >> 16) & 0xFF))
                return true;
        }
    return false;
}

TEST_F(HexModule, TheSurfaceColoursTheSelectionTheTellAndTheRest)
{
    SetDrawn(true);
    Frames({[] {
                // Puts the buffer's own position on byte 7, away from the selected byte 3, so the
                // two shades can be told apart.
                krl::buffer_seek(g.buffer_dat_nes(), 0, 7);
                EnterAndSelect(3)();
            },
        [] { AppHarness::ReleaseMouse(); },
        [] {
            const krl::Value host = krl::instance_find(qor::object::obj_bufferviewer, 0);
            // Event 8, 0 is the draw event. Performing it on the host alone captures the viewer's
            // picture without the rest of the editor.
            const modules_test::Bytes pixels
                = modules_test::DrawnBy([&] { krl::With(host, [] { krl::event_perform(8, 0); }); });
            EXPECT_TRUE(CellHas(pixels, 3, g.c_jello()));
            // The selection colour replaces the plain one over the whole cell, so finding both
            // would mean that two shades were drawn there.
            EXPECT_FALSE(CellHas(pixels, 3, g.c_qormidbg()));
            EXPECT_TRUE(CellHas(pixels, 7, qor::modules::TELL_COLOUR));
            EXPECT_TRUE(CellHas(pixels, 4, g.c_qormidbg()));
            EXPECT_FALSE(CellHas(pixels, 4, g.c_jello()));
            EXPECT_FALSE(CellHas(pixels, 40, g.c_qormidbg())) << "no cells past the buffer's end";
        }});
}

TEST_F(HexModule, EveryVisitMakesOneFreshHostAndLeavesNoSurfaceBehind)
{
    // The baseline is taken with one viewer open, so its surface is already counted. Each trip
    // through the nametable module destroys the host and makes a new one; if the host's clean-up
    // did not free the surface, the list would grow with every visit.
    ExpectCleanRun(RunInFrame([] {
        krl::With(qor::object::g, [] {
            krl::CallScript(BtScrModuleHex);
            const double surfaces = krl::ds_list_size(g.surfaces()).Real();
            krl::CallScript(BtScrModuleHex);
            EXPECT_EQ(krl::instance_number(qor::object::obj_bufferviewer).Int(), 1) << "current: nothing changes";
            for (int visit = 0; visit < 10; ++visit) {
                krl::CallScript(BtScrModuleNam);
                krl::CallScript(BtScrModuleHex);
            }
            EXPECT_EQ(krl::instance_number(qor::object::obj_bufferviewer).Int(), 1);
            EXPECT_EQ(krl::ds_list_size(g.surfaces()).Real(), surfaces);
        });
    }));
}

}  // namespace
