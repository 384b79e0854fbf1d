#pragma once

#include <QByteArray>
#include <QString>

// The settings file's 8-bit encoding. The target desktop writes it in code page 936;
// we write GB18030, which has the same bytes for every character of that code page and
// can also spell every other character, so nothing a user types is lost.
namespace platform {

QByteArray encodeSettingsText(const QString& text);

// Bytes that are not valid GB18030 come out as U+FFFD, one per bad byte.
QString decodeSettingsText(const QByteArray& bytes);

}  // namespace platform
