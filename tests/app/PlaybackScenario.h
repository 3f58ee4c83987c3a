#pragma once
// The real program run on an input recording the test made: "vornalt -playback <file>" with its own
// save area, on SDL's offscreen driver, or on an X server of its own (Xvfb) where the test also
// moves the desktop pointer with xdotool; or run on the live devices, where xdotool clicks and types
// (the recording holds no pointer position, so clicks on widgets need the live run). The program is
// ended (SIGKILL) when the scenario is over: a playback never hands the input back to the live
// devices. A waited-for file is read as it stands at each look, so the wait's test accepts only the
// whole file. The program starts on the empty project, as the scenarios' computed files assume; a
// scenario of the start itself asks for the start as shipped, which opens the tutorial project.
//
// Nothing waits for a length of time: the server tells its display number when it is ready (Xvfb's
// -displayfd), the window manager and the window are asked for on the display, and the program
// reports every frame it has run (VORNALT_FRAME_REPORT), so input waits for the program's own frames
// and a loaded machine only makes a scenario slower. The time limits are there only to end a wait
// that would never end. The server, window manager and program die with the test process.
//
//     PlaybackScenario scenario("drag");
//     scenario.StartXServer(1600, 900);
//     PlaybackRecording recording;
//     recording.Wait(60).PressButton(1).Wait(300).ReleaseButton(1).Wait(30);
//     scenario.Start(recording);
//     scenario.OnDisplay("xdotool mousemove 900 500 click 3");
//     const std::string saved = scenario.WaitForFile("preferences.dat", [](const std::string& bytes) {...});

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PlaybackRecording.h"
#include "PreferenceList.h"
#include "ScenarioFiles.h"

extern char** environ;

class PlaybackScenario {
public:
    // The save area's folder: named after the game data's project.
    static constexpr const char* PROJECT = "Vornalt";
    // Where the window starts on a 1600 x 900 screen, and its zoom.
    static constexpr int START_X = 160, START_Y = 90, START_ZOOM = 2;

    enum class StartsOn { EmptyProject, ShippedTutorial };

    explicit PlaybackScenario(const std::string& name, StartsOn start = StartsOn::EmptyProject) : m_folder(Folder(name))
    {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(SaveArea());
        if (start == StartsOn::EmptyProject)
            std::ofstream(SaveArea() / "preferences.dat") << BlankStartPreferences();
    }
    ~PlaybackScenario()
    {
        End(m_program);
        // A child of the program, not of the test: it outlives a program that could not take it along.
        if (const pid_t held = RunningHeldDialog(); held > 0)
            kill(held, SIGKILL);
        End(m_manager);
        End(m_server);
        ForgetFrameReport();
        std::filesystem::remove_all(m_folder);
    }
    PlaybackScenario(const PlaybackScenario&) = delete;
    PlaybackScenario& operator=(const PlaybackScenario&) = delete;

    // The frames a program waits for after a piece of input: the frame that was running when it came
    // may have read its input already, the next one takes it; one more for margin (with the button
    // held the program runs at its fastest rate, where three frames take a few milliseconds).
    static constexpr int SETTLE_FRAMES = 3;
    // In an xdotool word list for OnDisplay: the program takes what came before, in frames of its own.
    static constexpr const char* SETTLE = "sleep 0";

    std::filesystem::path SaveArea() const { return m_folder / "data" / PROJECT; }
    std::string Output() const { return ReadAll(m_folder / "output.txt"); }

    // An X server with one screen of that size for the program and for OnDisplay(); false when none
    // starts. A server started before is ended first. The server picks a free display itself and
    // tells its number once it takes connections (a display is a socket only one server can bind, so
    // servers started side by side never share one); the display is then asked until it answers (a
    // loaded machine has been seen to refuse the first connection). A server that ends leaves what it
    // said in LastPlace().
    bool StartXServer(int width, int height)
    {
        if (!LaunchXServer(width, height))
            return false;
        bool answered = false;
        WaitUntil([&] { return !ServerRunning() || (answered = !OnDisplay("xdotool getdisplaygeometry").empty()); });
        if (!answered)
            m_lastPlace = "the X server on " + m_display + (ServerRunning() ? " does not answer" : " ended") + ":\n"
                + ReadAll(m_folder / SERVER_LOG);
        return answered;
    }

