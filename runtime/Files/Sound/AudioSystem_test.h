#pragma once
// Test fixture: the audio system started on the engine fixture's null device (float output, so the
// mixed samples compare exactly), with sounds packed into game data by the packer's chunk writer and
// read back through the SOND and AUDO readers.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/Audio_Chunks.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"
#include "Files/IO/Sandbox.h"
#include "Files/Sound/AudioEngine_test.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_System.h"
#include "SoundChunk.h"

// A new temporary folder as the program's folder (the bundle) and the working directory while it lives.
class TestBundleFolder {
public:
    TestBundleFolder()
        : m_previousProgram(Sandbox_State().programFolder), m_previousWorking(Sandbox_State().workingDirectory)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vornalt_audio_XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        path = pattern;
        Sandbox_State().programFolder = path + "/";
        Sandbox_State().workingDirectory = path + "/";
    }
    ~TestBundleFolder()
    {
        Sandbox_State().programFolder = m_previousProgram;
        Sandbox_State().workingDirectory = m_previousWorking;
        std::filesystem::remove_all(path);
    }
    TestBundleFolder(const TestBundleFolder&) = delete;
    TestBundleFolder& operator=(const TestBundleFolder&) = delete;

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(path + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::string path;

private:
    std::string m_previousProgram;
    std::string m_previousWorking;
};

struct TestSound {
    std::string name;
    int32_t loadKind;
    std::vector<uint8_t> file;
    float volume = 1.0f;
    int32_t group = 0;  // above 0: the file goes into that group's file
};

class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() : engine(AL_FORMAT_STEREO_FLOAT32) { }
    ~AudioSystemTest() override { Audio_Shutdown(); }

    // Packs the sounds (index i is asset i; its file the next entry of its group's AUDO list), reads
    // the chunks and starts the system. The files of the other groups are kept for GroupFile.
    void Start(const std::vector<TestSound>& sounds, bool enabled = true, bool noAudio = false)
    {
        gamedata::GameDataWriter writer;
        std::vector<std::optional<gamedata::SoundDefinition>> records;
        groupEntries.clear();
        for (const TestSound& sound : sounds) {
            std::vector<std::vector<uint8_t>>& list = groupEntries[sound.group];
            records.push_back(gamedata::SoundDefinition{sound.name, sound.loadKind, sound.name + ".snd", sound.volume,
                sound.group, static_cast<int32_t>(list.size())});
            list.push_back(sound.file);
        }
        const std::vector<std::vector<uint8_t>> entries = groupEntries[0];
        gamedata::AddSoundChunk(writer, records);
        gamedata::AddAudioChunk(writer, entries);
        image = writer.Write()->bytes;
        const GameDataView view(image.data(), image.size());
        ASSERT_TRUE(Audio_Load(view, FindChunk("SOND")));
        ASSERT_TRUE(Audio_WAVs(image.data(), image.size(), FindChunk("AUDO").body, 0));
        Audio_SetSwitches(enabled, noAudio);
        Audio_Init();
        Audio_PrepareSounds();
    }

    // An "audiogroup<g>.dat" of the group's files: the writer's file with the AUDO chunk alone.
    std::vector<uint8_t> GroupFile(int32_t group)
    {
        gamedata::GameDataWriter writer;
        gamedata::AddAudioChunk(writer, groupEntries[group]);
        return writer.Write()->bytes;
    }

    GameDataChunk FindChunk(const char (&id)[5]) const
    {
        for (size_t offset = 8; offset + 8 <= image.size();) {
            uint32_t length = 0;
            std::memcpy(&length, image.data() + offset + 4, 4);
            if (std::memcmp(image.data() + offset, id, 4) == 0)
                return {GameData_ChunkId(id), static_cast<uint32_t>(offset), static_cast<uint32_t>(offset + 8), length};
            offset += 8 + length;
        }
        ADD_FAILURE() << "no chunk " << id;
        return {};
    }

    // The left channel of the next frames.
    std::vector<float> PullLeft(uint32_t frames)
    {
        const std::vector<float> block = engine.PullFloat(frames);
        std::vector<float> left(frames);
        for (uint32_t frame = 0; frame < frames; ++frame)
            left[frame] = block[frame * 2];
        return left;
    }

    ConsoleRecorder consoles;
    AudioEngineFixture engine;
    std::vector<uint8_t> image;
    std::map<int32_t, std::vector<std::vector<uint8_t>>> groupEntries;
};
