/*
 * Keeps a frame count in a shared file mapping. If opening, sizing or mapping fails, m_word stays
 * null, and Publish and the destructor then do nothing.
 */
#include "Files/Run/Run_FrameReport.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

FrameReport::FrameReport(const std::string& path)
{
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    if (ftruncate(file, sizeof(int64_t)) == 0) {
        void* mapped = mmap(nullptr, sizeof(int64_t), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (mapped != MAP_FAILED)
            m_word = static_cast<int64_t*>(mapped);
        // No frame is run yet, whatever the file held.
        Publish(0);
    }
    // The mapping outlives its descriptor.
    close(file);
}

FrameReport::~FrameReport()
{
    if (m_word != nullptr)
        munmap(m_word, sizeof(int64_t));
}

void FrameReport::Publish(int64_t frames)
{
    if (m_word != nullptr)
        __atomic_store_n(m_word, frames, __ATOMIC_RELEASE);
}

void FrameReport_AfterFrame(int64_t frames)
{
    // Built on the first call and never deleted, so the mapping lasts until the process ends. An
    // unset or empty variable leaves it null.
    static FrameReport* const report = [] {
        const char* path = std::getenv("VORNALT_FRAME_REPORT");
        return path != nullptr && *path != 0 ? new FrameReport(path) : nullptr;
    }();
    if (report != nullptr)
        report->Publish(frames);
}
