/*
 * Looks up texts by number from a tab-separated resource table and gives file addresses for the
 * pages shipped with the program. The table is parsed once, on the first LoadResString call. Each
 * lookup then swaps the pages token for the current pages folder. bundledPagesDir tries three
 * folders in order and takes the first that holds start.html; pageUrl builds on it.
 */
#include "app/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace {

// In the table, "@PAGES@" stands for the file address of the bundled pages folder.
const QString kPagesToken = QStringLiteral("@PAGES@");

// Blank lines and lines starting with # are skipped. A line counts only when it has a tab past its
// first character and a whole number before that tab. For example "101\tabc" gives id 101 with
// text "abc". A repeated id keeps its last text. A missing resource gives an empty table, so every
// id then yields an empty text.
QHash<int, QString> loadTable() {
    QHash<int, QString> table;
    QFile file(QStringLiteral(":/strings.tsv"));
    if (!file.open(QIODevice::ReadOnly)) return table;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype tab = line.indexOf(u'\t');
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        if (tab > 0 && ok) table.insert(id, line.mid(tab + 1));
    }
    return table;
}

}  // namespace

QString LoadResString(int id) {
    // Built on the first call only; later calls reuse it.
    static const QHash<int, QString> table = loadTable();
    QString text = table.value(id);
    // Every occurrence of the token is replaced, and the folder is searched again on each such
    // lookup.
    if (text.contains(kPagesToken))
        text.replace(kPagesToken, QUrl::fromLocalFile(strings::bundledPagesDir()).toString());
    return text;
}

namespace strings {

QString bundledPagesDir() {
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        appDir + QStringLiteral("/pages"),
        appDir + QStringLiteral("/../" TESSORIN_INSTALL_PAGES_DIR),
        QStringLiteral(TESSORIN_BUILD_PAGES_DIR),
    };
    for (const QString& dir : candidates) {
        if (QFileInfo(dir + QStringLiteral("/start.html")).isFile()) return QDir(dir).canonicalPath();
    }
    // No candidate holds start.html: the build path is returned as written, unchecked.
    return QStringLiteral(TESSORIN_BUILD_PAGES_DIR);
}

QString pageUrl(const QString& fileName) { return QUrl::fromLocalFile(bundledPagesDir() + u'/' + fileName).toString(); }

}  // namespace strings
