#pragma once
// Fixture for time-line moments that run a script: script 0 of a one-script table is a compiled
// function that records the event context it runs in, then does the test's action if it set one.

#include <functional>
#include <vector>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/CompiledLink.h"
#include "Files/Object/Event.h"
#include "Files/Script/Script.h"
#include "Files/Script/ScriptChunk_test.h"

namespace timeline_test {

struct Seen {
    EventContext context;
    CInstance* self;
    CInstance* other;
};

inline std::vector<Seen>& SeenMoments()
{
    static std::vector<Seen> seen;
    return seen;
}

// What the script does besides recording, if anything.
inline std::function<void(CInstance* self)>& MomentAction()
{
    static std::function<void(CInstance*)> action;
    return action;
}

inline RValue& MomentScript(CInstance* self, CInstance* other, RValue& result, int, RValue**)
{
    SeenMoments().push_back({g_EventContext, self, other});
    if (MomentAction())
        MomentAction()(self);
    return result;
}

// Installs the one-script program; the previous link comes back with Unlink.
class MomentScriptLink {
public:
    bool Link()
    {
        m_previous = g_CompiledLink;
        m_entry = {"krl_Script_moment", reinterpret_cast<CompiledFunctionPointer>(&MomentScript), nullptr};
        m_link = CompiledLink{};
        m_link.compiledFunctionCount = 1;
        m_link.functions = &m_entry;
        g_CompiledLink = &m_link;
        m_chunk = ScriptChunkOf({{"krl_Script_moment", 0}});
        SeenMoments().clear();
        MomentAction() = nullptr;
        return Script_Load(
                   m_chunk.data(), static_cast<uint32_t>(m_chunk.size()), 0, static_cast<uint32_t>(m_chunk.size()))
            && Script_Prepare({});
    }

    void Unlink()
    {
        MomentAction() = nullptr;
        Script_Free();
        g_CompiledLink = m_previous;
    }

private:
    CompiledFunctionEntry m_entry{};
    CompiledLink m_link{};
    CompiledLink* m_previous = nullptr;
    std::vector<uint8_t> m_chunk;
};

// The script's index in the table.
constexpr int32_t MOMENT_SCRIPT = 0;

}  // namespace timeline_test
