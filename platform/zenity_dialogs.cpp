#include "platform/zenity_dialogs.h"

#include "platform/quit_requests.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// The login form's two fields come out on two lines: neither field can hold a line end.
constexpr const char* LOGIN_SEPARATOR = "\n";

// The exit codes zenity is told to give, through the variables of its environment that name them:
// Cancel (a question's No) apart from the 1 that a window closed without a choice gives, and so do
// a display that went away and GTK's own failures. So only a button pressed is an answer.
constexpr int EXIT_OK = 0, EXIT_CANCEL = 3, EXIT_CLOSED = 1;
const std::vector<std::string> EXIT_CODE_VARIABLES = {"ZENITY_OK=" + std::to_string(EXIT_OK),
    "ZENITY_CANCEL=" + std::to_string(EXIT_CANCEL), "ZENITY_ESC=" + std::to_string(EXIT_CLOSED)};

void StripLineEnd(std::string& text)
{
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
}

DialogAnswer NotShown(const DialogRequest& request, std::ostream& console)
{
    console << "Dialog \"" << request.caption << "\" could not be shown: " << request.text << '\n';
    return {.answered = false};
}

// The program's environment with zenity's exit codes set as we read them.
std::vector<std::string> ZenityEnvironment()
{
    std::vector<std::string> environment = EXIT_CODE_VARIABLES;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const bool replaced = std::ranges::any_of(EXIT_CODE_VARIABLES, [&](const std::string& ours) {
            const size_t name = ours.find('=') + 1;
            return std::strncmp(*entry, ours.c_str(), name) == 0;
        });
        if (!replaced) {
            environment.emplace_back(*entry);
        }
    }
    return environment;
}

// The texts as a NULL-ended list for execve; they must outlive it.
std::vector<char*> ExecList(const std::vector<std::string>& texts)
{
    std::vector<char*> list;
    for (const std::string& text : texts) {
        list.push_back(const_cast<char*>(text.c_str()));
    }
    list.push_back(nullptr);
    return list;
}

}  // namespace

std::vector<std::string> ZenityArguments(const DialogRequest& request)
{
    const std::string title = "--title=" + request.caption;
    switch (request.kind) {
    case DialogKind::Message:
        return {"--info", "--no-markup", title, "--text=" + request.text};
    case DialogKind::Question:
        return {"--question", "--no-markup", title, "--text=" + request.text};
    case DialogKind::Input:
        return {"--entry", title, "--text=" + request.text, "--entry-text=" + request.defaultText};
    case DialogKind::Login:
        return {"--forms", title, "--add-entry=Username", "--add-password=Password",
            std::string("--separator=") + LOGIN_SEPARATOR};
    }
    return {};
}

