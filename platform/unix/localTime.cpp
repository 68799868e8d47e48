/*
 * Splits a moment into local time fields with the reentrant localtime_r.
 */
#include "platform/localTime.hpp"

std::tm localTime(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}
