/*
 * Rethrows the held exception to learn its type, since an exception_ptr offers no access to its
 * object.
 */
#include "engine/base/isolate.hpp"

#include <stdexcept>

namespace engine {

void ReportError(Log& log, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        log.Error(e.what());
    } catch (...) {
        log.Error("Unknown error");
    }
}

}  // namespace engine
