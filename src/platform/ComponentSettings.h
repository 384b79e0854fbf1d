#pragma once

#include <QString>

// The web-view component's own settings, kept apart from Tessorin.ini in
// $XDG_CONFIG_HOME/Tessorin/Component.conf (like a system component's registry keys).
namespace platform {

QString componentSettingsFile();

// The home page GoHome loads; a bundled start page until the user sets another.
QString componentHomePage();
void setComponentHomePage(const QString& address);

}  // namespace platform
