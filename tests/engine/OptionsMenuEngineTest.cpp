#include "support/PageScript.h"
#include "support/TopLevels.h"
#include "windows/FrmWindow.h"
#include "app/Settings.h"
#include "browser/FrmBrowser.h"
#include "webview/ComponentSettings.h"
#include "webview/EngineWebView.h"
#include "webview/InternetOptions.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedMail.h"
#include "support/TempHome.h"

#include "page/TypedAddresses.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

// The options menu's page commands on the real engine, against pages served here.
namespace {

QByteArray png() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class OptionsMenuEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.addPage("/page",
                       "<!DOCTYPE html><html><head><title>Pictured</title></head>"
                       "<body><p id='words'>Some words</p><img src='/pic.png'></body></html>");
        server.addPage("/pic.png", png(), "image/png");
        server.addPage("/cookie",
                       "<!DOCTYPE html><html><head><title>Cookie</title></head><body><script>"
                       "window.hadCookie = document.cookie;"
                       "document.cookie = 'visit=1; max-age=3600; path=/';"
                       "</script></body></html>");
        platform::setComponentHomePage(server.url("/page"));
        IniPath = home.file("Tessorin.ini");
        settings::loadAppSettings(IniPath);
        w = new FrmBrowser(EngineWebView::factory(dialogs));
        w->dialogs = &dialogs;
        w->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblTitle->caption() == "Pictured"; }, 20000));
    }
    void TearDown() override { delete w; }

    QWebEnginePage* page() const { return static_cast<EngineWebView*>(w->SPLBRWSR)->engineView()->page(); }
    QString script(const QString& js) { return runScript(page(), js); }
    // Shows the bundled page `name`, beside the start page `start`, once it has loaded.
    void showBundledPage(const QString& start, const char* name) {
        const QString address = start.left(start.lastIndexOf('/') + 1) + QLatin1String(name);
        w->SPLBRWSR->Navigate(address);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->SPLBRWSR->LocationURL() == address; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return script("document.readyState") == "complete"; }, 20000));
    }

    TempHome home;
    LoopbackServer server;
    ScriptedDialogs dialogs;
    FrmBrowser* w = nullptr;
};

TEST_F(OptionsMenuEngineTest, ViewSourceShowsThePagesSource) {
    w->RunMenuCommand(4);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return w->SPLBRWSR->LocationURL() == "view-source:" + server.url("/page"); }, 20000))
        << w->SPLBRWSR->LocationURL().toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return script("document.body.innerText").contains("<p id=\"words\">") ||
                   script("document.body.innerText").contains("<p id='words'>");
        },
        10000))
        << script("document.body.innerText").toStdString();
}

// Save as in both formats, then Open: the page comes back with its words and its
// picture drawn, whichever format was chosen in the dialog or typed.
TEST_F(OptionsMenuEngineTest, SavedPagesOpenAgainWithTheirPictures) {
    const QString folder = home.file("saved");
    QDir().mkpath(folder);
    const struct {
        const char* answer;
        int filter;  // the one left chosen in the dialog
        const char* file;
        const char* pictures;  // the folder beside it, or none for an archive
    } cases[] = {
        {"complete.html", 0, "complete.html", "complete_files"},
        {"archive", 1, "archive.mht", nullptr},
        {"typed.mhtml", 0, "typed.mhtml", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Saved once the page has loaded: the engine gives up on a page it is replacing.
        QSignalSpy loaded(w->SPLBRWSR, &WebView::DocumentComplete);
        w->SPLBRWSR->Navigate(server.url("/page"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !loaded.isEmpty() && w->LblTitle->caption() == "Pictured" &&
                       w->SPLBRWSR->LocationURL() == server.url("/page");
            },
            20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return script("String(document.images[0].naturalWidth)") == "8"; }, 10000));
        dialogs.asked.clear();
        dialogs.answers << folder + "/" + c.answer;
        dialogs.chosenFilters << c.filter;
        w->RunMenuCommand(3);
        const QString saved = folder + "/" + c.file;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(saved).size() > 0; }, 20000))
            << QDir(folder).entryList().join(' ').toStdString() << ", asked " << dialogs.asked.size();
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_TRUE(dialogs.asked.front().startsWith("Save Web Page|" + platform::kSavePageFilter + "|"));
        EXPECT_TRUE(dialogs.asked.front().endsWith("/Pictured.htm")) << "the proposed name has its format's extension";
        if (c.pictures) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder + "/" + c.pictures + "/pic.png"); }, 20000));
            EXPECT_EQ(TempHome::readFile(folder + "/" + c.pictures + "/pic.png"), png());
        } else {
            // Whole once its last part is closed.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    const QByteArray archive = TempHome::readFile(saved);
                    return archive.contains("Content-Location: " + server.url("/pic.png").toUtf8()) &&
                           archive.trimmed().endsWith("--");
                },
                10000))
                << "the archive holds the picture";
            EXPECT_FALSE(QFileInfo::exists(folder + "/" + QFileInfo(saved).completeBaseName() + "_files"));
        }

        server.requests.clear();
        dialogs.answers << saved;
        w->RunMenuCommand(5);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return w->SPLBRWSR->LocationURL() == QUrl::fromLocalFile(saved).toString() &&
                       w->LblStatus->caption() == "Done";
            },
            20000));
        // An archive runs no script of its own: the checks run in a world of the test's.
        auto inPage = [&](const QString& js) { return runIsolatedScript(page(), js); };
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return inPage(
                           "document.getElementById('words') ? "
                           "document.getElementById('words').textContent : ''") == "Some words";
            },
            10000));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return inPage(
                           "String(document.images.length && document.images[0].complete && "
                           "document.images[0].naturalWidth)") == "8";
            },
            10000))
            << "the picture is drawn";
        EXPECT_EQ(server.requests.count("/pic.png"), 0) << "the picture came from the saved file, not the server";
    }
}

