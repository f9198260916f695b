#pragma once

#include "common/Result.h"

#include <QElapsedTimer>
#include <stdexcept>
#include <string>

namespace dalvira::bench {

inline double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// An engine call that fails ends the benchmark with its message.
inline void require(const Result &result, const char *operation)
{
    if (!result)
        throw std::runtime_error(std::string(operation) + ": " + result.message().toStdString());
}

} // namespace dalvira::bench
