#include "commands/kernels/HotkeyChain.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/kernels/StampModel.h"

namespace qor::commands {
namespace {

struct Chain {
    std::string calls;
    std::vector<std::function<bool()>> handlers;

    Chain(std::initializer_list<bool> answers)
    {
        char name = 'a';
        for (const bool answer : answers) {
            handlers.push_back([this, name, answer] {
                calls += name;
                return answer;
            });
            ++name;
        }
    }
    bool Run() const { return RunChain(std::span<const std::function<bool()>>(handlers)); }
};

TEST(RunChain, AHandledRowStopsTheRestButTheLastStillRunsAndAnswers)
{
    struct Case {
        std::initializer_list<bool> answers;
        const char* calls;
        bool result;
    };
    const Case cases[] = {
        {{false, false, false}, "abc", false},
        {{false, false, true}, "abc", true},
        {{true, false, false}, "ac", false},
        {{false, true, true, false}, "abd", false},
        {{true, true}, "ab", true},
        {{true}, "a", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        Chain chain(c.answers);
        const bool result = chain.Run();
        EXPECT_EQ(chain.calls, c.calls);
        EXPECT_EQ(result, c.result);
    }
    EXPECT_FALSE(Chain({}).Run());
}

// Ctrl+Z tapped as one chord (down in one frame, Z and Ctrl let go together in the next), then
// Ctrl+Y pressed some frames later and let go in the frame after: the redo steps at its press. The
// frames run as the controller runs them: the counter +1, then the chain only when ChainRuns.
TEST(ChainRuns, AChordLetGoInAFrameOfItsOwnReArmsTheNextPress)
{
    using tools::EditKeys;
    using tools::HistoryStep;
    EditKeys undoDown, undoUp, redoDown, redoUp, none;
    undoDown.ctrl = undoDown.zHeld = undoDown.zDown = true;
    undoUp.zUp = undoUp.ctrlUp = true;
    redoDown.ctrl = redoDown.yHeld = redoDown.yDown = true;
    redoUp.yUp = redoUp.ctrlUp = true;
    std::vector<EditKeys> frames{undoDown, undoUp};
    for (int wait = 0; wait < 10; ++wait)
        frames.push_back(none);
    frames.push_back(redoDown);
    frames.push_back(redoUp);

    double counter = 500;
    std::vector<HistoryStep> steps;
    for (const EditKeys& keys : frames) {
        counter += 1;
        const bool held = keys.ctrl || keys.zHeld || keys.yHeld;
        const bool pressed = keys.zDown || keys.yDown;
        const bool released = keys.zUp || keys.yUp || keys.ctrlUp;
        if (!ChainRuns(held, pressed, released))
            continue;
        const tools::HistoryKeys answer = tools::UndoRedoKeys(keys, counter, 10);
        counter = answer.counter;
        if (answer.step != HistoryStep::None)
            steps.push_back(answer.step);
    }
    EXPECT_EQ(steps, (std::vector<HistoryStep>{HistoryStep::Undo, HistoryStep::Redo}));
    EXPECT_FALSE(ChainRuns(false, false, false));
}

}  // namespace
}  // namespace qor::commands
