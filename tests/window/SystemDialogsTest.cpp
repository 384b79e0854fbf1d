#include "platform/Dialogs.h"

#include <QAction>
#include <QLayout>
#include <QApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// On a small screen the preview's toolbar is wider than two thirds of it, where the
// dialog used to open, and its last buttons (Print among them) went behind a "»". It
// opens as wide as its toolbar, centred over its parent as a dialog is, and within the
// screen where that would cross its edge; on a screen narrower than the toolbar (the
// 200 % run) as wide as the screen, its frame included.
TEST(SystemDialogs, ThePrintPreviewOpensWideEnoughToShowEveryToolbarButtonWithinTheScreen) {
    const struct {
        const char* parent;
        bool nearTheRightEdge;
    } cases[] = {{"in the middle of the screen", false}, {"near the screen's right edge", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        QWidget parent;
        parent.resize(640, 480);
        const QRect screen = parent.screen()->availableGeometry();
        QRect placed(QPoint(), parent.size());
        placed.moveCenter(screen.center());
        if (c.nearTheRightEdge) placed.moveLeft(screen.right() - 200);
        parent.setGeometry(placed);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
        bool looked = false;
        bool overflowShown = true;
        int needed = 0;  // the toolbar's width, the dialog's margins and its frame
        QStringList hidden;
        QRect frame;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            QApplication::processEvents();  // the toolbar lays its buttons out once shown
            looked = true;
            auto* bar = dialog->findChild<QToolBar*>();
            if (!bar) {
                dialog->reject();
                return;
            }
            const QMargins margins = dialog->layout()->contentsMargins();
            needed = bar->sizeHint().width() + margins.left() + margins.right() + dialog->frameGeometry().width() -
                     dialog->width();
            auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            overflowShown = overflow && overflow->isVisible();
            for (QAction* action : bar->actions()) {
                if (action->isSeparator()) continue;
                const QWidget* button = bar->widgetForAction(action);
                if (!button || !button->isVisible()) hidden << action->text();
            }
            frame = dialog->frameGeometry();
            dialog->reject();
        });
        look.start(50);
        QPrinter printer;
        const bool printed = platform::systemDialogs().print(&parent, printer, [](QPrinter* page) {
            QPainter painter(page);
            painter.drawText(100, 100, QStringLiteral("A page"));
        });
        look.stop();
        ASSERT_TRUE(looked);
        EXPECT_FALSE(printed) << "cancelled";
        ASSERT_GT(needed, screen.width() * 2 / 3) << "the screen is wide enough for the preview as it opens";
        EXPECT_TRUE(screen.contains(frame))
            << "the preview lies within the screen, its frame included: " << frame.x() << "+" << frame.width();
        EXPECT_GE(frame.height(), screen.height() / 2) << "the preview keeps the height it opens with";
        if (needed <= screen.width()) {
            EXPECT_FALSE(overflowShown);
            EXPECT_TRUE(hidden.isEmpty()) << hidden.join(", ").toStdString();
            EXPECT_GE(frame.width(), needed);
        } else {
            EXPECT_EQ(frame.width(), screen.width()) << "as wide as the screen";
        }
        if (c.nearTheRightEdge)
            EXPECT_GE(frame.right(), screen.right() - 2) << "moved in to the screen's edge";
        else
            EXPECT_NEAR(frame.center().x(), parent.frameGeometry().center().x(), 2) << "centred over its parent";
    }
}

}  // namespace
