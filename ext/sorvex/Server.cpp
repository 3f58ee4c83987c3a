/*
 * Owns the clipboard on a background thread and hands the image to programs that ask. Serve starts
 * Run on that thread and waits for `started_`; Run takes the selection, then loops over X events,
 * which HandleEvents passes to a Session that answers requests and keeps track of unfinished
 * transfers. Stop sets `handOff_`, writes a byte to the `wake_` pipe and joins the thread. The X
 * connection and the Session belong to that thread alone; the two sides share just the atomics and
 * the pipe.
 */
#include "Server.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <list>

#include "XConnection.h"
#include "XErrors.h"

namespace sorvex {

namespace {

constexpr size_t kWholeAnswerLimit = 256 * 1024;
// A 300,000-byte image goes out as four full pieces of 65,536 bytes, one of 37,856 and an empty
// one.
constexpr size_t kPieceBytes = 64 * 1024;
constexpr auto kTransferWait = std::chrono::seconds(5);

// One requestor's INCR transfer: the next piece goes out when it deletes the property.
struct Transfer {
    Window requestor;
    Atom property;
    size_t offset;
    bool finished;  // the empty closing piece is sent
    // Set once when the transfer starts; a piece sent does not move it.
    Clock::time_point deadline;
};

class Session {
public:
    Session(XConnection& connection, std::shared_ptr<const std::vector<uint8_t>> png, Time owned)
        : connection_(connection), png_(std::move(png)), owned_(owned)
    {
    }

    void Answer(const XSelectionRequestEvent& request);
    void Continue(const XPropertyEvent& event);
    void DropExpired();
    int MsUntilNextDeadline() const;

private:
    bool SendPiece(Transfer& transfer);
    void EndTransfer(std::list<Transfer>::iterator at);

    XConnection& connection_;
    std::shared_ptr<const std::vector<uint8_t>> png_;
    Time owned_;
    std::list<Transfer> transfers_;
};

void Session::Answer(const XSelectionRequestEvent& request)
{
    Display* display = connection_.display();
    const ClipboardAtoms& atoms = connection_.atoms();
    // Older clients leave the property as None, and the ICCCM convention is then to use the
    // target's atom for it.
    const Atom property = request.property != None ? request.property : request.target;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.property = None;
    reply.time = request.time;
    // A request stamped before the selection was taken was meant for an earlier owner: with
    // `owned_` at 5000, one at 4990 is refused.
    const bool current = request.time == CurrentTime || request.time >= owned_;
    bool incremental = false;
    if (request.selection == atoms.clipboard && current) {
        if (request.target == atoms.targets) {
            const long list[]
                = {static_cast<long>(atoms.targets), static_cast<long>(atoms.timestamp), static_cast<long>(atoms.png)};
            XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char*>(list), 3);
            reply.property = property;
        } else if (request.target == atoms.timestamp) {
            const long time = static_cast<long>(owned_);
            XChangeProperty(display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                reinterpret_cast<const unsigned char*>(&time), 1);
            reply.property = property;
        } else if (request.target == atoms.png && png_->size() <= kWholeAnswerLimit) {
            XChangeProperty(display, request.requestor, property, atoms.png, 8, PropModeReplace, png_->data(),
                static_cast<int>(png_->size()));
            reply.property = property;
        } else if (request.target == atoms.png) {
            // Has to come before the property is written: a requestor that deletes it quickly
            // would otherwise do so unreported, and the first piece would never go out.
            XSelectInput(display, request.requestor, PropertyChangeMask);
            const long size = static_cast<long>(png_->size());
            XChangeProperty(display, request.requestor, property, atoms.incr, 32, PropModeReplace,
                reinterpret_cast<const unsigned char*>(&size), 1);
            reply.property = property;
            incremental = true;
        }
    }
    // Sent on every path: a property still None is the refusal, so the requestor need not wait out
    // its own limit.
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XSync(display, False);
    // A requestor gone before it was answered gets no transfer; its error is taken either way, so it
    // is not counted against another transfer.
    const bool failed = TakeError(display);
    if (incremental && !failed)
        transfers_.push_back({request.requestor, property, 0, false, Clock::now() + kTransferWait});
}

bool Session::SendPiece(Transfer& transfer)
{
    Display* display = connection_.display();
    // Zero once everything is sent, which makes this the empty closing piece.
    const size_t size = std::min(kPieceBytes, png_->size() - transfer.offset);
    XChangeProperty(display, transfer.requestor, transfer.property, connection_.atoms().png, 8, PropModeReplace,
        png_->data() + transfer.offset, static_cast<int>(size));
    XSync(display, False);
    transfer.offset += size;
    transfer.finished = size == 0;
    return !TakeError(display);
}

void Session::EndTransfer(std::list<Transfer>::iterator at)
{
    XSelectInput(connection_.display(), at->requestor, NoEventMask);
    XSync(connection_.display(), False);
    // The requestor's window may be gone already; the error is taken here so that the next
    // transfer's check does not find it.
    TakeError(connection_.display());
    transfers_.erase(at);
}

void Session::Continue(const XPropertyEvent& event)
{
    // The pieces written here are reported as new values on the same window; only a deletion asks
    // for more.
    if (event.state != PropertyDelete)
        return;
    for (auto at = transfers_.begin(); at != transfers_.end(); ++at) {
        if (at->requestor != event.window || at->property != event.atom)
            continue;
        // Deleting the empty piece is the requestor's last step, so a finished transfer ends here
        // without sending more.
        if (at->finished || !SendPiece(*at))
            EndTransfer(at);
        // `at` may be erased by now, so the loop must not advance it.
        return;
    }
}

void Session::DropExpired()
{
    const auto now = Clock::now();
    for (auto at = transfers_.begin(); at != transfers_.end();) {
        auto next = std::next(at);
        if (at->deadline <= now)
            EndTransfer(at);
        at = next;
    }
}

int Session::MsUntilNextDeadline() const
{
    int wait = 1000;
    for (const Transfer& transfer : transfers_) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(transfer.deadline - Clock::now()).count();
        // With 3200 ms and 450 ms left on two transfers the result is 450; a deadline already past
        // gives 0, not a negative wait.
        wait = std::min<int>(wait, static_cast<int>(std::max<long long>(left, 0)));
    }
    return wait;
}

