#pragma once

#include <QUrl>

// Addresses the web view does not show itself but hands to the desktop: the program
// the user chose for the address's scheme takes over ("mailto:" starts the mail
// program). On Linux that is the XDG association x-scheme-handler/<scheme>, reached
// through xdg-open; elsewhere the toolkit's own desktop services.
namespace platform {

// Schemes that belong to another program of the desktop.
bool isDesktopScheme(const QUrl& url);

// Starts the desktop's handler for `url` without waiting for it; false when none could
// be started.
bool openWithDesktopHandler(const QUrl& url);

}  // namespace platform
