#include "ProgramCopy.h"
#include "app/Settings.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// The real program asked for help, its version or with a mistake: it answers on the
// right stream with the right status, and no window appears on the display it was given.
TEST(CommandLineProcess, HelpVersionAndMistakesAnswerWithoutAWindow) {
    TempHome home;
    XSession x;
    ASSERT_TRUE(x.ok());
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
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.insert("DISPLAY", x.display());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    for (const Case& c : cases) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(TESSORIN_BINARY, c.arguments);
        ASSERT_TRUE(p.waitForFinished(10000)) << c.arguments.join(' ').toStdString();
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(out.contains(QString::fromLatin1(c.out))) << out.toStdString();
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.err))) << err.toStdString();
        if (c.status == 2) EXPECT_TRUE(err.contains("Usage: tessorin")) << "the usage follows the mistake";
        if (c.status == 0) EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        EXPECT_TRUE(x.windows("Tessorin").isEmpty());
        EXPECT_FALSE(QFileInfo::exists(home.path() + "/config/Tessorin")) << "nothing was started";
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
    TempHome::writeFile(file, "<html><head><style>body{margin:0}a{position:absolute;left:20px;top:20px;"
                              "display:block;width:200px;height:40px}</style></head><body><a href='" +
                                  server.url("/from-file").toUtf8() + "'>on</a></body></html>");

    XSession x;
    ASSERT_TRUE(x.ok());
    const QString program = installProgramCopy(home);
    x.start(program, {file}, home.path());
    const QString main = waitForMainWindow(x);
    ASSERT_FALSE(main.isEmpty());
    int tries = 0;
    EXPECT_TRUE(clickUntil(x, pageLinkIn(x, main), [&] { return server.requests.contains("/from-file"); }, &tries))
        << "after " << tries << " clicks";
    EXPECT_FALSE(server.requests.contains("/home")) << "the home page is never loaded";
}

}  // namespace
