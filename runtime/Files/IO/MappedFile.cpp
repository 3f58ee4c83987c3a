#include "Files/IO/MappedFile.h"

#include <sys/mman.h>

std::shared_ptr<MappedFile> MappedFile::Map(int descriptor, size_t length)
{
    if (descriptor < 0 || length == 0)
        return nullptr;
    void* data = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, descriptor, 0);
    if (data == MAP_FAILED)
        return nullptr;
    return std::shared_ptr<MappedFile>(new MappedFile(static_cast<uint8_t*>(data), length));
}

MappedFile::~MappedFile() { munmap(m_data, m_size); }
