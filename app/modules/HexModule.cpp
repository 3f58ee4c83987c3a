// The hex module: the palette memory in a buffer viewer, held by one host object that hands the
// viewer its mouse, wheel, keys and draw. Every typed byte is an edit of the document: it is marked
// unsaved, taken into the next undo level and shown by the views at once.

#include "GameNames.h"
#include "document/Document.h"
#include "modules/BufferViewer.h"
#include "modules/Modules.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

#include <memory>
#include <unordered_map>

namespace {

using qor::modules::BufferViewer;

constexpr double VIEWER_X = 25, VIEWER_Y = 43, VIEWER_WIDTH = 500, VIEWER_HEIGHT = 300;
constexpr double HOST_DEPTH = -100;

#define QOR_BUFFER_VIEWER_HOST_VARIABLES(X) X(bv, Int)
KRL_INSTANCE(ViewerHost, QOR_BUFFER_VIEWER_HOST_VARIABLES)

// The viewers by the handle their host keeps in `bv`; only the hosts' events reach them.
std::unordered_map<int, std::unique_ptr<BufferViewer>>& Viewers()
{
    static std::unordered_map<int, std::unique_ptr<BufferViewer>> viewers;
    return viewers;
}

BufferViewer* Viewer()
{
    const auto found = Viewers().find(ViewerHost(krl::Self()).bv());
    return found == Viewers().end() ? nullptr : found->second.get();
}

bool Held(int key) { return krl::keyboard_check(key).Truthy(); }
bool Pressed(int key) { return krl::keyboard_check_pressed(key).Truthy(); }

double MouseX() { return krl::device_mouse_x(0).Real(); }
double MouseY() { return krl::device_mouse_y(0).Real(); }

// Keys typed into a popup or an input box are theirs, not the palette memory's.
bool KeysAreElsewhere() { return g.contextlayer() != 0 || g.inputbox_active(); }

void Type(BufferViewer& viewer, int digit)
{
    if (digit < 0 || !viewer.writeVal(digit))
        return;
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
    g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
    krl::CallScript(SurfUpdateAll);
}

}  // namespace

KRL_SCRIPT(ModuleHexInit)
{
    krl::CallScript(GenericModuleInit);
    krl::instance_create_depth(0, 0, HOST_DEPTH, qor::object::obj_bufferviewer);
}

KRL_SCRIPT(ModuleHexStep) { }

KRL_SCRIPT(ModuleHexDraw) { }

KRL_EVENT(obj_bufferviewer, Create_0)
{
    static int nextHandle = 0;
    const krl::Value font = krl::Global<"hexfonteditor">();
    auto viewer = std::make_unique<BufferViewer>(VIEWER_X, VIEWER_Y, VIEWER_WIDTH, VIEWER_HEIGHT);
    viewer->setBuffer(g.buffer_dat_nes());
    viewer->setFont(font);
    ViewerHost(krl::Self()).set_bv(++nextHandle);
    Viewers()[nextHandle] = std::move(viewer);
}

KRL_EVENT(obj_bufferviewer, Keyboard_1)
{
    BufferViewer* viewer = Viewer();
    if (viewer == nullptr || KeysAreElsewhere())
        return;
    using namespace qor::modules;
    if (Held(qor::key::PAGE_DOWN))
        viewer->scrollDown(PAGE_ROWS, MouseX(), MouseY());
    else if (Held(qor::key::PAGE_UP))
        viewer->scrollUp(PAGE_ROWS, MouseX(), MouseY());
    if (Held(qor::key::SHIFT))
        Type(*viewer, FirstDigit(Held));
}

KRL_EVENT(obj_bufferviewer, KeyPress_1)
{
    BufferViewer* viewer = Viewer();
    using namespace qor::modules;
    if (viewer == nullptr || KeysAreElsewhere() || Held(qor::key::CTRL) || Held(qor::key::SHIFT) || Held(qor::key::ALT))
        return;
    Type(*viewer, FirstDigit(Pressed));
}

KRL_EVENT(obj_bufferviewer, Mouse_60)
{
    if (BufferViewer* viewer = Viewer())
        viewer->scrollUp(1, MouseX(), MouseY());
}

KRL_EVENT(obj_bufferviewer, Mouse_61)
{
    if (BufferViewer* viewer = Viewer())
        viewer->scrollDown(1, MouseX(), MouseY());
}

KRL_EVENT(obj_bufferviewer, Mouse_53)
{
    if (BufferViewer* viewer = Viewer())
        viewer->mouseClick(MouseX(), MouseY());
}

KRL_EVENT(obj_bufferviewer, Mouse_50)
{
    if (BufferViewer* viewer = Viewer())
        viewer->mouseHold(MouseX(), MouseY());
}

KRL_EVENT(obj_bufferviewer, Draw_0)
{
    BufferViewer* viewer = Viewer();
    if (viewer == nullptr)
        return;
    krl::draw_set_halign(0);
    krl::draw_set_valign(0);
    viewer->draw();
}

// The viewer's surface leaves the shell's list with its host, so visits leave nothing behind; at
// the game's end the controller and its list are gone first.
KRL_EVENT(obj_bufferviewer, CleanUp_0)
{
    const auto found = Viewers().find(ViewerHost(krl::Self()).bv());
    if (found == Viewers().end())
        return;
    if (krl::instance_exists(qor::object::g).Truthy())
        found->second->free();
    Viewers().erase(found);
}
