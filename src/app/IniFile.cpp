#include "app/IniFile.h"

#include "platform/TextEncoding.h"

#include <cstring>
#include <vector>

namespace ini {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

struct Line {
    qsizetype begin = 0;  // first byte
    qsizetype end = 0;    // end of content: before the CR LF or LF
    qsizetype next = 0;   // first byte of the following line
    bool terminated = false;
};

std::vector<Line> splitLines(const QByteArray& file) {
    std::vector<Line> lines;
    qsizetype pos = 0;
    while (pos < file.size()) {
        Line line;
        line.begin = pos;
        qsizetype lf = file.indexOf('\n', pos);
        line.terminated = lf >= 0;
        line.next = line.terminated ? lf + 1 : file.size();
        line.end = line.terminated ? lf : file.size();
        if (line.end > line.begin && file.at(line.end - 1) == '\r') --line.end;
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

enum class Kind { Other, Section, Key };

struct Parsed {
    Kind kind = Kind::Other;
    QString name;            // section or key name, blanks trimmed
    qsizetype keyBytes = 0;  // key lines: bytes before the '='
    bool hasValue = false;   // key lines: there is an '='
    QString value;           // key lines: raw text after the '='
};

Parsed parse(const QByteArray& file, const Line& line) {
    Parsed p;
    const QByteArray raw = file.mid(line.begin, line.end - line.begin);
    const QString text = platform::decodeSettingsText(raw);
    const QString lead = trimBlanks(text);
    if (lead.isEmpty()) return p;
    if (lead.startsWith(u'[')) {
        // The name runs to the last ']' of the line: "[a]b]" is the section "a]b".
        qsizetype close = lead.lastIndexOf(u']');
        p.kind = Kind::Section;
        p.name = trimBlanks(lead.mid(1, close < 0 ? -1 : close - 1));
        return p;
    }
    p.kind = Kind::Key;
    // '=' is a single byte in GB18030 and never part of a multi-byte character.
    qsizetype eq = raw.indexOf('=');
    if (eq < 0) {
        p.name = lead;
        p.keyBytes = raw.size();
        return p;
    }
    p.keyBytes = eq;
    p.hasValue = true;
    p.name = trimBlanks(platform::decodeSettingsText(raw.left(eq)));
    p.value = platform::decodeSettingsText(raw.mid(eq + 1));
    return p;
}

bool sameName(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

QString unquote(const QString& value) {
    QString v = trimBlanks(value);
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
    return v;
}

// Index range [first, last) of the lines of the first section called `section`;
// first is the section line itself. Returns false when there is no such section.
bool findSection(const QByteArray& file, const std::vector<Line>& lines, const QString& section, size_t& first,
                 size_t& last) {
    for (size_t i = 0; i < lines.size(); ++i) {
        Parsed p = parse(file, lines[i]);
        if (p.kind != Kind::Section || !sameName(p.name, section)) continue;
        first = i;
        last = i + 1;
        while (last < lines.size() && parse(file, lines[last]).kind != Kind::Section) ++last;
        return true;
    }
    return false;
}

}  // namespace

QString trimBlanks(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text.at(b))) ++b;
    while (e > b && isBlank(text.at(e - 1))) --e;
    return text.mid(b, e - b);
}

QString trimTrailingBlanks(const QString& text) {
    qsizetype e = text.size();
    while (e > 0 && isBlank(text.at(e - 1))) --e;
    return text.left(e);
}

QString cutToBytes(const QString& text, qsizetype maxBytes) {
    // At most four bytes a UTF-16 unit: a short text fits as it is.
    if (text.size() * 4 <= maxBytes || platform::encodeSettingsText(text).size() <= maxBytes) return text;
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        bytes += platform::encodeSettingsText(text.mid(i, len)).size();
        if (bytes > maxBytes) break;
        i += len;
    }
    return text.left(i);
}

