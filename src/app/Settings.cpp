#include "app/Settings.h"

#include "app/IniFile.h"
#include "app/StringTable.h"
#include "platform/TextEncoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString IniPath;
AppSettingsRecord AppSettings;

namespace {

// The file's bytes; nothing for a folder or a file that cannot be read. Read straight
// from the system: the reader runs on every pointer move over the channel picker.
std::optional<QByteArray> readWholeFile(const QString& file) {
    const QByteArray path = QFile::encodeName(file);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(st.st_size) + 1);  // one more byte finds the end at once
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        filled += n;
    }
    ::close(fd);
    bytes.truncate(filled);
    return bytes;
}

// A crash or a full disk never leaves half a settings file: the bytes go to a
// temporary file in the same folder, which then replaces the old file. Only where the
// folder refuses new files but the file itself may be written (an installed copy whose
// file was made the user's) is the file written in place.
bool replaceFile(const QString& file, const QByteArray& bytes) {
    const QFileInfo info(file);
    if (info.isDir()) return false;
    QSaveFile out(file);
    // Only a folder that refuses new files turns the write into one in place: a full
    // disk (where the temporary file cannot be made either) must not, since writing in
    // place empties the old file before the new bytes fail to fit.
    const bool folderRefuses = ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) != 0;
    out.setDirectWriteFallback(folderRefuses && info.exists() && info.isWritable());
    if (!out.open(QIODevice::WriteOnly)) return false;
    // The bytes must reach the disk before the file is replaced: a write that fails only
    // when the buffer is flushed (a full disk) is not noticed by commit() itself.
    if (out.write(bytes) != bytes.size() || !out.flush() || out.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

}  // namespace

QString ReadIniValue(const QString& file, const QString& section, const QString& key, const QString& defaultValue) {
    std::optional<QString> value;
    if (auto bytes = readWholeFile(file)) value = ini::findValue(*bytes, section, key);
    if (!value) value = ini::trimTrailingBlanks(defaultValue);
    return ini::cutToBytes(*value, ini::kValueByteLimit);
}

QString WriteIniValue(const QString& file, const QString& section, const QString& key, const QString& value) {
    QByteArray current;
    if (QFileInfo::exists(file)) {
        auto bytes = readWholeFile(file);
        if (!bytes) return QStringLiteral("0");
        current = *bytes;
    }
    const bool written = replaceFile(file, ini::setValue(current, section, key, value));
    return written ? QStringLiteral("1") : QStringLiteral("0");
}

namespace settings {

QString settingsPathFor(const QString& programFolder, QChar separator, const QString& desktopFile) {
    const QString tail7 = programFolder.right(7);
    if (tail7 == u"Desktop" || tail7 == u"desktop" || tail7 == u"DESKTOP" || programFolder.right(2) == u"桌面")
        return desktopFile;
    return programFolder + separator + kFileName;
}

QString userSettingsFile() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Tessorin/") + kFileName;
}

bool installedProgram(const QString& programFolder) {
    return !QFileInfo(programFolder + QStringLiteral("/pages/start.html")).isFile() &&
           QFileInfo(programFolder + QStringLiteral("/../" TESSORIN_INSTALL_PAGES_DIR "/start.html")).isFile();
}

QString resolveIniPath() {
    const QString folder = QCoreApplication::applicationDirPath();
    // An installed program's folder is shared by every user (and the system's own):
    // its settings are each user's.
    if (installedProgram(folder)) return userSettingsFile();
    return settingsPathFor(folder, QDir::separator(), userSettingsFile());
}

QByteArray defaultFileContent() {
    QStringList lines;
    lines << QStringLiteral("[Channel URL]");
    for (int i = 1; i <= 9; ++i) lines << QStringLiteral("Channel%1=").arg(i) + LoadResString(200 + i);
    lines << QString() << QStringLiteral("[Channel Name]");
    for (int i = 1; i <= 9; ++i) lines << QStringLiteral("Channel%1=").arg(i) + LoadResString(400 + i);
    lines << QString() << QStringLiteral("[Default Sites]")
          << QStringLiteral("MusictSite=E:\\My Web Pages\\Brannoch Blue\\music\\default.asp")
          << QStringLiteral("ForumSite=E:\\My Web Pages\\Brannoch Blue\\forum\\default.asp")
          << QStringLiteral("WebMailSite=about:blank") << QString() << QStringLiteral("[Navigate Mode]")
          << QStringLiteral("StartupWidth=640") << QStringLiteral("StartupHeight=480") << QStringLiteral("Popup=0")
          << QStringLiteral("Mail=0");
    // Every line, the last one too, ends with CR LF.
    return platform::encodeSettingsText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool ensureDefaultFile(const QString& file) {
    QFileInfo info(file);
    if (info.isFile()) return true;
    if (info.exists()) return false;
    return replaceFile(file, defaultFileContent());
}

QString chooseSettingsFile(const QString& preferred, const QString& fallback) {
    if (ensureDefaultFile(preferred)) return preferred;
    QDir().mkpath(QFileInfo(fallback).absolutePath());
    ensureDefaultFile(fallback);
    return fallback;
}

std::optional<qint16> parseInt16(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]{1,6}$"));
    if (!decimal.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < -32768 || value > 32767) return std::nullopt;
    return static_cast<qint16>(value);
}

qint16 readInt16(const QString& file, const QString& section, const QString& key, qint16 readDefault) {
    const QString text = ReadIniValue(file, section, key, QString::number(readDefault));
    return parseInt16(text).value_or(readDefault);
}

AppSettingsRecord readAppSettings(const QString& file) {
    const QString sites = QStringLiteral("Default Sites");
    const QString mode = QStringLiteral("Navigate Mode");
    AppSettingsRecord record;
    record.MusicSite = ReadIniValue(file, sites, QStringLiteral("MusicSite"), LoadResString(102));
    record.ForumSite = ReadIniValue(file, sites, QStringLiteral("ForumSite"), LoadResString(103));
    record.Mail = readInt16(file, mode, QStringLiteral("Mail"), 0);
    record.Popup = readInt16(file, mode, QStringLiteral("Popup"), 0);
    for (int i = 1; i <= 9; ++i)
        record.ChannelURL[i] = ReadIniValue(file, QStringLiteral("Channel URL"), QStringLiteral("Channel%1").arg(i),
                                            LoadResString(200 + i));
    return record;
}

void loadAppSettings(const QString& file) {
    ensureDefaultFile(file);
    AppSettings = readAppSettings(file);
}

}  // namespace settings
