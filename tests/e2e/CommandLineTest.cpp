#include "ProgramCopy.h"
#include "app/Settings.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// The real program asked for help, its version or with a mistake, with no display at all:
// it answers on the right stream with the right status without ever needing a window
// (a program that made one first would stop at the missing display), and leaves no
// settings file beside itself nor in the user's folder.
TEST(CommandLineProcess, HelpVersionAndMistakesAnswerWithNoDisplayAtAll) {
    TempHome home;
    const QString program = installProgramCopy(home);
    struct Case {
        QStringList arguments;
        int status;
        const char* out;  // expected in standard output
        const char* err;  // expected in standard error
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: tessorin [ADDRESS]", ""},
        {{"--version"}, 0, "Tessorin Version 2004.1.30.2(Kernel 5.1.15.3)", ""},
        {{"--bogus"}, 2, "", "unknown option --bogus"},
        {{"a.example", "b.example"}, 2, "", "one address at most"},
        {{"-style", "fusion", "--help"}, 0, "Usage: tessorin [ADDRESS]", ""},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    for (const Case& c : cases) {
        const std::string args = c.arguments.join(' ').toStdString();
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, c.arguments);
        ASSERT_TRUE(p.waitForFinished(10000)) << args;
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << args;
        EXPECT_EQ(p.exitCode(), c.status) << args << ": " << err.toStdString();
        EXPECT_TRUE(out.contains(QString::fromLatin1(c.out))) << out.toStdString();
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.err))) << err.toStdString();
        if (c.status == 2) {
            EXPECT_TRUE(err.contains("Usage: tessorin")) << "the usage follows the mistake";
        }
        if (c.status == 0) {
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(settingsFileOf(program))) << args << ": nothing was started";
        EXPECT_FALSE(QFileInfo::exists(home.path() + "/config/Tessorin")) << args;
    }
}

// A file path on the command line: after the splash the main window shows that file, not
// the home page. The file's one link, clicked, reaches the test's server.
TEST(CommandLineProcess, AFileOnTheCommandLineIsShownInsteadOfTheHomePage) {
    TempHome home;
    LoopbackServer server;
    server.addPage("/home", "<html><body>home</body></html>");
    server.addPage("/from-file", "<html><body>reached</body></html>");
    QSettings component(home.path() + "/config/Tessorin/Component.conf", QSettings::IniFormat);
    component.setValue("WebView/HomePage", server.url("/home"));
    component.sync();
    const QString file = home.file("local page.html");
    TempHome::writeFile(file,
                        "<html><head><style>body{margin:0}a{position:absolute;left:20px;top:20px;"
                        "display:block;width:200px;height:40px}</style></head><body><a href='" +
                            server.url("/from-file").toUtf8() + "'>on</a></body></html>");

    XSession x;
    ASSERT_TRUE(x.ok());
    const QString program = installProgramCopy(home);
    x.start(program, {file}, home.path());
    const QString main = waitForMainWindow(x);
    ASSERT_FALSE(main.isEmpty());
    int tries = 0;
    EXPECT_TRUE(clickUntil(
        x, pageLinkIn(x, main), [&] { return server.requests.contains("/from-file"); }, &tries))
        << "after " << tries << " clicks";
    EXPECT_FALSE(server.requests.contains("/home")) << "the home page is never loaded";
}

}  // namespace
