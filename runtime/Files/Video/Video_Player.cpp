/*
 * Runs the game thread's side of the player: each operation checks the one player record and its
 * atomic state, then queues a request for the event thread or reads a value back. The other
 * threads report through the record's atomics and its mutex-guarded frames and messages.
 * Video_Update has to run every frame, since it alone posts events, prints queued lines and
 * carries a close through states 6, 7, 8 and 9. After state 9 the record stays, and the next open
 * reuses it.
 */
#include "Files/Video/Video_Player.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Video/Video_Pipeline.h"
#include "Files/Video/Video_PlayerRecord.h"

namespace {

// The one player: made by the first open, deleted only by an open that fails (and at shutdown).
VideoPlayer* s_player = nullptr;

void PostEvent(const char* type)
{
    const DsMapPair pairs[] = {{"type", 0.0, type}};
    Async_QueueMapEvent(DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs), VIDEO_EVENT);
}

// Called once the session is released or was never made, so no streaming thread is still filling a
// frame. Resetting the record also drops its queued messages, hence callers print those first.
void FreeFrames(VideoPlayer& player)
{
    ScopedLock<Mutex> hold(Video_Mutex());
    MEM_FREE(player.frames.latest);
    MEM_FREE(player.frames.spare);
    player.frames = {};
    player.grabber = false;
}

// Needs a player. The session goes first because its threads use the record that is deleted here.
void DeletePlayer()
{
    if (s_player->session != nullptr)
        VideoPipeline_Release(*s_player);
    FreeFrames(*s_player);
    delete s_player;
    s_player = nullptr;
}

// The lines the event and streaming threads left for the debug console.
void PrintMessages(VideoPlayer& player)
{
    std::string lines;
    {
        // The lock covers only the swap, so console output never holds up a thread that is
        // delivering a frame.
        ScopedLock<Mutex> hold(Video_Mutex());
        lines.swap(player.frames.messages);
    }
    if (!lines.empty())
        DebugConsole->Output("%s", lines.c_str());
}

bool StartPlayback(VideoPlayer& player, const char* source)
{
    if (!player.grabber) {
        ScopedLock<Mutex> hold(Video_Mutex());
        player.frames = {};
        player.grabber = true;
    }
    // These resets come before the pipeline starts, because its threads write the same fields;
    // done afterwards, they could wipe out a start already counted.
    player.frameSize = uint64_t{VIDEO_DEFAULT_WIDTH} << 32 | VIDEO_DEFAULT_HEIGHT;
    player.duration = 0;
    player.capabilities = 0;
    player.startsToPost = 0;
    player.state = VIDEO_STARTING;
    return VideoPipeline_Start(player, source);
}

bool VolumeServiceAvailable(const VideoPlayer& player)
{
    return player.session != nullptr && VideoPipeline_HasAudioStream(player);
}

// Open and not closing: the session takes requests.
bool TakesRequests(const VideoPlayer* player)
{
    return player != nullptr && player->session != nullptr && player->state.load() < VIDEO_TO_CLOSE;
}

}  // namespace

// ---- The record's helpers, for the event and streaming threads ----

Mutex& Video_Mutex()
{
    static Mutex mutex("VIDEOMutex");
    return mutex;
}

bool Video_SetOpenState(VideoPlayer& player, VideoState state)
{
    // A failed exchange reloads the current state, and the loop tests it again. If the state goes
    // from 2 to 6 in between, the exchange fails, 6 ends the loop and the close is not
    // overwritten.
    int32_t current = player.state.load();
    while (current < VIDEO_TO_CLOSE) {
        if (player.state.compare_exchange_weak(current, state))
            return true;
    }
    return false;
}

void Video_QueueMessage(VideoPlayer& player, const std::string& line)
{
    ScopedLock<Mutex> hold(Video_Mutex());
    player.frames.messages += line;
}

// ---- Operations of the game thread ----

void Video_Open(const char* path)
{
    if (s_player == nullptr) {
        if (!VideoPipeline_Init())
            return;
        s_player = new VideoPlayer();
    } else if (s_player->state.load() != VIDEO_SHUT_DOWN) {
        DebugConsole->Output("Please close video player before attempting to play a new one\n");
        return;
    }
    // -1 differs from 1, so the first update that finds an audio stream sends volume 1. The loop
    // flag is not reset and carries over from the previous file.
    s_player->appliedVolume = -1.0;
    s_player->requestedVolume = 1.0;
    if (!StartPlayback(*s_player, path)) {
        PrintMessages(*s_player);
        DebugConsole->Output("Video player being freed\n");
        DeletePlayer();
    }
}

