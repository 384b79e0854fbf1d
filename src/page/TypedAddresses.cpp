/*
 * Keeps the typed-address history in one text file. all reads the file and drops duplicates;
 * startingWith filters that list by typed form; add moves an address to the front and rewrites the
 * file; forgetAll deletes the file. Nothing is cached: each call reads or replaces the file, so
 * the object holds only its path.
 */
#include "page/TypedAddresses.h"

#include "page/TypedText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

TypedAddresses::TypedAddresses(QString file) : file_(std::move(file)) {}

QString TypedAddresses::userFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tessorin/typed-addresses");
}

TypedAddresses TypedAddresses::user() { return TypedAddresses(userFile()); }

QStringList TypedAddresses::all() const {
    QFile f(file_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList addresses;
    // Lines are split on LF, and trimmed also removes a CR left by CR LF endings. A duplicate
    // keeps its first, most recent place, and reading stops at kKept even if the file holds more
    // lines.
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString address = QString::fromUtf8(line).trimmed();
        if (!address.isEmpty() && !addresses.contains(address)) addresses << address;
        if (addresses.size() == kKept) break;
    }
    return addresses;
}

QStringList TypedAddresses::startingWith(const QString& typed, int most) const {
    const QString start = page::typedForm(typed);
    if (start.isEmpty()) return {};
    QStringList found;
    for (const QString& address : all()) {
        if (found.size() >= most) break;
        if (page::typedForm(address).startsWith(start)) found << address;
    }
    return found;
}

bool TypedAddresses::add(const QString& address) {
    const QString kept = address.trimmed();
    // One address a line: a line break inside would make two of it.
    if (kept.isEmpty() || kept.contains(u'\n') || kept.contains(u'\r')) return false;
    QStringList addresses = all();
    // An address already kept moves to the front instead of appearing twice. Example: the list [b,
    // a, c] plus "a" becomes [a, b, c].
    addresses.removeAll(kept);
    addresses.prepend(kept);
    while (addresses.size() > kKept) addresses.removeLast();
    return write(addresses);
}

// A file that does not exist counts as already forgotten.
bool TypedAddresses::forgetAll() { return !QFileInfo::exists(file_) || QFile::remove(file_); }

bool TypedAddresses::write(const QStringList& addresses) const {
    // The data folder may not exist yet on first use, so it is created here.
    if (!QDir().mkpath(QFileInfo(file_).absolutePath())) return false;
    QSaveFile f(file_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // What the user visited is theirs alone, whatever the umask.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QString& address : addresses) {
        f.write(address.toUtf8());
        f.write("\n", 1);
    }
    // commit replaces the old file only if every write succeeded; otherwise the old list stays.
    return f.commit();
}
