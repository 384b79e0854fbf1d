/*
 * Builds the Debian package with cpack, unpacks it with dpkg-deb and checks its Depends field,
 * desktop entry, AppStream metadata and icons. It then starts the unpacked program through
 * startStaged, as if installed at the configured prefix, and checks that it loads a page from a
 * loopback server. It also checks where its settings file lands and what start page it records.
 */
#include "ProgramCopy.h"
#include "app/Settings.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QProcess>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Runs a command to its end; its exit status, with its output in `output`.
int run(const QString& program, const QStringList& args, QString* output = nullptr, int timeout = 300000) {
    // Output is merged so a failure message shows stdout and stderr together.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // Returns -1 if the command does not finish within the timeout (5 min by default) or if it
    // crashes. Output is only filled in when the command finishes.
    if (!p.waitForFinished(timeout)) return -1;
    if (output) *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The Debian package, unpacked into a folder of the test's own: its desktop entry and
// metadata pass their validators, and its program, run as if installed at the prefix the
// package was made for, shows the page of an address and keeps its settings in the
// user's folder, not beside itself.
TEST(Package, TheUnpackedPackageValidatesAndItsProgramOpensAnAddress) {
    // The test skips with the reason whyNoStagedRun gives, such as a system prefix or no mount
    // namespace.
    if (const QString why = whyNoStagedRun(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    const QString prefix = QStringLiteral(TESSORIN_INSTALL_PREFIX);
    TempHome home;
    const QString out = home.file("package");
    QString log;
    ASSERT_EQ(
        run("cpack", {"--config", QString(TESSORIN_BUILD_DIR) + "/CPackConfig.cmake", "-G", "DEB", "-B", out}, &log), 0)
        << log.toStdString();
    // Exactly one package must match the name pattern. On failure the cpack log is shown.
    const QStringList debs = QDir(out).entryList({"tessorin_*_*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << log.toStdString();
    const QString root = home.file("root");
    // Only the package's files are unpacked into root, so later paths are root plus prefix.
    ASSERT_EQ(run("dpkg-deb", {"-x", out + "/" + debs.first(), root}, &log), 0) << log.toStdString();

    QString fields;
    // Only the Depends field is printed, and it must name the web engine widgets library.
    ASSERT_EQ(run("dpkg-deb", {"-f", out + "/" + debs.first(), "Depends"}, &fields), 0);
    EXPECT_TRUE(fields.contains("libqt6webenginewidgets6"))
        << "library dependencies are computed: " << fields.toStdString();

    const QString desktop = root + prefix + "/share/applications/tessorin.desktop";
    EXPECT_EQ(run("desktop-file-validate", {desktop}, &log), 0) << log.toStdString();
    const QString entry = QString::fromUtf8(TempHome::readFile(desktop));
    for (const char* line :
         {"Exec=tessorin %u", "Icon=tessorin", "x-scheme-handler/http;", "x-scheme-handler/https;", "text/html;"})
        EXPECT_TRUE(entry.contains(QLatin1String(line))) << line;
    EXPECT_EQ(run("appstreamcli",
                  {"validate", "--no-net", root + prefix + "/share/metainfo/org.tessorin.Tessorin.metainfo.xml"}, &log),
              0)
        << log.toStdString();
    // A missing icon loads as a null image of size 0 x 0, so each size check also fails when the
    // file is absent.
    for (int size : {16, 32, 48, 128, 256}) {
        const QImage icon(root + prefix + QString("/share/icons/hicolor/%1x%1/apps/tessorin.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size));
    }

    LoopbackServer server;
    server.addPage("/hello", "<html><head><title>Hello</title></head><body>hello</body></html>");
    XSession x;
    ASSERT_TRUE(x.ok());
    QProcess* run = startStaged(x, root, prefix + "/bin/tessorin", {server.url("/hello")}, home.path());
    // On failure the staged program's stderr is shown.
    ASSERT_FALSE(waitForMainWindow(x).isEmpty()) << run->readAllStandardError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests.contains("/hello"); }, 20000));

    const QString settings = home.path() + "/config/Tessorin/Tessorin.ini";
    EXPECT_TRUE(QFileInfo(settings).isFile()) << "the settings land in the user's folder";
    // Nothing may be written beside the staged program under the prefix.
    EXPECT_FALSE(QFileInfo::exists(root + prefix + "/bin/Tessorin.ini")) << "never beside the program";
    const QUrl start(ReadIniValue(settings, "Channel URL", "Channel1", ""));
    EXPECT_TRUE(start.toLocalFile().startsWith(prefix + "/share/tessorin/pages/")) << start.toString().toStdString();
    EXPECT_TRUE(QFileInfo(root + start.toLocalFile()).isFile());
}

}  // namespace
