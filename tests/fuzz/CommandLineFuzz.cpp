// The command line under arbitrary arguments: nothing crashes; the result is run, help,
// version or an error with its reason; the toolkit's options that take a value pass
// through (the value whatever it is); help and version come only when asked for.
#include "app/CommandLine.h"

#include <QDir>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

const char* const kWords[] = {"--help", "-h", "--version", "-platform", "-display", "-style",    "--",
                              "-",      "-x", "--unknown", "",          " ",        "page.html", "http://127.0.0.1/",
                              "/",      "."};

QStringList arguments(FuzzedDataProvider& in) {
    QStringList args;
    const int count = in.ConsumeIntegralInRange<int>(0, 6);
    for (int i = 0; i < count; ++i) {
        if (in.ConsumeBool())
            args << QString::fromUtf8(kWords[in.ConsumeIntegralInRange<size_t>(0, std::size(kWords) - 1)]);
        else
            args << QString::fromStdString(in.ConsumeRandomLengthString(40));
    }
    return args;
}

bool same(const CommandLine& a, const CommandLine& b) {
    return a.action == b.action && a.address == b.address && a.error == b.error;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const QString toolkitOption = QString::fromUtf8(kWords[in.ConsumeIntegralInRange<int>(3, 5)]);
    const QString toolkitValue = QString::fromStdString(in.ConsumeRandomLengthString(20));
    const QStringList args = arguments(in);
    const QString here = QDir::currentPath();

    const CommandLine c = parseCommandLine(args, here);
    switch (c.action) {
        case CommandLine::Run:
            if (!c.error.isEmpty()) std::abort();
            break;
        case CommandLine::Error:
            if (c.error.isEmpty()) std::abort();
            break;
        case CommandLine::Help:
            if (!args.contains(u"--help") && !args.contains(u"-h")) std::abort();
            break;
        case CommandLine::Version:
            if (!args.contains(u"--version")) std::abort();
            break;
        default: std::abort();
    }
    // A toolkit option and its value in front change nothing.
    if (!same(parseCommandLine(QStringList{toolkitOption, toolkitValue} + args, here), c)) std::abort();
    // So much text is no address: with nothing but blanks given, the result is an error.
    if (args.size() == 1 && args.front().trimmed().isEmpty() && c.action != CommandLine::Error) std::abort();
    return 0;
}
