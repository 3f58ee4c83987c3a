// The sprite tool and the sprite placer in the running editor: drags from the CHR view and the
// screen end in the bytes, selections and undo levels they promise, and every end of a drag takes
// its placer and images with it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "base/Commands.h"
#include "document/Document.h"
#include "harness/AppHarness.h"
#include "oam/Oam.h"
#include "oam/SpritePlacer.h"
#include "oam/kernels/OamFixtures.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using qor::oam::test::Table;
using Action = std::function<void()>;

constexpr int SPRITE_TOOL = 8;
// The virtual key codes of the left-hand keys, not the general Ctrl and Shift codes, as a real
// keyboard reports them.
constexpr int LEFT_CTRL = 0xA2;
constexpr int LEFT_SHIFT = 0xA0;
constexpr int RIGHT = platform::MouseButton::Right;

// All 256 bytes are written, 64 entries of four, so nothing of an earlier table stays behind.
void Load(const Table& table)
{
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (int i = 0; i < 256; ++i)
        oam[i] = table.bytes[static_cast<size_t>(i)];
}

// Returns a copy, so a table kept in `before` does not follow later edits and can be compared
// after an undo.
std::vector<uint8_t> Oam() { return AppHarness::BufferBytes(g.buffer_oam_nes()); }

// Keeps the order of the list, so the comparisons check where a sprite was added as well as which
// ones are selected.
std::vector<int> Selected()
{
    std::vector<int> entries;
    for (int i = 0; i < g.selectedsprites().ArrayLength(); ++i)
        entries.push_back(g.selectedsprites(i).Int());
    return entries;
}

void Select(const std::vector<int>& entries)
{
    krl::Value selection = krl::Value::Array();
    for (size_t i = 0; i < entries.size(); ++i)
        selection.SetAt(static_cast<int>(i), entries[i]);
    g.set_selectedsprites(selection);
}

// The arguments are opposite corners of a block, and the script then lists the tiles between them:
// 0x10 and 0x22 give three tiles in each of two rows. Passing -1 twice clears the selection.
void SelectChr(int first, int last)
{
    g.set_chrtileselection(krl::Value::Array({first, last}));
    krl::CallScript(GetAllSelectedChrTiles);
}

// The room point over NES pixel (x, y) of the screen view.
void AimAtScreen(int x, int y)
{
    // The added z / 2 aims at the middle of the enlarged pixel, so rounding cannot slip into its
    // neighbour. At zoom 2, pixel 50 starts 100 room units into the view and is aimed at with 101.
    const double z = g.viewz();
    AppHarness::MoveMouse(krl::Value(g.nam_area_x() + x * z - g.viewx() + z / 2).Int(),
        krl::Value(g.nam_area_y() + y * z - g.viewy() + z / 2).Int());
}

// The room point over the middle of CHR tile `tile` (page layout, 16 a row).
void AimAtChrTile(int tile)
{
    // Tile 0x12 is column 2 of row 1, so the aim is at (20, 12) in CHR pixels before zoom and
    // scroll are applied.
    const double z = g.viewchrz();
    AppHarness::MoveMouse(krl::Value(g.chr_area_x() + (tile % 16 * 8 + 4) * z - g.viewchrx()).Int(),
        krl::Value(g.chr_area_y() + (tile / 16 * 8 + 4) * z - g.viewchry()).Int());
}

// Counts the log lines marked as errors, which lets a test demand that a drag reported exactly one
// problem, or none.
int ErrorLines()
{
    int lines = 0;
    for (const krl::Value& line : AppHarness::ListEntries(g.logmsgs()))
        lines += line.Text().ends_with(": error") ? 1 : 0;
    return lines;
}

bool PlacerExists() { return krl::instance_exists(qor::object::obj_spriteplacer).Truthy(); }

// The drag images of the placer now held, to check that they are gone at its end.
std::vector<krl::Value> PlacerImages()
{
    std::vector<krl::Value> images;
    const krl::Value placer = krl::instance_find(qor::object::obj_spriteplacer, 0);
    // The lookup gives -4 when there is no instance, and a view of that must not be read.
    if (placer == krl::Value(-4))
        return images;
    const SpritePlacer view(placer);
    // A CHR drag holds one image and a lift holds two. An image found in both variables is listed
    // once, and a variable that holds no live image is left out, so the size of the list can be
    // checked.
    for (const krl::Value& image : {view.spr(), view.sprite_index()})
        if (krl::is_numeric(image).Truthy() && krl::sprite_exists(image).Truthy()
            && (images.empty() || images[0] != image))
            images.push_back(image);
    return images;
}

