// A seeded random session on the real program as shipped (the tutorial project, the default tool), on an
// X server of its own: the program outlives every action and still saves its project whole at the end.
//
// The suite runs a short session of one seed; a long run sets VORNALT_RANDOM_SEED and
// VORNALT_RANDOM_ACTIONS (and runs the test on a sanitizer build). The seed is printed, and each action
// goes to the test's output as it is sent, so a failure repeats with the same seed.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "MenuClickScenario.h"
#include "RandomSession.h"

namespace {

uint32_t FromEnvironment(const char* name, uint32_t fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

// What the runtime prints when a script fault ends the program.
bool Faulted(const std::string& output) { return output.find("will now close") != std::string::npos; }

class RandomSessionScenarios : public MenuClickScenario {
protected:
    RandomSessionScenarios() : MenuClickScenario(PlaybackScenario::StartsOn::ShippedTutorial) { }
};

TEST_F(RandomSessionScenarios, TheShippedEditorOutlivesASeededSessionAndSavesItsProjectWhole)
{
    const uint32_t seed = FromEnvironment("VORNALT_RANDOM_SEED", 91);
    const uint32_t actions = FromEnvironment("VORNALT_RANDOM_ACTIONS", 40);
    std::cout << "random session: seed " << seed << ", " << actions << " actions" << std::endl;
    // Every dialog answers the same file: imports read it, exports and saves write it.
    const std::filesystem::path project = Beside("session.qor");
    ASSERT_TRUE(scenario.StartXServer(1600, 900)) << scenario.LastPlace();
    scenario.AnswerFileDialogs(project);
    scenario.StartLive();
    ASSERT_TRUE(scenario.WaitForStart()) << scenario.Output();
    ASSERT_TRUE(scenario.WaitForWindowAtItsStart()) << scenario.LastPlace();

    RandomSession session(seed);
    const auto started = std::chrono::steady_clock::now();
    for (uint32_t n = 0; n < actions; ++n) {
        const RandomSession::Action action = session.Next();
        std::cout << n << " " << action.kind << ": " << action.words << std::endl;
        Click(action.words);
        ASSERT_TRUE(scenario.Running()) << "ended at action " << n << " of seed " << seed << "\n" << scenario.Output();
    }
    const auto seconds
        = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    std::cout << "random session: seed " << seed << ", " << actions << " actions in " << seconds << " s" << std::endl;
    EXPECT_FALSE(Faulted(scenario.Output())) << scenario.Output();

    // Whatever is left open closed (a drop-down by Escape, a question or the ROM exporter's registers
    // by their Cancel, a warning by a click on the work area), then the project saved where the dialog
    // answers.
    std::filesystem::remove(project);
    constexpr int CANCEL_X = 275, QUESTION_CANCEL_Y = 214, EXPORTER_CANCEL_Y = 274;
    Click("key Escape sleep 0.3 " + PlaybackScenario::ClickAt(CANCEL_X, QUESTION_CANCEL_Y) + " "
        + PlaybackScenario::ClickAt(CANCEL_X, EXPORTER_CANCEL_Y) + " " + PlaybackScenario::ClickAt(320, 200)
        + " key Escape sleep 0.3");
    const std::string saved = SaveAs(project);
    EXPECT_EQ(saved.size(), PROJECT_BYTES) << "seed " << seed << "\n" << scenario.Output();
    // What the screen showed then, for a failure to be looked at (xwd's picture, beside the test).
    if (saved.size() != PROJECT_BYTES)
        scenario.OnDisplay("xwd -root -silent -out random-session-seed-" + std::to_string(seed) + ".xwd");
}

}  // namespace
