#include "platform/Console.hpp"

#include <iostream>

// A program's standard streams are wherever it was started from: a terminal, a file, or a desktop's log.
Console::Console() = default;

void Console::startFailed(const std::string& line) const
{
    std::cerr << "brindlewick: " << line << std::endl;
}
