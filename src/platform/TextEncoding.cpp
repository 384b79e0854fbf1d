#include "platform/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

constexpr const char* kSettingsCharset = "GB18030";

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; on an invalid or truncated sequence calls onBad with the
    // number of input bytes left and expects it to append a replacement and return how
    // many input bytes to skip.
    template <typename OnBad>
    QByteArray run(const QByteArray& in, OnBad onBad) {
        QByteArray out;
        if (!valid() || in.isEmpty()) return out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.constData());
        size_t srcLeft = static_cast<size_t>(in.size());
        char buffer[4096];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<qsizetype>(dst - buffer));
            if (rc != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) continue;
            size_t skip = onBad(out);
            skip = std::min(skip, srcLeft);
            src += skip;
            srcLeft -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

QByteArray encodeSettingsText(const QString& text) {
    // GB18030 spells every Unicode scalar value; only a lone surrogate cannot be
    // converted, and it becomes '?'.
    Converter conv(kSettingsCharset, "UTF-8");
    return conv.run(text.toUtf8(), [](QByteArray& out) {
        out.append('?');
        return size_t{1};
    });
}

QString decodeSettingsText(const QByteArray& bytes) {
    Converter conv("UTF-8", kSettingsCharset);
    return QString::fromUtf8(conv.run(bytes, [](QByteArray& out) {
        out.append("\xEF\xBF\xBD");
        return size_t{1};
    }));
}

}  // namespace platform
