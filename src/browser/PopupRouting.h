#pragma once

#include <QString>

// What becomes of a page's request for a new window. The request itself is always
// cancelled; the address of the link under the pointer (the status text) is opened
// instead where the user's Popup setting says.
enum class PopupRoute { Advertisements, NewWindow, MainWindow, Nowhere };

// 0 PopupToAdvertisements, 1 PopupNewWindow, 2 PopupMainWindow, 3 PopupNone.
PopupRoute routePopup(const QString& statusText, int popupMode);

// Begins with "http://", "file://" or "ftp://", exactly and case-sensitively.
bool isLinkAddress(const QString& text);

// A script address (javascript:, vbscript:) as the engine would read it: letter case,
// leading blanks and control characters, and tabs or line breaks inside do not hide it.
// Text that came from one page is never loaded as script into another window.
bool isScriptAddress(const QString& text);
