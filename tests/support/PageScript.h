#pragma once

#include <QString>

class QWebEnginePage;

// Runs `script` in the page and waits (at most 10 s) for its result, as text.
QString runScript(QWebEnginePage* page, const QString& script);
