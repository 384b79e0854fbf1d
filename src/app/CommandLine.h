#pragma once

#include <QString>
#include <QStringList>

// What the program was asked to do on its command line:
//   tessorin [ADDRESS]     the main window shows ADDRESS (a web address or a file) after
//                          the splash instead of the home page
//   tessorin --help        usage on standard output
//   tessorin --version     the version text on standard output
//   tessorin --no-sandbox  pages run without the web engine's sandbox (with an address too)
// The toolkit's -platform, -display and -style take a value and are passed on. Anything
// else (an unknown option, a second address) is an error: usage on standard error and
// exit status 2, before any window appears.
struct CommandLine {
    enum Action { Run, Help, Version, Error };
    Action action = Run;
    QString address;  // Run: empty for the home page; a file is given as its file:// address
    bool noSandbox = false;  // Run: the user turned the engine's sandbox off
    QString error;    // Error: what was wrong
};

// `arguments` without the program's own name; relative file paths are taken from
// `currentDir`.
CommandLine parseCommandLine(const QStringList& arguments, const QString& currentDir);

QString usageText();
QString versionText();
