#include "commands/kernels/HotkeyChain.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace qor::commands
