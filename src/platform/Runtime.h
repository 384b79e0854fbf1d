#pragma once

#include <QByteArray>
#include <QStringList>

namespace platform {

// The window system the toolkit is to use, chosen before it starts. In a Wayland
// session that has an X side (Xwayland), the X side: the skin places its own windows,
// which Wayland lets no program do. Without one, Wayland itself. The toolkit's
// -platform option, or QT_QPA_PLATFORM, chooses otherwise.
void chooseWindowSystem(const QStringList& arguments);

// Closes every window and ends the event loop, and so the program.
void endProgram();

// Ends the program at SIGTERM, SIGINT or SIGHUP (the session ending, Ctrl+C in a
// terminal), as endProgram does; a signal the program was started to ignore stays
// ignored.
void quitOnTerminationSignals();

// The engine's flags: the user's own (QTWEBENGINE_CHROMIUM_FLAGS), and each site in a
// process of its own (a frame from another site never shares its page's process),
// unless the user's flags say otherwise about site isolation.
QByteArray engineFlags(const QByteArray& users);

// Sets what Qt WebEngine needs before the application object exists. Pages run in the
// engine's sandbox unless the user turns it off (`noSandbox`, from --no-sandbox, or
// QTWEBENGINE_DISABLE_SANDBOX=1). As root the engine cannot keep pages in its sandbox,
// so there they run only when the user has said so: otherwise false, with why in `why`.
// Its shared GL contexts are made when it is loaded (engine::load), after the start-up
// window shows.
bool prepareWebEngine(bool noSandbox, QString* why);

// Hands the heap's free memory back to the system a moment after the last of a run of
// calls (closing windows frees their pages in bursts). Needs a running event loop.
void releaseFreeMemorySoon();

// How many times the free memory has been handed back in this process.
int freeMemoryReleases();

}  // namespace platform
