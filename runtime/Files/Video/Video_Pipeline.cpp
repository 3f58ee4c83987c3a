/*
 * Plays a file or URL through a GStreamer playbin session and hands its pictures over as RGBA
 * frames. VideoPipeline_Init fills a table of library functions and must succeed before the other
 * functions here run. Once a session has started, the caller posts requests on its bus, and the
 * event thread takes them off together with the pipeline's own messages and changes the player's
 * state. GStreamer's streaming threads meanwhile convert samples into the player's buffers, which
 * change hands under Video_Mutex(). VideoPipeline_Release ends the event thread before it lets the
 * session go.
 */
#include "Files/Video/Video_Pipeline.h"

// The reference counts' functions as the library exports them, not inlined, so that every call goes
// through the table below.
#define GST_DISABLE_MINIOBJECT_INLINE_FUNCTIONS
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Video/Video_Convert.h"
#include "Files/Video/Video_PlayerRecord.h"
#include "Host/SystemLibrary.h"

namespace {

// ---- The libraries ----

// GStreamer is opened when the first video is: it and the libraries it links would otherwise lengthen
// every start. The app library brings the core, GObject and GLib with it; the video library its own
// functions.
#define VIDEO_GSTREAMER_FUNCTIONS(X) \
    X(g_clear_error) X(g_free) X(g_object_get) X(g_object_set) X(gst_app_sink_pull_sample) \
    X(gst_app_sink_set_callbacks) X(gst_buffer_get_meta) X(gst_buffer_map) X(gst_buffer_unmap) \
    X(gst_bus_pop_filtered) X(gst_bus_post) X(gst_bus_timed_pop_filtered) X(gst_caps_new_simple) \
    X(gst_caps_unref) X(gst_element_factory_make) X(gst_element_get_bus) X(gst_element_get_state) \
    X(gst_element_query) X(gst_element_query_duration) X(gst_element_query_position) X(gst_element_seek_simple) \
    X(gst_element_set_state) X(gst_filename_to_uri) X(gst_init_check) X(gst_message_get_structure) \
    X(gst_message_new_application) X(gst_message_parse_error) X(gst_message_parse_state_changed) \
    X(gst_message_unref) X(gst_object_unref) X(gst_query_new_seeking) X(gst_query_parse_seeking) \
    X(gst_query_unref) X(gst_sample_get_buffer) X(gst_sample_get_caps) X(gst_sample_unref) X(gst_structure_free) \
    X(gst_structure_get_int) X(gst_structure_get_uint64) X(gst_structure_has_name) X(gst_structure_new) \
    X(gst_structure_set) X(gst_uri_is_valid)
// Kept apart from the list above because these names are looked up in the second library. A name
// added to either list gets both its pointer in GStreamer and its lookup in LoadGStreamer.
#define VIDEO_GSTREAMER_VIDEO_FUNCTIONS(X) \
    X(gst_video_info_from_caps) X(gst_video_meta_api_get_type)

struct GStreamer {
#define VIDEO_GSTREAMER_POINTER(name) HOST_LIBRARY_POINTER(, name)
    VIDEO_GSTREAMER_FUNCTIONS(VIDEO_GSTREAMER_POINTER)
    VIDEO_GSTREAMER_VIDEO_FUNCTIONS(VIDEO_GSTREAMER_POINTER)
#undef VIDEO_GSTREAMER_POINTER
};

// Its pointers are filled by LoadGStreamer, so no call may go through it until VideoPipeline_Init
// has returned true.
GStreamer s_gst;

// Expands the same two lists into symbol look-ups. The video library is tried only after the app
// library has opened, so the error text tells of the first one that failed.
bool LoadGStreamer(std::string* error)
{
#define VIDEO_GSTREAMER_SYMBOL(name) HOST_LIBRARY_SYMBOL(s_gst, , name)
    return SystemLibrary_Open(VORNALT_GSTAPP_SONAME, {VIDEO_GSTREAMER_FUNCTIONS(VIDEO_GSTREAMER_SYMBOL)}, error)
        && SystemLibrary_Open(VORNALT_GSTVIDEO_SONAME, {VIDEO_GSTREAMER_VIDEO_FUNCTIONS(VIDEO_GSTREAMER_SYMBOL)}, error);
#undef VIDEO_GSTREAMER_SYMBOL
}

// The structure name of the requests the game thread posts on the session's bus.
constexpr const char* REQUEST = "vornalt-video-request";
// playbin's flags: video, audio and its own volume element; no subtitles or visualisations.
constexpr unsigned PLAY_VIDEO_AUDIO_VOLUME = 0x1 | 0x2 | 0x10;
// The largest frame side taken: its RGBA frame stays well within 32-bit sizes.
constexpr int MAX_FRAME_SIDE = 16384;

// The number of the last frame handed over, under "VIDEOMutex": counted across files, so a number
// that video_draw kept never names a frame of the next file.
uint64_t s_lastFrame = 0;

// ---- Frames (streaming threads) ----

// The frame as the latest one had it, under the conversion of a sample that does not cover it.
void CopyLatestInto(const VideoFrames& frames, uint8_t* spare, uint32_t size)
{
    // A frame of another size has other row lengths, so its bytes would land on the wrong pixels;
    // the spare then keeps what it holds.
    if (frames.latest != nullptr && frames.latestSize == size)
        std::memcpy(spare, frames.latest, size);
}

// Converts one sample into the spare buffer and makes that the latest frame. The lock is held
// twice, briefly, to take the buffer and to publish it; the conversion between runs without it, so
// that threads waiting for the lock are not held up by a whole frame.
void ProcessSample(VideoPlayer& player, const uint8_t* data, size_t length, uint32_t width, uint32_t height,
    uint32_t stride)
{
    // With both sides at most 16384 this is at most 16384 * 16384 * 4 = 1073741824, which fits 32
    // bits.
    const uint32_t size = width * height * 4;
    // The bytes needed to fill the frame: the last row counts without its padding. For 4 x 2
    // pixels with a stride of 8 that is 1 * 8 + 2 * 4 = 16, so a sample of 11 bytes is partial.
    const size_t covered = height == 0 ? 0 : size_t{height - 1} * stride + size_t{width / 2} * 4;
    const bool partial = width % 2 != 0 || length < covered;
    uint8_t* frame = nullptr;
    {
        // The lock also orders this thread, which GStreamer may have started before the player was
        // made, after the player's making.
        ScopedLock<Mutex> hold(Video_Mutex());
        // Width in the high half and height in the low half, so one value carries both: 640 x 480
        // is 640 << 32 | 480.
        player.frameSize = uint64_t{width} << 32 | height;
        VideoFrames& frames = player.frames;
        if (frames.spareSize != size) {
            MEM_FREE(frames.spare);
            // Cleared, so that parts a short sample does not reach are zero when there is no
            // latest frame of this size to copy.
            frames.spare = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(size));
            frames.spareSize = size;
        }
        frame = frames.spare;
        // Taken out of the record while it is being written: until the second lock no one else
        // finds this buffer there.
        frames.spare = nullptr;
        if (partial)
            CopyLatestInto(frames, frame, size);
    }
    Video_ConvertYuy2(data, length, width, height, stride, frame);
    ScopedLock<Mutex> hold(Video_Mutex());
    VideoFrames& frames = player.frames;
    // The former latest frame becomes the next spare along with its size, so a steady stream of
    // one size alternates between buffers without allocating. After a change of size the old size
    // no longer matches, and the next call replaces that buffer.
    frames.spare = frames.latest;
    frames.spareSize = frames.latestSize;
    frames.latest = frame;
    frames.latestSize = size;
    frames.number = ++s_lastFrame;
}

