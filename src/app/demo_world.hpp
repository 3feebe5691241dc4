#pragma once

namespace app {

// The headless demonstration run: a small world built in code, driven by a scripted pointer.
int RunDemo(int argc, char** argv);

}  // namespace app
