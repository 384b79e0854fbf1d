// The pop-up routing rules under arbitrary status texts, page addresses and settings:
// nothing crashes, a script address never routes, a local file asked for by a remote
// page never routes, and only a link address routes at all.
#include "page/PopupRouting.h"

#include <QUrl>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

// Prefixes that steer the fuzzer towards the interesting shapes.
const char* const kShapes[] = {"",
                               "http://",
                               "https://",
                               "file://",
                               "ftp://",
                               "javascript:",
                               " JavaScript:",
                               "\tvbscript:",
                               "file:///",
                               "/",
                               "FILE:",
                               "http://127.0.0.1/",
                               "java\nscript:"};

QString take(FuzzedDataProvider& in) {
    const char* shape = kShapes[in.ConsumeIntegralInRange<size_t>(0, std::size(kShapes) - 1)];
    return QString::fromUtf8(shape) + QString::fromStdString(in.ConsumeRandomLengthString(120));
}

// How the engine reads the text as an address, whatever spelling hides it.
QString engineScheme(const QString& text) {
    QString t = text;
    t.remove(u'\t').remove(u'\n').remove(u'\r');
    return QUrl::fromUserInput(t.trimmed()).scheme().toLower();
}

bool remote(const QString& pageAddress) {
    const QString scheme = QUrl(pageAddress).scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"ftp";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int mode = in.ConsumeIntegralInRange<int>(-2, 5);
    const QString status = take(in);
    const QString page = take(in);
    const PopupRoute route = routePopup(status, mode, page);
    if (route == PopupRoute::Nowhere) return 0;

    const QString scheme = engineScheme(status);
    if (scheme == u"javascript" || scheme == u"vbscript" || isScriptAddress(status)) std::abort();
    if (QUrl::fromUserInput(status.trimmed()).isLocalFile() && remote(page)) std::abort();
    if (!status.startsWith(u"http://") && !status.startsWith(u"https://") && !status.startsWith(u"file://") &&
        !status.startsWith(u"ftp://"))
        std::abort();
    if (status.endsWith(u"chm") && route != PopupRoute::Advertisements) std::abort();
    return 0;
}
