/*
 * Starts Xvfb on a display the server chooses, confirms through xdotool that a client can reach
 * it, and can also run openbox there. Every helper runs its client program with clientEnvironment,
 * so all of them talk to that display. Programs started through start belong to the session and
 * are ended in the destructor before the window manager and Xvfb. ok() stays false when no display
 * was confirmed or the requested window manager never announced itself.
 */
#include "XSession.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

XSession::XSession(QSize screen, bool windowManager) {
    // Xvfb picks a free display and names it once it accepts connections; a client then
    // checks it before it is used, and a display that does not answer is taken afresh.
    for (int attempt = 0; attempt < 3 && display_.isEmpty(); ++attempt) {
        // The session makes up to three attempts, and display_ is both the result and the loop's
        // success flag, so every failed attempt must clear it.
        xvfb_.setProgram(QStringLiteral("Xvfb"));
        xvfb_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                            // no reset when the last client goes, or a program starting just
                            // after a check would find the server restarting
                            QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        xvfb_.start();
        if (!xvfb_.waitForStarted(5000)) continue;
        // With -displayfd 1 the server writes its display number and a newline to standard output.
        // Reading until that newline, or until ten seconds pass with no output, gives for example
        // "7", which becomes ":7".
        QByteArray out;
        while (!out.contains('\n') && xvfb_.waitForReadyRead(10000)) out += xvfb_.readAllStandardOutput();
        const QString number = QString::fromLatin1(out).trimmed();
        if (!number.isEmpty()) {
            display_ = u':' + number;
            // A display that is named but does not answer is treated like a failed start: its
            // server is killed and waited for before the next attempt.
            if (answers()) break;
        }
        display_.clear();
        xvfb_.kill();
        xvfb_.waitForFinished(5000);
    }
    // If a requested window manager cannot be brought up, the whole session reports not ok,
    // although Xvfb keeps running until the destructor.
    if (ok() && windowManager && !startWindowManager()) display_.clear();
}

QProcessEnvironment XSession::clientEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // DISPLAY is the variable that points each client at this server.
    env.insert(QStringLiteral("DISPLAY"), display_);
    // A plain X desktop, whatever session the tests were started from.
    for (const char* name :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    return env;
}

// openbox with no borders on undecorated windows and no margins, so that a maximized
// window covers the whole screen.
bool XSession::startWindowManager() {
    // The configuration lives in wmHome_, a temporary folder that lasts as long as the session;
    // openbox receives it both through --config-file and as its HOME.
    const QString config = wmHome_.filePath(QStringLiteral("rc.xml"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(
        "<?xml version=\"1.0\"?>\n"
        "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
        "  <theme><keepBorder>no</keepBorder></theme>\n"
        "  <desktops><number>1</number></desktops>\n"
        "  <margins><top>0</top><bottom>0</bottom><left>0</left><right>0</right></margins>\n"
        "</openbox_config>\n");
    file.close();
    QProcessEnvironment env = clientEnvironment();
    env.insert(QStringLiteral("HOME"), wmHome_.path());
    windowManager_.setProcessEnvironment(env);
    windowManager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    windowManager_.start(QStringLiteral("openbox"),
                         {QStringLiteral("--config-file"), config, QStringLiteral("--sm-disable")});
    if (!windowManager_.waitForStarted(5000)) return false;
    // The window manager is there once it names itself on the root window.
    for (int i = 0; i < 100; ++i) {
        // This is polled up to 100 times, 100 ms apart. xprop prints a window id only after
        // openbox has set the property on the root window, and a window manager that exits ends
        // the wait at once.
        QProcess p;
        p.setProcessEnvironment(clientEnvironment());
        p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (p.waitForFinished(5000) && p.readAllStandardOutput().contains("window id")) return true;
        if (windowManager_.state() != QProcess::Running) return false;
        QThread::msleep(100);
    }
    return false;
}

bool XSession::answers() const {
    // Up to 50 tries are made, 100 ms apart. A non-empty screen size with exit code 0 proves a
    // client can connect, and a server that has died ends the check early.
    for (int i = 0; i < 50; ++i) {
        if (xvfb_.state() != QProcess::Running) return false;
        QProcess p;
        p.setProcessEnvironment(clientEnvironment());
        p.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
        if (p.waitForFinished(5000) && p.exitCode() == 0 && !p.readAllStandardOutput().trimmed().isEmpty()) return true;
        QThread::msleep(100);
    }
    return false;
}

XSession::~XSession() {
    // Each started program is terminated and given five seconds to end, then killed if it is still
    // running, then deleted, because programs_ owns these processes.
    for (QProcess* p : programs_) {
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(2000);
        }
        delete p;
    }
    if (windowManager_.state() != QProcess::NotRunning) {
        windowManager_.terminate();
        windowManager_.waitForFinished(5000);
    }
    xvfb_.terminate();
    xvfb_.waitForFinished(5000);
}

QString XSession::xdotool(const QStringList& args) const {
    QProcess p;
    p.setProcessEnvironment(clientEnvironment());
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QStringList XSession::windows(const QString& name) const {
    // The name is escaped and anchored with ^ and $, so a search for "xmessage" matches only a
    // window named exactly that, and regex characters in a title are taken literally.
    const QString out = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                 u'^' + QRegularExpression::escape(name) + u'$'});
    return out.isEmpty() ? QStringList() : out.split(u'\n');
}

QRect XSession::geometry(const QString& window) const {
    const QString out = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    QRect r;
    // The --shell output consists of KEY=VALUE lines. "X=10", "Y=20", "WIDTH=300" and "HEIGHT=200"
    // give QRect(10, 20, 300, 200), while empty output leaves a null rectangle.
    for (const QString& line : out.split(u'\n')) {
        const QString key = line.section(u'=', 0, 0), value = line.section(u'=', 1);
        if (key == u"X") r.moveLeft(value.toInt());
        if (key == u"Y") r.moveTop(value.toInt());
        if (key == u"WIDTH") r.setWidth(value.toInt());
        if (key == u"HEIGHT") r.setHeight(value.toInt());
    }
    return r;
}

QString XSession::startAnotherProgram(const QString& home) {
    start(QStringLiteral("xmessage"),
          {QStringLiteral("-geometry"), QStringLiteral("+0+0"), QStringLiteral("another program")}, home);
    // The method waits up to about ten seconds, in 100 ms steps, for a visible window named
    // exactly "xmessage".
    for (int tries = 0; tries < 100; ++tries) {
        const QStringList found = windows(QStringLiteral("xmessage"));
        if (!found.isEmpty()) return found.first();
        QThread::msleep(100);
    }
    return {};
}

QImage XSession::grab(const QString& window) const {
    QProcess p;
    p.setProcessEnvironment(clientEnvironment());
    p.start(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")});
    // A timeout or a non-zero exit gives a null image. The capture is converted to RGB32 so that
    // pixel checks do not depend on the format of the PNG.
    if (!p.waitForFinished(10000) || p.exitCode() != 0) return {};
    return QImage::fromData(p.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

QProcess* XSession::start(const QString& program, const QStringList& args, const QString& home,
                          QProcess::ProcessChannelMode errors) {
    auto* p = new QProcess;
    QProcessEnvironment env = clientEnvironment();
    // QT_QPA_PLATFORM is dropped so that the started program uses this X display even when the
    // tests themselves run with another platform, such as offscreen.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(errors);
    p->start(program, args);
    programs_ << p;
    return p;
}
