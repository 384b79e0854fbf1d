#pragma once

#include <QString>
#include <QStringList>

// The addresses the user typed into an address box and that loaded, most recent first,
// without duplicates, at most kKept. They live in one file of UTF-8 lines, replaced whole
// at every change (a kill mid-write leaves the old list or the new one, never a part),
// readable by the user alone. The file is read again at every question, so every window,
// and a list deleted meanwhile, agree.
class TypedAddresses {
public:
    static constexpr int kKept = 200;

    explicit TypedAddresses(QString file);

    // The user's list: "typed-addresses" in the program's data folder
    // ($XDG_DATA_HOME/Tessorin, beside the pages' cookies and cache).
    static TypedAddresses user();
    static QString userFile();

    QString file() const { return file_; }
    QStringList all() const;
    // The kept addresses whose typed form (page::typedForm) starts with that of `typed`,
    // most recent first, at most `most`; none for an empty text.
    QStringList startingWith(const QString& typed, int most) const;

    // Puts `address` first; says whether the file was written.
    bool add(const QString& address);
    // Deletes the list; says whether none is left.
    bool forgetAll();

private:
    bool write(const QStringList& addresses) const;
    QString file_;
};