TEST_F(OptionsMenuEngineTest, OpenLoadsTheChosenLocalPageAndCancellingChangesNothing) {
    dialogs.answers << "";
    w->RunMenuCommand(5);
    EXPECT_EQ(w->SPLBRWSR->LocationURL(), server.url("/page"));
    const QString local = home.file("local page.html");
    TempHome::writeFile(local, "<html><head><title>Local page</title></head><body>here</body></html>");
    dialogs.answers << local;
    w->RunMenuCommand(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblTitle->caption() == "Local page"; }, 20000));
    EXPECT_EQ(w->SPLBRWSR->LocationURL(), QUrl::fromLocalFile(local).toString());
}

// Internet Options: the home page set there is where Home goes next, and deleting the
// browsing data removes a cookie a page has set and the addresses typed before.
TEST_F(OptionsMenuEngineTest, InternetOptionsSetTheHomePageAndDeleteCookiesAndTypedAddresses) {
    w->TxtSearch->setText(server.url("/cookie"));
    w->TxtSearch->setFocus();
    QTest::keyClick(w->TxtSearch, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblTitle->caption() == "Cookie"; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !TypedAddresses::user().all().isEmpty(); }, 10000));
    EXPECT_EQ(TypedAddresses::user().all(), QStringList{server.url("/cookie")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return script("document.cookie") == "visit=1"; }, 10000));
    // A second visit finds the cookie of the first.
    w->SPLBRWSR->Refresh();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return server.requests.count("/cookie") == 2 && w->LblStatus->caption() == "Done"; }, 20000));
    EXPECT_EQ(script("window.hadCookie"), "visit=1");

    w->RunMenuCommand(8);
    platform::ComponentSettingsDialog* dialog = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<platform::ComponentSettingsDialog*>(t); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    dialog->useCurrent();
    EXPECT_EQ(dialog->homePage->text(), server.url("/cookie"));
    // The button acts, and the dialog says what went.
    QPushButton* clear = nullptr;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == "Delete &Browsing Data") clear = b;
    ASSERT_NE(clear, nullptr);
    QTest::mouseClick(clear, Qt::LeftButton);
    QLabel* said = nullptr;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().startsWith("Deleted:")) said = label;
    ASSERT_NE(said, nullptr) << "the button acts with no word";
    EXPECT_EQ(said->text(),
              "Deleted: the cookies, the cache, the list of visited pages and the addresses typed before.");
    EXPECT_TRUE(TypedAddresses::user().all().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(TypedAddresses::userFile()));
    QApplication::processEvents();
    EXPECT_TRUE(said->isVisible());
    EXPECT_TRUE(dialog->rect().contains(QRect(said->mapTo(dialog, QPoint(0, 0)), said->sizeHint())))
        << "the words lie outside the dialog";
    dialog->accept();

    // A load started while the engine is still emptying its cache can stall; like a
    // user, the test stops it and asks again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            w->SPLBRWSR->Navigate(server.url("/page"));
            if (QTest::qWaitFor([&] { return w->LblTitle->caption() == "Pictured"; }, 3000)) return true;
            w->SPLBRWSR->Stop();
            return false;
        },
        30000));
    QTest::mouseClick(w->BtnToolBar[0], Qt::LeftButton, {}, QPoint(3, 3));  // Home Page
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblTitle->caption() == "Cookie"; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblStatus->caption() == "Done"; }, 20000));
    EXPECT_EQ(server.requests.count("/cookie"), 3);
    EXPECT_EQ(script("window.hadCookie"), "") << "the cookie went with the browsing data";
}

