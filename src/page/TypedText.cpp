#include "page/TypedText.h"

#include <QRegularExpression>
#include <QUrl>

namespace page {
namespace {

// The query addresses, by site (the same order as kSearchSites).
const char* const kQueryPrefixes[3] = {"https://www.google.com/search?q=", "https://www.baidu.com/s?wd=",
                                       "https://www.bing.com/search?q="};

// Schemes a user types or pastes; with one of these in front, the text is an address
// whatever follows it.
bool namesKnownScheme(const QString& text) {
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch m = scheme.match(text);
    if (!m.hasMatch()) return false;
    static const QStringList known = {"http", "https", "file", "ftp", "about", "mailto", "view-source", "data"};
    return known.contains(m.captured(1).toLower());
}

// host:port, with an optional path: "localhost:8080", "intranet:3000/wiki".
bool isHostAndPort(const QString& text) {
    static const QRegularExpression hostPort(QStringLiteral("^[^\\s/:?#]+:\\d{1,5}([/?#]\\S*)?$"));
    return hostPort.match(text).hasMatch();
}

bool isFilePath(const QString& text) {
    return text.startsWith(u'/') || text.startsWith(QLatin1String("./")) || text.startsWith(QLatin1String("../")) ||
           text.startsWith(QLatin1String("~/"));
}

}  // namespace

bool isSearchWords(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return false;
    if (text.startsWith(u'?')) return true;
    if (namesKnownScheme(text) || isFilePath(text)) return false;
    for (const QChar c : text)
        if (c.isSpace()) return true;
    if (text.startsWith(u'[') || isHostAndPort(text)) return QUrl::fromUserInput(text).host().isEmpty();
    if (!text.contains(u'.') && !text.contains(u':') && !text.contains(u'/'))
        return text.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0;
    const QUrl url = QUrl::fromUserInput(text);
    return !url.isValid() || url.isEmpty();
}

QString searchWords(const QString& typed) {
    QString text = typed.trimmed();
    if (text.startsWith(u'?')) text.remove(0, 1);
    return text.trimmed();
}

QString searchAddress(const QString& siteCaption, const QString& words) {
    int site = 0;
    for (int i = 0; i < 3; ++i)
        if (siteCaption == QLatin1String(kSearchSites[i])) site = i;
    return QLatin1String(kQueryPrefixes[site]) + QString::fromLatin1(QUrl::toPercentEncoding(words));
}

QString addressFor(const QString& typed, const QString& siteCaption) {
    return isSearchWords(typed) ? searchAddress(siteCaption, searchWords(typed)) : typed;
}

QString typedForm(const QString& address) {
    QString text = address.trimmed().toLower();
    // A scheme is what comes before "://", or one of the schemes users type without
    // slashes; "localhost:8080" keeps its host.
    static const QRegularExpression slashed(QStringLiteral("^[a-z][a-z0-9+.-]*://"));
    if (!text.remove(slashed).isEmpty() && namesKnownScheme(text) && !isHostAndPort(text))
        text.remove(0, text.indexOf(u':') + 1);
    if (text.startsWith(QLatin1String("www."))) text.remove(0, 4);
    return text;
}

}  // namespace page