void Video_Update()
{
    if (s_player == nullptr)
        return;
    VideoPlayer& player = *s_player;
    if (player.requestedVolume != player.appliedVolume && VolumeServiceAvailable(player)) {
        player.appliedVolume = player.requestedVolume;
        VideoPipeline_SetVolume(player, player.requestedVolume);
    }
    // The exchange takes the whole count at once; a start counted meanwhile waits for the next
    // frame. Two starts post two events, ahead of any "video_end" from this update.
    for (int32_t starts = player.startsToPost.exchange(0); starts > 0; --starts)
        PostEvent("video_start");
    PrintMessages(player);
    int32_t toClose = VIDEO_TO_CLOSE;
    // Only the change from 6 to 7 queues the request, so later updates do not send a second one.
    if (player.session != nullptr && player.state.compare_exchange_strong(toClose, VIDEO_CLOSING))
        VideoPipeline_Request(player, VideoRequest::Close);
    if (player.state.load() == VIDEO_CLOSED_BY_SESSION) {
        player.state = VIDEO_SHUT_DOWN;
        VideoPipeline_Release(player);
        FreeFrames(player);
        PostEvent("video_end");
    }
}

void Video_Close()
{
    if (TakesRequests(s_player))
        s_player->state = VIDEO_TO_CLOSE;
}

void Video_Pause()
{
    if (TakesRequests(s_player))
        VideoPipeline_Request(*s_player, VideoRequest::Pause);
}

void Video_Resume()
{
    if (TakesRequests(s_player))
        VideoPipeline_Request(*s_player, VideoRequest::Start);
}

void Video_SeekTo(double milliseconds)
{
    if (!TakesRequests(s_player))
        return;
    // An open clears the capabilities, so a seek is refused until the session has reported them.
    if ((s_player->capabilities.load() & VIDEO_CAN_SEEK) == 0) {
        DebugConsole->Output("Error seeking video (No capability)\n");
        return;
    }
    // 100-nanosecond units; a time before the start, or one past what the pipeline's nanoseconds hold,
    // is refused.
    const double position = milliseconds * 10000.0;
    // Written as a negated range so that NaN is refused too, before the cast to an unsigned
    // integer. 2500 ms gives 25000000 and passes; -5 ms gives -50000 and does not.
    if (!(position >= 0.0 && position < 9.2e16)) {
        DebugConsole->Output("Error seeking video 0x%x\n", static_cast<unsigned>(VIDEO_STATUS_INVALID_ARGUMENT));
        return;
    }
    VideoPipeline_Request(*s_player, VideoRequest::StartAt, static_cast<uint64_t>(position));
}

void Video_SetLoop(double loop)
{
    if (s_player != nullptr)
        s_player->loop = loop > 0.5;
}

void Video_SetVolume(double volume)
{
    if (s_player == nullptr || volume == s_player->appliedVolume)
        return;
    // Kept even when there is no audio stream yet; Video_Update sends it later.
    s_player->requestedVolume = volume;
    if (VolumeServiceAvailable(*s_player)) {
        s_player->appliedVolume = volume;
        VideoPipeline_SetVolume(*s_player, volume);
    }
}

bool Video_CopyFrame(void* destination, int width, int height, uint64_t* shown)
{
    if (s_player == nullptr)
        return false;
    ScopedLock<Mutex> hold(Video_Mutex());
    if (!s_player->grabber)
        return false;
    if (shown != nullptr) {
        // True here means that the caller's copy is current, not that bytes were written.
        if (*shown == s_player->frames.number)
            return true;
        *shown = s_player->frames.number;
    }
    // Computed in 64 bits, as 40000 x 40000 x 4 overflows 32. A negative side counts as 0, and
    // before the first frame latestSize is 0, so nothing is copied.
    const int64_t wanted = int64_t{std::max(width, 0)} * std::max(height, 0) * 4;
    const size_t bytes = static_cast<size_t>(std::min<int64_t>(wanted, s_player->frames.latestSize));
    if (bytes > 0)
        std::memcpy(destination, s_player->frames.latest, bytes);
    return true;
}

double Video_IsClosed()
{
    return s_player == nullptr || s_player->state.load() == VIDEO_SHUT_DOWN ? -1.0 : 0.0;
}

double Video_GetWidth() { return s_player != nullptr ? static_cast<double>(s_player->frameSize.load() >> 32) : 0.0; }

double Video_GetHeight()
{
    return s_player != nullptr ? static_cast<double>(s_player->frameSize.load() & 0xFFFFFFFFu) : 0.0;
}

double Video_IsLooping() { return s_player != nullptr && s_player->loop ? 1.0 : 0.0; }

double Video_GetDuration()
{
    return s_player != nullptr ? static_cast<double>(s_player->duration.load()) / 10000.0 : 0.0;
}

double Video_GetPosition() { return s_player != nullptr ? VideoPipeline_Position(*s_player) : 0.0; }

double Video_GetStatus()
{
    if (s_player == nullptr)
        return 0.0;
    // States from 6 up read as 0, so the status drops as soon as a close is asked for, while
    // Video_IsClosed still waits for state 9.
    switch (s_player->state.load()) {
    case VIDEO_STARTING:
        return 1.0;
    case VIDEO_PLAYING:
        return 2.0;
    case VIDEO_PAUSED:
        return 3.0;
    default:
        return 0.0;
    }
}

double Video_GetVolume()
{
    return s_player != nullptr && VolumeServiceAvailable(*s_player) ? VideoPipeline_Volume(*s_player) : 1.0;
}

int32_t Video_State() { return s_player != nullptr ? s_player->state.load() : -1; }

void Video_Shutdown()
{
    if (s_player == nullptr)
        return;
    PrintMessages(*s_player);
    DeletePlayer();
}