std::vector<std::string> ZenityFileArguments(const FileDialogRequest& request)
{
    std::vector<std::string> arguments = {"--file-selection"};
    if (request.save) {
        arguments.insert(arguments.end(), {"--save", "--confirm-overwrite"});
    }
    if (!request.title.empty()) {
        arguments.push_back("--title=" + request.title);
    }
    // A name ending in '/' opens that folder with no name filled in.
    std::string start = request.folder;
    if (!start.empty() && start.back() != '/') {
        start += '/';
    }
    start += request.defaultName;
    if (!start.empty()) {
        arguments.push_back("--filename=" + start);
    }
    for (const FileFilter& filter : request.filters) {
        std::string argument = "--file-filter=" + filter.description + " |";
        bool anyPattern = false;
        for (const std::string& pattern : filter.patterns) {
            if (!pattern.empty()) {
                argument += " " + pattern;
                anyPattern = true;
            }
        }
        // An entry with no pattern (a save form's "Select one...") would show no file at all.
        if (!anyPattern) {
            argument += " *";
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

DialogAnswer ZenityAnswer(DialogKind kind, int exitCode, const std::string& output)
{
    DialogAnswer answer;
    // A message has only its OK: however it was closed, it was answered.
    answer.confirmed = exitCode == EXIT_OK || kind == DialogKind::Message;
    answer.answered = answer.confirmed || exitCode == EXIT_CANCEL;
    if (exitCode != EXIT_OK) {
        return answer;
    }
    answer.text = output;
    StripLineEnd(answer.text);
    if (kind == DialogKind::Login) {
        const size_t separator = answer.text.find(LOGIN_SEPARATOR);
        if (separator != std::string::npos) {
            answer.password = answer.text.substr(separator + 1);
            answer.text.resize(separator);
        }
    }
    return answer;
}

namespace {

// The forked child: zenity on the pipes, or the exec's errno written to `failure`. Until the exec it
// makes only async-signal-safe calls (the program may have other threads). The dialog ends with the
// program that shows it: one left on the screen after the program was ended (SIGTERM's grace, a
// kill) would take an answer nobody reads.
[[noreturn]] void RunInChild(char* const* argv, char* const* envp, int output, int failure, pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) {
        _exit(127);  // ended before the request took hold
    }
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // GTK's warnings about dialogs without a parent window are of no use to anyone.
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (input >= 0 && quiet >= 0 && dup2(input, 0) == 0 && dup2(output, 1) == 1 && dup2(quiet, 2) == 2) {
        execve(argv[0], argv, envp);
    }
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(failure, &error, sizeof error);
    _exit(127);
}

}  // namespace

bool ZenityProcess::Start(const std::string& program, const std::vector<std::string>& arguments)
{
    if (m_output_fd >= 0) {
        close(m_output_fd);
        m_output_fd = -1;
    }
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        return false;
    }
    // The child's errno when zenity did not start; closed unwritten by a successful exec.
    int failure[2];
    if (pipe2(failure, O_CLOEXEC) != 0) {
        close(output[0]);
        close(output[1]);
        return false;
    }

    // A request to end that comes from now on ends the wait for the answer; one before it does not.
    QuitRequestFd();
    m_quitRequestsAtStart = QuitRequestsSoFar();
    // Made before the fork: the child may only make signal-safe calls.
    std::vector<std::string> command = arguments;
    command.insert(command.begin(), program);
    const std::vector<char*> argv = ExecList(command);
    const std::vector<std::string> environment = ZenityEnvironment();
    const std::vector<char*> envp = ExecList(environment);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        RunInChild(argv.data(), envp.data(), output[1], failure[1], parent);
    }
    close(output[1]);
    close(failure[1]);
    bool started = child > 0;
    if (started) {
        int error = 0;
        ssize_t got;
        do {
            got = read(failure[0], &error, sizeof error);
        } while (got < 0 && errno == EINTR);
        started = got == 0;
    }
    close(failure[0]);
    if (!started) {
        if (child > 0) {
            waitpid(child, nullptr, 0);
        }
        m_pid = -1;
        close(output[0]);
        return false;
    }
    m_pid = child;
    m_output_fd = output[0];
    m_output.clear();
    fcntl(m_output_fd, F_SETFL, fcntl(m_output_fd, F_GETFL) | O_NONBLOCK);
    return true;
}

ZenityProcess::~ZenityProcess()
{
    if (m_output_fd >= 0) {
        close(m_output_fd);
    }
}

