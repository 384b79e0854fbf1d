#pragma once

namespace platform {

// Sets what Qt WebEngine needs before the application object exists: shared GL
// contexts, and no Chromium sandbox when running as root (it refuses to start there).
void prepareWebEngine();

// Hands the heap's free memory back to the system a moment after the last of a run of
// calls (closing windows frees their pages in bursts). Needs a running event loop.
void releaseFreeMemorySoon();

// How many times the free memory has been handed back in this process.
int freeMemoryReleases();

}  // namespace platform
