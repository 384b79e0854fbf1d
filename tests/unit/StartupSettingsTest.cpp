/*
 * Checks where the settings file lives, the bytes of the default file, and how loadAppSettings
 * fills the global AppSettings. settingsPathFor picks between the program folder and a given
 * fallback. chooseSettingsFile falls back to the per-user file and writes the default file there.
 * loadAppSettings writes the default file when none exists and leaves an existing one as it is. It
 * then reads each key with a string-table entry or a number as its default. Tests that touch files
 * work inside a TempHome, so their files start fresh.
 */
#include "app/Settings.h"
#include "app/StringTable.h"
#include "platform/TextEncoding.h"
#include "support/DefaultFile.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// gb writes test text in the settings file's encoding through platform::encodeSettingsText, so the
// loader reads the bytes it would meet on disk.
QByteArray gb(const QString& s) { return platform::encodeSettingsText(s); }

TEST(SettingsPath, FollowsTheProgramFolderRule) {
    const QString desktop = QStringLiteral("C:\\Tessorin.ini");
    struct Case {
        QString folder;
        QString expected;
    } cases[] = {
        {"C:\\Documents and Settings\\u\\Desktop", desktop},
        {"D:\\Tools\\MyDesktop", desktop},
        {"D:\\Tools\\desktop", desktop},
        {"D:\\Tools\\DESKTOP", desktop},
        {"D:\\Tools\\DeskTop", "D:\\Tools\\DeskTop\\Tessorin.ini"},
        {"D:\\Tools\\Desktop2", "D:\\Tools\\Desktop2\\Tessorin.ini"},
        {QStringLiteral("E:\\用户\\桌面"), desktop},
        {QStringLiteral("E:\\我的桌面"), desktop},
        {QStringLiteral("E:\\桌面\\x"), QStringLiteral("E:\\桌面\\x\\Tessorin.ini")},
        {"D:\\", "D:\\\\Tessorin.ini"},
        {"C:\\Program Files\\Tessorin", "C:\\Program Files\\Tessorin\\Tessorin.ini"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings::settingsPathFor(c.folder, u'\\', desktop), c.expected) << c.folder.toStdString();

    // With / as the separator the same rule holds: a plain folder keeps the file, and a Desktop
    // folder gets the per-user path.
    EXPECT_EQ(settings::settingsPathFor("/opt/tessorin/bin", u'/', "/home/u/.config/Tessorin/Tessorin.ini"),
              "/opt/tessorin/bin/Tessorin.ini");
    EXPECT_EQ(settings::settingsPathFor("/home/u/Desktop", u'/', "/home/u/.config/Tessorin/Tessorin.ini"),
              "/home/u/.config/Tessorin/Tessorin.ini");
}

TEST(SettingsPath, PerUserFileFollowsXdgConfigHome) {
    TempHome home;
    EXPECT_EQ(settings::userSettingsFile(), home.path() + "/config/Tessorin/Tessorin.ini");
}

// The bytes against a file written by hand: 32 lines in GB18030, each ended by CR LF,
// the first channel address pointing at the bundled home page.
TEST(DefaultFile, IsExactlyThe32LinesEachEndedByCrLf) {
    // handWrittenDefaultFile supplies the reference bytes. An empty result would make every
    // comparison below meaningless, so the test stops there.
    const QByteArray expected = handWrittenDefaultFile();
    ASSERT_FALSE(expected.isEmpty());

    TempHome home;
    const QString file = home.file("Tessorin.ini");
    ASSERT_TRUE(settings::ensureDefaultFile(file));
    const QByteArray bytes = TempHome::readFile(file);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.count("\r\n"), 32);
    EXPECT_FALSE(bytes.endsWith("\r\n\r\n")) << "no empty line after the last";

    // Writes keep the last line's line break.
    ASSERT_EQ(WriteIniValue(file, "Navigate Mode", "Mail", "1"), "1");
    // Popup=0 is the default file's last line, so a new key in Navigate Mode goes after it with
    // its own CR LF. A second new key goes after that, with no blank line between.
    EXPECT_TRUE(TempHome::readFile(file).endsWith("Popup=0\r\nMail=1\r\n"));
    ASSERT_EQ(WriteIniValue(file, "Navigate Mode", "Extra", "x"), "1");
    EXPECT_TRUE(TempHome::readFile(file).endsWith("Mail=1\r\nExtra=x\r\n"));
}

TEST(DefaultFile, StringTableAddressesAreFileAddressesOfShippedPages) {
    // Ids 101–105 and 201 name file: URLs of pages that exist on disk, and 202–209 are http
    // addresses. 301–303 are non-empty text without ://, and an unknown id such as 999 gives an
    // empty string.
    EXPECT_EQ(LoadResString(100), "Version 2004.1.30.2(Kernel 5.1.15.3)");
    for (int id : {101, 102, 103, 104, 105, 201}) {
        const QUrl url(LoadResString(id));
        EXPECT_TRUE(url.isLocalFile()) << id;
        EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile()) << id;
    }
    for (int id = 202; id <= 209; ++id) EXPECT_TRUE(LoadResString(id).startsWith("http://")) << id;
    for (int id = 301; id <= 303; ++id) {
        EXPECT_FALSE(LoadResString(id).isEmpty());
        EXPECT_FALSE(LoadResString(id).contains("://"));
    }
    EXPECT_EQ(LoadResString(999), "");
}

