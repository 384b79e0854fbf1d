#include "platform/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace platform {
namespace {

constexpr const char* kSettingsCharset = "GB18030";
constexpr char16_t kEuro = 0x20AC;
constexpr unsigned char kEuroByte = 0x80;  // code page 936's euro sign
constexpr char16_t kEscapeBase = 0xDC00;   // a byte that does not decode, kept as U+DC80..U+DCFF

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // (iconv_t)-1 is how iconv_open says it failed.
    bool valid() const { return reinterpret_cast<std::intptr_t>(cd_) != -1; }

    // Converts all of `in`, handing converted bytes to onGood; at an invalid or
    // truncated sequence hands its first byte to onBad and goes on after that byte.
    template <typename OnGood, typename OnBad>
    void run(const QByteArray& in, OnGood onGood, OnBad onBad) {
        if (!valid() || in.isEmpty()) return;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.constData());
        size_t srcLeft = static_cast<size_t>(in.size());
        char buffer[4096];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            if (dst != buffer) onGood(QByteArray(buffer, static_cast<qsizetype>(dst - buffer)));
            if (rc != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) continue;
            onBad(static_cast<unsigned char>(*src));
            ++src;
            --srcLeft;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
    }

private:
    iconv_t cd_;
};

// One converter each way for the thread, reset before every use: opening one costs
// more than converting a settings line.
Converter& decoder() {
    thread_local Converter conv("UTF-8", kSettingsCharset);
    return conv;
}
Converter& encoder() {
    thread_local Converter conv(kSettingsCharset, "UTF-8");
    return conv;
}

bool isAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

bool isEscapedByte(const QString& text, qsizetype i) {
    const char16_t c = text.at(i).unicode();
    const bool paired = i > 0 && text.at(i - 1).isHighSurrogate();
    return !paired && c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF;
}

}  // namespace

QByteArray encodeSettingsText(const QString& text) {
    // ASCII is the same in every byte.
    if (isAscii(text)) return text.toLatin1();
    QByteArray out;
    Converter& conv = encoder();
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) {
        if (end > runStart)
            conv.run(
                text.mid(runStart, end - runStart).toUtf8(), [&](const QByteArray& b) { out += b; },
                [&](unsigned char) { out += '?'; });
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c != kEuro && !isEscapedByte(text, i)) continue;
        flush(i);
        out += c == kEuro ? char(kEuroByte) : char(c - kEscapeBase);
        runStart = i + 1;
    }
    flush(text.size());
    return out;
}

QString decodeSettingsText(const QByteArray& bytes) {
    if (isAscii(bytes)) return QString::fromLatin1(bytes);
    QString out;
    Converter& conv = decoder();
    conv.run(
        bytes, [&](const QByteArray& b) { out += QString::fromUtf8(b); },
        [&](unsigned char bad) { out += QChar(bad == kEuroByte ? kEuro : char16_t(kEscapeBase + bad)); });
    return out;
}

}  // namespace platform