namespace {

bool isBlankByte(char c) { return c == ' ' || c == '\t'; }

bool isAscii(const char* b, const char* e) {
    for (; b != e; ++b)
        if (static_cast<unsigned char>(*b) >= 0x80) return false;
    return true;
}

bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Bytes [b, e) with the blanks at both ends left out.
void trimBytes(const char*& b, const char*& e) {
    while (b < e && isBlankByte(*b)) ++b;
    while (e > b && isBlankByte(e[-1])) --e;
}

// A name as the reader looks for it: trimmed, and as lower-case bytes when it is ASCII.
struct WantedName {
    explicit WantedName(const QString& name) : text(trimBlanks(name)), ascii(isAscii(text)) {
        if (ascii)
            for (QChar c : text) lower += lowerAscii(static_cast<char>(c.unicode()));
    }
    // Does the name spelt by bytes [b, e) of the file, blanks around it left out, match?
    bool matches(const char* b, const char* e) const {
        trimBytes(b, e);
        if (ascii && isAscii(b, e)) {
            if (e - b != lower.size()) return false;
            for (qsizetype i = 0; b != e; ++b, ++i)
                if (lowerAscii(*b) != lower[i]) return false;
            return true;
        }
        // Letters outside ASCII: decode and compare as the toolkit folds case.
        return sameName(trimBlanks(platform::decodeSettingsText(QByteArray::fromRawData(b, e - b))), text);
    }
    QString text;
    bool ascii;
    QByteArray lower;
};

}  // namespace

std::optional<QString> findValue(const QByteArray& file, const QString& sectionName, const QString& keyName) {
    const WantedName section(sectionName), key(keyName);
    // One pass over the bytes: into the first section of that name, out at the next
    // section line. Only the value found is decoded.
    bool inSection = false;
    const char* const data = file.constData();
    const char* const fileEnd = data + file.size();
    for (const char* line = data; line < fileEnd;) {
        const char* lf = static_cast<const char*>(memchr(line, '\n', fileEnd - line));
        const char* next = lf ? lf + 1 : fileEnd;
        const char* end = lf ? lf : fileEnd;
        if (end > line && end[-1] == '\r') --end;
        const char* b = line;
        const char* e = end;
        line = next;
        trimBytes(b, e);
        if (b == e) continue;
        if (*b == '[') {
            // The name runs to the last ']' of the line. A ']' may be the second byte of
            // a two-byte character, so a line with other than ASCII is decoded first.
            if (inSection) return std::nullopt;
            if (isAscii(b, e)) {
                const char* close = e;
                while (close > b && close[-1] != ']') --close;
                const char* nameEnd = close > b + 1 ? close - 1 : e;
                const char* nameBegin = b + 1;
                trimBytes(nameBegin, nameEnd);
                inSection = section.matches(nameBegin, nameEnd);
            } else {
                const QString lead = platform::decodeSettingsText(QByteArray::fromRawData(b, e - b));
                const qsizetype close = lead.lastIndexOf(u']');
                inSection = sameName(trimBlanks(lead.mid(1, close < 0 ? -1 : close - 1)), section.text);
            }
            continue;
        }
        if (!inSection) continue;
        // '=' is a single byte in GB18030 and never part of a multi-byte character.
        const char* eq = static_cast<const char*>(memchr(b, '=', e - b));
        if (!key.matches(b, eq ? eq : e)) continue;
        // The first line naming the key decides, a bare "key" line (no value) too.
        if (!eq) return std::nullopt;
        return unquote(platform::decodeSettingsText(QByteArray::fromRawData(eq + 1, end - (eq + 1))));
    }
    return std::nullopt;
}

QByteArray setValue(const QByteArray& file, const QString& sectionName, const QString& keyName, const QString& value) {
    const QString section = trimBlanks(sectionName), key = trimBlanks(keyName);
    const QByteArray encodedValue = platform::encodeSettingsText(value);
    const QByteArray newLine = platform::encodeSettingsText(key) + '=' + encodedValue;
    const auto lines = splitLines(file);
    size_t first = 0, last = 0;

    if (!findSection(file, lines, section, first, last)) {
        QByteArray out = file;
        if (!out.isEmpty()) {
            if (!out.endsWith('\n')) out += "\r\n";
            if (!lines.empty() && parse(file, lines.back()).kind != Kind::Other) out += "\r\n";
        }
        out += '[' + platform::encodeSettingsText(section) + "]\r\n" + newLine + "\r\n";
        return out;
    }

    size_t lastContent = first;
    for (size_t i = first + 1; i < last; ++i) {
        Parsed p = parse(file, lines[i]);
        if (p.kind == Kind::Key && sameName(p.name, key)) {
            // Keep the key as it is spelt in the file; replace what follows it.
            QByteArray out = file;
            const Line& l = lines[i];
            out.replace(l.begin, l.end - l.begin, file.mid(l.begin, p.keyBytes) + '=' + encodedValue);
            return out;
        }
        if (p.kind != Kind::Other) lastContent = i;
    }

    const Line& after = lines[lastContent];
    QByteArray out = file;
    if (after.terminated)
        out.insert(after.next, newLine + "\r\n");
    else
        out.insert(after.next, "\r\n" + newLine);
    return out;
}

}  // namespace ini
