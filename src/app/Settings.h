#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// Every read and write of Tessorin.ini goes through these two procedures.
QString ReadIniValue(const QString& file, const QString& section, const QString& key, const QString& defaultValue);
// "1" when the value was written, "0" when not.
QString WriteIniValue(const QString& file, const QString& section, const QString& key, const QString& value);

// The settings file in use, set once at start-up before anything touches the file.
extern QString IniPath;

struct AppSettingsRecord {
    QString MusicSite;
    QString ForumSite;
    std::array<QString, 10> ChannelURL;  // 1..9; element 0 is unused
    qint16 Mail = 0;
    qint16 Popup = 0;
};

// Read once at start-up, never refreshed while the program runs.
extern AppSettingsRecord AppSettings;

namespace settings {

inline const QString kFileName = QStringLiteral("Tessorin.ini");

// Where the settings file lives, from the folder that holds the program (no trailing
// separator except at a root). A program kept on the desktop keeps its settings in
// `desktopFile` instead of littering the desktop.
QString settingsPathFor(const QString& programFolder, QChar separator, const QString& desktopFile);

// This machine's per-user settings file: $XDG_CONFIG_HOME/Tessorin/Tessorin.ini.
QString userSettingsFile();

// An installed program: its bundled pages lie in the installed data folder beside its
// bin folder, not beside it (as in a build tree or a copied program folder).
bool installedProgram(const QString& programFolder);

// The user's file for an installed program; settingsPathFor() applied to the running
// program's folder otherwise.
QString resolveIniPath();

// The 32-line file written when none exists, in the settings encoding with CR LF.
QByteArray defaultFileContent();

// Writes the default file at `file` when no file exists there. False when there is
// still no settings file at `file` afterwards (a folder of that name, no write access).
bool ensureDefaultFile(const QString& file);

// The file to use: `preferred` when it exists or the default file can be created there,
// otherwise the per-user `fallback` (created with defaults when missing).
QString chooseSettingsFile(const QString& preferred, const QString& fallback);

// The record as `file` holds it now, each value with its read default.
AppSettingsRecord readAppSettings(const QString& file);

// Creates the default file when missing, then fills AppSettings from `file`.
void loadAppSettings(const QString& file);

// A decimal number in the signed 16-bit range, or nothing.
std::optional<qint16> parseInt16(const QString& text);

// A 16-bit setting read now; a value that is no 16-bit decimal number behaves as the
// key's read default.
qint16 readInt16(const QString& file, const QString& section, const QString& key, qint16 readDefault);

}  // namespace settings
