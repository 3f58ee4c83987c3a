#include "Platform/Mutex.h"

Mutex::Mutex(const char*) {}
Mutex::~Mutex() = default;

Mutex* Mutex::Init(const char* name) { return new Mutex(name); }

bool Mutex::Lock()
{
    m_lock.lock();
    return true;
}

void Mutex::Unlock() { m_lock.unlock(); }
