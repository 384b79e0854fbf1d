#include "PageScript.h"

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
