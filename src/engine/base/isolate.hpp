#pragma once

#include <exception>

#include "engine/base/log.hpp"

namespace engine {

// Writes an escaped error to the log: the error's own message, so log lines read as the system's.
void ReportError(Log& log, const std::exception_ptr& error);

// Runs one lifecycle call, handler dispatch, routine step or delayed call so that an error
// escaping it is logged and the frame goes on.
template <class F>
void Isolate(Log& log, F&& call) {
    try {
        call();
    } catch (...) {
        ReportError(log, std::current_exception());
    }
}

}  // namespace engine
