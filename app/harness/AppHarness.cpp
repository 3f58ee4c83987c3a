/*
 * Runs the editor for a test and lets the test's frame code read its state and feed it input.
 * RunSteps and RunInFrame only wrap their work in a callback for Run, which clears the previous
 * output, builds the command line and hands over to RunInProcess. Input helpers build platform
 * events and pass them straight to WindowProc; room positions are first turned into window pixels
 * by searching the views' mapping. The answer to `public` sits in a file-wide flag that outlasts a
 * fixture, so TearDown has to put it back.
 */
#include "harness/AppHarness.h"

#include <filesystem>
#include <utility>

#include "Files/Graphics/Graphics_Window.h"
#include "Files/Window/Run_Window.h"
#include "Files/Window/Run_WindowInput.h"
#include "GameNames.h"
#include "chr/Chr.h"
#include "harness/InProcess.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "platform/keys.h"
#include "base/Controller.h"
#include "shell/Public.h"
#include "base/Shell.h"

namespace {

// PublicAnswer is a plain function with no fixture to read from, so its answer is kept here.
bool s_public = true;

bool PublicAnswer() { return s_public; }

// The room position a window pixel maps onto.
platform::Point RoomOf(platform::Point window)
{
    platform::Point room;
    Views_WindowToRoom(window.x, window.y, room.x, room.y);
    return room;
}

// The first window pixel on one axis whose room coordinate reaches the target: the views map each
// axis by an increasing step function, so the search halves a window range far wider than any display.
template <typename RoomOfPixel>
int WindowCoordinate(int target, RoomOfPixel roomOf)
{
    // Pixels below `low` map short of the target, and `high` reaches it unless it is still the
    // upper end. If three window pixels cover one room unit, target 10 ends at pixel 30, since 29
    // still maps to 9. The range of 131,072 pixels takes about 17 halvings.
    int low = -(1 << 16);
    int high = 1 << 16;
    while (low < high) {
        // Written this way the middle rounds down for negative values too and stays below `high`.
        // With -1 and 0 it gives -1, where (low + high) / 2 would give 0 and the loop would never
        // end.
        const int middle = low + (high - low) / 2;
        if (roomOf(middle) < target)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

platform::Point WindowPixelOf(int roomX, int roomY)
{
    // Each axis is searched with the other held at window pixel 0, which relies on room x not
    // depending on window y, and the reverse.
    return {WindowCoordinate(roomX,
                [](int wx) {
                    return RoomOf({wx, 0}).x;
                }),
        WindowCoordinate(roomY, [](int wy) {
            return RoomOf({0, wy}).y;
        })};
}

platform::Point MouseWindowPosition()
{
    const WindowInputState& input = WindowInput_State();
    return {input.mouseX[0], input.mouseY[0]};
}

void Deliver(platform::EventKind kind, int button = 0, int key = 0)
{
    platform::Event event;
    event.kind = kind;
    event.button = button;
    event.key = platform::GenericVirtualKey(key);
    // Left Ctrl goes out as the generic Ctrl key with the left code in `sidedKey`; a key without
    // sides is its own generic key and leaves `sidedKey` at 0.
    event.sidedKey = event.key != key ? key : 0;
    event.position = MouseWindowPosition();
    WindowProc(event);
}

}  // namespace

void AppHarness::SetUp()
{
    SandboxTestAreas::SetUp();
    // The base's SetUp has to come first, as the copy goes into the folders below `root`.
    // copy_file throws if the target already exists, so it also needs a fresh program folder.
    std::filesystem::copy_file(VORNALT_PROBE_GAME_DATA, root + "/program/game.dat");
    qor::SetPublicAnswer(PublicAnswer);
}

void AppHarness::TearDown()
{
    s_public = true;
    qor::SetPublicAnswer(nullptr);
    SandboxTestAreas::TearDown();
}

void AppHarness::SetPublic(bool isPublic) { s_public = isPublic; }

void AppHarness::SetDisplay(int width, int height)
{
    const platform::Rectangle bounds{0, 0, width, height};
    // Replaces the whole monitor list with one display whose work area is its full bounds. Run
    // passes the list on, so a run already under way keeps its own.
    m_monitors = {platform::Monitor{.bounds = bounds, .workArea = bounds, .primary = true}};
}

int AppHarness::Run(const std::function<bool(int frame)>& step, const std::vector<std::string>& arguments)
{
    // Without this, a run that writes nothing would leave Output and DebugOutput returning the
    // text of the run before.
    std::filesystem::remove(root + "/output.txt");
    std::filesystem::remove(root + "/debug.txt");
    std::vector<std::string> line = {"-game", root + "/program/game.dat", "-output", root + "/output.txt",
        "-debugoutput", root + "/debug.txt", "-noerrors"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    const qor::probe::InProcessRun run = qor::probe::RunInProcess(
        line, FRAME_LIMIT, step, {.monitors = m_monitors, .dialogs = &dialogs, .drawn = m_drawn});
    // The limit itself counts as a failure, so a step that returns false only in frame 600 still
    // fails; 599 is the last frame to end in. The check is not fatal and the exit code is returned
    // either way.
    EXPECT_LT(run.frames, FRAME_LIMIT) << "the run did not end by itself";
    return run.exitCode;
}

int AppHarness::RunSteps(const harness::Steps& steps, const std::vector<std::string>& arguments)
{
    // The callback holds both by reference, which works because Run does not return until the
    // program has ended.
    size_t next = 0;
    int due = harness::READY;
    return Run(
        [&](int frame) {
            if (frame < due)
                return true;
            // Steps run one after another within a single frame until one has to wait. A step
            // whose `done` is still false is not passed over: `next` stays, and the same step is
            // asked again in the next frame.
            while (next < steps.size()) {
                const harness::Step& step = steps[next];
                if (step.done && !step.done())
                    return true;
                ++next;
                // A step with a wait runs no `act`. A wait of 3 met in frame 10 makes frame 13
                // due; frames 11 and 12 return early, and the following step is looked at in frame
                // 13.
                if (step.wait > 0) {
                    due = frame + step.wait;
                    return true;
                }
                if (step.act)
                    step.act();
            }
            return false;
        },
        arguments);
}

int AppHarness::RunInFrame(const std::function<void()>& code)
{
    return Run([&](int) {
        code();
        return false;
    });
}

std::string AppHarness::Output() const { return ReadFile(root + "/output.txt"); }

std::string AppHarness::DebugOutput() const { return ReadFile(root + "/debug.txt"); }

krl::Value AppHarness::Variable(const char* name) { return krl::instance_find(qor::object::g, 0).Member(name); }

std::vector<uint8_t> AppHarness::BufferBytes(const krl::Value& buffer)
{
    krl::BufferBytes bytes = krl::bytes(buffer);
    const std::span<const uint8_t> all = std::as_const(bytes).Span(0, bytes.Size());
    // The result is a copy, so SurfaceBytes can delete its buffer right after the call.
    return std::vector<uint8_t>(all.begin(), all.end());
}

void AppHarness::Randomise(std::mt19937& random, std::initializer_list<int> buffers)
{
    for (const int buffer : buffers) {
        krl::BufferBytes bytes = krl::bytes(buffer);
        // One draw a byte, keeping its low eight bits, so the same seed with the same buffers in
        // the same order gives the same document.
        for (uint8_t& byte : bytes.Span(0, bytes.Size()))
            byte = static_cast<uint8_t>(random());
    }
}

void AppHarness::RebuildPictures()
{
    for (int page = 0; page < 3; ++page)
        krl::CallScript(PrerenderChr, page);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    krl::CallScript(pal_swap_init_system_oam, qor::shader::sh_palette_swap_sprites);
    krl::CallScript(PrerenderOAMPicker);
    krl::CallScript(PrerenderOAM, 0);
    krl::CallScript(PrerenderOAM, 1);
}

std::vector<uint8_t> AppHarness::SurfaceBytes(const krl::Value& surface, int width, int height)
{
    // Four bytes a pixel: a 640 x 360 frame needs 921,600.
    const krl::Value buffer = krl::buffer_create(width * height * 4, buffer_fixed, 1);
    krl::buffer_get_surface(buffer, surface, 0);
    std::vector<uint8_t> rgba = BufferBytes(buffer);
    krl::buffer_delete(buffer);
    return rgba;
}

std::vector<uint8_t> AppHarness::PagePictureBytes(const krl::Value& surface)
{
    constexpr int SIDE = 128;
    return SurfaceBytes(surface, SIDE, SIDE);
}

std::vector<uint8_t> AppHarness::ScreenBytes()
{
    constexpr int WIDTH = 640, HEIGHT = 360;
    return SurfaceBytes(g.virtualappsurf(), WIDTH, HEIGHT);
}

std::vector<uint8_t> AppHarness::DrawnBytes(int width, int height, const std::function<void()>& draw)
{
    const krl::Value surface = krl::surface_create(width, height);
    krl::surface_set_target(surface);
    krl::draw_clear_alpha(0, 0);
    draw();
    // The target is reset before the surface is read back and freed, so later drawing does not go
    // to it.
    krl::surface_reset_target();
    std::vector<uint8_t> rgba = SurfaceBytes(surface, width, height);
    krl::surface_free(surface);
    return rgba;
}

std::vector<krl::Value> AppHarness::ListEntries(const krl::Value& list)
{
    std::vector<krl::Value> entries;
    for (int i = 0; i < krl::ds_list_size(list).Int(); ++i)
        entries.push_back(krl::ds_list_find_value(list, i));
    return entries;
}

void AppHarness::MoveMouse(int roomX, int roomY)
{
    platform::Event event;
    event.kind = platform::EventKind::MouseMove;
    event.position = WindowPixelOf(roomX, roomY);
    WindowProc(event);
}

void AppHarness::PressMouse(int button) { Deliver(platform::EventKind::MouseDown, button); }

void AppHarness::ReleaseMouse(int button) { Deliver(platform::EventKind::MouseUp, button); }

void AppHarness::Wheel(int step)
{
    platform::Event event;
    event.kind = platform::EventKind::MouseWheel;
    event.wheel = step;
    event.position = MouseWindowPosition();
    WindowProc(event);
}

void AppHarness::PressKey(int key) { Deliver(platform::EventKind::KeyDown, 0, key); }

void AppHarness::ReleaseKey(int key) { Deliver(platform::EventKind::KeyUp, 0, key); }

void AppHarness::Type(std::u32string_view text)
{
    // Only Character events are sent, one a code point, with no key press or release; a test that
    // needs the key as well has to call PressKey itself.
    for (const char32_t character : text) {
        platform::Event event;
        event.kind = platform::EventKind::Character;
        event.character = character;
        WindowProc(event);
    }
}

void ExpectCleanRun(int exitCode) { EXPECT_EQ(exitCode, 0); }
