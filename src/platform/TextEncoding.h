#pragma once

#include <QByteArray>
#include <QString>

// The settings file's 8-bit encoding. The target desktop writes it in code page 936;
// we write GB18030, which has the same bytes for every character of that code page
// (the euro sign, 0x80 there, included) and can also spell every other character, so
// nothing a user types is lost.
namespace platform {

QByteArray encodeSettingsText(const QString& text);

// A byte that does not decode comes out as the lone surrogate U+DC00 + byte, one per
// bad byte, and encodes back to that same byte: a value read and written back
// unchanged keeps its bytes.
QString decodeSettingsText(const QByteArray& bytes);

}  // namespace platform
