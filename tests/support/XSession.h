#pragma once

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

// A private X display (Xvfb) for driving the built program with real X input through
// xdotool, as a person at the screen would.
class XSession {
public:
    explicit XSession(QSize screen = {1280, 1024});
    ~XSession();
    bool ok() const { return !display_.isEmpty(); }
    QString display() const { return display_; }

    // Runs xdotool with `args` on this display and returns its output, trimmed.
    QString xdotool(const QStringList& args) const;
    // Visible windows whose name is exactly `name`.
    QStringList windows(const QString& name) const;
    QRect geometry(const QString& window) const;

    // Starts `program` on this display with a private HOME; the process is ended with
    // the session.
    QProcess* start(const QString& program, const QStringList& args, const QString& home);

private:
    bool answers() const;  // a client can talk to the display

    QProcess xvfb_;
    QString display_;
    QList<QProcess*> programs_;
};
