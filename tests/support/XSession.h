#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private X display (Xvfb) for driving the built program with real X input through
// xdotool, as a person at the screen would; with `windowManager`, openbox manages its
// windows as a user's desktop would (maximizing, moves through the window manager).
class XSession {
public:
    explicit XSession(QSize screen = {1280, 1024}, bool windowManager = false);
    ~XSession();
    bool ok() const { return !display_.isEmpty(); }
    QString display() const { return display_; }

    // Runs xdotool with `args` on this display and returns its output, trimmed.
    QString xdotool(const QStringList& args) const;
    // Visible windows whose name is exactly `name`.
    QStringList windows(const QString& name) const;
    QRect geometry(const QString& window) const;
    // Starts a small window of another program (xmessage) for the user to go to; gives
    // its window once it shows, empty where none did.
    QString startAnotherProgram(const QString& home);
    // What `window` shows on the screen now (null where it cannot be read).
    QImage grab(const QString& window) const;

    // Starts `program` on this display with a private HOME; the process is ended with
    // the session. Its error output goes to the test's unless `errors` says otherwise.
    QProcess* start(const QString& program, const QStringList& args, const QString& home,
                    QProcess::ProcessChannelMode errors = QProcess::ForwardedErrorChannel);

    // The environment of a client of this display.
    QProcessEnvironment clientEnvironment() const;

private:
    bool answers() const;  // a client can talk to the display
    bool startWindowManager();

    QProcess xvfb_;
    QProcess windowManager_;
    QTemporaryDir wmHome_;
    QString display_;
    QList<QProcess*> programs_;
};
