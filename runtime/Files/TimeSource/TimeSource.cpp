// The time-source tree: construction, the roots, state changes, ticks, searches and removal.

#include "Files/TimeSource/TimeSource.h"

#include <algorithm>

namespace {

// Every CTimeSource constructor sets this to its own id + 1, so the source built last decides the
// next id.
int32_t s_nextId = 0;

// Built once, in the order that gives the roots ids 1, 0 and 2; they live until the process ends.
struct Roots {
    // Members are built in the order they are declared. callLater comes last and leaves s_nextId
    // at 3; with real last the counter would stand at 1 and the next source would take the id of a
    // root.
    CStatefulTimeSource game{TIME_SOURCE_GAME_ROOT};
    CTimeSource real{TIME_SOURCE_REAL_ROOT, TimeSourceType::Plain};
    CTimeSource callLater{TIME_SOURCE_CALL_LATER_ROOT, TimeSourceType::Plain};
};

Roots& TheRoots()
{
    // The first caller builds the roots. The game-time root has to be made active by hand, since a
    // stateful source starts in the initial state.
    static Roots* roots = [] {
        auto* built = new Roots;
        built->game.state = TimeSourceState::Active;
        return built;
    }();
    return *roots;
}

}  // namespace

// ---- CTimeSource ----

CTimeSource::CTimeSource(int32_t sourceId, TimeSourceType sourceType) : type(sourceType), id(sourceId)
{
    s_nextId = sourceId + 1;
}

CTimeSource::~CTimeSource()
{
    for (CTimeSource* child : children)
        delete child;
}

void CTimeSource::RemoveChild(CTimeSource* child)
{
    // The list is emptied before the first delete, so this source never shows a freed child while
    // the destructors run.
    if (child == this) {
        std::vector<CTimeSource*> all;
        all.swap(children);
        for (CTimeSource* each : all)
            delete each;
        return;
    }
    const auto found = std::find(children.begin(), children.end(), child);
    // A source that is not a direct child is left alone and not deleted.
    if (found == children.end())
        return;
    children.erase(found);
    delete child;
}

CTimeSource* CTimeSource::FindRunning()
{
    for (CTimeSource* child : children) {
        if (CTimeSource* running = child->FindRunning())
            return running;
    }
    return nullptr;
}

void CTimeSource::MarkForDestroy(bool withChildren)
{
    // A plain source has no mark of its own. The configurable override sets its mark first and
    // then comes here for the descendants.
    if (!withChildren)
        return;
    for (CTimeSource* child : children)
        child->MarkForDestroy(true);
}

bool CTimeSource::DestroyPending()
{
    const CConfigurableTimeSource* configurable = AsConfigurable();
    return configurable != nullptr && configurable->destroyPending;
}

void CTimeSource::Propagate()
{
    for (CTimeSource* child : children)
        child->Tick(frameDelta);
    // Without this the next pass would count the same time again. Time added twice before one pass
    // goes out as one delta: 400'000 and 400'000 tick the children once with 800'000.
    frameDelta = 0;
}

CTimeSource* CTimeSource::FindById(int32_t wanted)
{
    // A source with destroy pending is skipped, but the search still goes through its children,
    // which may not be marked.
    if (id == wanted && !DestroyPending())
        return this;
    for (CTimeSource* child : children) {
        if (CTimeSource* found = child->FindById(wanted))
            return found;
    }
    return nullptr;
}

int CTimeSource::CountDescendants() const
{
    int count = 0;
    // Sources that are only marked for destruction still count until they are removed.
    for (const CTimeSource* child : children)
        count += 1 + child->CountDescendants();
    return count;
}

void CTimeSource::AdoptChild(CTimeSource* child) { children.push_back(child); }

// ---- CStatefulTimeSource ----

CStatefulTimeSource::CStatefulTimeSource(int32_t sourceId, TimeSourceType sourceType)
    : CTimeSource(sourceId, sourceType)
{
}

void CStatefulTimeSource::Start() { SetState(TimeSourceState::Active); }

void CStatefulTimeSource::SetState(TimeSourceState next)
{
    state = next;
    for (CTimeSource* child : children) {
        if (CConfigurableTimeSource* configurable = child->AsConfigurable())
            configurable->SetState(next);
    }
}

void CStatefulTimeSource::Pause()
{
    // Initial and stopped sources keep their state, yet the walk goes on below them, so an active
    // child of a stopped source is paused too.
    if (state == TimeSourceState::Active)
        state = TimeSourceState::Paused;
    for (CTimeSource* child : children) {
        if (CConfigurableTimeSource* configurable = child->AsConfigurable())
            configurable->Pause();
    }
}

void CStatefulTimeSource::Resume()
{
    if (state == TimeSourceState::Paused)
        state = TimeSourceState::Active;
    for (CTimeSource* child : children) {
        if (CConfigurableTimeSource* configurable = child->AsConfigurable())
            configurable->Resume();
    }
}

// ---- The roots ----

CStatefulTimeSource& TimeSources_GameRoot() { return TheRoots().game; }
CTimeSource& TimeSources_RealRoot() { return TheRoots().real; }
CTimeSource& TimeSources_CallLaterRoot() { return TheRoots().callLater; }

void TimeSources_Reset()
{
    Roots& roots = TheRoots();
    for (CTimeSource* root : {static_cast<CTimeSource*>(&roots.game), &roots.real, &roots.callLater}) {
        // A root passed to itself loses its children and stays.
        root->RemoveChild(root);
        root->frameDelta = 0;
    }
    roots.game.state = TimeSourceState::Active;
    s_nextId = TIME_SOURCE_CALL_LATER_ROOT + 1;
}

int32_t TimeSources_NextId() { return s_nextId; }

void TimeSources_AddRealTime(int64_t microseconds)
{
    // The time only gathers in the roots here; no source counts it until the step's pass
    // propagates it.
    TheRoots().real.Tick(microseconds);
    TheRoots().callLater.Tick(microseconds);
}

int TimeSources_Count()
{
    Roots& roots = TheRoots();
    return roots.game.CountDescendants() + roots.real.CountDescendants() + roots.callLater.CountDescendants();
}
