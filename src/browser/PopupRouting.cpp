/*
 * Decides where a cancelled new-window request goes, using the status text and the Popup setting,
 * and recognises link and script addresses.
 */
#include "browser/PopupRouting.h"

bool isLinkAddress(const QString& text) {
    return text.left(7) == u"http://" || text.left(7) == u"file://" || text.left(6) == u"ftp://";
}

PopupRoute routePopup(const QString& statusText, int popupMode) {
    if (!isLinkAddress(statusText)) return PopupRoute::Nowhere;  // e.g. a script's request
    if (statusText.right(3) == u"chm") return PopupRoute::Advertisements;
    switch (popupMode) {
    case 0: return PopupRoute::Advertisements;
    case 1: return PopupRoute::NewWindow;
    case 2: return PopupRoute::MainWindow;
    // Any setting other than 0, 1 or 2 opens nothing.
    default: return PopupRoute::Nowhere;
    }
}

bool isScriptAddress(const QString& text) {
    QString t;
    t.reserve(text.size());
    for (QChar c : text)
        if (c != u'\t' && c != u'\n' && c != u'\r') t.append(c);
    qsizetype start = 0;
    while (start < t.size() && t.at(start).unicode() <= 0x20) ++start;
    const QString rest = t.mid(start);
    return rest.startsWith(QStringLiteral("javascript:"), Qt::CaseInsensitive) ||
           rest.startsWith(QStringLiteral("vbscript:"), Qt::CaseInsensitive);
}
