// The settings file's reader and writer under arbitrary input: any bytes as the file,
// any section, key and value to write. Nothing may crash or hang, and a value written
// under names the file format can hold reads back as written (blanks and one pair of
// quotes around it dropped, cut to the reader's 253 bytes), and writing it again
// leaves the file as it is.
#include "app/IniFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

bool hasLineBreak(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

// Names that a line of the file can spell (blanks around them do not count): not
// blank, no line break, and a key without '=' that does not open a section.
bool writableNames(const QString& section, const QString& key) {
    for (const QString& name : {section, key})
        if (ini::trimBlanks(name).isEmpty() || hasLineBreak(name)) return false;
    return !key.contains(u'=') && !ini::trimBlanks(key).startsWith(u'[');
}

QString unquote(const QString& value) {
    QString v = ini::trimBlanks(value);
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const QString section = QString::fromStdString(in.ConsumeRandomLengthString(48));
    const QString key = QString::fromStdString(in.ConsumeRandomLengthString(48));
    const QString value = QString::fromStdString(in.ConsumeRandomLengthString(400));
    const std::string rest = in.ConsumeRemainingBytesAsString();
    const QByteArray file(rest.data(), static_cast<qsizetype>(rest.size()));

    (void)ini::findValue(file, section, key);
    const QByteArray written = ini::setValue(file, section, key, value);
    if (!writableNames(section, key) || hasLineBreak(value)) return 0;

    const std::optional<QString> back = ini::findValue(written, section, key);
    if (!back) std::abort();
    const QString expected = ini::cutToBytes(unquote(value), ini::kValueByteLimit);
    if (ini::cutToBytes(*back, ini::kValueByteLimit) != expected) std::abort();
    // Writing the same value again changes nothing.
    if (ini::setValue(written, section, key, value) != written) std::abort();
    return 0;
}
