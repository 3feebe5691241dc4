#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace app {

// What happens to the content's caches when a run ends: freed, or left to the process's exit by
// a main that returns right after the run.
enum class CachesAtExit { Free, Leave };

// Runs the program for a command line (without the program name) and answers its exit status:
// 0 after a normal run, 2 for bad arguments or bad content, 1 for any other failure.
int RunProgram(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
               CachesAtExit caches = CachesAtExit::Free);

}  // namespace app
