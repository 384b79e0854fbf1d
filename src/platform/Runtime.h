#pragma once

namespace platform {

// Sets what Qt WebEngine needs before the application object exists: shared GL
// contexts, and no Chromium sandbox when running as root (it refuses to start there).
void prepareWebEngine();

}  // namespace platform
