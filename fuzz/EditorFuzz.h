#pragma once
// The editor started once per fuzz process, in a thread of its own, for all the inputs: each input is
// a job run in the Step of one frame, on the document the editor started with (its first undo level,
// restored before the job, so a finding replays alone) with no message open, and the job's frame runs to its end (the
// frame's own handling of what the job changed included) before the input counts as done. Starting
// the editor for every input made these targets run at about one input a second.
//
// A job that raises a runtime error ends the editor's run (it is started with -noerrors); the target
// then aborts, so the fuzzer records the input as it does a crash. At the process's end the editor's
// run ends in order, before the runtime's tables made during its start-up are destroyed.
//
// No dialog program is ever started: every dialog the editor shows (the unsaved-changes question at
// the run's end after a damaged file, say) is answered as cancelled at once.

#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <SDL_thread.h>

#include "AppLayer/Krl.h"
#include "GameNames.h"
#include "FuzzSandbox.h"
#include "document/Document.h"
#include "harness/InProcess.h"
#include "base/Controller.h"
#include "platform/dialog_backend.h"

// The sandbox with the editor's game data in its program folder, made once per process.
inline void EditorFuzz_PrepareOnce()
{
    static const bool ready = [] {
        FuzzSandbox_Start();
        std::filesystem::copy_file(VORNALT_PROBE_GAME_DATA, FuzzSandbox_PathOf(FuzzArea::Bundle, "game.dat"));
        return true;
    }();
    (void)ready;
}

// Cancels every dialog and keeps nothing of them, however many a long run shows.
class CancelledDialogs : public platform::DialogBackend {
public:
    platform::DialogAnswer Run(const platform::DialogRequest&) override { return {}; }
    void Open(const platform::DialogRequest&) override { m_open = true; }
    std::optional<platform::DialogAnswer> Poll() override
    {
        if (!std::exchange(m_open, false))
            return std::nullopt;
        return platform::DialogAnswer{};
    }
    std::optional<std::string> RunFile(const platform::FileDialogRequest&) override { return std::nullopt; }

private:
    bool m_open = false;
};

class PersistentEditor {
public:
    // Runs `job` in the editor's next frame and returns once that frame has ended.
    static void Run(const std::function<void()>& job)
    {
        Editor().RunJob(job);
    }

private:
    enum class State { Idle, Queued, Running, Ran };

    // Never destroyed: the process's end asks its run to end and waits for that instead.
    static PersistentEditor& Editor()
    {
        static PersistentEditor* editor = (EditorFuzz_PrepareOnce(), new PersistentEditor);
        return *editor;
    }

    PersistentEditor()
    {
        std::thread([this] {
            const std::string root = FuzzSandbox_Root();
            qor::probe::RunInProcess({"-game", root + "/program/game.dat", "-output", root + "/output.txt",
                                         "-debugoutput", root + "/debug.txt", "-noerrors"},
                INT_MAX, [this](int) { return Step(); }, {.dialogs = &m_dialogs, .listsCalls = false});
            // SDL keeps this thread's error texts in storage only its own threads give back.
            SDL_TLSCleanup();
            const std::lock_guard lock(m_mutex);
            m_ended = true;
            m_changed.notify_all();
        }).detach();
    }

    // The editor's Step: the job that ran in the last frame is done now that the frame has ended;
    // then the frame waits for the next job, or for the process's end.
    bool Step()
    {
        std::unique_lock lock(m_mutex);
        if (!m_started) {
            // Registered once the start-up has made its tables, so it runs before they go.
            std::atexit([] { Editor().End(); });
            // The frames draw nothing: drawing the editor whole for every input would be most of
            // the run, and what a reader leaves is document bytes, every value of which draws.
            krl::draw_enable_drawevent(false);
            m_started = true;
        }
        if (m_state == State::Running) {
            m_state = State::Ran;
            m_changed.notify_all();
        }
        m_changed.wait(lock, [this] { return m_state == State::Queued || m_ending; });
        if (m_ending)
            return false;
        m_state = State::Running;
        const std::function<void()> job = m_job;
        lock.unlock();
        g.set_historypos(0);
        krl::CallScript(LoadState);
        // The message the last input raised (a damaged file's) is closed, so no popup holds this one.
        krl::instance_destroy(qor::object::obj_warning);
        g.set_popup(false);
        g.set_contextlayer(0);
        job();
        return true;
    }

    void RunJob(const std::function<void()>& job)
    {
        std::unique_lock lock(m_mutex);
        m_job = job;
        m_state = State::Queued;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_state == State::Ran || m_ended; });
        if (m_ended && m_state != State::Ran)
            std::abort();
        m_state = State::Idle;
    }

    void End()
    {
        std::unique_lock lock(m_mutex);
        m_ending = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_ended; });
    }

    CancelledDialogs m_dialogs;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_job;
    State m_state = State::Idle;
    bool m_started = false, m_ending = false, m_ended = false;
};
