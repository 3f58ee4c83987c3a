#include "harness/AppHarness.h"

#include <filesystem>
#include <utility>

#include "GameNames.h"
#include "harness/InProcess.h"
#include "shell/Controller.h"
#include "shell/Public.h"

namespace {

bool s_public = true;

bool PublicAnswer() { return s_public; }

}  // namespace

void AppHarness::SetUp()
{
    SandboxTestAreas::SetUp();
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
    m_monitors = {platform::Monitor{.bounds = bounds, .workArea = bounds, .primary = true}};
}

int AppHarness::Run(const std::function<bool(int frame)>& step, const std::vector<std::string>& arguments)
{
    std::filesystem::remove(root + "/output.txt");
    std::filesystem::remove(root + "/debug.txt");
    std::vector<std::string> line = {"-game", root + "/program/game.dat", "-output", root + "/output.txt",
        "-debugoutput", root + "/debug.txt", "-noerrors"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    const qor::probe::InProcessRun run = qor::probe::RunInProcess(
        line, FRAME_LIMIT, step, {.monitors = m_monitors, .dialogs = &dialogs, .drawn = m_drawn});
    EXPECT_LT(run.frames, FRAME_LIMIT) << "the run did not end by itself";
    return run.exitCode;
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
    return std::vector<uint8_t>(all.begin(), all.end());
}

std::vector<krl::Value> AppHarness::ListEntries(const krl::Value& list)
{
    std::vector<krl::Value> entries;
    for (int i = 0; i < krl::ds_list_size(list).Int(); ++i)
        entries.push_back(krl::ds_list_find_value(list, i));
    return entries;
}

void ExpectCleanRun(int exitCode) { EXPECT_EQ(exitCode, 0); }
