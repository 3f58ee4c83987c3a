#pragma once
// Test videos made through GStreamer: colour bars whose order turns by one bar every second, encoded
// as Theora with a Vorbis tone in Ogg, and files that are not videos at all.
//
// The eight bars are the 75 % bars in their studio-range YUV values; bar i shows colour (i + s) % 8
// during second s, so a frame tells the second it belongs to.

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace video_test {

constexpr int BARS = 8;
constexpr int BAR_WIDTH = 16;
constexpr int WIDTH = BARS * BAR_WIDTH;
constexpr int HEIGHT = 32;
constexpr int RATE = 30;
// The RGB colours the bars stand for, and the largest difference the codec and the integer matrix
// leave on any channel at a bar's centre.
constexpr std::array<std::array<int, 3>, BARS> BAR_RGB
    = {{{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0}, {191, 0, 191}, {191, 0, 0}, {0, 0, 191}, {0, 0, 0}}};
constexpr int TOLERANCE = 10;

struct Yuv {
    uint8_t y, u, v;
};
constexpr std::array<Yuv, BARS> BAR_YUV = {
    {{180, 128, 128}, {162, 44, 142}, {131, 156, 44}, {112, 72, 58}, {84, 184, 198}, {65, 100, 212}, {35, 212, 114},
        {16, 128, 128}}};

// The colour of bar `bar` during second `second`.
inline const std::array<int, 3>& BarColour(int bar, int second) { return BAR_RGB[(bar + second) % BARS]; }

// The second whose bars an RGBA frame of WIDTH x HEIGHT shows (read at each bar's centre), or -1.
inline int SecondShownBy(const uint8_t* frame)
{
    for (int second = 0; second < BARS; ++second) {
        bool all = true;
        for (int bar = 0; bar < BARS && all; ++bar) {
            const uint8_t* pixel = frame + (HEIGHT / 2 * WIDTH + bar * BAR_WIDTH + BAR_WIDTH / 2) * 4;
            for (int channel = 0; channel < 3; ++channel)
                all = all && std::abs(pixel[channel] - BarColour(bar, second)[channel]) <= TOLERANCE;
            all = all && pixel[3] == 255;
        }
        if (all)
            return second;
    }
    return -1;
}

// One I420 frame of the bars of the second.
inline std::vector<uint8_t> BarsFrame(int second)
{
    std::vector<uint8_t> frame(WIDTH * HEIGHT * 3 / 2);
    uint8_t* y = frame.data();
    uint8_t* u = y + WIDTH * HEIGHT;
    uint8_t* v = u + WIDTH * HEIGHT / 4;
    for (int row = 0; row < HEIGHT; ++row) {
        for (int column = 0; column < WIDTH; ++column) {
            const Yuv& colour = BAR_YUV[(column / BAR_WIDTH + second) % BARS];
            y[row * WIDTH + column] = colour.y;
            if (row % 2 == 0 && column % 2 == 0) {
                u[row / 2 * WIDTH / 2 + column / 2] = colour.u;
                v[row / 2 * WIDTH / 2 + column / 2] = colour.v;
            }
        }
    }
    return frame;
}

// Runs the pipeline until its end; false when it fails or takes longer than a few seconds.
inline bool RunToEnd(GstElement* pipeline)
{
    GstBus* bus = gst_element_get_bus(pipeline);
    const auto kinds = static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR);
    GstMessage* message = gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND, kinds);
    const bool ended = message != nullptr && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message != nullptr)
        gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ended;
}

// Writes `seconds` of the turning bars (and of a tone, with sound) at the path.
inline bool WriteBarsVideo(const std::string& path, int seconds, bool sound = true)
{
    gst_init(nullptr, nullptr);
    char description[1024];
    std::snprintf(description, sizeof description,
        "appsrc name=frames format=time caps=video/x-raw,format=I420,width=%d,height=%d,framerate=%d/1 "
        "! theoraenc quality=63 keyframe-force=%d ! oggmux name=mux ! filesink location=\"%s\" %s",
        WIDTH, HEIGHT, RATE, RATE, path.c_str(),
        sound ? "audiotestsrc num-buffers=" : "");
    std::string text = description;
    if (sound)
        text += std::to_string(seconds * 10)
            + " samplesperbuffer=2205 volume=0.2 ! audio/x-raw,rate=22050,channels=1 ! vorbisenc ! mux.";
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(text.c_str(), &error);
    if (pipeline == nullptr || error != nullptr) {
        ADD_FAILURE() << "cannot make the video: " << (error != nullptr ? error->message : "?");
        g_clear_error(&error);
        return false;
    }
    GstElement* frames = gst_bin_get_by_name(GST_BIN(pipeline), "frames");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    for (int index = 0; index < seconds * RATE; ++index) {
        const std::vector<uint8_t> pixels = BarsFrame(index / RATE);
        GstBuffer* buffer = gst_buffer_new_memdup(pixels.data(), pixels.size());
        GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(index, GST_SECOND, RATE);
        GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(1, GST_SECOND, RATE);
        GstFlowReturn flow = GST_FLOW_OK;
        g_signal_emit_by_name(frames, "push-buffer", buffer, &flow);
        gst_buffer_unref(buffer);
    }
    GstFlowReturn flow = GST_FLOW_OK;
    g_signal_emit_by_name(frames, "end-of-stream", &flow);
    gst_object_unref(frames);
    return RunToEnd(pipeline);
}

// A folder of its own for the test's files, removed at the end.
class VideoFolder {
public:
    VideoFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vornalt_video_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~VideoFolder() { std::filesystem::remove_all(m_path); }
    VideoFolder(const VideoFolder&) = delete;
    VideoFolder& operator=(const VideoFolder&) = delete;
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace video_test