// Called by the app sink on a streaming thread for each new sample. A sample that cannot be used
// is dropped and the stream goes on; the flow stops only when there is no sample to pull, as at a
// flush or the end.
GstFlowReturn OnNewSample(GstAppSink* sink, gpointer user)
{
    auto& player = *static_cast<VideoPlayer*>(user);
    GstSample* sample = s_gst.gst_app_sink_pull_sample(sink);
    if (sample == nullptr)
        return GST_FLOW_FLUSHING;
    GstVideoInfo info;
    GstBuffer* buffer = s_gst.gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (buffer != nullptr && s_gst.gst_video_info_from_caps(&info, s_gst.gst_sample_get_caps(sample))
        && GST_VIDEO_INFO_WIDTH(&info) <= MAX_FRAME_SIDE && GST_VIDEO_INFO_HEIGHT(&info) <= MAX_FRAME_SIDE
        && s_gst.gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        const auto width = static_cast<uint32_t>(GST_VIDEO_INFO_WIDTH(&info));
        const auto height = static_cast<uint32_t>(GST_VIDEO_INFO_HEIGHT(&info));
        // A buffer of its own layout says where its rows are.
        size_t offset = GST_VIDEO_INFO_PLANE_OFFSET(&info, 0);
        int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
        if (const GstVideoMeta* meta = reinterpret_cast<const GstVideoMeta*>(
                s_gst.gst_buffer_get_meta(buffer, s_gst.gst_video_meta_api_get_type()))) {
            offset = meta->offset[0];
            stride = meta->stride[0];
        }
        // The converter takes an unsigned stride, so rows stored bottom up (a negative stride) are
        // skipped. The offset test keeps the remaining length from wrapping below zero.
        if (stride > 0 && offset <= map.size)
            ProcessSample(player, map.data + offset, map.size - offset, width, height, static_cast<uint32_t>(stride));
        s_gst.gst_buffer_unmap(buffer, &map);
    }
    s_gst.gst_sample_unref(sample);
    return GST_FLOW_OK;
}

