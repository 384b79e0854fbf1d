#include "app/Settings.h"
#include "browser/FrmBrowser.h"
#include "page/TypedAddresses.h"
#include "skin/AddressSuggestions.h"
#include "support/Contrast.h"
#include "support/ScriptedWebView.h"
#include "support/TempHome.h"
#include "windows/FrmWindow.h"

#include <QAccessible>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The same address box behaviour in both browser windows.
enum class Window { Main, Popup };

class AddressSuggestionsTest : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        IniPath = home.file("Tessorin.ini");
        ASSERT_TRUE(settings::ensureDefaultFile(IniPath));
        if (GetParam() == Window::Main) {
            main = new FrmBrowser(ScriptedWebView::factory(&view));
            window = main;
            box = main->TxtSearch;
            go = main->BtnNavigate[4];
        } else {
            popup = FrmWindow::open(ScriptedWebView::factory(&view), nullptr);
            window = popup;
            box = popup->TxtSearch;
            go = popup->BtnNavigate[4];
        }
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        list = window->findChild<skin::AddressSuggestions*>();
        ASSERT_NE(list, nullptr);
        view->calls.clear();
    }
    void TearDown() override { delete window; }

    static void keep(std::initializer_list<const char*> newestLast) {
        for (const char* address : newestLast) ASSERT_TRUE(TypedAddresses::user().add(QString::fromLatin1(address)));
    }
    void typeAnew(const char* text) {
        box->setText(QString());
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
        QTest::keyClicks(box, QString::fromUtf8(text));
        QTest::qWait(1);  // the list follows the key the box has taken
    }
    QStringList shown() const {
        QStringList rows;
        if (!list->isVisible()) return rows;
        for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
        return rows;
    }

    TempHome home;
    FrmBrowser* main = nullptr;
    FrmWindow* popup = nullptr;
    QWidget* window = nullptr;
    skin::SkinTextBox* box = nullptr;
    QWidget* go = nullptr;
    ScriptedWebView* view = nullptr;
    skin::AddressSuggestions* list = nullptr;
};

TEST_P(AddressSuggestionsTest, TypingOffersTheKeptAddressesAndTheKeysTakeOne) {
    keep({"https://example.org/docs", "http://www.example.com/a", "http://other.example/", "https://exact.example.com/"});
    typeAnew("exa");
    ASSERT_EQ(shown(), (QStringList{"https://exact.example.com/", "http://www.example.com/a", "https://example.org/docs"}));
    EXPECT_TRUE(box->hasFocus()) << "the keys stay in the box";
    EXPECT_EQ(list->accessibleName(), "Addresses typed before");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->role(), QAccessible::List);
    // Under the box, above the page.
    EXPECT_GE(list->mapTo(window, QPoint(0, 0)).y(), box->mapTo(window, QPoint(0, box->height())).y());
    EXPECT_EQ(window->childAt(list->mapTo(window, list->rect().center())), list->viewport());

    QTest::keyClicks(box, "m");
    QTest::qWait(1);
    ASSERT_EQ(shown(), (QStringList{"http://www.example.com/a", "https://example.org/docs"}));
    EXPECT_EQ(list->currentRow(), -1) << "nothing highlighted until the keys move";
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 0) << "round from the last to the first";
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(box->text(), "exam") << "moving through the list leaves the typed text";
    EXPECT_TRUE(view->calls.isEmpty());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(view->calls, QStringList{"Navigate(https://example.org/docs)"});
    EXPECT_FALSE(list->isVisible());

    // Enter with nothing highlighted goes where the typed text says.
    view->calls.clear();
    typeAnew("other.ex");
    ASSERT_EQ(shown(), QStringList{"http://other.example/"});
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(view->calls, QStringList{"Navigate(other.ex)"});

    // A click takes an address too.
    view->calls.clear();
    typeAnew("www.exam");
    ASSERT_EQ(shown().size(), 2);
    QListWidgetItem* second = list->item(1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(second).center());
    EXPECT_EQ(view->calls, QStringList{"Navigate(https://example.org/docs)"});
    EXPECT_FALSE(list->isVisible());

    // The go button goes where the typed text says and closes the list; so does the
    // page's address put into the box.
    view->calls.clear();
    typeAnew("exa");
    ASSERT_TRUE(list->isVisible());
    QTest::mouseClick(go, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(view->calls, QStringList{"Navigate(https://www.google.com/search?q=exa)"});
    typeAnew("exa");
    ASSERT_TRUE(list->isVisible());
    emit view->NavigateComplete2(QStringLiteral("http://elsewhere.example/"));
    EXPECT_FALSE(list->isVisible());

    // A key and Enter that come together: the list offered for the key stays shut.
    box->setText(QString());
    QTest::keyClick(box, 'e');
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::qWait(5);
    EXPECT_FALSE(list->isVisible());

    // Esc closes the list, and only the list: a load under way goes on until the next Esc.
    view->calls.clear();
    typeAnew("exa");
    emit view->ProgressChange(10, 100);
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(view->calls.isEmpty());
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(view->calls, QStringList{"Stop"});
}

// The list follows the box when the window's layout moves or widens it.
TEST_P(AddressSuggestionsTest, TheListFollowsTheBoxWhenTheWindowWidensIt) {
    keep({"http://www.example.com/a", "https://example.org/docs"});
    typeAnew("exa");
    ASSERT_TRUE(list->isVisible());
    auto underTheBox = [&] {
        return list->geometry() == QRect(box->mapTo(window, QPoint(-8, box->height() + 5)),
                                         QSize(box->width() + 16, list->height()));
    };
    EXPECT_TRUE(underTheBox());
    const int narrow = box->width();
    window->resize(900, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->width() > narrow; }, 2000));
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(underTheBox()) << "the list stayed where the narrower box was";
}

