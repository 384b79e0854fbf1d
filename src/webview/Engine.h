#pragma once

#include "platform/Dialogs.h"
#include "skin/WebView.h"

#include <QString>

class QWidget;

// Everything but the start-up window (the windows, the mail, printing and the web
// engine, with the choice of how pages are drawn) is a module of its own,
// tessorin-engine.so, that the program loads once its start-up window shows: the
// libraries they need take longer to load, and to set up the toolkit for, than the
// start-up window takes to appear. The tests link the same code in, and then nothing is
// loaded.
namespace engine {

// What the module gives the program, from its one exported function
// tessorin_engine_entry().
struct Entry {
    // Pages drawn in software rather than through GL; called before the first view.
    void (*drawPagesInSoftware)();
    WebViewFactory (*views)(platform::Dialogs& dialogs);
    void (*clearBrowsingData)();
    // The main window, opening `address` (its home page where empty), deleted when closed.
    QWidget* (*mainWindow)(const QString& address);
};

// Whether a GL renderer, by the name the driver gives it, draws on the processor (a
// software rasterizer), or there is no GL at all (an empty name). There pages are drawn
// in software: through GL every repaint of a window with a page in it, even a caret's
// blink, composes the whole window again on the processor.
bool rendersOnTheProcessor(const QString& glRenderer);

// The module is looked for beside the program, then in the folder it is installed to,
// fixed when the build was configured; never anywhere else. A module that another user
// could have changed (or put there) is not loaded.
QStringList modulePaths();

// The engine pages run on, as the module describes it ("Qt WebEngine 6.4.2, Chromium
// ..."), read without starting it (no display needed); empty, with why in `error`,
// where the module cannot be loaded. Under the same rules as load().
QString version(QString* error);

// Loads the engine, once, and chooses how it draws its pages: through GL on a graphics
// card, in software where GL is drawn on the processor, as QT_QUICK_BACKEND or
// QSG_RHI_BACKEND say where the user set them. False, with why in `error`, where the
// engine cannot be loaded.
bool load(QString* error);

// The engine's web views; load() has succeeded.
WebViewFactory views(platform::Dialogs& dialogs = platform::systemDialogs());

// The main window, opening `address`; load() has succeeded.
QWidget* mainWindow(const QString& address);

// Deletes the cookies, the cache and the visited links of every view: the engine is
// loaded before the first view is made, and with none loaded there is nothing to delete.
void clearBrowsingData();

}  // namespace engine
