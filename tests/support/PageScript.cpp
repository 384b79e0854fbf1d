#include "PageScript.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <gtest/gtest.h>

QString runScript(QWebEnginePage* page, const QString& script) {
    QString result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& v) {
        result = v.toString();
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << script.toStdString();
    return result;
}

int loadsEnded(const QSignalSpy& progress) {
    int ended = 0;
    for (const QList<QVariant>& args : progress) ended += args.at(0).toInt() == -1;
    return ended;
}
