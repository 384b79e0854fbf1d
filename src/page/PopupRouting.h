#pragma once

#include <QString>

// What becomes of a page's request for a new window. The request itself is always
// cancelled; the address of the link under the pointer (the status text) is opened
// instead where the user's Popup setting says. These rules are shared by every browser
// window.
enum class PopupRoute { Advertisements, NewWindow, MainWindow, Nowhere };

// 0 PopupToAdvertisements, 1 PopupNewWindow, 2 PopupMainWindow, 3 PopupNone.
// `pageAddress` is the address of the page that asked.
PopupRoute routePopup(const QString& statusText, int popupMode, const QString& pageAddress);

// Whether the user's own command may open `link`, from the page at `pageAddress`, in a
// window of its own: a link's address, under the rule of local files below.
bool mayOpenInNewWindow(const QString& link, const QString& pageAddress);

// Begins with "http://", "https://", "file://" or "ftp://", exactly and case-sensitively.
bool isLinkAddress(const QString& text);

// A script address (javascript:, vbscript:) as the engine would read it: letter case,
// leading blanks and control characters, and tabs or line breaks inside do not hide it.
// Text that came from one page is never loaded as script into another window.
bool isScriptAddress(const QString& text);

// Text with a scheme, as a link's address has; the page's states ("Done", "Loading . . .",
// a download's progress) have none.
bool namesAnAddress(const QString& text);

// Text that a web view would load as a file of this machine.
bool isLocalFileAddress(const QString& text);

// The engine lets only a local page open a local file; another window may follow
// `link` for the page at `pageAddress` only under the same rule.
bool mayFollowFrom(const QString& link, const QString& pageAddress);
