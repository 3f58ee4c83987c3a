/*
 * Runs clipboard programs as child processes and plays two X clients of its own, an owner that
 * stays silent and a clipboard manager. Both ways of running a program go through Start, which
 * hands over the input as a file and the output as a descriptor; they differ in whether the output
 * is thrown away or read through a pipe until it ends or time runs out. The manager serves its
 * connection on a thread, which passes the fetched image to Kept through an atomic flag.
 */
#include "Peer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace sorvex::test {

bool OnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

namespace {

// Starts `argv` with `input` on its standard input and `output` as its standard output.
pid_t Start(const std::vector<std::string>& argv, const std::vector<uint8_t>& input, int output)
{
    // The input goes through a file so a peer that reads it late cannot block the test.
    char inputName[] = "/tmp/sorvex-peer-XXXXXX";
    const int inputFd = mkstemp(inputName);
    if (inputFd < 0 || write(inputFd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("peer input not written");
    // Writing left the offset at the end, and the child shares it, so without the rewind it would
    // read an empty input.
    lseek(inputFd, 0, SEEK_SET);
    // The unlinked file lives on until its last descriptor closes, so nothing stays in /tmp
    // however the child ends.
    unlink(inputName);
    const pid_t child = fork();
    if (child == 0) {
        // The copies made by dup2 survive exec even when the original is marked close-on-exec, as
        // the pipe and /dev/null descriptors are.
        dup2(inputFd, 0);
        dup2(output, 1);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when exec fails. _exit leaves out the exit handlers and buffered output
        // that the fork copied from the test process.
        _exit(127);
    }
    close(inputFd);
    return child;
}

}  // namespace

void PutWithPeer(const std::vector<std::string>& argv, const std::vector<uint8_t>& input)
{
    // The process that stays behind to serve the selection inherits this output. Were it a pipe
    // read to its end, the end would not come while that process held it open.
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t child = Start(argv, input, quiet);
    close(quiet);
    waitpid(child, nullptr, 0);
}

std::vector<uint8_t> RunPeer(const std::vector<std::string>& argv, const std::vector<uint8_t>& input, int timeoutMs)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = Start(argv, input, out[1]);
    // While the parent held a write end too, read would never report the end of the output.
    close(out[1]);
    std::vector<uint8_t> printed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                  .count();
        pollfd fd{out[0], POLLIN, 0};
        if (left <= 0 || poll(&fd, 1, static_cast<int>(left)) <= 0) {
            // The child must be killed before the waitpid below, which would otherwise wait for it
            // without a bound. What was read so far is dropped, so a cut-off image cannot pass for
            // a whole one.
            kill(child, SIGKILL);
            printed.clear();
            break;
        }
        uint8_t buffer[65536];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        printed.insert(printed.end(), buffer, buffer + got);
    }
    close(out[0]);
    waitpid(child, nullptr, 0);
    return printed;
}

SilentOwner::SilentOwner()
{
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr)
        throw std::runtime_error("no display");
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False), window_, CurrentTime);
    // Makes sure the server has handled the change of owner before the constructor returns, since
    // the next request may come over another connection.
    XSync(display_, False);
}

// May be called more than once: the window is forgotten after the first call, and the destructor
// relies on that.
void SilentOwner::Vanish()
{
    if (window_ != None)
        XDestroyWindow(display_, window_);
    window_ = None;
    XSync(display_, False);
}

SilentOwner::~SilentOwner()
{
    Vanish();
    XCloseDisplay(display_);
}

ClipboardManager::ClipboardManager()
{
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr)
        throw std::runtime_error("no display");
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD_MANAGER", False), window_, CurrentTime);
    XSync(display_, False);
    // Started last, when the window and the selection are in place. From here until the join in
    // the destructor only this thread uses the connection.
    thread_ = std::thread(&ClipboardManager::Serve, this);
}

ClipboardManager::~ClipboardManager()
{
    stop_ = true;
    thread_.join();
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

std::vector<uint8_t> ClipboardManager::Kept()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // The flag is set after the image is stored and the thread is then done with it, so once it is
    // seen `kept_` can be copied without a lock.
    while (!done_ && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done_ ? kept_ : std::vector<uint8_t>{};
}

void ClipboardManager::Serve()
{
    const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
    const Atom png = XInternAtom(display_, "image/png", False);
    const Atom save = XInternAtom(display_, "SAVE_TARGETS", False);
    const Atom property = XInternAtom(display_, "KEPT", False);
    while (!stop_) {
        if (XPending(display_) == 0) {
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            // Waits at most 20 ms at a time, so that a stop request is noticed soon even when no
            // event arrives.
            poll(&fd, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == SelectionRequest && event.xselectionrequest.target == save) {
            const XSelectionRequestEvent request = event.xselectionrequest;
            XConvertSelection(display_, clipboard, png, property, window_, CurrentTime);
            XEvent answer;
            XIfEvent(
                display_, &answer, [](Display*, XEvent* e, XPointer) -> Bool { return e->type == SelectionNotify; },
                nullptr);
            Atom type;
            int format;
            unsigned long items, after;
            unsigned char* data = nullptr;
            // A property of None means that the owner refused the image. The length is counted in
            // units of four bytes, so 1 << 20 reads up to 4 MiB, and True deletes the property
            // once it is read to its end.
            if (answer.xselection.property != None
                && XGetWindowProperty(display_, window_, property, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                       &items, &after, &data)
                    == Success
                && data != nullptr) {
                kept_.assign(data, data + items);
                XFree(data);
            }
            XSelectionEvent reply{};
            reply.type = SelectionNotify;
            reply.requestor = request.requestor;
            reply.selection = request.selection;
            reply.target = request.target;
            reply.property = request.property;
            reply.time = request.time;
            // Sent only after the fetch: the reply tells the owner that saving is over, and it may
            // then go away together with its data.
            XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
            XFlush(display_);
            done_ = true;
        }
    }
}

}  // namespace sorvex::test