    // Saves the recording beside the save area and starts the program playing it; the program opens
    // the file by the path it is given.
    void Start(const PlaybackRecording& recording)
    {
        const std::string recordingPath = (m_folder / RECORDING).string();
        recording.Save(recordingPath);
        Launch({"-playback", recordingPath});
    }
    // Starts the program on the live devices: on the X server, xdotool's clicks and keys reach it.
    // The arguments follow the program's path ("vornalt file.qor").
    void StartLive(const std::vector<std::string>& arguments = {}) { Launch(arguments); }

    // Every file dialog of the program started next answers this path at once: a stand-in zenity
    // comes first on its PATH.
    void AnswerFileDialogs(const std::filesystem::path& path)
    {
        const std::filesystem::path bin = m_folder / "bin";
        std::filesystem::create_directories(bin);
        std::ofstream(bin / "zenity") << "#!/bin/sh\nprintf '%s\\n' '" << path.string() << "'\n";
        std::filesystem::permissions(bin / "zenity", std::filesystem::perms::owner_all);
        m_programs = bin.string();
    }

    // An answer in turn that never comes: the dialog stays open, as one whose user is away, until the
    // program that shows it ends.
    static constexpr const char* HELD_OPEN = "(held open)";
    // A turn taken by the real zenity on the scenario's display, which nobody answers: it ends with
    // the program that shows it, or with the display, as zenity does.
    static constexpr const char* SHOWN_BY_ZENITY = "(shown by zenity)";

    // The file dialogs of the program started next answer these paths one by one, in order; a dialog
    // past the last is cancelled, as zenity's Cancel ends it (nothing printed, the status zenity is
    // told to give for Cancel, else 1). A question takes any path as its Yes. Each dialog's arguments
    // are kept (DialogsAsked). The turns go on over the programs started after it.
    void AnswerFileDialogsInTurn(const std::vector<std::filesystem::path>& paths)
    {
        const std::filesystem::path bin = m_folder / "bin";
        std::filesystem::create_directories(bin);
        std::ofstream answers(bin / "answers");
        for (const std::filesystem::path& path : paths)
            answers << path.string() << "\n";
        const std::string folder = bin.string();
        std::ofstream(bin / "zenity") << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << folder << "/asked'\n"
                                      << "turn=$(( $(cat '" << folder << "/turn' 2>/dev/null || echo 0) + 1 ))\n"
                                      << "echo $turn > '" << folder << "/turn'\n"
                                      << "line=$(sed -n \"${turn}p\" '" << folder << "/answers')\n"
                                      << "[ \"$line\" != '" << HELD_OPEN << "' ] || { echo $$ > '" << folder
                                      << "/held.new'; mv '" << folder << "/held.new' '" << folder
                                      << "/held'; exec sleep " << HOLD_SECONDS << "; }\n"
                                      << "[ \"$line\" != '" << SHOWN_BY_ZENITY << "' ] || { echo $$ > '" << folder
                                      << "/held.new'; mv '" << folder << "/held.new' '" << folder << "/held'; exec '"
                                      << RealZenity() << "' \"$@\"; }\n"
                                      << "[ -n \"$line\" ] || { echo $turn > '" << folder
                                      << "/answered'; exit ${ZENITY_CANCEL:-1}; }\n"
                                      << "printf '%s\\n' \"$line\"\necho $turn > '" << folder << "/answered'\n";
        std::filesystem::permissions(bin / "zenity", std::filesystem::perms::owner_all);
        m_programs = folder;
    }

    // The arguments of each dialog asked so far through AnswerFileDialogsInTurn, in turn, each as one
    // line with blanks between them ("--file-selection --title=... --filename=/home/u/").
    std::vector<std::string> DialogsAsked() const
    {
        std::vector<std::string> asked;
        std::istringstream lines(ReadAll(m_folder / "bin" / "asked"));
        for (std::string line; std::getline(lines, line);)
            asked.push_back(line);
        return asked;
    }

    // Waits until the dialogs answered in turn number at least `count`, then until the program has
    // taken the last answer and run on past the frame that asked (clicks sent while a dialog holds
    // the program arrive together, too close for a click); whether they came.
    bool WaitForDialogs(int count)
    {
        const std::filesystem::path answered = m_folder / "bin" / "answered";
        return WaitUntil([&] { return std::atoi(ReadAll(answered).c_str()) >= count; }) && WaitForFrames();
    }