// ---- The session ----

// The system's audio sink, or, where the runtime's own audio output plays into nothing (SDL's dummy
// driver, as in headless runs), a sink that only keeps time as a device would.
GstElement* MakeAudioSink()
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver != nullptr && std::strcmp(driver, "dummy") == 0) {
        GstElement* sink = s_gst.gst_element_factory_make("fakesink", nullptr);
        // A fakesink does not wait for the clock by default and would swallow the sound as fast as
        // it is decoded.
        if (sink != nullptr)
            s_gst.g_object_set(sink, "sync", TRUE, nullptr);
        return sink;
    }
    return s_gst.gst_element_factory_make("autoaudiosink", nullptr);
}

// The sink that passes frames to OnNewSample. It keeps the player's plain address, so the player
// has to outlive the session.
GstElement* MakeFrameSink(VideoPlayer& player)
{
    GstElement* sink = s_gst.gst_element_factory_make("appsink", nullptr);
    if (sink == nullptr)
        return nullptr;
    GstCaps* caps = s_gst.gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "YUY2", nullptr);
    // With sync the samples come at their presentation time. At most two wait, and then the oldest
    // is dropped, so a slow conversion loses frames instead of blocking the pipeline.
    s_gst.g_object_set(sink, "caps", caps, "sync", TRUE, "max-buffers", 2u, "drop", TRUE, "enable-last-sample", FALSE,
        "qos", TRUE, nullptr);
    // The sink holds its own reference by now; this gives back the one made above.
    s_gst.gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = OnNewSample;
    s_gst.gst_app_sink_set_callbacks(reinterpret_cast<GstAppSink*>(sink), &callbacks, &player, nullptr);
    return sink;
}

// A URL as it is; a path as a file URL (a relative one from the working folder).
std::string UriOf(const char* source)
{
    if (s_gst.gst_uri_is_valid(source))
        return source;
    gchar* uri = s_gst.gst_filename_to_uri(source, nullptr);
    // A path that cannot be turned into a URL gives an empty text, which VideoPipeline_Start takes
    // as a failure.
    std::string text = uri != nullptr ? uri : "";
    s_gst.g_free(uri);
    return text;
}

void QueueError(VideoPlayer& player, GstMessage* message)
{
    GError* error = nullptr;
    s_gst.gst_message_parse_error(message, &error, nullptr);
    Video_QueueMessage(player, std::string("Video error: ") + (error != nullptr ? error->message : "unknown") + "\n");
    // The parsed error is a copy that belongs to the caller; clearing a null one does nothing.
    s_gst.g_clear_error(&error);
}

