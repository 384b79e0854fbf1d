/*
 * Drives a web page from tests. Scripts run in the main or the application world and the caller
 * blocks on their result. Finished loads are counted from a progress spy, and the pointer or a
 * right click is steered onto the page's drawing.
 */
#include "PageScript.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <gtest/gtest.h>

namespace {
QString run(QWebEnginePage* page, const QString& script, quint32 world) {
    QString result;
    bool done = false;
    // The callback fills the locals. If no result comes within 10 s, the expectation fails with
    // the script as its message and an empty string is returned.
    page->runJavaScript(script, world, [&](const QVariant& v) {
        result = v.toString();
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << script.toStdString();
    return result;
}
}  // namespace

QString runScript(QWebEnginePage* page, const QString& script) {
    return run(page, script, QWebEngineScript::MainWorld);
}

QString runIsolatedScript(QWebEnginePage* page, const QString& script) {
    return run(page, script, QWebEngineScript::ApplicationWorld);
}

int loadsEnded(const QSignalSpy& progress) {
    int ended = 0;
    // A value of -1 in the first signal argument marks the end of a load.
    for (const QList<QVariant>& args : progress) ended += args.at(0).toInt() == -1;
    return ended;
}

bool pointAt(QWidget* surface, QPoint at, const std::function<bool()>& shown) {
    for (int step = 0; step < 20; ++step) {
        // Each step moves one pixel right or left in turn, then back onto the point; twenty steps
        // with up to 500 ms each.
        QTest::mouseMove(surface, at + QPoint(step % 2 ? -1 : 1, 0));
        QTest::mouseMove(surface, at);
        if (QTest::qWaitFor(shown, 500)) return true;
    }
    return false;
}

QMenu* openContextMenu(QWidget* surface, QPoint at) {
    QTest::mouseMove(surface, at);
    QTest::mouseClick(surface, Qt::RightButton, {}, at);
    QMenu* menu = nullptr;
    (void)QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 10000);
    return menu;
}
