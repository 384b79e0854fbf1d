#include "app/Settings.h"
#include "dialogs/FrmSettings.h"
#include "webview/ComponentSettings.h"
#include "webview/InternetOptions.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

void click(QWidget* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(3, 3)); }

// A small file system of the test's own, filled to its last byte before the writes the
// test makes. Mounting needs root, as the test command has.
class FullDisk {
public:
    explicit FullDisk(const QString& at) : at_(at) {
        QDir().mkpath(at);
        mounted_ = ::getuid() == 0 && ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0, "size=128k") == 0;
    }
    ~FullDisk() {
        if (mounted_) ::umount2(QFile::encodeName(at_).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Takes every byte that is left.
    void fill() {
        QFile filler(at_ + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {}
        while (filler.write("x", 1) == 1) {}
    }

private:
    QString at_;
    bool mounted_ = false;
};

// On a full disk every write of a setting fails as a whole: the old file stays as it
// was, and the settings window says the settings were not saved.
TEST(FullDisk, EveryWriteKeepsTheOldFile) {
    TempHome home;
    FullDisk disk(home.file("disk"));
    if (!disk.mounted()) GTEST_SKIP() << "mounting a file system needs root";
    IniPath = home.file("disk/Tessorin.ini");
    settings::loadAppSettings(IniPath);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.file("disk/config")));
    platform::setComponentHomePage("http://old.example/");
    const QByteArray settingsBefore = TempHome::readFile(IniPath);
    const QByteArray componentBefore = TempHome::readFile(platform::componentSettingsFile());
    ASSERT_FALSE(settingsBefore.isEmpty());
    ASSERT_TRUE(componentBefore.contains("old.example"));
    disk.fill();

    // The settings window's Apply.
    auto* s = new FrmSettings;
    s->show();
    click(s->BtnToolBar[1]);
    click(s->LblValueW[1]);
    click(s->BtnToolBar[3]);
    EXPECT_EQ(s->LblInstruction->caption(), FrmSettings::kNotSaved);
    delete s;
    EXPECT_EQ(TempHome::readFile(IniPath), settingsBefore);

    // The close button's size write (the program ends all the same).
    EXPECT_EQ(WriteIniValue(IniPath, "Navigate Mode", "StartupWidth", "1000"), "0");
    EXPECT_EQ(TempHome::readFile(IniPath), settingsBefore);

    // The component's own settings, through Internet Options: the dialog says so and
    // stays open with what was typed.
    platform::ComponentSettingsDialog dialog(nullptr, {});
    dialog.show();
    dialog.homePage->setText("http://new.example/");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.status->text(), "The settings could not be saved: the file cannot be written.");
    EXPECT_EQ(dialog.homePage->text(), "http://new.example/");
    EXPECT_EQ(TempHome::readFile(platform::componentSettingsFile()), componentBefore);
}

}  // namespace