// ---- The event thread ----

// The capabilities and the duration, once the pipeline has prerolled.
void ReadCapabilities(VideoPlayer& player)
{
    uint32_t capabilities = VIDEO_CAN_START | VIDEO_CAN_PAUSE;
    GstQuery* query = s_gst.gst_query_new_seeking(GST_FORMAT_TIME);
    if (s_gst.gst_element_query(player.session, query)) {
        gboolean seekable = FALSE;
        s_gst.gst_query_parse_seeking(query, nullptr, &seekable, nullptr, nullptr);
        if (seekable)
            capabilities |= VIDEO_CAN_SEEK;
    }
    s_gst.gst_query_unref(query);
    player.capabilities = capabilities;
}

void ReadDuration(VideoPlayer& player)
{
    // The player's duration counts units of 100 ns: 3 s arrives as 3000000000 and is stored as
    // 30000000. A failed query or a length of zero leaves the former value.
    gint64 nanoseconds = 0;
    if (s_gst.gst_element_query_duration(player.session, GST_FORMAT_TIME, &nanoseconds) && nanoseconds > 0)
        player.duration = static_cast<uint64_t>(nanoseconds) / 100;
}

void Started(VideoPlayer& player)
{
    // A start is counted only if the state change was accepted.
    if (Video_SetOpenState(player, VIDEO_PLAYING))
        ++player.startsToPost;
}

// Plays on from the request's position, or from the current place when it has none. A position is
// in units of 100 ns, so 2.2 s is 22000000 and becomes 2200000000 ns for the seek.
void PlayFrom(VideoPlayer& player, const GstStructure* request)
{
    guint64 position = 0;
    if (s_gst.gst_structure_get_uint64(request, "position", &position)) {
        const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
        if (!s_gst.gst_element_seek_simple(player.session, GST_FORMAT_TIME, flags, static_cast<gint64>(position * 100))) {
            char line[64];
            std::snprintf(line, sizeof line, "Error seeking video 0x%x\n", static_cast<unsigned>(VIDEO_STATUS_FAILED));
            Video_QueueMessage(player, line);
            // The session stays in the state it was in; a failed seek does not start a paused
            // video.
            return;
        }
    } else {
        GstState current = GST_STATE_VOID_PENDING;
        GstState pending = GST_STATE_VOID_PENDING;
        // A timeout of zero reads the states without waiting for a change under way.
        s_gst.gst_element_get_state(player.session, &current, &pending, 0);
        // Already playing: the session starts again where it is, which raises a start all the same.
        if (current == GST_STATE_PLAYING && pending == GST_STATE_VOID_PENDING) {
            // Setting a playing pipeline to PLAYING brings no state message, so OnMessage would
            // never count this start.
            Started(player);
            return;
        }
    }
    s_gst.gst_element_set_state(player.session, GST_STATE_PLAYING);
}

// Carries out a request; true once the session is closed.
bool CarryOut(VideoPlayer& player, const GstStructure* request)
{
    int kind = 0;
    s_gst.gst_structure_get_int(request, "request", &kind);
    switch (static_cast<VideoRequest>(kind)) {
    case VideoRequest::Start:
    case VideoRequest::StartAt:
        PlayFrom(player, request);
        return false;
    case VideoRequest::Pause:
        s_gst.gst_element_set_state(player.session, GST_STATE_PAUSED);
        return false;
    case VideoRequest::Close:
        break;
    }
    // Close arrives here. The state is written last, so whoever reads it as closed by the session
    // finds the pipeline already stopped.
    s_gst.gst_element_set_state(player.session, GST_STATE_NULL);
    player.lastEventStatus = 0;
    player.state = VIDEO_CLOSED_BY_SESSION;
    return true;
}

