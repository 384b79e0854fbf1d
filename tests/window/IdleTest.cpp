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
#include <QWheelEvent>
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

// The program's own rest: a box left focused stops blinking 10 s after the user's last
// input, with its caret shown, and blinks again at the next key, click, wheel turn or
// return to the program, at the flash time the program had (here not the platform's).
enum class Waking { Key, Click, Wheel, Activation };

class CaretRestTest : public IdleTest, public ::testing::WithParamInterface<Waking> {};

TEST_P(CaretRestTest, TheProgramsCaretRestsShownAfterAWhileWithoutInputAndWakesAtTheNextInput) {
    const Waking waking = GetParam();
    Scene scene = waking == Waking::Click || waking == Waking::Activation ? settingsChannelBox() : addressBox();
    scene.window->show();
    scene.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(scene.window.get()));
    scene.focus->clearFocus();
    const QImage unfocused = scene.focus->grab().toImage();
    scene.focus->setFocus();
    QStyleHints* hints = QGuiApplication::styleHints();
    const int platformFlashTime = hints->cursorFlashTime();
    hints->setCursorFlashTime(platformFlashTime + 400);
    skin::restCaretsWhenIdle();
    skin::restCaretsWhenIdle();  // once for the program

    auto blinks = [](const EventLog& seen) {
        return std::count_if(seen.timers.begin(), seen.timers.end(), caretTimer);
    };
    log = std::make_unique<EventLog>();
    QTest::qWait(2000);
    EXPECT_GE(blinks(*log), 1) << "no rest just after the last input";
    ASSERT_TRUE(QTest::qWaitFor([&] { return hints->cursorFlashTime() == 0; }, 12000)) << "the caret never rests";
    log = std::make_unique<EventLog>();
    const QImage resting = scene.focus->grab().toImage();
    QTest::qWait(1500);
    EXPECT_EQ(blinks(*log), 0) << "the caret still blinks";
    EXPECT_EQ(scene.focus->grab().toImage(), resting);
    EXPECT_NE(resting, unfocused) << "the resting caret is not shown";

    QWidget* box = scene.focus;
    const QPoint inside(box->width() / 2, box->height() / 2);
    switch (waking) {
        case Waking::Key: QTest::keyClick(box, Qt::Key_End); break;
        case Waking::Click: QTest::mouseClick(box, Qt::LeftButton, {}, inside); break;
        case Waking::Wheel: {
            QWheelEvent wheel(inside, box->mapToGlobal(inside), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(box, &wheel);
            break;
        }
        case Waking::Activation: {
            // The window system's word that the user went to another program and came
            // back (the offscreen platform has no other program to go to).
            QEvent away(QEvent::ApplicationDeactivate);
            QCoreApplication::sendEvent(qApp, &away);
            EXPECT_EQ(hints->cursorFlashTime(), 0) << "leaving the program woke the caret";
            QEvent back(QEvent::ApplicationActivate);
            QCoreApplication::sendEvent(qApp, &back);
            break;
        }
    }
    EXPECT_EQ(hints->cursorFlashTime(), platformFlashTime + 400) << "the program's flash time comes back";
    log = std::make_unique<EventLog>();
    QTest::qWait(1500);  // less than the rest
    EXPECT_GE(blinks(*log), 1) << "the caret does not blink again";
    log.reset();
}

std::string wakingName(const ::testing::TestParamInfo<Waking>& info) {
    switch (info.param) {
        case Waking::Key: return "Key";
        case Waking::Click: return "Click";
        case Waking::Wheel: return "Wheel";
        case Waking::Activation: return "Activation";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Inputs, CaretRestTest,
                         ::testing::Values(Waking::Key, Waking::Click, Waking::Wheel, Waking::Activation), wakingName);

}  // namespace
