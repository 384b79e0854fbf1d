#include "support/TempHome.h"
#include "support/XSession.h"
#include "ProgramCopy.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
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

}  // namespace