// One message of the session; true once the session is closed.
bool OnMessage(VideoPlayer& player, GstMessage* message)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_APPLICATION:
        if (s_gst.gst_structure_has_name(s_gst.gst_message_get_structure(message), REQUEST))
            return CarryOut(player, s_gst.gst_message_get_structure(message));
        return false;
    case GST_MESSAGE_ERROR:
        player.lastEventStatus = VIDEO_STATUS_FAILED;
        QueueError(player, message);
        // The thread goes on after an error: it ends with a Close request, not with the failure.
        Video_SetOpenState(player, VIDEO_TO_CLOSE);
        return false;
    default:
        break;
    }
    player.lastEventStatus = 0;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_STATE_CHANGED: {
        // The elements inside the pipeline post their own state changes on the same bus; only the
        // session's count.
        if (GST_MESSAGE_SRC(message) != GST_OBJECT_CAST(player.session))
            break;
        GstState previous, now, pending;
        s_gst.gst_message_parse_state_changed(message, &previous, &now, &pending);
        // On its way to PLAYING the pipeline passes PAUSED with PLAYING still pending. That is not
        // a pause, so PAUSED counts only with nothing pending.
        if (now == GST_STATE_PLAYING)
            Started(player);
        else if (now == GST_STATE_PAUSED && pending == GST_STATE_VOID_PENDING)
            Video_SetOpenState(player, VIDEO_PAUSED);
        break;
    }
    case GST_MESSAGE_ASYNC_DONE:
        // Seekability and length can be asked reliably only after preroll, which this message
        // reports; it comes again after a flushing seek.
        ReadCapabilities(player);
        ReadDuration(player);
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        ReadDuration(player);
        break;
    case GST_MESSAGE_EOS:
        if (player.loop) {
            // Looping reuses the seek path with a made-up request at position 0. No message takes
            // this structure over, so it is freed here.
            GstStructure* fromStart = s_gst.gst_structure_new(REQUEST, "position", G_TYPE_UINT64, guint64{0}, nullptr);
            PlayFrom(player, fromStart);
            s_gst.gst_structure_free(fromStart);
        } else {
            Video_SetOpenState(player, VIDEO_TO_CLOSE);
        }
        break;
    default:
        break;
    }
    return false;
}

int EventThreadMain(Thread* thread)
{
    auto& player = *static_cast<VideoPlayer*>(thread->argument);
    const auto kinds = static_cast<GstMessageType>(GST_MESSAGE_APPLICATION | GST_MESSAGE_ERROR | GST_MESSAGE_EOS
        | GST_MESSAGE_STATE_CHANGED | GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_DURATION_CHANGED);
    bool closed = false;
    while (!closed) {
        // Waits without a time limit and discards messages of other kinds. Requests come through
        // this same queue, so a posted Close is what wakes and ends an idle thread.
        GstMessage* message = s_gst.gst_bus_timed_pop_filtered(player.bus, GST_CLOCK_TIME_NONE, kinds);
        if (message == nullptr)
            continue;
        closed = OnMessage(player, message);
        s_gst.gst_message_unref(message);
    }
    return 0;
}

void DropSession(VideoPlayer& player)
{
    // Stopping comes first: once the pipeline is at NULL its streaming threads no longer call
    // OnNewSample with this player.
    s_gst.gst_element_set_state(player.session, GST_STATE_NULL);
    s_gst.gst_object_unref(player.bus);
    s_gst.gst_object_unref(player.session);
    player.bus = nullptr;
    // The null pointer makes a later VideoPipeline_Release return at once.
    player.session = nullptr;
}

}  // namespace

bool VideoPipeline_Init()
{
    static SystemLibraryOnce libraries;
    static bool started = false;
    if (started)
        return true;
    std::string missing;
    if (!libraries.Get(LoadGStreamer, &missing)) {
        DebugConsole->Output("Video: GStreamer cannot start: %s\n", missing.c_str());
        return false;
    }
    GError* error = nullptr;
    // Only success is remembered, so after a failed initialisation the next call tries again.
    started = s_gst.gst_init_check(nullptr, nullptr, &error);
    if (!started)
        DebugConsole->Output("Video: GStreamer cannot start: %s\n", error != nullptr ? error->message : "unknown");
    s_gst.g_clear_error(&error);
    return started;
}

