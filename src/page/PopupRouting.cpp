#include "page/PopupRouting.h"

#include <QUrl>

bool isLinkAddress(const QString& text) {
    return text.left(7) == u"http://" || text.left(8) == u"https://" || text.left(7) == u"file://" ||
           text.left(6) == u"ftp://";
}

PopupRoute routePopup(const QString& statusText, int popupMode, const QString& pageAddress) {
    if (!isLinkAddress(statusText)) return PopupRoute::Nowhere;  // e.g. a script's request
    if (!mayFollowFrom(statusText, pageAddress)) return PopupRoute::Nowhere;
    if (statusText.right(3) == u"chm") return PopupRoute::Advertisements;
    switch (popupMode) {
        case 0: return PopupRoute::Advertisements;
        case 1: return PopupRoute::NewWindow;
        case 2: return PopupRoute::MainWindow;
        default: return PopupRoute::Nowhere;
    }
}

bool mayOpenInNewWindow(const QString& link, const QString& pageAddress) {
    return isLinkAddress(link) && mayFollowFrom(link, pageAddress);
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

bool namesAnAddress(const QString& text) {
    // The engine shows a link's address decoded: blanks and the like are part of it.
    const QUrl url(text, QUrl::TolerantMode);
    return url.isValid() && !url.scheme().isEmpty();
}

bool isLocalFileAddress(const QString& text) {
    // As the web view reads a typed address: a path or a file: address of any case.
    return QUrl::fromUserInput(text.trimmed()).isLocalFile();
}

bool mayFollowFrom(const QString& link, const QString& pageAddress) {
    return !isLocalFileAddress(link) || isLocalFileAddress(pageAddress);
}
