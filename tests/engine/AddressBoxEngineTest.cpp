/*
 * Drives the browser's address and search box with real keys on a real engine view, with local
 * pages from a loopback server. A request interceptor blocks every request to another host and
 * records the main-frame ones, so the tests can read which search address a typed phrase produced
 * without any network. SetUp builds and shows the main window, waits until its home page has
 * loaded, then attaches the interceptor. One test checks the query sent to each chosen search
 * site, from the main window and from a pop-up. The other checks that only an address that loaded
 * is kept and offered again.
 */
#include "app/Settings.h"
#include "browser/FrmBrowser.h"
#include "page/TypedAddresses.h"
#include "skin/AddressSuggestions.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedMail.h"
#include "support/TempHome.h"
#include "webview/ComponentSettings.h"
#include "webview/EngineWebView.h"
#include "windows/FrmWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMutex>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// The pages a view asks for away from this machine, each refused before it leaves: no
// network is needed to read what a search would have asked.
class FarRequests : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (info.requestUrl().host() == QLatin1String("127.0.0.1")) return;
        info.block(true);
        if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
        QMutexLocker lock(&mutex_);
        seen_ << info.requestUrl().toString(QUrl::FullyEncoded);
    }
    // Hands back a copy taken under the lock, so a test can poll it while requests still arrive.
    QStringList seen() const {
        QMutexLocker lock(&mutex_);
        return seen_;
    }

private:
    mutable QMutex mutex_;
    QStringList seen_;
};

// The cast requires a view built by EngineWebView::factory. The page does not take `requests`
// over, so it must outlive the page's loading.
void watch(WebView* view, FarRequests& requests) {
    static_cast<EngineWebView*>(view)->engineView()->page()->setUrlRequestInterceptor(&requests);
}

// Typed key by key; a letter no key of the test's keymap has comes as a keyboard
// layout gives it, as text.
void typeAndEnter(skin::SkinTextBox* box, const QString& text) {
    // Selecting all makes the typed text replace whatever the box shows, such as the current
    // address.
    box->setFocus();
    box->selectAll();
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(box, char(c.unicode()));
        } else {
            // A non-ASCII letter such as "ü" arrives as Key_unknown carrying the letter as text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QApplication::sendEvent(box, &release);
        }
    }
    QTest::keyClick(box, Qt::Key_Return);
}

class AddressBoxEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.addPage("/page", "<!DOCTYPE html><html><head><title>Served</title></head><body>here</body></html>");
        server.addPage("/other", "<!DOCTYPE html><html><head><title>Other</title></head><body>there</body></html>");
        platform::setComponentHomePage(server.url("/page"));
        IniPath = home.file("Tessorin.ini");
        settings::loadAppSettings(IniPath);
        w = new FrmBrowser(EngineWebView::factory(dialogs));
        w->dialogs = &dialogs;
        w->show();
        // Waiting for the home page's title means each test starts from a loaded page.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblTitle->caption() == "Served"; }, 20000));
        watch(w->SPLBRWSR, requests);
    }
    // Runs before the members are destroyed, so the window goes while the dialogs and interceptor
    // it uses still exist.
    void TearDown() override { delete w; }

    TempHome home;
    LoopbackServer server;
    ScriptedDialogs dialogs;
    FarRequests requests;
    FrmBrowser* w = nullptr;
};

// What the view asks of each search site for words typed in the main window, by the
// site its selector shows, and in a pop-up window, of the first site.
TEST_F(AddressBoxEngineTest, WordsAskTheChosenSiteWithTheWordsAsItsQuery) {
    // Site -1 leaves the selector as it is, which gives the first site. The expected queries show
    // the space as %20, "ü" as %C3%BC and "+" as %2B.
    const struct {
        int site;
        const char* query;
    } cases[] = {{-1, "https://www.google.com/search?q=weather%20berlin%20%C3%BC%2B1"},
                 {1, "https://www.baidu.com/s?wd=weather%20berlin%20%C3%BC%2B1"},
                 {2, "https://www.bing.com/search?q=weather%20berlin%20%C3%BC%2B1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        if (c.site >= 0) {
            QTest::mouseClick(w->BtnSearch, Qt::LeftButton, {}, QPoint(2, 2));
            QTest::mouseClick(w->LblSearcher[c.site], Qt::LeftButton, {}, QPoint(2, 2));
        }
        typeAndEnter(w->TxtSearch, QString::fromUtf8("weather berlin ü+1"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return requests.seen().contains(QLatin1String(c.query)); }, 20000))
            << requests.seen().join(' ').toStdString();
    }
    // Search words are never recorded as typed addresses.
    EXPECT_TRUE(TypedAddresses::user().all().isEmpty()) << "words are not addresses to keep";

    const QString start = server.url("/page");
    FrmWindow* popup = FrmWindow::open(EngineWebView::factory(dialogs), &start);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->SPLBRWSR->LocationURL() == start; }, 20000));
    FarRequests popupRequests;
    watch(popup->SPLBRWSR, popupRequests);
    // A leading "?" makes the rest a search on the first site even though it looks like an
    // address.
    typeAndEnter(popup->TxtSearch, QStringLiteral("?example.com"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return popupRequests.seen().contains("https://www.google.com/search?q=example.com"); }, 20000))
        << popupRequests.seen().join(' ').toStdString();
    // Deleted while popupRequests is still alive, since that interceptor is attached to its page.
    delete popup;
}

// An address typed that loaded is kept as the view shows it and is offered again; the
// keys take it and the engine loads it.
TEST_F(AddressBoxEngineTest, AnAddressTypedThatLoadedIsOfferedAgain) {
    typeAndEnter(w->TxtSearch, server.url("/other"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblTitle->caption() == "Other"; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !TypedAddresses::user().all().isEmpty(); }, 10000));
    EXPECT_EQ(TypedAddresses::user().all(), QStringList{server.url("/other")});

    // One that loads no page is not kept.
    typeAndEnter(w->TxtSearch, QStringLiteral("http://127.0.0.1:1/"));
    // Port 1 refuses the connection, so the load fails with this status and the list keeps its one
    // entry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblStatus->caption() == "Cannot open the page"; }, 20000));
    EXPECT_EQ(TypedAddresses::user().all(), QStringList{server.url("/other")});

    // Loading another page first makes the later return to /other show as a change of title.
    w->SPLBRWSR->Navigate(server.url("/page"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblTitle->caption() == "Served"; }, 20000));
    auto* list = w->findChild<skin::AddressSuggestions*>();
    ASSERT_NE(list, nullptr);
    w->TxtSearch->setFocus();
    w->TxtSearch->selectAll();
    // "127.0.0" is a prefix of the kept address, so the list offers exactly that one.
    QTest::keyClicks(w->TxtSearch, QStringLiteral("127.0.0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), server.url("/other"));
    // Counting the requests before and after proves the suggestion makes the engine ask for the
    // page once more.
    const qsizetype asked = server.requests.count("/other");
    QTest::keyClick(w->TxtSearch, Qt::Key_Down);
    QTest::keyClick(w->TxtSearch, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->LblTitle->caption() == "Other"; }, 20000));
    EXPECT_EQ(server.requests.count("/other"), asked + 1);
}

}  // namespace