    // A command line run on the scenario's X server ("xdotool mousemove 900 500", "xprop -root");
    // what it printed, empty when it failed. An xdotool word list is run a piece at a time: it is cut
    // at every "sleep N" (SETTLE), and after each piece that gives input the call waits until the
    // running program has taken it (WaitForFrames), however long that takes, instead of N seconds. So
    // a press and its release always land in frames of their own, as a hand makes them.
    std::string OnDisplay(const std::string& command) const
    {
        const std::vector<std::string> words = Words(command);
        std::string printed;
        if (words.empty() || words[0] != "xdotool")
            return Run(command, printed) ? printed : std::string();
        std::vector<std::string> piece;
        const auto runPiece = [&] {
            if (piece.empty())
                return true;
            std::string line = "xdotool";
            for (const std::string& word : piece)
                line += " " + word;
            const bool input = GivesInput(piece);
            piece.clear();
            if (!Run(line, printed))
                return false;
            if (input) {
                // The server writes the events a fake input makes to their clients when it next goes
                // idle, perhaps after it answered xdotool: a question of its own comes after both.
                std::string ignored;
                Run("xdotool getmouselocation", ignored);
                WaitForFrames();
            }
            return true;
        };
        for (size_t n = 1; n < words.size(); ++n) {
            if (words[n] == "sleep" && n + 1 < words.size()) {
                if (!runPiece())
                    return {};
                ++n;
            } else {
                piece.push_back(words[n]);
            }
        }
        return runPiece() ? printed : std::string();
    }

