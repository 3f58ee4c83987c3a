/*
 * Loads a libretro core as a shared library, runs a cartridge image in it and returns the last
 * picture as colour indices. RunCartridge writes the palette and the ROM to a temporary folder,
 * points `current` at its own Session and then hands the callbacks to the core. Environment
 * answers the core's requests and picks its options, VideoRefresh turns pixels back into indices,
 * and both write into that Session. Failures travel as text in `problem`, which leaves the result
 * without indices. Since `current` is one global, two runs must not overlap in a process.
 */
#include "NesEmulator.h"

// The leak checker of the address sanitizer builds, where there is one.
#if defined(__SANITIZE_ADDRESS__)
#define VORNALT_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORNALT_LEAK_CHECKED 1
#endif
#endif
#ifdef VORNALT_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include <dlfcn.h>
#include <libretro.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace emulator {

namespace {

namespace fs = std::filesystem;

constexpr int SYSTEM_COLOURS = 64;

// One option as the core announces it: its description and its values.
struct Option {
    std::string description;
    // In the order announced; the first one answers the core when ChooseOptions picked nothing for
    // the key.
    std::vector<std::string> values;
};

// What the frontend keeps while a core runs; libretro's callbacks carry no user data, so the one
// running session is reached through `current`.
struct Session {
    std::string systemFolder;
    std::map<std::string, Option> options;
    // Environment hands the core pointers into these strings, so an entry must keep its value
    // while the core may still read it.
    std::map<std::string, std::string> chosen;
    retro_pixel_format format = RETRO_PIXEL_FORMAT_0RGB1555;
    std::vector<int> frame;
    int width = 0;
    int height = 0;
    std::string problem;
};
// Set only while RunCartridge drives the core. Environment and VideoRefresh dereference it
// unchecked.
Session* current = nullptr;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The legacy form "Description; first|second|...".
Option ParseOption(const char* announced)
{
    Option option;
    const std::string text = announced;
    const size_t semicolon = text.find("; ");
    option.description = text.substr(0, semicolon);
    std::string rest = semicolon == std::string::npos ? "" : text.substr(semicolon + 2);
    size_t start = 0;
    // With "Mode; a|b" the rest is "a|b": the first pass takes "a" and moves start to 2, the
    // second finds no bar, takes "b" and stops. The `<=` lets an empty rest through once, so text
    // without "; " yields one empty value.
    while (start <= rest.size()) {
        const size_t bar = rest.find('|', start);
        option.values.push_back(rest.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return option;
}

bool Offers(const Option& option, const char* value)
{
    for (const auto& offered : option.values)
        if (offered == value)
            return true;
    return false;
}

// The settings the comparison needs, picked from what the core announced: the custom palette, no
// overscan mask, and the limit of eight sprites a line kept. A setting the core does not offer is a
// problem, never a guess.
void ChooseOptions(Session& session)
{
    bool palette = false;
    int overscan = 0;
    bool spriteLimit = false;
    for (const auto& [key, option] : session.options) {
        if (Offers(option, "custom") && Contains(key, "palette")) {
            session.chosen[key] = "custom";
            palette = true;
        } else if (Contains(option.description, "Overscan") && Offers(option, "disabled")) {
            // More than one option may match here; each is disabled, and one match is enough for
            // the check below.
            session.chosen[key] = "disabled";
            ++overscan;
        } else if (Contains(option.description, "Sprite Limit") && Offers(option, "disabled")) {
            session.chosen[key] = "disabled";
            spriteLimit = true;
        }
    }
    // The problem is only recorded here, inside a callback; RunCartridge sees it before its next
    // frame and stops running.
    if (!palette || overscan == 0 || !spriteLimit)
        session.problem = "the core announces no custom palette, overscan or sprite limit option";
}

void Log(retro_log_level level, const char* format, ...)
{
    if (level < RETRO_LOG_WARN)
        return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
}

bool Environment(unsigned command, void* data)
{
    Session& session = *current;
    switch (command) {
    case RETRO_ENVIRONMENT_GET_CAN_DUPE:
        *static_cast<bool*>(data) = true;
        return true;
    case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
    // The pointer stays valid for the core because the Session outlives it and systemFolder is set
    // before the core is loaded.
    case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY:
        *static_cast<const char**>(data) = session.systemFolder.c_str();
        return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT: {
        const auto format = *static_cast<const retro_pixel_format*>(data);
        // 0RGB1555 is refused because its five green bits tell only 32 levels apart, too few for
        // 64 indices.
        if (format != RETRO_PIXEL_FORMAT_RGB565 && format != RETRO_PIXEL_FORMAT_XRGB8888)
            return false;
        session.format = format;
        return true;
    }
    case RETRO_ENVIRONMENT_SET_VARIABLES:
        // The array carries no length; an entry with a null key ends it.
        for (auto* variable = static_cast<const retro_variable*>(data); variable->key != nullptr; ++variable)
            session.options[variable->key] = ParseOption(variable->value);
        ChooseOptions(session);
        return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
        auto* variable = static_cast<retro_variable*>(data);
        const auto chosen = session.chosen.find(variable->key);
        if (chosen != session.chosen.end()) {
            variable->value = chosen->second.c_str();
            return true;
        }
        const auto option = session.options.find(variable->key);
        if (option == session.options.end() || option->second.values.empty())
            return false;
        variable->value = option->second.values.front().c_str();
        return true;
    }
    // The choices are made once, at the announcement, so the core is told that nothing has changed
    // since.
    case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
        *static_cast<bool*>(data) = false;
        return true;
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
        static_cast<retro_log_callback*>(data)->log = Log;
        return true;
    default:
        return false;  // the core's older or plainer way is taken, as for core option versions
    }
}

// The colour index of a pixel through the custom palette: green = 4 x index.
void VideoRefresh(const void* data, unsigned width, unsigned height, size_t pitch)
{
    Session& session = *current;
    // Such calls can come because GET_CAN_DUPE was answered with true; the picture kept from the
    // last call still holds.
    if (data == nullptr)
        return;  // a repeated frame
    session.width = static_cast<int>(width);
    session.height = static_cast<int>(height);
    session.frame.assign(static_cast<size_t>(width) * height, 0);
    for (unsigned y = 0; y < height; ++y) {
        // The pitch is in bytes and may exceed the width times the pixel size, so rows are found
        // through it.
        const auto* row = static_cast<const uint8_t*>(data) + y * pitch;
        for (unsigned x = 0; x < width; ++x) {
            int green;
            if (session.format == RETRO_PIXEL_FORMAT_XRGB8888) {
                uint32_t pixel;
                std::memcpy(&pixel, row + x * 4, 4);
                // Index 33 was given green 132, and 132 / 4 is 33 again.
                green = static_cast<int>((pixel >> 8) & 0xFF) / 4;
            } else {
                uint16_t pixel;
                std::memcpy(&pixel, row + x * 2, 2);
                // RGB565 keeps the upper six of eight green bits: 132 becomes 33, so the field
                // already is the index.
                green = (pixel >> 5) & 0x3F;
            }
            session.frame[static_cast<size_t>(y) * width + x] = green;
        }
    }
}

void AudioSample(int16_t, int16_t) { }
// Returning the full count tells the core that all samples were consumed.
size_t AudioBatch(const int16_t*, size_t frames) { return frames; }
void InputPoll() { }
// Zero means nothing is pressed, so the cartridge runs without input.
int16_t InputState(unsigned, unsigned, unsigned, unsigned) { return 0; }

// The core's entry points.
struct Core {
    void* library = nullptr;
    template <typename F>
    F Get(const char* name)
    {
        return reinterpret_cast<F>(dlsym(library, name));
    }
    ~Core()
    {
        if (library != nullptr)
            dlclose(library);
    }
};

void WriteFile(const fs::path& path, std::span<const uint8_t> bytes)
{
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the core opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string CorePath()
{
    for (const char* path : {VORNALT_NESTOPIA_CORES})
        if (fs::exists(path))
            return path;
    return {};
}

Frame RunCartridge(const std::string& corePath, std::span<const uint8_t> image, int frames)
{
#ifdef VORNALT_LEAK_CHECKED
    // The core keeps blocks it never frees, which would be reported as the test program's own; the
    // address checks stay on.
    const __lsan::ScopedDisabler coreBlocks;
#endif
    Session session;
    const fs::path folder = fs::temp_directory_path() / ("vornalt-emulator-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    session.systemFolder = folder.string();
    std::vector<uint8_t> palette(SYSTEM_COLOURS * 3, 0);
    // Three bytes a colour with green in the middle: index 33 puts 132 at byte 100. The largest, 4
    // x 63 = 252, still fits a byte.
    for (int i = 0; i < SYSTEM_COLOURS; ++i)
        palette[static_cast<size_t>(i * 3 + 1)] = static_cast<uint8_t>(4 * i);
    WriteFile(folder / "custom.pal", palette);
    const fs::path rom = folder / "cartridge.nes";
    WriteFile(rom, image);

    // Declared after the session, so the library is closed before the strings the core was given
    // pointers to are destroyed.
    Core core;
    core.library = dlopen(corePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (core.library == nullptr)
        return {std::string("the core does not load: ") + dlerror(), {}};
    // Must precede the registrations: a core may call Environment from within
    // retro_set_environment.
    current = &session;
    core.Get<void (*)(retro_environment_t)>("retro_set_environment")(Environment);
    core.Get<void (*)(retro_video_refresh_t)>("retro_set_video_refresh")(VideoRefresh);
    core.Get<void (*)(retro_audio_sample_t)>("retro_set_audio_sample")(AudioSample);
    core.Get<void (*)(retro_audio_sample_batch_t)>("retro_set_audio_sample_batch")(AudioBatch);
    core.Get<void (*)(retro_input_poll_t)>("retro_set_input_poll")(InputPoll);
    core.Get<void (*)(retro_input_state_t)>("retro_set_input_state")(InputState);
    core.Get<void (*)()>("retro_init")();
    // A named string, because the game info keeps only a pointer to its characters.
    const std::string romPath = rom.string();
    const retro_game_info game{romPath.c_str(), image.data(), image.size(), nullptr};
    Frame frame;
    if (!core.Get<bool (*)(const retro_game_info*)>("retro_load_game")(&game)) {
        frame.problem = "the core refuses the cartridge";
    } else {
        // A problem found while the options were announced means no frame is run at all.
        for (int i = 0; i < frames && session.problem.empty(); ++i)
            core.Get<void (*)()>("retro_run")();
        core.Get<void (*)()>("retro_unload_game")();
    }
    core.Get<void (*)()>("retro_deinit")();
    // Cleared only after retro_deinit, during which the core may still call back.
    current = nullptr;
    fs::remove_all(folder);
    if (frame.problem.empty())
        frame.problem = session.problem;
    // If no picture arrived, both sizes are still 0 and the run is reported as "0 x 0".
    if (frame.problem.empty() && (session.width != FRAME_WIDTH || session.height != FRAME_HEIGHT))
        frame.problem = "the core shows " + std::to_string(session.width) + " x " + std::to_string(session.height);
    if (frame.problem.empty())
        frame.indices = std::move(session.frame);
    return frame;
}

}  // namespace emulator