bool VideoPipeline_Start(VideoPlayer& player, const char* source)
{
    const std::string uri = UriOf(source);
    GstElement* session = uri.empty() ? nullptr : s_gst.gst_element_factory_make("playbin", nullptr);
    if (session == nullptr)
        return false;
    player.session = session;
    player.bus = s_gst.gst_element_get_bus(session);
    // The requests travel on the bus, which must not drop them when the pipeline stops.
    s_gst.g_object_set(session, "uri", uri.c_str(), "flags", PLAY_VIDEO_AUDIO_VOLUME, "auto-flush-bus", FALSE, nullptr);
    if (GstElement* frames = MakeFrameSink(player))
        s_gst.g_object_set(session, "video-sink", frames, nullptr);
    if (GstElement* sound = MakeAudioSink())
        s_gst.g_object_set(session, "audio-sink", sound, nullptr);
    // Most starts finish later, on the pipeline's threads; their errors reach the event thread. It
    // is started only after this check, otherwise it could take the error off the bus before the
    // lines below read it.
    if (s_gst.gst_element_set_state(session, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // The reason is the first error on the bus.
        if (GstMessage* error = s_gst.gst_bus_pop_filtered(player.bus, GST_MESSAGE_ERROR)) {
            QueueError(player, error);
            s_gst.gst_message_unref(error);
        }
        DropSession(player);
        return false;
    }
    if (!player.eventThread.Start(EventThreadMain, &player, "Video event thread", ThreadPriority_Normal)) {
        DropSession(player);
        return false;
    }
    return true;
}

// Only posts the request and returns; the event thread carries it out in the order of the bus. The
// message takes over the structure and the bus the message, so nothing is freed here.
void VideoPipeline_Request(VideoPlayer& player, VideoRequest request, uint64_t position)
{
    GstStructure* structure = s_gst.gst_structure_new(REQUEST, "request", G_TYPE_INT, static_cast<int>(request), nullptr);
    if (request == VideoRequest::StartAt)
        s_gst.gst_structure_set(structure, "position", G_TYPE_UINT64, guint64{position}, nullptr);
    s_gst.gst_bus_post(player.bus, s_gst.gst_message_new_application(GST_OBJECT_CAST(player.session), structure));
}

void VideoPipeline_Release(VideoPlayer& player)
{
    if (player.session == nullptr)
        return;
    // A thread that has already closed the session reads no more requests, so none is posted for
    // it.
    if (player.eventThread.running && player.state.load() != VIDEO_CLOSED_BY_SESSION)
        VideoPipeline_Request(player, VideoRequest::Close);
    // Must come before DropSession, since the event thread uses the bus and the session until it
    // returns.
    player.eventThread.Join();
    DropSession(player);
}

double VideoPipeline_Position(const VideoPlayer& player)
{
    gint64 nanoseconds = 0;
    if (player.session == nullptr || !s_gst.gst_element_query_position(player.session, GST_FORMAT_TIME, &nanoseconds))
        return 0.0;
    // Nanoseconds to milliseconds: 2500000000 gives 2500.0.
    return static_cast<double>(nanoseconds) / 1e6;
}

// Unlike VideoPipeline_Position, this and the two volume functions do not test for a session; the
// caller must have one.
bool VideoPipeline_HasAudioStream(const VideoPlayer& player)
{
    gint streams = 0;
    s_gst.g_object_get(player.session, "n-audio", &streams, nullptr);
    return streams > 0;
}

double VideoPipeline_Volume(const VideoPlayer& player)
{
    gdouble volume = 1.0;
    s_gst.g_object_get(player.session, "volume", &volume, nullptr);
    return volume;
}

void VideoPipeline_SetVolume(const VideoPlayer& player, double volume)
{
    // The range playbin's volume property accepts, with 1.0 as the unchanged level. Values outside
    // it, and NaN, leave the volume as it was.
    if (volume >= 0.0 && volume <= 10.0)
        s_gst.g_object_set(player.session, "volume", volume, nullptr);
}