// Answers what is queued; false once another program took the selection. `saved` (when given) turns
// true when the clipboard manager's answer arrives.
bool HandleEvents(XConnection& connection, Session& session, bool* saved)
{
    Display* display = connection.display();
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest)
            session.Answer(event.xselectionrequest);
        else if (event.type == PropertyNotify)
            session.Continue(event.xproperty);
        else if (event.type == SelectionClear && event.xselectionclear.selection == connection.atoms().clipboard)
            return false;
        else if (saved != nullptr && event.type == SelectionNotify
            && event.xselection.selection == connection.atoms().manager)
            *saved = true;
    }
    return true;
}

// Asks a running clipboard manager to take the image and serves its requests until it answers,
// for at most a second.
void HandOff(XConnection& connection, Session& session, Time owned)
{
    Display* display = connection.display();
    const ClipboardAtoms& atoms = connection.atoms();
    if (XGetSelectionOwner(display, atoms.manager) == None
        || XGetSelectionOwner(display, atoms.clipboard) != connection.window())
        return;
    const long targets[] = {static_cast<long>(atoms.png)};
    XChangeProperty(display, connection.window(), atoms.property, XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(targets), 1);
    XConvertSelection(display, atoms.manager, atoms.saveTargets, atoms.property, connection.window(), owned);
    XFlush(display);
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    bool saved = false;
    while (!saved && Clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Run has already read the wake byte by now, so only the X connection is watched.
        if (connection.Poll(-1, static_cast<int>(left)) != XConnection::Ready::kSomething)
            return;
        if (!HandleEvents(connection, session, &saved))
            return;
    }
}

}  // namespace

Server::Server()
{
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
        wake_[0] = wake_[1] = -1;
}

Server::~Server()
{
    Stop(true);
    for (int fd : wake_)
        if (fd >= 0)
            close(fd);
}

void Server::Stop(bool handOff)
{
    if (!thread_.joinable())
        return;
    // Stored before the byte is written, so the thread that reads the byte finds the right choice.
    handOff_ = handOff;
    const char byte = 1;
    [[maybe_unused]] const ssize_t sent = write(wake_[1], &byte, 1);
    thread_.join();
    char drain[16];
    // A thread that ended by itself, having lost the selection, never read the byte; left in the
    // pipe it would stop the next serving at once. The read end does not block, so an empty pipe
    // ends the loop.
    while (read(wake_[0], drain, sizeof drain) > 0) { }
    owns_ = false;
}

bool Server::Serve(std::vector<uint8_t> png)
{
    // A thread that failed or finished is still joinable, and assigning over it would terminate
    // the program, so Stop must come first even then.
    Stop(false);
    if (wake_[0] < 0)
        return false;
    started_ = 0;
    thread_ = std::thread(&Server::Run, this, std::make_shared<const std::vector<uint8_t>>(std::move(png)));
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (started_.load() == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return started_.load() == 1;
}

void Server::Run(std::shared_ptr<const std::vector<uint8_t>> png)
{
    XConnection connection;
    Time owned = CurrentTime;
    if (!connection.valid() || !connection.ServerTime(owned, Clock::now() + std::chrono::seconds(1))) {
        started_ = -1;
        return;
    }
    Display* display = connection.display();
    const Atom clipboard = connection.atoms().clipboard;
    XSetSelectionOwner(display, clipboard, connection.window(), owned);
    // XSetSelectionOwner does not report a refusal, so the owner is read back.
    if (XGetSelectionOwner(display, clipboard) != connection.window()) {
        started_ = -1;
        return;
    }
    // Set before `started_`, so that Owns() does not lag behind a successful Serve.
    owns_ = true;
    started_ = 1;
    Session session(connection, std::move(png), owned);
    bool serving = true;
    while (serving) {
        const auto ready = connection.Poll(wake_[0], session.MsUntilNextDeadline());
        if (ready == XConnection::Ready::kBroken)
            break;
        if (ready == XConnection::Ready::kTimeOut) {
            session.DropExpired();
            continue;
        }
        char byte;
        // One byte means Stop was called; an empty pipe means the wake-up came from the X
        // connection.
        if (read(wake_[0], &byte, 1) == 1) {
            if (handOff_)
                HandOff(connection, session, owned);
            break;
        }
        serving = HandleEvents(connection, session, nullptr);
        // Steady traffic can keep Poll from timing out, so expired transfers are looked for here
        // as well.
        session.DropExpired();
    }
    owns_ = false;
}

}  // namespace sorvex
