#pragma once

#include <QString>
#include <QStringList>

// The web-view component's own settings, kept apart from Tessorin.ini in
// $XDG_CONFIG_HOME/Tessorin/Component.conf (like a system component's registry keys).
namespace platform {

QString componentSettingsFile();

// The bundled start page, handed in by the program at its start (the web view knows
// nothing of where the program keeps its pages); about:blank until then.
void setStartPage(const QString& address);
QString startPage();

// The home page GoHome loads; the start page until the user sets another, and while
// the setting is empty.
QString componentHomePage();
// The setting as stored: empty for the start page.
QString storedHomePage();
// The setters replace the file as a whole (the old one stays when it cannot be
// written, on a full disk say) and say whether the file now holds the value.
bool setComponentHomePage(const QString& address);

// The mail service: the sendmail-compatible submission program (/usr/sbin/sendmail
// unless configured), arguments given before "-i -- recipient", and an optional sender
// address for the From header.
struct MailProgram {
    QString program;
    QStringList arguments;
    QString from;
};
MailProgram componentMailProgram();
bool setComponentMailProgram(const MailProgram& mail);

}  // namespace platform
