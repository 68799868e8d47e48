#pragma once

#include <ctime>

// The local time of a moment, safe to ask from any thread (the C library's own std::localtime shares one result).
std::tm localTime(std::time_t moment);
