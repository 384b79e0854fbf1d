/*
 * Keeps the web view's home page and mail program in an INI file under the user's configuration
 * directory, opening it anew through QSettings on each call. Only the start page lives in memory.
 * Getters fill in defaults when a key is absent.
 */
#include "webview/ComponentSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {
namespace {
const QString kHomePageKey = QStringLiteral("WebView/HomePage");

// A function-local static, created on the first call and holding about:blank until setStartPage
// replaces it.
QString& startPageAddress() {
    static QString address = QStringLiteral("about:blank");
    return address;
}
}  // namespace

QString componentSettingsFile() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // With no writable configuration location, falls back to ~/.config.
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Tessorin/Component.conf");
}

void setStartPage(const QString& address) { startPageAddress() = address; }

QString startPage() { return startPageAddress(); }

QString storedHomePage() {
    QSettings s(componentSettingsFile(), QSettings::IniFormat);
    // Trimmed, so a setting of only spaces counts as empty.
    return s.value(kHomePageKey).toString().trimmed();
}

QString componentHomePage() {
    const QString home = storedHomePage();
    // An empty or blank stored value yields the start page instead.
    return home.isEmpty() ? startPage() : home;
}

bool setComponentHomePage(const QString& address) {
    QSettings s(componentSettingsFile(), QSettings::IniFormat);
    s.setValue(kHomePageKey, address);
    // Writing now, not at destruction, lets status() report a failed write.
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace platform

namespace platform {

MailProgram componentMailProgram() {
    QSettings s(componentSettingsFile(), QSettings::IniFormat);
    MailProgram m;
    // The default applies only when the key is missing, not when it is stored empty.
    m.program = s.value(QStringLiteral("Mail/Program"), QStringLiteral("/usr/sbin/sendmail")).toString();
    m.arguments = s.value(QStringLiteral("Mail/Arguments")).toStringList();
    m.from = s.value(QStringLiteral("Mail/From")).toString();
    return m;
}

bool setComponentMailProgram(const MailProgram& mail) {
    QSettings s(componentSettingsFile(), QSettings::IniFormat);
    s.setValue(QStringLiteral("Mail/Program"), mail.program);
    s.setValue(QStringLiteral("Mail/Arguments"), mail.arguments);
    s.setValue(QStringLiteral("Mail/From"), mail.from);
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace platform
