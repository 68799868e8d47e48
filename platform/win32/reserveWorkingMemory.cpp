#include "platform/reserveWorkingMemory.hpp"

// Left out on Windows. The heap of the C runtime is the system's own, which serves blocks of this size from a
// mapping of their own and gives them back when they are freed; it has no setting that keeps them, as glibc's
// mallopt does. And a Windows machine draws with its graphics card's driver, whose upload buffers live in its own
// memory rather than in blocks taken through malloc, which is what the reserve is for.
void reserveWorkingMemory(std::size_t bytes)
{
    static_cast<void>(bytes);
}
