// The floor for the launch and memory benchmarks: the least a program on Qt WebEngine
// does to show a page in a window of its own. It loads argv[1] in a 640 x 480 window
// titled "Bare" and takes commands on standard input, one per line:
//   open N URL   opens N more windows with a view each, loading URL
//   close        closes and destroys those windows
// Nothing is done to give memory back beyond what the toolkit and the engine do.
#include <QApplication>
#include <QSocketNotifier>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <memory>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    if (argc < 2) return 2;

    // A profile on disk, as a browser keeps one.
    auto* profile = new QWebEngineProfile(QStringLiteral("Bare"), &app);
    auto makeView = [profile](const QUrl& url) {
        auto* view = new QWebEngineView;
        view->setPage(new QWebEnginePage(profile, view));
        view->setWindowTitle(QStringLiteral("Bare"));
        view->resize(640, 480);
        view->show();
        view->load(url);
        return view;
    };
    std::unique_ptr<QWebEngineView> main(makeView(QUrl(QString::fromLocal8Bit(argv[1]))));
    std::vector<QWebEngineView*> extra;

    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            commands.setEnabled(false);
            return;
        }
        pending.append(buffer, n);
        for (qsizetype lf; (lf = pending.indexOf('\n')) >= 0; pending.remove(0, lf + 1)) {
            const QList<QByteArray> words = pending.left(lf).simplified().split(' ');
            if (words.value(0) == "open" && words.size() == 3)
                for (int i = 0; i < words[1].toInt(); ++i) extra.push_back(makeView(QUrl(QString::fromUtf8(words[2]))));
            else if (words.value(0) == "close") {
                for (QWebEngineView* view : extra) delete view;
                extra.clear();
            }
        }
    });
    const int status = app.exec();
    for (QWebEngineView* view : extra) delete view;
    main.reset();
    return status;
}
