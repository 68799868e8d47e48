/*
 * While an instance lives, SIGINT and SIGTERM only set a flag that the game polls; destruction
 * restores the default handling.
 */
#include "platform/StopSignals.hpp"

#include <csignal>

namespace
{

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void requestStop(int)
{
    stopSignal = 1;
}

} // namespace

StopSignals::StopSignals()
{
    stopSignal = 0;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
}

StopSignals::~StopSignals()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

bool StopSignals::requested() const
{
    return stopSignal != 0;
}
