#include "Requestor.h"

#include <X11/Xatom.h>

#include <cstring>

#include "Pixels.h"
#include "XErrors.h"

namespace sorvex {

namespace {

constexpr auto kAnswerWait = std::chrono::seconds(1);
constexpr auto kTransferWait = std::chrono::seconds(5);

struct Reply {
    Atom type = None;
    int format = 0;
    std::vector<uint8_t> bytes;  // 32-bit items arrive as Xlib's longs
    size_t wireBytes = 0;        // what the owner sent, for the transfer cap
};

Bool IsSelectionNotify(Display*, XEvent* event, XPointer argument)
{
    return event->type == SelectionNotify && event->xselection.requestor == *reinterpret_cast<Window*>(argument);
}

struct PropertyOf {
    Window window;
    Atom property;
    int state;
};

Bool IsPropertyState(Display*, XEvent* event, XPointer argument)
{
    const auto* want = reinterpret_cast<const PropertyOf*>(argument);
    return event->type == PropertyNotify && event->xproperty.window == want->window
        && event->xproperty.atom == want->property && event->xproperty.state == want->state;
}

// Reads and deletes the transfer property, appending its bytes; false when it is too large or unreadable.
bool TakeProperty(XConnection& connection, Reply& reply)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const long maxLongs = static_cast<long>(kMaxTransferBytes / 4);
    const int status = XGetWindowProperty(connection.display(), connection.window(), connection.atoms().property, 0,
        maxLongs, True, AnyPropertyType, &type, &format, &items, &after, &data);
    if (status != Success || TakeError(connection.display())) {
        if (data != nullptr)
            XFree(data);
        return false;
    }
    const size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
    const size_t size = items * unit;
    reply.wireBytes += items * static_cast<size_t>(format / 8);
    const bool fits = after == 0 && reply.wireBytes <= kMaxTransferBytes;
    if (fits && size > 0)
        reply.bytes.insert(reply.bytes.end(), data, data + size);
    if (data != nullptr)
        XFree(data);
    reply.type = type;
    reply.format = format;
    return fits;
}

void DropPropertyEvents(XConnection& connection)
{
    PropertyOf anyNew{connection.window(), connection.atoms().property, PropertyNewValue};
    PropertyOf anyDelete{connection.window(), connection.atoms().property, PropertyDelete};
    XEvent event;
    while (XCheckIfEvent(connection.display(), &event, IsPropertyState, reinterpret_cast<XPointer>(&anyNew))
        || XCheckIfEvent(connection.display(), &event, IsPropertyState, reinterpret_cast<XPointer>(&anyDelete))) { }
}

// The pieces of an INCR transfer: each new value is read and deleted, an empty one ends it.
bool ReadIncremental(XConnection& connection, Reply& reply, Clock::time_point deadline)
{
    reply.bytes.clear();
    reply.wireBytes = 0;
    PropertyOf next{connection.window(), connection.atoms().property, PropertyNewValue};
    for (;;) {
        XEvent event;
        if (!connection.WaitFor(event, IsPropertyState, reinterpret_cast<XPointer>(&next), deadline))
            return false;
        const size_t before = reply.bytes.size();
        if (!TakeProperty(connection, reply))
            return false;
        if (reply.bytes.size() == before)
            return true;
    }
}

bool Convert(XConnection& connection, Atom target, Reply& reply)
{
    Display* display = connection.display();
    const ClipboardAtoms& atoms = connection.atoms();
    if (XGetSelectionOwner(display, atoms.clipboard) == None)
        return false;
    XDeleteProperty(display, connection.window(), atoms.property);
    XConvertSelection(display, atoms.clipboard, target, atoms.property, connection.window(), CurrentTime);
    XFlush(display);
    const auto start = Clock::now();
    Window window = connection.window();
    XEvent event;
    if (!connection.WaitFor(event, IsSelectionNotify, reinterpret_cast<XPointer>(&window), start + kAnswerWait))
        return false;
    if (event.xselection.property == None)
        return false;
    DropPropertyEvents(connection);
    if (!TakeProperty(connection, reply))
        return false;
    if (reply.type == atoms.incr)
        return ReadIncremental(connection, reply, start + kTransferWait);
    return true;
}

}  // namespace

bool OwnerOffersPng(XConnection& connection)
{
    Reply reply;
    if (!Convert(connection, connection.atoms().targets, reply) || reply.format != 32)
        return false;
    for (size_t at = 0; at + sizeof(long) <= reply.bytes.size(); at += sizeof(long)) {
        unsigned long atom = 0;
        std::memcpy(&atom, reply.bytes.data() + at, sizeof(long));
        if (atom == connection.atoms().png)
            return true;
    }
    return false;
}

bool FetchPng(XConnection& connection, std::vector<uint8_t>& bytes)
{
    Reply reply;
    bytes.clear();
    if (!Convert(connection, connection.atoms().png, reply) || reply.format != 8 || reply.bytes.empty())
        return false;
    bytes = std::move(reply.bytes);
    return true;
}

}  // namespace sorvex