// An empty list passes without checking anything, so the callers first check how many images they
// collected.
void ExpectDeleted(const std::vector<krl::Value>& images)
{
    for (const krl::Value& image : images)
        EXPECT_FALSE(krl::sprite_exists(image).Truthy());
}

class SpriteTool : public AppHarness {
protected:
    // The OAM module with the sprite tool, the screen unscrolled and 8x8 sprites, `setUp` in the
    // same frame; then one action a frame, each action's input reaching the scripts in the next.
    int Gesture(const Action& setUp, const std::vector<Action>& actions)
    {
        // Frame 1 sets up and frame n runs action n - 2. Three actions run in frames 2, 3 and 4,
        // and frame 4 returns false, which ends the run. What the last action starts is not looked
        // at again, so a check needs an action of its own.
        return Run([&](int frame) {
            if (frame == 1) {
                krl::CallScript(BtScrModuleOam);
                g.set_activetool(SPRITE_TOOL);
                g.set_viewx(0);
                g.set_viewy(0);
                g.set_viewchrx(0);
                g.set_viewchry(0);
                g.set_spr8x16mode(0);
                g.set_flickermode(0);
                // The plain table goes in before `setUp`, so a test that needs sprites can load
                // its own over it.
                Load(Table());
                setUp();
                // The start of the test is an undo level, so one undo shows what a gesture added.
                krl::CallScript(SaveTrue);
                return true;
            }
            const size_t step = static_cast<size_t>(frame - 2);
            if (step < actions.size())
                actions[step]();
            return step + 1 < actions.size();
        });
    }
};

// Lets a frame pass, so that the input of the action before it has reached the scripts when the
// next action looks at the result.
const Action WAIT = [] {};

TEST_F(SpriteTool, ChrTilesPressedOnTheScreenBecomeOneUndoLevelOfNewSprites)
{
    // Static, because the actions are lambdas without captures and share these values across
    // frames.
    static std::vector<krl::Value> images;
    static std::vector<uint8_t> before;
    ExpectCleanRun(Gesture(
        [] {
            SelectChr(0x10, 0x22);
            g.set_subpal(2);
            // A selection that the press must clear: pressing empty screen with CHR tiles selected
            // drops the selected sprites before the drag starts.
            Select({9});
        },
        {[] { AimAtScreen(100, 50); }, WAIT,
            [] {
                before = Oam();
                // Cleared just before the press, so that the flag found set at the end comes from
                // the gesture.
                g.set_qorunsaved(false);
                PressMouse();
            },
            WAIT,
            [] {
                EXPECT_TRUE(PlacerExists());
                EXPECT_TRUE(Selected().empty());
                images = PlacerImages();
                EXPECT_EQ(images.size(), 1u);
                ReleaseMouse();
            },
            WAIT, WAIT,
            [] {
                EXPECT_FALSE(PlacerExists());
                ExpectDeleted(images);
                // Each row is Y, tile, attributes, X. The block's corner is the pixel under the
                // mouse, (100, 50), with 8 pixels to the next column or row, and sub-palette 2
                // becomes the attributes. The new sprites take the first free entries, 0 to 5.
                const std::vector<uint8_t> oam = Oam();
                const std::vector<std::vector<int>> expected = {{50, 0x10, 2, 100}, {50, 0x11, 2, 108},
                    {50, 0x12, 2, 116}, {58, 0x20, 2, 100}, {58, 0x21, 2, 108}, {58, 0x22, 2, 116}};
                for (size_t entry = 0; entry < expected.size(); ++entry)
                    EXPECT_EQ(std::vector<int>(oam.begin() + 4 * entry, oam.begin() + 4 * entry + 4), expected[entry])
                        << "entry " << entry;
                EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
                EXPECT_EQ(g.lastcontextselection(), 8);
                // The CHR selection must outlive the drop; it still begins at 0x10.
                EXPECT_EQ(g.chrtileselection(0).Int(), 0x10);
                EXPECT_TRUE(g.qorunsaved());
                // A single undo must remove all six sprites; if each were a level of its own, five
                // would remain.
                krl::CallScript(Undo);
            },
            WAIT, [] { EXPECT_EQ(Oam(), before); }}));
}

