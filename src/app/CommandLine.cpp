/*
 * Turns the program's arguments into a CommandLine and supplies the texts printed for help and
 * version. parseCommandLine walks the arguments once, returning at the first help, version or
 * error; toolkit options are skipped together with their value, and "--" makes every later word an
 * address.
 */
#include "app/CommandLine.h"

#include "app/StringTable.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
bool toolkitOptionWithValue(const QString& a) { return a == u"-platform" || a == u"-display" || a == u"-style"; }

CommandLine failure(const QString& error) {
    CommandLine c;
    c.action = CommandLine::Error;
    c.error = error;
    return c;
}
}  // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QString& currentDir) {
    CommandLine c;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (!optionsEnd && a == u"--") {
            optionsEnd = true;
            continue;
        }
        // A lone "-" has size 1, so it is taken as an address, not an option.
        if (!optionsEnd && a.startsWith(u'-') && a.size() > 1) {
            if (a == u"--help" || a == u"-h") {
                c.action = CommandLine::Help;
                return c;
            }
            if (a == u"--version") {
                c.action = CommandLine::Version;
                return c;
            }
            if (a == u"--no-sandbox") {
                c.noSandbox = true;
                continue;
            }
            if (toolkitOptionWithValue(a)) {
                // For ["-style"] alone, ++i makes i equal to the size (1), so the value is
                // missing; otherwise i now points at the value, which the loop skips.
                if (++i == arguments.size()) return failure(QStringLiteral("%1 needs a value").arg(a));
                continue;
            }
            return failure(QStringLiteral("unknown option %1").arg(a));
        }
        if (!c.address.isEmpty()) return failure(QStringLiteral("one address at most"));
        if (a.trimmed().isEmpty()) return failure(QStringLiteral("an empty address"));
        // A file that exists is opened as that file; anything else is an address as a
        // person types it.
        const QFileInfo file(QDir(currentDir), a);
        c.address = file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath()).toString() : a;
    }
    return c;
}

QString usageText() {
    return QStringLiteral(
        "Usage: tessorin [ADDRESS]\n"
        "Shows ADDRESS (a web address or a file) after the start-up window, or the home page.\n"
        "  --help        show this text\n"
        "  --version     show the version and the web engine's\n"
        "  --no-sandbox  run pages without the web engine's sandbox (needed as root)\n");
}

QString versionText() { return QStringLiteral("Tessorin ") + LoadResString(100) + u'\n'; }