TEST_P(AddressSuggestionsTest, NothingOpensWithNothingToOfferOrWhenTheUserDidNotEdit) {
    typeAnew("exa");
    EXPECT_FALSE(list->isVisible()) << "no kept addresses";

    keep({"http://example.com/"});
    typeAnew("zz");
    EXPECT_FALSE(list->isVisible()) << "none starts so";

    // The page's address put into the box, and the caret moved through it, offer nothing.
    box->setText(QStringLiteral("http://example.com/"));
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::qWait(1);
    EXPECT_FALSE(list->isVisible());

    // Leaving the box closes the list.
    typeAnew("exa");
    ASSERT_TRUE(list->isVisible());
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->hasFocus(); }, 2000));
    EXPECT_FALSE(list->isVisible());

    // Rubbing the text out closes it.
    typeAnew("e");
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::qWait(1);
    EXPECT_FALSE(list->isVisible());

    // The list deleted meanwhile (another window's Internet Options) is offered no more.
    ASSERT_TRUE(TypedAddresses::user().forgetAll());
    typeAnew("exa");
    EXPECT_FALSE(list->isVisible());
}

// An address the user typed is kept once it has loaded; words, a load that failed and a
// load the box did not start are not.
TEST_P(AddressSuggestionsTest, AnAddressTypedIsKeptOnceItHasLoaded) {
    QWidget* stop = main ? main->BtnNavigate[3] : popup->BtnNavigate[3];
    QWidget* back = main ? main->BtnNavigate[0] : popup->BtnNavigate[0];
    const struct {
        const char* what;
        const char* typed;  // "" for a load the box did not start
        bool byGoButton;
        QWidget* thenPressed;  // a button pressed while it loads
        bool fails;
        const char* location;
        const char* keptFirst;
    } cases[] = {
        {"typed", "abc.example", false, nullptr, false, "http://abc.example/", "http://abc.example/"},
        {"by the go button", "localhost:8080", true, nullptr, false, "http://localhost:8080/", "http://localhost:8080/"},
        {"words", "weather berlin", false, nullptr, false, "https://www.google.com/search?q=weather%20berlin",
         "http://localhost:8080/"},
        {"failed", "nowhere.example", false, nullptr, true, "http://nowhere.example/", "http://localhost:8080/"},
        {"a link", "", false, nullptr, false, "http://linked.example/", "http://localhost:8080/"},
        {"stopped", "slow.example", false, stop, false, "http://slow.example/", "http://localhost:8080/"},
        {"left for the page before", "slow.example", false, back, false, "http://linked.example/",
         "http://localhost:8080/"},
        {"with a password", "http://me:secret@private.example/", false, nullptr, false,
         "http://me:secret@private.example/", "http://private.example/"},
        {"typed again", "abc.example", false, nullptr, false, "http://abc.example/", "http://abc.example/"},
        // the page loading before ends after Enter, before the typed address starts
        {"after a late end", "late.example", false, nullptr, false, "http://late.example/", "http://late.example/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.typed) {
            typeAnew(c.typed);
            if (c.byGoButton)
                QTest::mouseClick(go, Qt::LeftButton, {}, QPoint(2, 2));
            else
                QTest::keyClick(box, Qt::Key_Return);
        }
        if (c.thenPressed) QTest::mouseClick(c.thenPressed, Qt::LeftButton, {}, QPoint(2, 2));
        if (QLatin1String(c.what) == QLatin1String("after a late end")) {
            view->location = QStringLiteral("http://before.example/");
            emit view->ProgressChange(-1, 100);
            EXPECT_NE(TypedAddresses::user().all().first(), view->location) << "the page before is kept";
        }
        emit view->ProgressChange(0, 100);
        view->location = QString::fromLatin1(c.location);
        if (c.fails)
            emit view->NavigateError();
        else
            emit view->NavigateComplete2(view->location);  // the view has taken the address
        emit view->ProgressChange(-1, 100);
        const QStringList kept = TypedAddresses::user().all();
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_EQ(kept.first(), QString::fromLatin1(c.keptFirst));
    }
    EXPECT_EQ(TypedAddresses::user().all(), (QStringList{"http://late.example/", "http://abc.example/",
                                                         "http://private.example/", "http://localhost:8080/"}));
}

// The list reads as every field of the skin: dark text on the field's green, white on
// a dark green where highlighted, in the box's own face.
TEST_P(AddressSuggestionsTest, TheListIsDrawnInTheFieldsColoursAndFace) {
    keep({"http://www.example.com/a", "https://example.org/docs"});
    typeAnew("exa");
    ASSERT_EQ(shown().size(), 2);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(list->font().family(), box->font().family());
    EXPECT_EQ(list->font().bold(), box->font().bold());
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const QImage drawn = list->viewport()->grab(list->visualItemRect(list->item(row))).toImage();
        QColor base;
        EXPECT_GE(drawnInkContrast(drawn, &base), 4.5);
        if (row == 0)
            EXPECT_EQ(base, QColor(0, 100, 0)) << "the highlighted row";
        else
            EXPECT_EQ(base, skin::fieldColour());
    }
}

INSTANTIATE_TEST_SUITE_P(BothBrowserWindows, AddressSuggestionsTest, ::testing::Values(Window::Main, Window::Popup),
                         [](const auto& info) { return info.param == Window::Main ? "Main" : "Popup"; });

}  // namespace
