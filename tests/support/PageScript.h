#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QMenu;
class QSignalSpy;
class QWidget;
class QWebEnginePage;

// Runs `script` in the page and waits (at most 10 s) for its result, as text.
QString runScript(QWebEnginePage* page, const QString& script);
// The same in an isolated world of ours, which runs where the page's own scripts may not
// (a web archive opened from a file).
QString runIsolatedScript(QWebEnginePage* page, const QString& script);

// How many loads a spy on WebView::ProgressChange has seen end (progress -1).
int loadsEnded(const QSignalSpy& progress);

// Brings the pointer onto `at` of a page's drawing, as a hand does: small moves around the
// point until `shown` holds (at most 10 s). The engine reads the pointer on its own time,
// and a busy engine may pass over a single move that comes back to where it left the page.
bool pointAt(QWidget* surface, QPoint at, const std::function<bool()>& shown);

// A right click at `at` of a page's drawing, and the context menu it opens (nullptr when
// none comes within 10 s).
QMenu* openContextMenu(QWidget* surface, QPoint at);