void ZenityProcess::Kill()
{
    if (m_pid <= 0) {
        return;
    }
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

bool ZenityProcess::Drain()
{
    char piece[4096];
    for (;;) {
        const ssize_t got = read(m_output_fd, piece, sizeof piece);
        if (got > 0) {
            m_output.append(piece, static_cast<size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            return got == 0 || errno != EAGAIN;
        }
    }
}

std::optional<int> ZenityProcess::AwaitAnswer()
{
    if (m_pid <= 0) {
        return std::nullopt;
    }
    pollfd watched[] = {{m_output_fd, POLLIN, 0}, {QuitRequestFd(), POLLIN, 0}};
    TakeQuitWakeups();
    // The output ends when the process does.
    while (QuitRequestsSoFar() == m_quitRequestsAtStart) {
        if (poll(watched, watched[1].fd >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) {
            break;
        }
        TakeQuitWakeups();
        if (watched[0].revents != 0 && Drain()) {
            return Finish(true);
        }
    }
    if (QuitRequestsSoFar() == m_quitRequestsAtStart) {
        return Finish(true);
    }
    Kill();
    return std::nullopt;
}

std::optional<int> ZenityProcess::Finish(bool wait)
{
    if (m_pid <= 0) {
        return std::nullopt;
    }
    if (wait) {
        // Read to the end before waiting, so a long answer cannot block the program on a full pipe.
        fcntl(m_output_fd, F_SETFL, fcntl(m_output_fd, F_GETFL) & ~O_NONBLOCK);
    }
    Drain();
    int status = 0;
    pid_t ended;
    do {
        ended = waitpid(m_pid, &status, wait ? 0 : WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0) {
        return std::nullopt;
    }
    // Its output end closed with it, so what is left is all there is.
    Drain();
    close(m_output_fd);
    m_output_fd = -1;
    m_pid = -1;
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ZenityDialogs::ZenityDialogs(std::string program, std::ostream& console)
    : m_program(std::move(program)), m_console(console)
{
}

DialogAnswer ZenityDialogs::EndedByQuit(const std::string& title)
{
    m_console << "Dialog \"" << title << "\" ended unanswered: the program is asked to end\n";
    return {.answered = false};
}

ZenityDialogs::~ZenityDialogs()
{
    // Nobody is left to read the answer of a dialog still open at the end.
    m_open.Kill();
}

DialogAnswer ZenityDialogs::Run(const DialogRequest& request)
{
    ZenityProcess process;
    if (!process.Start(m_program, ZenityArguments(request))) {
        return NotShown(request, m_console);
    }
    const std::optional<int> exitCode = process.AwaitAnswer();
    if (!exitCode) {
        return EndedByQuit(request.caption);
    }
    return ZenityAnswer(request.kind, *exitCode, process.Output());
}

void ZenityDialogs::Open(const DialogRequest& request)
{
    m_openKind = request.kind;
    if (!m_open.Start(m_program, ZenityArguments(request))) {
        m_failed = NotShown(request, m_console);
    }
}

std::optional<DialogAnswer> ZenityDialogs::Poll()
{
    if (m_failed) {
        std::optional<DialogAnswer> answer = std::move(m_failed);
        m_failed.reset();
        return answer;
    }
    const std::optional<int> exitCode = m_open.Finish(false);
    if (!exitCode) {
        return std::nullopt;
    }
    return ZenityAnswer(m_openKind, *exitCode, m_open.Output());
}

// The chosen path comes out as one line, read as a text input's answer.
std::optional<std::string> ZenityDialogs::RunFile(const FileDialogRequest& request)
{
    ZenityProcess process;
    if (!process.Start(m_program, ZenityFileArguments(request))) {
        m_console << "File dialog \"" << request.title << "\" could not be shown\n";
        return std::nullopt;
    }
    const std::optional<int> exitCode = process.AwaitAnswer();
    if (!exitCode) {
        EndedByQuit(request.title);
        return std::nullopt;
    }
    const DialogAnswer answer = ZenityAnswer(DialogKind::Input, *exitCode, process.Output());
    if (!answer.confirmed || answer.text.empty()) {
        return std::nullopt;
    }
    return answer.text;
}

std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr || name.empty()) {
        return {};
    }
    const std::string folders = path;
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::string folder = folders.substr(start, end - start);
        // An empty entry means the current folder; a relative program path would follow it around.
        if (!folder.empty() && folder.front() == '/') {
            const std::string candidate = folder + "/" + name;
            struct stat info;
            if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return {};
}

}  // namespace platform
