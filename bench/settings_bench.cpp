// In-process costs of the work done on every pointer move or resize event:
// the channel picker reads the settings file twice per move, the toolbar and the
// window layouts run on every size change, and a send builds the whole message.
#include "app/Settings.h"
#include "browser/MainLayout.h"
#include "browser/ToolBarLayout.h"
#include "mail/MimeMessage.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

void BM_ReadChannelName(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tessorin.ini");
    settings::ensureDefaultFile(file);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadIniValue(file, "Channel Name", "Channel9", "x"));
        benchmark::DoNotOptimize(ReadIniValue(file, "Channel URL", "Channel9", "x"));
    }
}
BENCHMARK(BM_ReadChannelName);

// One read of the default (32-line) file, and the floor beside it: opening, reading and
// closing that file with nothing done to its bytes.
void BM_ReadIniValue(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tessorin.ini");
    settings::ensureDefaultFile(file);
    for (auto _ : state) benchmark::DoNotOptimize(ReadIniValue(file, "Navigate Mode", "Popup", "0"));
}
BENCHMARK(BM_ReadIniValue);

void BM_OpenReadCloseFloor(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tessorin.ini");
    settings::ensureDefaultFile(file);
    const QByteArray path = QFile::encodeName(file);
    char buffer[4096];
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::read(fd, buffer, sizeof buffer));
        ::close(fd);
    }
}
BENCHMARK(BM_OpenReadCloseFloor);

void BM_WriteWindowSize(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tessorin.ini");
    settings::ensureDefaultFile(file);
    int w = 640;
    for (auto _ : state) {
        WriteIniValue(file, "Navigate Mode", "StartupWidth", QString::number(w++));
        WriteIniValue(file, "Navigate Mode", "StartupHeight", QString::number(w));
    }
}
BENCHMARK(BM_WriteWindowSize);

void BM_Layouts(benchmark::State& state) {
    int W = 640;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mainLayout(W, 600));
        benchmark::DoNotOptimize(ToolBarLayout(W, W - 16));
        W = W < 1600 ? W + 1 : 640;
    }
}
BENCHMARK(BM_Layouts);

void BM_BuildMessageWithAttachment(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.bin");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(static_cast<int>(state.range(0)), 'x')) < 0) {
        state.SkipWithError("cannot write the attachment");
        return;
    }
    f.close();
    platform::OutgoingMail mail{QString::fromUtf8("王小明"), "a@example.com", {}, "Subject", "Body", file};
    for (auto _ : state) benchmark::DoNotOptimize(platform::buildMimeMessage(mail));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildMessageWithAttachment)->Arg(64 << 10)->Arg(4 << 20);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
