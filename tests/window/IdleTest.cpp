#include "app/Settings.h"
#include "browser/FrmBrowser.h"
#include "dialogs/FrmSettings.h"
#include "mail/FrmMail.h"
#include "skin/CaretRest.h"
#include "support/ScriptedMail.h"
#include "support/ScriptedWebView.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Every paint and timer event the program receives while it is recorded.
class EventLog : public QObject {
public:
    EventLog() { qApp->installEventFilter(this); }
    ~EventLog() override { qApp->removeEventFilter(this); }

    struct Paint {
        std::string widget;
        QRect rect;  // in its window
    };
    std::vector<Paint> paints;
    std::vector<std::string> timers;  // the receivers' classes

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            if (auto* w = qobject_cast<QWidget*>(o))
                paints.push_back({w->metaObject()->className(), static_cast<QPaintEvent*>(e)->rect().translated(
                                                                    w->mapTo(w->window(), QPoint(0, 0)))});
        if (e->type() == QEvent::Timer) timers.push_back(o->metaObject()->className());
        return false;
    }
};

// A caret's blink is the toolkit's text control's own timer.
bool caretTimer(const std::string& receiver) {
    return receiver == "QPlainTextEditControl" || receiver == "QWidgetTextControl" || receiver == "QWidgetLineControl";
}

// A shown window whose user has put the keys in `focus` (or nowhere, for a window whose
// page has them) and then does nothing.
struct Scene {
    std::unique_ptr<QWidget> window;
    QWidget* focus = nullptr;
};

// The main window with the keys in its address box.
Scene addressBox() {
    auto* w = new FrmBrowser(ScriptedWebView::factory());
    w->TxtSearch->setText("http://example.org/");
    return Scene{std::unique_ptr<QWidget>(w), w->TxtSearch};
}

// The settings window's channel page with the keys in the first channel's address.
Scene settingsChannelBox() {
    auto* s = new FrmSettings;
    QTest::mouseClick(s->BtnToolBar[0], Qt::LeftButton);
    return Scene{std::unique_ptr<QWidget>(s), s->TxtChannel[1]};
}

struct SceneCase {
    const char* scene;
    std::function<Scene()> make;
};

class IdleTest : public ::testing::Test {
protected:
    void SetUp() override { settings::loadAppSettings(home.file("Tessorin.ini")); }

    // What happens in the two seconds after the window has settled.
    EventLog* idle(Scene& scene) {
        scene.window->show();
        scene.window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(scene.window.get()));
        if (scene.focus) scene.focus->setFocus();
        QTest::qWait(1000);
        log = std::make_unique<EventLog>();
        QTest::qWait(2200);
        return log.get();
    }

    TempHome home;
    ScriptedMail mail;
    ScriptedDialogs dialogs;
    std::unique_ptr<EventLog> log;
};

TEST_F(IdleTest, AFocusedBoxsCaretRepaintsOnlyItsBoxAndNoOtherTimerRuns) {
    const SceneCase cases[] = {
        {"the address box", addressBox},
        {"a channel box of the settings window", settingsChannelBox},
        {"the body of the send e-mail window",
         [this] {
             auto* m = new FrmMail(mail, dialogs);
             return Scene{std::unique_ptr<QWidget>(m), m->TxtBody};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Scene scene = c.make();
        const EventLog* seen = idle(scene);
        const QRect box(scene.focus->mapTo(scene.window.get(), QPoint(0, 0)), scene.focus->size());
        int blinks = 0;
        for (const std::string& timer : seen->timers) {
            EXPECT_TRUE(caretTimer(timer)) << "a timer of " << timer << " ran";
            blinks += caretTimer(timer);
        }
        EXPECT_GE(blinks, 2) << "the caret does not blink";
        EXPECT_FALSE(seen->paints.empty());
        for (const EventLog::Paint& p : seen->paints)
            EXPECT_TRUE(box.contains(p.rect)) << p.widget << " repainted " << p.rect.x() << "," << p.rect.y() << " "
                                              << p.rect.width() << "x" << p.rect.height() << " outside the box";
        log.reset();
    }
}

TEST_F(IdleTest, AMainWindowWhosePageHasTheKeysPaintsNothingAndRunsNoTimer) {
    ScriptedWebView* view = nullptr;
    auto* w = new FrmBrowser(ScriptedWebView::factory(&view));
    Scene scene{std::unique_ptr<QWidget>(w), nullptr};
    w->show();
    view->setFocus();
    const EventLog* seen = idle(scene);
    for (const std::string& timer : seen->timers) ADD_FAILURE() << "a timer of " << timer << " ran";
    for (const EventLog::Paint& p : seen->paints) ADD_FAILURE() << p.widget << " repainted";
}

// A box left focused stops blinking a while after the user's last input, with its caret
// shown, and blinks again at the next key.
TEST_F(IdleTest, ACaretRestsShownAfterAWhileWithoutInputAndBlinksAgainAtTheNextKey) {
    const SceneCase cases[] = {
        {"the address box", addressBox},
        {"a channel box of the settings window", settingsChannelBox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Scene scene = c.make();
        scene.window->show();
        scene.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(scene.window.get()));
        scene.focus->clearFocus();
        const QImage unfocused = scene.focus->grab().toImage();
        scene.focus->setFocus();
        const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        ASSERT_GT(flashTime, 0);
        skin::CaretRest rest(1500);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rest.resting(); }, 5000));

        auto blinks = [](const EventLog& seen) {
            return std::count_if(seen.timers.begin(), seen.timers.end(), caretTimer);
        };
        log = std::make_unique<EventLog>();
        const QImage resting = scene.focus->grab().toImage();
        QTest::qWait(1200);
        EXPECT_EQ(blinks(*log), 0) << "the caret still blinks";
        EXPECT_EQ(scene.focus->grab().toImage(), resting);
        EXPECT_NE(resting, unfocused) << "the resting caret is not shown";

        QTest::keyClick(scene.focus, Qt::Key_End);
        EXPECT_FALSE(rest.resting());
        EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
        log = std::make_unique<EventLog>();
        QTest::qWait(1200);  // less than the rest; the caret turns every 500 ms
        EXPECT_GE(blinks(*log), 1) << "the caret does not blink again";
        log.reset();
    }
}

}  // namespace
