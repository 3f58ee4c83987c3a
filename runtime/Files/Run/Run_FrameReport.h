#pragma once
// The frame count for a harness that drives the program from outside (test support, off unless
// asked for): with the environment variable VORNALT_FRAME_REPORT naming a file, the main loop keeps
// the number of frames it has run in that file's first 8 bytes, a 64-bit word in the machine's order.
// The file is mapped into memory and the word stored whole, so a reader that maps it too never sees
// half a count; it is stored after the frame's step and present, so a reader that sees n knows frame
// n has taken the input that came before it and shown its picture.

#include <cstdint>
#include <string>

class FrameReport {
public:
    // Maps the file, made or cut to 8 bytes, and counts 0; a path that does not open leaves the report
    // off.
    explicit FrameReport(const std::string& path);
    ~FrameReport();
    FrameReport(const FrameReport&) = delete;
    FrameReport& operator=(const FrameReport&) = delete;

    bool On() const { return m_word != nullptr; }
    void Publish(int64_t frames);

private:
    int64_t* m_word = nullptr;
};

// The main loop's report, from VORNALT_FRAME_REPORT at its first use: after every frame it runs.
void FrameReport_AfterFrame(int64_t frames);