    // A window manager (openbox) on the X server, for the window states only one can give; whether
    // it took the display. Openbox runs its start command once it manages the screen, and the root
    // window then names its check window: both are waited for, as long as a loaded machine may take,
    // and a manager that ended or never came is started once more (on a busy server it has been seen
    // to miss its start). What went wrong is in LastPlace(), and printed.
    bool StartWindowManager()
    {
        for (int attempt = 1; attempt <= 2; ++attempt) {
            End(m_manager);
            const std::filesystem::path ready = m_folder / "openbox-started";
            const std::string log = (m_folder / "openbox.txt").string();
            std::filesystem::remove(ready);
            const std::string command = "touch '" + ready.string() + "'";
            m_manager = fork();
            if (m_manager == 0) {
                DieWithTheTest();
                setenv("DISPLAY", m_display.c_str(), 1);
                if (std::freopen("/dev/null", "w", stdout) == nullptr
                    || std::freopen(log.c_str(), "w", stderr) == nullptr)
                    _exit(127);
                execlp("openbox", "openbox", "--startup", command.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            const bool started
                = WaitUntil([&] { return std::filesystem::exists(ready) || !Alive(m_manager); }, WINDOW_MANAGER_LIMIT)
                && std::filesystem::exists(ready);
            if (started
                && WaitUntil(
                    [&] {
                        return OnDisplay("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
                    },
                    WINDOW_MANAGER_LIMIT))
                return true;
            const std::string within = " within " + std::to_string(WINDOW_MANAGER_LIMIT.count()) + " s";
            const std::string what = started ? "ran its start command, but the root window named no manager" + within
                : Alive(m_manager)           ? "did not run its start command" + within
                                             : "ended before it ran its start command";
            const std::string said = ReadAll(log);
            const std::string tried = "openbox on " + m_display + ", try " + std::to_string(attempt) + ": " + what
                + "; it said:\n" + (said.empty() ? "nothing\n" : said);
            // Flushed before the next try's fork, whose child would write it again.
            std::printf("%s", tried.c_str());
            std::fflush(stdout);
            m_lastPlace += tried;
        }
        return false;
    }

    // A click where a user clicks: the pointer moved onto the room position of the window as it
    // starts on a 1600 x 900 screen (corner at (160, 90), zoom 2), then the left button pressed and let
    // go, each taken by the program in a frame of its own (a press let go within one frame is no
    // click). An xdotool command's words for OnDisplay.
    static std::string ClickAt(int roomX, int roomY)
    {
        return MoveTo(roomX, roomY) + " " + SETTLE + " mousedown 1 " + SETTLE + " mouseup 1 " + SETTLE;
    }
    // The pointer moved onto the room position of the window as it starts: xdotool's words.
    static std::string MoveTo(int roomX, int roomY) { return MoveToScreen(START_ZOOM * roomX, START_ZOOM * roomY); }
    // The same one screen pixel right and down, inside the room pixel rather than on its corner.
    static std::string MoveInside(int roomX, int roomY)
    {
        return MoveToScreen(START_ZOOM * roomX + 1, START_ZOOM * roomY + 1);
    }

    // Polls until the test holds, for at most the limit (a loaded machine starts slowly); whether it
    // held.
    static bool WaitUntil(const std::function<bool()>& test, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!test()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // Clicks go to screen places: waits until the program's window is shown at its starting place;
    // whether it came. What the wait saw last is kept for a failure's message.
    bool WaitForWindowAtItsStart()
    {
        return WaitUntil([&] {
            const std::string found = OnDisplay("xdotool search --onlyvisible --name Vornaltskeppingrove");
            const std::string place
                = found.empty() ? "" : OnDisplay("xwininfo -id " + found.substr(0, found.find('\n')));
            m_lastPlace = found + place;
            return place.find("Absolute upper-left X:  " + std::to_string(START_X)) != std::string::npos
                && place.find("Absolute upper-left Y:  " + std::to_string(START_Y)) != std::string::npos;
        });
    }
    // Or, when the start failed, which part of it did.
    const std::string& LastPlace() const { return m_lastPlace; }

    // Waits until the program's start-up is through (its unclean-exit marker written, after the start
    // project is open) and it has run a frame since; whether it came.
    bool WaitForStart()
    {
        const bool started
            = !WaitForFile("crashhandler.bin", [](const std::string& bytes) { return !bytes.empty(); }).empty()
            && WaitForFrames();
        if (!started)
            m_lastPlace = m_program <= 0 ? "the program did not start"
                : Running()              ? "the program is still starting"
                                         : "the program ended at its start";
        return started;
    }

    // The frames the program has run, as it reports them after each frame's step and present; 0
    // before its first.
    int64_t FramesRun() const
    {
        if (m_frames == nullptr) {
            const int file = open((m_folder / FRAME_REPORT).c_str(), O_RDONLY | O_CLOEXEC);
            struct stat status { };
            if (file >= 0 && fstat(file, &status) == 0 && status.st_size >= static_cast<off_t>(sizeof(int64_t))) {
                void* mapped = mmap(nullptr, sizeof(int64_t), PROT_READ, MAP_SHARED, file, 0);
                if (mapped != MAP_FAILED)
                    m_frames = static_cast<const int64_t*>(mapped);
            }
            if (file >= 0)
                close(file);
            if (m_frames == nullptr)
                return 0;
        }
        return __atomic_load_n(m_frames, __ATOMIC_ACQUIRE);
    }
    // Waits until the program has run `frames` more frames than it had now, or has ended; whether
    // it ran them.
    bool WaitForFrames(int frames = SETTLE_FRAMES) const { return WaitForFrame(FramesRun() + frames); }
    // Waits until the program has run its frame `frame` (counted from 1), or has ended; whether it
    // ran it.
    bool WaitForFrame(int64_t frame) const
    {
        WaitUntil([&] { return FramesRun() >= frame || !Running(); });
        return FramesRun() >= frame;
    }
    // The program started last is still running.
    bool Running() const { return Alive(m_program); }
    // Sends the signal to the program started last.
    void Signal(int signal) const
    {
        if (m_program > 0)
            kill(m_program, signal);
    }
    // Waits until the program started last has ended and gives its wait status (WIFSIGNALED, ...);
    // nothing when it is still running once the time is up.
    std::optional<int> WaitForEnd(std::chrono::seconds limit = std::chrono::seconds(60))
    {
        if (!WaitUntil([&] { return !Running(); }, limit))
            return std::nullopt;
        int status = 0;
        waitpid(m_program, &status, 0);
        m_program = -1;
        return status;
    }

    // The dialog held open (HELD_OPEN, SHOWN_BY_ZENITY) has ended, or none was shown; waits for it up
    // to the limit.
    bool HeldDialogEnded(std::chrono::seconds limit = std::chrono::seconds(60)) const
    {
        return WaitUntil([&] { return RunningHeldDialog() == 0; }, limit);
    }
    // Waits until a dialog held open runs, the program's `count`th in turn; whether it came.
    bool WaitForHeldDialog(size_t count) const
    {
        return WaitUntil([&] { return DialogsAsked().size() >= count && RunningHeldDialog() > 0; });
    }
    // The real zenity's path; empty when it is not installed.
    static std::string RealZenity()
    {
        const char* path = std::getenv("PATH");
        std::istringstream folders(path != nullptr ? path : "");
        for (std::string folder; std::getline(folders, folder, ':');)
            if (!folder.empty() && folder.front() == '/' && access((folder + "/zenity").c_str(), X_OK) == 0)
                return folder + "/zenity";
        return {};
    }

    // Ends the X server, as a logout does; the program on it loses its display.
    void EndXServer() { End(m_server); }

    // Waits until the file (a name in the save area, or a whole path) holds bytes that `done` accepts
    // and gives them, or gives what it held last (empty for no file) once the time is up or the
    // program has ended.
    std::string WaitForFile(const std::filesystem::path& name, const std::function<bool(const std::string&)>& done,
        std::chrono::seconds limit = std::chrono::seconds(60))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::string bytes;
        while (std::chrono::steady_clock::now() < deadline) {
            bytes = ReadAll(SaveArea() / name);
            if (done(bytes) || !Running())
                return bytes;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return bytes;
    }

private:
    static constexpr const char* RECORDING = "scenario-input.rec";
    // How long the held dialog's stand-in waits: longer than any scenario.
    static constexpr const char* HOLD_SECONDS = "100000";
    static constexpr const char* FRAME_REPORT = "frames";
    static constexpr const char* SERVER_LOG = "xvfb.txt";
    // How long a try of the window manager's start is waited for, on a machine as busy as CI's.
    static constexpr std::chrono::seconds WINDOW_MANAGER_LIMIT{90};

    // The scenario's own folder in the temporary one. A parameterised test's name holds a slash, kept
    // out so that the folder is one, removed whole at the end.
    static std::filesystem::path Folder(std::string name)
    {
        std::ranges::replace(name, '/', '-');
        return std::filesystem::temp_directory_path() / ("vornalt-scenario-" + std::to_string(getpid()) + "-" + name);
    }

    // A child of the test goes when the test does, killed or crashed: no server or program is left
    // behind on the machine.
    static void DieWithTheTest() { prctl(PR_SET_PDEATHSIG, SIGKILL); }

    // The process of the dialog held open while it runs, from the pid it wrote; 0 when none runs. It
    // is not the test's child: a zombie its new parent has not reaped yet has ended, and a process
    // that is neither the stand-in nor its wait took a freed pid.
    pid_t RunningHeldDialog() const
    {
        const pid_t held = static_cast<pid_t>(std::atoi(ReadAll(m_folder / "bin" / "held").c_str()));
        if (held <= 0)
            return 0;
        const std::filesystem::path process = "/proc/" + std::to_string(held);
        const std::string stat = ReadAll(process / "stat"), command = ReadAll(process / "cmdline");
        const size_t name = stat.rfind(')');
        const bool running = name != std::string::npos && stat.compare(name, 3, ") Z") != 0;
        // /proc gives the command line with a NUL after each argument.
        const bool theStandIn = command == std::string("sleep") + '\0' + HOLD_SECONDS + '\0'
            || command.find((m_folder / "bin" / "zenity").string()) != std::string::npos
            || command.rfind(RealZenity() + '\0', 0) == 0;
        return running && theStandIn ? held : 0;
    }

    // The child has not ended; it is not reaped, so End() still waits for it.
    static bool Alive(pid_t child)
    {
        siginfo_t info{};
        return child > 0 && waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0
            && info.si_pid == 0;
    }
    bool ServerRunning() const { return Alive(m_server); }

    // Runs the command on the display, adding what it printed; whether it succeeded.
    bool Run(const std::string& command, std::string& printed) const
    {
        const std::string line = "DISPLAY=" + m_display + " " + command + " 2>/dev/null";
        FILE* pipe = popen(line.c_str(), "r");
        if (pipe == nullptr)
            return false;
        char buffer[256];
        while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
            printed += buffer;
        return pclose(pipe) == 0;
    }

    // A command line's words, split at blanks outside quotes; the quotes stay in the words.
    static std::vector<std::string> Words(const std::string& command)
    {
        std::vector<std::string> words;
        std::string word;
        char quote = 0;
        for (const char c : command) {
            if (quote == 0 && (c == ' ' || c == '\t' || c == '\n')) {
                if (!word.empty())
                    words.push_back(word);
                word.clear();
                continue;
            }
            if (quote == 0 && (c == '\'' || c == '"'))
                quote = c;
            else if (c == quote)
                quote = 0;
            word += c;
        }
        if (!word.empty())
            words.push_back(word);
        return words;
    }
    // Whether a piece of an xdotool word list moves the pointer, presses or types.
    static bool GivesInput(const std::vector<std::string>& piece)
    {
        for (const std::string& word : piece)
            for (const char* input : {"mousemove", "mousedown", "mouseup", "click", "key", "keydown", "keyup", "type",
                     "windowmove", "windowsize", "windowactivate", "windowfocus"})
                if (word == input)
                    return true;
        return false;
    }

    void ForgetFrameReport()
    {
        if (m_frames != nullptr)
            munmap(const_cast<int64_t*>(m_frames), sizeof(int64_t));
        m_frames = nullptr;
    }

    bool LaunchXServer(int width, int height)
    {
        End(m_server);
        int pipe[2];
        if (::pipe(pipe) != 0)
            return false;
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const std::string fd = std::to_string(pipe[1]);
        const std::string log = (m_folder / SERVER_LOG).string();
        m_server = fork();
        if (m_server == 0) {
            DieWithTheTest();
            close(pipe[0]);
            if (std::freopen(log.c_str(), "w", stderr) == nullptr)
                _exit(127);
            // Without -noreset the server starts afresh whenever its last client leaves, and a client
            // that comes in the meantime is turned away.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipe[1]);
        // The server writes its number and then, apart, a line end, and ends when that write finds
        // the pipe closed: the pipe is read to the line end.
        std::string number;
        char c = 0;
        while (read(pipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipe[0]);
        if (c != '\n' || number.empty()) {
            m_lastPlace = "the X server ended before it told its display:\n" + ReadAll(log);
            return false;
        }
        m_display = ":" + number;
        return true;
    }
    std::string m_lastPlace;

    // The pointer moved to a place of the window's picture as it starts, in screen pixels.
    static std::string MoveToScreen(int x, int y)
    {
        return "mousemove " + std::to_string(START_X + x) + " " + std::to_string(START_Y + y);
    }

    void Launch(std::vector<std::string> arguments)
    {
        // A count left by a program started before is no count of this one.
        ForgetFrameReport();
        std::filesystem::remove(m_folder / FRAME_REPORT);
        std::vector<std::string> environment = {"XDG_DATA_HOME=" + (m_folder / "data").string(),
            "SDL_AUDIODRIVER=dummy", m_display.empty() ? "SDL_VIDEODRIVER=offscreen" : "SDL_VIDEODRIVER=x11",
            "VORNALT_FRAME_REPORT=" + (m_folder / FRAME_REPORT).string()};
        if (!m_display.empty())
            environment.push_back("DISPLAY=" + m_display);
        if (!m_programs.empty())
            environment.push_back("PATH=" + m_programs + ":" + std::getenv("PATH"));
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('=') + 1);
            if (name != "XDG_DATA_HOME=" && name != "SDL_VIDEODRIVER=" && name != "SDL_AUDIODRIVER="
                && name != "DISPLAY=" && name != "VORNALT_FRAME_REPORT=" && (m_programs.empty() || name != "PATH="))
                environment.push_back(text);
        }
        arguments.insert(arguments.begin(), VORNALT_PROGRAM);
        const std::string output = (m_folder / "output.txt").string();
        const std::string folder = std::filesystem::path(VORNALT_PROGRAM).parent_path().string();
        m_program = fork();
        if (m_program == 0) {
            DieWithTheTest();
            std::vector<char*> argv, envp;
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            for (std::string& entry : environment)
                envp.push_back(entry.data());
            envp.push_back(nullptr);
            if (std::freopen(output.c_str(), "w", stdout) == nullptr || dup2(fileno(stdout), 2) < 0
                || chdir(folder.c_str()) != 0)
                _exit(127);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }

    static void End(pid_t& child)
    {
        if (child <= 0)
            return;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        child = -1;
    }

    std::filesystem::path m_folder;
    std::string m_display;
    std::string m_programs;  // a folder put first on the program's PATH, or empty
    pid_t m_program = -1;
    pid_t m_server = -1;
    pid_t m_manager = -1;
    mutable const int64_t* m_frames = nullptr;  // the program's frame report, mapped once it is there
};
