#include "support/TempHome.h"
#include "support/XSession.h"
#include "ProgramCopy.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What a screen reader meets, read through the desktop's accessibility bus as a screen
// reader reads it (tests/e2e/accessible_tree.py, on a session bus of its own): the main
// window is one frame named by its caption, the window a page is drawn in off the screen
// is no window, every command is one press-able button named by its caption, and the page
// is reached through the window that shows it.
TEST(Accessibility, AScreenReaderMeetsOneFrameForTheWindowAndEachCommandOnce) {
    TempHome home;
    XSession x;
    ASSERT_TRUE(x.ok());
    const QString program = installProgramCopy(home);
    QProcess* reader =
        x.start("dbus-run-session",
                {"--", "/usr/bin/python3", TESSORIN_SOURCE_DIR "/tests/e2e/accessible_tree.py", program, "90"},
                home.path(), QProcess::SeparateChannels);
    ASSERT_TRUE(reader->waitForFinished(150000));
    const QByteArray errors = reader->readAllStandardError();
    ASSERT_EQ(reader->exitCode(), 0) << errors.toStdString();
    // The accessibility registry says on the same output that it started.
    const QByteArray output = reader->readAllStandardOutput();
    QJsonObject tree;
    for (const QByteArray& line : output.split('\n'))
        if (line.startsWith("TREE ")) tree = QJsonDocument::fromJson(line.mid(5)).object();
    ASSERT_FALSE(tree.isEmpty()) << output.toStdString();

    int shown = 0;
    for (const QJsonValue& value : tree["windows"].toArray()) {
        const QJsonObject window = value.toObject();
        const QString role = window["role"].toString(), name = window["name"].toString();
        SCOPED_TRACE((role + " " + name).toStdString());
        if (window["showing"].toBool()) {
            ++shown;
            EXPECT_EQ(role, "frame");
            EXPECT_EQ(name, "Tessorin");
            EXPECT_EQ(window["width"].toInt(), 640);
            EXPECT_EQ(window["height"].toInt(), 480);
        } else {
            for (const char* windowRole : {"frame", "window", "dialog"}) EXPECT_NE(role, windowRole);
            EXPECT_NE(name, "Offscreen");
        }
    }
    EXPECT_EQ(shown, 1);

    QMap<QString, int> buttons;
    for (const QJsonValue& value : tree["buttons"].toArray()) ++buttons[value.toObject()["name"].toString()];
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << "the button \"" << it.key().toStdString() << "\"";
    for (const char* command : {"Home Page", "Music", "Forum", "Advertisements", "Channels", "E-Mail", "Full Screen",
                                "Cut", "Copy", "Paste", "Settings", "About Tessorin"})
        EXPECT_EQ(buttons.value(command), 1) << command;

    EXPECT_EQ(tree["pages"].toArray().size(), 1) << "the start page, inside the main window";
}

// The list of addresses typed before keeps the keys in the address box; a screen reader
// still follows the address the keys are on, as each takes the focus in its turn.
TEST(Accessibility, AScreenReaderFollowsTheAddressTheKeysAreOnInTheListOfTypedAddresses) {
    TempHome home;
    ASSERT_TRUE(QDir().mkpath(home.path() + "/data/Tessorin"));
    TempHome::writeFile(home.path() + "/data/Tessorin/typed-addresses",
                        "http://example.com/first\nhttp://example.org/second\n");
    XSession x({1024, 768}, true);
    ASSERT_TRUE(x.ok());
    const QString program = installProgramCopy(home);
    QProcess* reader = x.start(
        "dbus-run-session", {"--", "/usr/bin/python3", TESSORIN_SOURCE_DIR "/tests/e2e/accessible_focus.py", program, "15"},
        home.path(), QProcess::SeparateChannels);
    QByteArray output;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            output += reader->readAllStandardOutput();
            return output.contains("READY\n") || reader->state() == QProcess::NotRunning;
        },
        90000));
    ASSERT_TRUE(output.contains("READY\n")) << reader->readAllStandardError().toStdString();
    x.xdotool({"key", "--clearmodifiers", "ctrl+l"});
    QTest::qWait(300);
    x.xdotool({"type", "--delay", "30", "exam"});
    QTest::qWait(500);
    for (int i = 0; i < 2; ++i) {
        x.xdotool({"key", "--clearmodifiers", "Down"});
        QTest::qWait(300);
    }
    ASSERT_TRUE(reader->waitForFinished(60000));
    output += reader->readAllStandardOutput();
    QStringList heard;
    for (const QByteArray& line : output.split('\n'))
        if (line.startsWith("FOCUS ") && line.contains("example.") &&
            (heard.isEmpty() || heard.last() != QString::fromUtf8(line.mid(6))))  // said again at once
            heard << QString::fromUtf8(line.mid(6));
    EXPECT_EQ(heard, (QStringList{"list item http://example.com/first", "list item http://example.org/second"}))
        << output.toStdString();
}

}  // namespace
