/*
 * Keeps one surface and one buffer of the video's size and shows the player's current frame
 * through them. A draw has the player copy its frame into the buffer, uploads that to the surface
 * and answers with the surface's id. The ids, the size and the number of the held frame live
 * together in s_video, so a change of size replaces surface and buffer as a pair. Controls such as
 * pause, seek and volume go straight to g_AudioServices without touching that state.
 */
#include "Files/Platform/Platform_Video.h"

#include <cstdint>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_SurfaceBuffer.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/IO/Sandbox.h"
#include "Files/Services/AudioServices.h"

namespace {

constexpr int BYTES_PER_PIXEL = 4;

// The frame of a surface just made: none that the player numbers.
constexpr uint64_t NO_FRAME = UINT64_MAX;

// The ids and sizes are -4 until the first draw and -1 after a draw that found the video closed.
struct VideoFrameState {
    int surface = -4;
    int buffer = -4;
    int width = -4;
    int height = -4;
    // The player's number of the frame the surface holds: a frame already there is neither copied nor
    // uploaded again (a game draws more often than most videos show a new frame).
    uint64_t shown = NO_FRAME;
};

VideoFrameState s_video;

void ArrayOf3(RValue& result, double first, double second, double third)
{
    Array_CreateResult(result);
    for (const double value : {first, second, third})
        Array_Append(result, RValue(value));
}

void FreeSurface()
{
    // The surface may not have been made yet, or may be gone already, so the id is checked before
    // it is freed.
    if (GR_Surface_Exists(s_video.surface))
        GR_Surface_Free(s_video.surface, true);
}

void FreeBuffer()
{
    if (Buffer_Get(s_video.buffer) != nullptr)
        Buffer_Free(s_video.buffer);
}

// A surface of the size without a depth buffer, and a fixed buffer of its bytes.
void MakeFrameTargets(int width, int height)
{
    // The depth switch is shared by later surface creations, so its value is saved and put back
    // around this one.
    const bool depth = GR_Surface_Depth();
    GR_Surface_Set_Depth(false);
    s_video.surface = GR_Surface_Create(width, height, -1, SURFACE_FORMAT_RGBA8);
    GR_Surface_Set_Depth(depth);
    // Four bytes a pixel without row padding: 1280 x 720 takes 3686400 bytes.
    s_video.buffer = Buffer_Create(width * height * BYTES_PER_PIXEL, buffer_fixed, 1);
    // The new surface holds no frame yet; keeping the old number could make the next draw skip the
    // upload and leave it blank.
    s_video.shown = NO_FRAME;
    DebugConsole->Output("Surface Created!!! %d; W: %d H: %d\n", s_video.surface, width, height);
    DebugConsole->Output("CreateBuffer!!! %d; size: %d\n", s_video.buffer, width * height * BYTES_PER_PIXEL);
}

}  // namespace

int Video_SurfaceId() { return s_video.surface; }

int Video_BufferId() { return s_video.buffer; }

void F_VideoOpen(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* name = WZGS(args, 0);
    char path[1024] = "";
    // A bundled file is opened by its full path; any other name goes to the player as written.
    if (LoadSave_BundleFileExists(name))
        LoadSave_BundlePath(path, sizeof path, name);
    g_AudioServices.videoOpen(path[0] != '\0' ? path : name);
    result = 0.0;
}

void F_VideoClose(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    g_AudioServices.videoClose();
    result = 0.0;
}

void F_VideoDraw(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // F_VideoClose only tells the player to close. The surface and buffer are released here, at
    // the next draw that finds the video closed.
    if (g_AudioServices.videoClosed()) {
        FreeSurface();
        FreeBuffer();
        s_video = VideoFrameState{-1, -1, -1, -1, NO_FRAME};
        ArrayOf3(result, -1, -1, -1);
        return;
    }
    // Covers the first draw and a surface freed from outside. The 1 x 1 targets stand in until the
    // player reports a size. The buffer can outlive the surface, so it is freed before
    // MakeFrameTargets overwrites its id.
    if (!GR_Surface_Exists(s_video.surface)) {
        s_video.width = s_video.height = 1;
        FreeBuffer();
        MakeFrameTargets(1, 1);
    }
    int width = 0;
    int height = 0;
    g_AudioServices.videoSize(&width, &height);
    // A zero in either direction leaves the current targets in place. Otherwise the old pair must
    // be freed before MakeFrameTargets, which overwrites both ids.
    if (width != 0 && height != 0 && (width != s_video.width || height != s_video.height)) {
        s_video.width = width;
        s_video.height = height;
        DebugConsole->Output("Surface Free\n");
        FreeSurface();
        DebugConsole->Output("Buffer delete\n");
        FreeBuffer();
        MakeFrameTargets(width, height);
    }
    IBuffer* buffer = Buffer_Get(s_video.buffer);
    // The player gets the address of shown and may change it during the copy, so the old number is
    // kept for the comparison below.
    const uint64_t before = s_video.shown;
    if (buffer == nullptr || !g_AudioServices.videoCopyFrame(buffer->data, s_video.width, s_video.height, &s_video.shown)) {
        // Without a copied frame the script gets -1 in all three places, but the surface and
        // buffer stay for the next draw.
        ArrayOf3(result, -1, -1, -1);
        return;
    }
    // An unchanged number means the surface already shows this frame, so the upload is skipped.
    if (s_video.shown != before)
        Buffer_SetSurface(buffer, s_video.surface, 0);
    // The first element tells success from failure: 0 here, -1 on the two other ways out.
    ArrayOf3(result, 0, s_video.surface, -1);
}

void F_VideoPause(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    g_AudioServices.videoPause();
    result = 0.0;
}

void F_VideoResume(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    g_AudioServices.videoResume();
    result = 0.0;
}

void F_VideoEnableLoop(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    g_AudioServices.videoSetLoop(WZGR(args, 0) > 0.5);
    result = 0.0;
}

void F_VideoSeekTo(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    g_AudioServices.videoSeek(WZGR(args, 0));
    result = 0.0;
}

void F_VideoSetVolume(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    g_AudioServices.videoSetVolume(WZGR(args, 0));
    result = 0.0;
}

void F_VideoGetDuration(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = g_AudioServices.videoDuration();
}

void F_VideoGetPosition(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = g_AudioServices.videoPosition();
}

void F_VideoGetStatus(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    const int status = g_AudioServices.videoStatus();
    // Only 1, 2 and 3 reach the script; any other player status is reported as 0.
    result = status >= 1 && status <= 3 ? static_cast<double>(status) : 0.0;
}

void F_VideoGetFormat(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void F_VideoIsLooping(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = g_AudioServices.videoLooping() ? 1.0 : 0.0;
}

void F_VideoGetVolume(RValue& result, CInstance*, CInstance*, int, RValue*) { result = g_AudioServices.videoVolume(); }

void Video_InitFunctions()
{
// The macro carries its own semicolon because the list puts nothing between its entries. The
// header declares the functions from the same list, so a new built-in needs one entry there and a
// definition here.
#define VIDEO_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    VIDEO_BUILTINS(VIDEO_REGISTER)
#undef VIDEO_REGISTER
}
