#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The INI engine behind ReadIniValue and WriteIniValue. It works on the file's bytes:
// lines are found by their LF (CR LF or bare LF), each line is decoded on its own, and a
// write changes only the bytes of the one line it sets or adds.
//
// Section and key names match whatever their letter case, blanks around them ignored in
// the file and in the call alike; a section's name runs to the last ']' of its line. The
// first matching section and, inside it, the first line naming the key win; a line that
// is the key alone, without '=', is the key without a value (the reader's default). A
// value is the text after the first '=' with surrounding blanks removed and one pair of
// matching quotes removed.
namespace ini {

// The reader hands back at most this many bytes of a value.
constexpr qsizetype kValueByteLimit = 253;

std::optional<QString> findValue(const QByteArray& file, const QString& section, const QString& key);

// The file with `key` in `section` set to `value`: the value replaced in place, the key
// appended at the end of its section, or the section appended at the end of the file.
QByteArray setValue(const QByteArray& file, const QString& section, const QString& key, const QString& value);

// `text` cut to at most `maxBytes` bytes of the settings encoding, never inside a
// character.
QString cutToBytes(const QString& text, qsizetype maxBytes);

// Blanks are spaces and tabs.
QString trimBlanks(const QString& text);
QString trimTrailingBlanks(const QString& text);

}  // namespace ini
