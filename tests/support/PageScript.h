#pragma once

#include <QString>

class QSignalSpy;
class QWebEnginePage;

// Runs `script` in the page and waits (at most 10 s) for its result, as text.
QString runScript(QWebEnginePage* page, const QString& script);
// The same in an isolated world of ours, which runs where the page's own scripts may not
// (a web archive opened from a file).
QString runIsolatedScript(QWebEnginePage* page, const QString& script);

// How many loads a spy on WebView::ProgressChange has seen end (progress -1).
int loadsEnded(const QSignalSpy& progress);