TEST(GetSetting, FirstStartWritesTheDefaultFileThenReadsIt) {
    TempHome home;
    const QString file = home.file("Tessorin.ini");
    settings::loadAppSettings(file);
    EXPECT_EQ(TempHome::readFile(file), handWrittenDefaultFile());
    // The default file spells the key MusictSite, so the MusicSite read misses and falls back to
    // string 102. ForumSite, by contrast, comes from the file's own value.
    EXPECT_EQ(AppSettings.MusicSite, LoadResString(102)) << "the new file spells the key MusictSite";
    EXPECT_EQ(AppSettings.ForumSite, "E:\\My Web Pages\\Brannoch Blue\\forum\\default.asp");
    EXPECT_EQ(AppSettings.Mail, 0);
    EXPECT_EQ(AppSettings.Popup, 0);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(AppSettings.ChannelURL[i], LoadResString(200 + i));
}

TEST(GetSetting, AnExistingFileIsReadAsItIsAndNeverRepaired) {
    TempHome home;
    const QString file = home.file("Tessorin.ini");
    const QByteArray content = "[Navigate Mode]\r\nPopup=2";
    TempHome::writeFile(file, content);
    // AppSettings is global and earlier tests leave values in it, so clearing it shows that what
    // follows comes from this load. The file lacks a final line break and every key but Popup. It
    // stays byte for byte as it was, and the other fields take string-table defaults.
    AppSettings = {};
    settings::loadAppSettings(file);
    EXPECT_EQ(TempHome::readFile(file), content);
    EXPECT_EQ(AppSettings.Popup, 2);
    EXPECT_EQ(AppSettings.Mail, 0);
    EXPECT_EQ(AppSettings.MusicSite, LoadResString(102));
    EXPECT_EQ(AppSettings.ForumSite, LoadResString(103));
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(AppSettings.ChannelURL[i], LoadResString(200 + i));
}

TEST(GetSetting, SixteenBitValuesThatAreNoNumberBehaveAsTheDefault) {
    // nullopt: no 16-bit decimal number, so the key's read default applies
    struct Case {
        const char* text;
        // A value counts only as decimal digits with at most one sign, within −32768 to 32767,
        // after the read has removed surrounding blanks and quotes. Hex, a decimal point, trailing
        // letters, a blank after the sign and non-ASCII digits such as ١ all fall back to the
        // default.
        std::optional<qint16> value;
    } cases[] = {
        {"3", 3}, {"  2  ", 2}, {"+1", 1},     {"-1", -1},     {"32767", 32767},    {"-32768", -32768},
        {"0", 0}, {"\"2\"", 2}, {"32768", {}}, {"-32769", {}}, {"99999999999", {}}, {"abc", {}},
        {"", {}}, {"1.5", {}},  {"0x10", {}},  {"12abc", {}},  {"- 1", {}},         {"١", {}},
    };
    for (const Case& c : cases) {
        TempHome home;
        const QString file = home.file("Tessorin.ini");
        TempHome::writeFile(
            file, gb(QStringLiteral("[Navigate Mode]\r\nMail=%1\r\nPopup=%1\r\n").arg(QString::fromUtf8(c.text))));
        // 77 marks the fields beforehand, so a non-number must overwrite them with the read
        // default 0 rather than leave the old value. readInt16 with 640 shows the same text
        // falling back to its own default.
        AppSettings.Mail = AppSettings.Popup = 77;
        settings::loadAppSettings(file);
        EXPECT_EQ(AppSettings.Mail, c.value.value_or(0)) << c.text;
        EXPECT_EQ(AppSettings.Popup, c.value.value_or(0)) << c.text;
        EXPECT_EQ(settings::readInt16(file, "Navigate Mode", "Mail", 640), c.value.value_or(640)) << c.text;
    }
}

TEST(GetSetting, FallsBackToThePerUserFileWhenTheProgramFolderCannotHoldIt) {
    TempHome home;
    // A folder named Tessorin.ini makes the program-folder path unusable, so chooseSettingsFile
    // returns the per-user path, having written the default file there. A usable path is returned
    // as given and created as a file.
    QDir(home.path()).mkdir("Tessorin.ini");  // a folder with the file's name
    const QString fallback = settings::userSettingsFile();
    EXPECT_EQ(settings::chooseSettingsFile(home.file("Tessorin.ini"), fallback), fallback);
    EXPECT_EQ(TempHome::readFile(fallback), handWrittenDefaultFile());

    const QString good = home.file("ok.ini");
    EXPECT_EQ(settings::chooseSettingsFile(good, fallback), good);
    EXPECT_TRUE(QFileInfo(good).isFile());
}

}  // namespace
