/*
 * Asks the selection's owner for one target and gathers its answer into a Reply; both public
 * functions run the same exchange in Convert and differ in the target and the final check. The
 * answer arrives as a property on the connection's own window, and reading it also deletes it,
 * which tells the owner of an incremental transfer to write the next piece. That one property
 * serves every exchange, so two must not overlap on a connection.
 */
#include "Requestor.h"

#include <X11/Xatom.h>


#include "Pixels.h"
#include "Replies.h"
#include "XErrors.h"

namespace sorvex {

namespace {

constexpr auto kAnswerWait = std::chrono::seconds(1);
constexpr auto kTransferWait = std::chrono::seconds(5);

Bool IsSelectionNotify(Display*, XEvent* event, XPointer argument)
{
    return event->type == SelectionNotify && event->xselection.requestor == *reinterpret_cast<Window*>(argument);
}

struct PropertyOf {
    Window window;
    Atom property;
    int state;
};

// The state matters because this side's own deletions are reported as PropertyNotify too, and must
// not pass for a new piece.
Bool IsPropertyState(Display*, XEvent* event, XPointer argument)
{
    const auto* want = reinterpret_cast<const PropertyOf*>(argument);
    return event->type == PropertyNotify && event->xproperty.window == want->window
        && event->xproperty.atom == want->property && event->xproperty.state == want->state;
}

// The transfer property as Xlib gives it, read and deleted; false when it cannot be read.
struct Property {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    ~Property()
    {
        if (data != nullptr)
            XFree(data);
    }
};

bool TakeProperty(XConnection& connection, Property& property)
{
    // Xlib counts the length in 32-bit units whatever the format. A longer value leaves `after`
    // above zero, is then not deleted, and AddPiece refuses it.
    const long maxLongs = static_cast<long>(kMaxTransferBytes / 4);
    const int status = XGetWindowProperty(connection.display(), connection.window(), connection.atoms().property, 0,
        maxLongs, True, AnyPropertyType, &property.type, &property.format, &property.items, &property.after,
        &property.data);
    return status == Success && !TakeError(connection.display());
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
    StartIncremental(reply);
    PropertyOf next{connection.window(), connection.atoms().property, PropertyNewValue};
    for (;;) {
        XEvent event;
        // The deadline covers all pieces together, so an owner that keeps sending small ones
        // cannot extend it.
        if (!connection.WaitFor(event, IsPropertyState, reinterpret_cast<XPointer>(&next), deadline))
            return false;
        Property piece;
        if (!TakeProperty(connection, piece))
            return false;
        switch (AddIncrementalPiece(reply, piece.type, piece.format, piece.items, piece.after, piece.data)) {
        case Piece::kRefused:
            return false;
        case Piece::kEnd:
            return true;
        case Piece::kMore:
            break;
        }
    }
}

bool Convert(XConnection& connection, Atom target, Reply& reply)
{
    Display* display = connection.display();
    const ClipboardAtoms& atoms = connection.atoms();
    if (XGetSelectionOwner(display, atoms.clipboard) == None)
        return false;
    // A value left from an earlier exchange would otherwise be read as this answer.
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
    // Writing the answer itself raised a new-value event, which ReadIncremental would take for the
    // first piece. This has to precede TakeProperty, whose deletion lets the owner write that
    // piece: dropping events later could lose it.
    DropPropertyEvents(connection);
    Property first;
    if (!TakeProperty(connection, first)
        || !AddPiece(reply, first.type, first.format, first.items, first.after, first.data))
        return false;
    if (reply.type == atoms.incr)
        return ReadIncremental(connection, reply, start + kTransferWait);
    return true;
}

}  // namespace

bool OwnerOffersPng(XConnection& connection)
{
    Reply reply;
    return Convert(connection, connection.atoms().targets, reply) && ListsAtom(reply, connection.atoms().png);
}

bool FetchPng(XConnection& connection, std::vector<uint8_t>& bytes)
{
    Reply reply;
    // Cleared first so that a failed fetch leaves no earlier picture behind.
    bytes.clear();
    if (!Convert(connection, connection.atoms().png, reply) || !HoldsBytes(reply))
        return false;
    bytes = std::move(reply.bytes);
    return true;
}

}  // namespace sorvex
