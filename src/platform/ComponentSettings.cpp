/*
 * Reads and writes the component's home page in its own INI file. The file is opened afresh on
 * each call, so a value written by one call is seen by the next.
 */
#include "platform/ComponentSettings.h"

#include "app/StringTable.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {
namespace {
const QString kHomePageKey = QStringLiteral("WebView/HomePage");
}

QString componentSettingsFile() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Falls back to ~/.config when no writable config location is known.
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Tessorin/Component.conf");
}

QString componentHomePage() {
    QSettings s(componentSettingsFile(), QSettings::IniFormat);
    // An absent key yields the bundled start page.
    return s.value(kHomePageKey, strings::pageUrl(QStringLiteral("start.html"))).toString();
}

void setComponentHomePage(const QString& address) {
    QSettings s(componentSettingsFile(), QSettings::IniFormat);
    s.setValue(kHomePageKey, address);
}

}  // namespace platform