// An empty home page, or one the view refuses, leaves Home, New Window and the pop-up's
// home button at the start page.
TEST_F(OptionsMenuEngineTest, AnEmptyOrUnusableHomePageGivesTheStartPage) {
    const QString start = QUrl(platform::startPage()).toString();
    for (const char* home : {"", "   ", "[::1"}) {  // the last is no address the view can take
        SCOPED_TRACE(home);
        platform::setComponentHomePage(QString::fromLatin1(home));
        w->SPLBRWSR->Navigate(server.url("/page"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->SPLBRWSR->LocationURL() == server.url("/page"); }, 20000));
        QTest::mouseClick(w->BtnToolBar[0], Qt::LeftButton, {}, QPoint(3, 3));  // Home Page
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->SPLBRWSR->LocationURL() == start; }, 20000))
            << w->SPLBRWSR->LocationURL().toStdString();

        w->RunMenuCommand(6);  // New Window
        FrmWindow* p = nullptr;
        for (FrmWindow* t : visibleWindows<FrmWindow>()) p = t;
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return p->SPLBRWSR->LocationURL() == start; }, 20000));
        p->SPLBRWSR->Navigate(server.url("/page"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return p->SPLBRWSR->LocationURL() == server.url("/page"); }, 20000));
        QTest::mouseClick(p->BtnNavigate[5], Qt::LeftButton, {}, QPoint(3, 3));  // the pop-up's home
        EXPECT_TRUE(QTest::qWaitFor([&] { return p->SPLBRWSR->LocationURL() == start; }, 20000));
        delete p;
    }
}

const char* const kBundledPages[] = {"start.html", "home.html", "music.html",
                                     "forum.html", "surf.html", "advertisements.html"};

// The bundled pages fit the smallest window the program offers, 640 x 480, with no
// scroll bar either way.
TEST_F(OptionsMenuEngineTest, TheBundledPagesFitTheSmallestWindowWithoutAScrollBar) {
    w->RunMenuCommand(0);  // 640 x 480
    const QString start = QUrl(platform::startPage()).toString();
    for (const char* name : kBundledPages) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(showBundledPage(start, name));
        const QString fits = script(
            "String(document.documentElement.scrollHeight <= innerHeight &&"
            " document.documentElement.scrollWidth <= innerWidth) + ' ' + document.documentElement.scrollHeight +"
            " ' in ' + innerHeight");
        EXPECT_TRUE(fits.startsWith("true")) << fits.toStdString();
    }
}

// The bundled pages are marked as English, each Chinese word in them as Chinese (so
// that a screen reader says it, and the engine picks its face, in that language), and
// they are drawn in a regular Liberation Sans: read back from the page as drawn, where
// the body's text measures as that face does and as no fallback would.
TEST_F(OptionsMenuEngineTest, TheBundledPagesAreMarkedWithTheirLanguagesAndDrawnInTheirFace) {
    const QString start = QUrl(platform::startPage()).toString();
    for (const char* name : kBundledPages) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(showBundledPage(start, name));
        EXPECT_EQ(script("document.documentElement.lang"), "en");
        // Every piece of text with a Chinese character in it, and the language it is in.
        const QString unmarked = script(
            "(function(){var out=[],walk=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT);"
            "while(walk.nextNode()){var t=walk.currentNode;if(!/[\\u3400-\\u9fff]/.test(t.data))continue;"
            "var marked=t.parentElement.closest('[lang]');"
            "if(!marked||!/^zh(-|$)/.test(marked.lang))out.push(t.data.trim());}return out.join(' | ');})()");
        EXPECT_EQ(unmarked, "") << "Chinese not marked as Chinese";
        const QString drawn = script(
            "(function(){function width(family){var s=document.createElement('span');"
            "s.textContent='Regular text 0123 Wgy';s.style.cssText='position:absolute;white-space:nowrap;"
            "font-size:40px'+(family?';font-family:'+family:'');document.body.appendChild(s);"
            "var w=s.getBoundingClientRect().width;s.remove();return w;}"
            "var own=width(''),face=width('\"Liberation Sans\"');"
            "return [own===face,face!==width('\"DejaVu Sans\"')&&face!==width('serif')&&face!==width('monospace'),"
            "getComputedStyle(document.body).fontWeight].join(' ');})()");
        EXPECT_EQ(drawn, "true true 400") << "as the face, a face of its own, its weight";
    }
}

}  // namespace