TEST_F(SpriteTool, ChrTilesReleasedOffTheScreenChangeNothing)
{
    static std::vector<krl::Value> images;
    static std::vector<uint8_t> before;
    ExpectCleanRun(Gesture(
        [] {
            // The pressed tile 0x11 lies inside this block, so the press carries the existing
            // selection and does not choose a new one. The sprite selection and the context value
            // are set so that any change to them would show.
            SelectChr(0x10, 0x22);
            Select({9});
            g.set_lastcontextselection(2);
        },
        {[] { AimAtChrTile(0x11); }, WAIT,
            [] {
                before = Oam();
                PressMouse();
            },
            WAIT,
            [] {
                images = PlacerImages();
                EXPECT_EQ(images.size(), 1u);
                // This point is outside both views, and the move and the release arrive together,
                // so the drag ends without having crossed the screen.
                AppHarness::MoveMouse(2, 2);
                ReleaseMouse();
            },
            WAIT, WAIT,
            [] {
                EXPECT_FALSE(PlacerExists());
                ExpectDeleted(images);
                EXPECT_EQ(Oam(), before);
                EXPECT_EQ(Selected(), std::vector<int>{9});
                EXPECT_EQ(g.chrtileselection(0).Int(), 0x10);
                EXPECT_EQ(g.chrtileselection(1).Int(), 0x22);
                EXPECT_EQ(g.lastcontextselection(), 2);
            }}));
}

TEST_F(SpriteTool, TheCarriedImageStandsOneNesPixelBelowThePixelUnderTheMouse)
{
    ExpectCleanRun(Gesture(
        [] {
            SelectChr(0x10, 0x10);
            g.set_viewz(2);
        },
        {[] { AimAtScreen(50, 40); }, WAIT, [] { PressMouse(); }, WAIT,
            [] {
                // Leaves this action at once if there is no placer, because the view built on the
                // next line needs an instance.
                ASSERT_TRUE(PlacerExists());
                const SpritePlacer placer(krl::instance_find(qor::object::obj_spriteplacer, 0));
                EXPECT_EQ(g.viewz(), 2);
                EXPECT_EQ(placer.x(), g.nam_area_x() + 100);
                // Pixel (50, 40) at zoom 2 starts at (100, 80). The image is 2 units lower, one
                // NES pixel, because a sprite's picture begins one line below its Y byte.
                EXPECT_EQ(placer.y(), g.nam_area_y() + 82);
                ReleaseMouse();
            },
            WAIT}));
}

TEST_F(SpriteTool, LiftedSpritesMoveByTheMouseAndAreOneUndoLevel)
{
    const struct {
        const char* name;
        std::vector<int> selected;
        std::vector<int> second;
    } cases[] = {
        {"a selected pair", {4, 6}, {100, 0x32, 0x02, 58}},
        // The press's selection change is settled in the frame of the drop, before the placer's step.
        {"a sprite selected by the press", {}, {20, 0x32, 0x02, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Points at the current case for the lambdas, which capture nothing. The array outlives
        // the runs, so the pointer stays valid through each of them.
        static const std::remove_reference_t<decltype(cases[0])>* now;
        static std::vector<uint8_t> before;
        now = &c;
        ExpectCleanRun(Gesture(
            [] {
                // The sprites stand side by side at X 10 and 18. The mouse at (12, 22) is over
                // entry 4 alone, so in the second case the press selects that one and entry 6 has
                // to stay where it is.
                Load(Table().Put(4, 20, 10, 0x31, 0x41).Put(6, 20, 18, 0x32, 0x02));
                Select(now->selected);
                SelectChr(-1, -1);
            },
            {[] { AimAtScreen(12, 22); }, WAIT,
                [] {
                    before = Oam();
                    PressMouse();
                },
                WAIT,
                [] {
                    EXPECT_TRUE(PlacerExists());
                    // Byte 16 is the Y of entry 4. While it is carried the sprite is parked at 240
                    // in the table, and just the placer shows it.
                    EXPECT_EQ(Oam()[16], 240);
                    // From (12, 22) to (52, 102) is 40 right and 80 down, so entry 4 goes from X
                    // 10, Y 20 to X 50, Y 100, and entry 6, when lifted too, to X 58. Tile and
                    // attributes must come back unchanged.
                    AimAtScreen(52, 102);
                },
                WAIT, [] { ReleaseMouse(); }, WAIT, WAIT,
                [] {
                    EXPECT_FALSE(PlacerExists());
                    const std::vector<uint8_t> oam = Oam();
                    EXPECT_EQ(
                        std::vector<int>(oam.begin() + 16, oam.begin() + 20), (std::vector<int>{100, 0x31, 0x41, 50}));
                    EXPECT_EQ(std::vector<int>(oam.begin() + 24, oam.begin() + 28), now->second);
                    EXPECT_EQ(Selected(), now->selected.empty() ? std::vector<int>{4} : now->selected);
                    // No CHR tile was selected when the drag began: the drop wrote the sprites back all the same.
                    EXPECT_EQ(ErrorLines(), 0);
                    // One undo has to take back the parking at the lift as well as the drop;
                    // otherwise the sprites would be left at Y 240.
                    krl::CallScript(Undo);
                },
                WAIT, [] { EXPECT_EQ(Oam(), before); }}));
    }
}

TEST_F(SpriteTool, ACarriedEmptyTileListIsReportedAndPlacesNothing)
{
    static std::vector<uint8_t> before;
    ExpectCleanRun(Gesture(
        [] {
            SelectChr(-1, -1);
            before = Oam();
            // The drag is started directly, with no mouse button involved, so the placer has to
            // find the empty list and end by itself. It gets one frame for that before the checks.
            krl::With(qor::object::g, [] { qor::StartChrDrag(); });
        },
        {WAIT, [] {
             EXPECT_FALSE(PlacerExists());
             EXPECT_EQ(ErrorLines(), 1);
             EXPECT_EQ(Oam(), before);
         }}));
}

TEST_F(SpriteTool, ADragEndedOutsideTheViewOrByTheNametableModuleLeavesTheSpritesParkedAsOneEdit)
{
    const struct {
        const char* name;
        Action end;
    } cases[] = {
        {"released outside the screen view",
            [] {
                AppHarness::MoveMouse(2, 2);
                ReleaseMouse();
            }},
        {"the start-up screen's module set up mid-drag",
            [] {
                krl::CallScript(BtScrModuleNam);
                ReleaseMouse();
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        static std::vector<krl::Value> images;
        static std::vector<uint8_t> before;
        static Action end;
        // Copied to a static, so that the action which ends the drag can call it without a
        // capture.
        end = c.end;
        // Nothing is selected here: the press itself selects entry 4 and lifts it.
        ExpectCleanRun(Gesture([] { Load(Table().Put(4, 20, 10, 0x31, 0x41)); },
            {[] { AimAtScreen(12, 22); }, WAIT,
                [] {
                    before = Oam();
                    g.set_qorunsaved(false);
                    PressMouse();
                },
                WAIT,
                [] {
                    images = PlacerImages();
                    // Checked while the drag is still held; with no images collected, the later
                    // check that they are deleted would prove nothing.
                    EXPECT_EQ(images.size(), 2u) << "the CHR image and the sprites' image";
                    end();
                },
                WAIT, WAIT,
                [] {
                    EXPECT_FALSE(PlacerExists());
                    ExpectDeleted(images);
                    // Parking changes the Y byte to 240 and leaves X at 10. The lost sprite is
                    // thus a real change of the table, so it has to be marked unsaved and be
                    // undone in one step.
                    EXPECT_EQ(Oam()[16], 240);
                    EXPECT_EQ(Oam()[19], 10);
                    EXPECT_TRUE(g.qorunsaved());
                    krl::CallScript(Undo);
                },
                WAIT, [] { EXPECT_EQ(Oam(), before); }}));
    }
}

TEST_F(SpriteTool, APressOnTheScreenPicksSelectsAndLiftsAsItsKeysSay)
{
    const struct {
        const char* name;
        std::vector<int> selected;
        int key, button;
        std::vector<int> after;
        bool lifted;
    } cases[] = {
        {"Ctrl on an unselected sprite appends it", {3}, LEFT_CTRL, platform::MouseButton::Left, {3, 7}, false},
        {"Ctrl on a selected sprite", {7, 3}, LEFT_CTRL, platform::MouseButton::Left, {7, 3}, false},
        {"a plain press on one of three selected", {3, 7, 9}, 0, platform::MouseButton::Left, {3, 7, 9}, true},
        {"a right press", {3, 9}, 0, RIGHT, {7}, false},
        {"Shift takes the touching group", {}, LEFT_SHIFT, platform::MouseButton::Left, {7, 8}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        static const std::remove_reference_t<decltype(cases[0])>* now;
        now = &c;
        ExpectCleanRun(Gesture(
            [] {
                Load(Table().Put(3, 100, 100).Put(7, 40, 40, 0x05, 0x23).Put(8, 40, 47).Put(9, 150, 150));
                Select(now->selected);
                // Set to another colour first, so that each case shows the press taking the
                // sprite's palette.
                g.set_activecolindex(0);
            },
            {[] {
                 AimAtScreen(42, 42);
                 // The key goes down before the button, so it is already held in the frame that
                 // decides what the press means.
                 if (now->key != 0)
                     PressKey(now->key);
             },
                WAIT, [] { PressMouse(now->button); }, WAIT,
                [] {
                    // Ctrl writes at the end of the list, so {3} becomes {3, 7}, and a sprite
                    // already selected leaves the list as it is. Without Ctrl an unselected sprite
                    // replaces the list, as the right press does with {3, 9}.
                    EXPECT_EQ(Selected(), now->after);
                    EXPECT_EQ(PlacerExists(), now->lifted);
                    // Byte 28 is the Y of entry 7. It is parked exactly when a placer holds it,
                    // which ties the table to the placer in each case.
                    EXPECT_EQ(Oam()[28] == 240, now->lifted);
                    // Attributes 0x23 name sub-palette 3 in their low two bits. The sprite
                    // palettes follow 16 background entries, so its colour 1 is 16 + 3 * 4 + 1 =
                    // 29.
                    EXPECT_EQ(g.activecolindex(), 29);
                    ReleaseMouse(now->button);
                    if (now->key != 0)
                        ReleaseKey(now->key);
                },
                WAIT, WAIT}));
    }
}

TEST_F(SpriteTool, TheChrViewRetilesTheSelectedSpritesAndDragsTiles)
{
    const struct {
        const char* name;
        int button;
        std::function<void()> selection;
        bool placer;
        int chrSelection;
    } cases[] = {
        {"a right press retiles", RIGHT,
            [] {
                Select({3, 7});
            },
            false, 0x12},
        {"a left press with nothing selected drags that tile", platform::MouseButton::Left, [] { SelectChr(-1, -1); },
            true, -1},
        {"a left press with only a nametable selection", platform::MouseButton::Left,
            [] {
                // There is no CHR tile to carry, yet the nametable corners mean that something is
                // selected, so neither branch of the press starts a drag.
                SelectChr(-1, -1);
                g.set_namtileselection(krl::Value::Array({1, 1, 2, 2}));
            },
            false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        static const std::remove_reference_t<decltype(cases[0])>* now;
        now = &c;
        ExpectCleanRun(Gesture(
            [] {
                Load(Table().Put(3, 100, 100, 0x01).Put(7, 40, 40, 0x02));
                now->selection();
            },
            {[] { AimAtChrTile(0x12); }, WAIT,
                [] {
                    g.set_qorunsaved(false);
                    PressMouse(now->button);
                },
                WAIT,
                [] {
                    EXPECT_EQ(PlacerExists(), now->placer);
                    // The dragged tile is gone from the CHR selection, which reads -1 while it is
                    // carried; the placer keeps its own list, checked below. After the retile the
                    // selection is the pressed tile, 0x12.
                    EXPECT_EQ(g.chrtileselection(0).Int(), now->chrSelection);
                    if (now->placer) {
                        EXPECT_EQ(SpritePlacer(krl::instance_find(qor::object::obj_spriteplacer, 0))
                                      .selectedchrtiles(0)
                                      .Int(),
                            0x12);
                    }
                    // The carried tile is dropped on the screen, the others released off the views.
                    if (now->placer)
                        AimAtScreen(100, 50);
                    else
                        AppHarness::MoveMouse(2, 2);
                    ReleaseMouse(now->button);
                },
                WAIT, WAIT,
                [] {
                    if (now->placer) {
                        // Entries 3 and 7 are in use, so the tile lands in entry 0: byte 1 is its
                        // tile and byte 3 its X, the column under the mouse.
                        EXPECT_EQ(Oam()[1], 0x12);
                        EXPECT_EQ(Oam()[3], 100);
                        EXPECT_EQ(g.chrtileselection(0).Int(), 0x12) << "the dropped tile is selected";
                    }
                    if (now->button != RIGHT)
                        return;
                    // Bytes 13 and 29 are the tile bytes of entries 3 and 7, 4 * 3 + 1 and 4 * 7 +
                    // 1. Both selected sprites must take the pressed tile, whatever tile they had
                    // before.
                    EXPECT_EQ(Oam()[13], 0x12);
                    EXPECT_EQ(Oam()[29], 0x12);
                    EXPECT_TRUE(g.qorunsaved());
                }}));
    }
}

}  // namespace
