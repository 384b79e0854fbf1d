#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// On a small screen the preview's toolbar is wider than two thirds of it, where the
// dialog used to open, and its last buttons (Print among them) went behind a "»".
TEST(SystemDialogs, ThePrintPreviewOpensWideEnoughToShowEveryToolbarButton) {
    QWidget parent;
    parent.resize(640, 480);
    parent.show();
    bool looked = false;
    bool wideToolBar = false;
    bool overflowShown = true;
    QStringList hidden;
    QSize size;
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
        // The case that matters: a screen narrower than one and a half toolbars.
        wideToolBar = bar->sizeHint().width() > dialog->screen()->availableGeometry().width() * 2 / 3;
        auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        overflowShown = overflow && overflow->isVisible();
        for (QAction* action : bar->actions()) {
            if (action->isSeparator()) continue;
            const QWidget* button = bar->widgetForAction(action);
            if (!button || !button->isVisible()) hidden << action->text();
        }
        size = dialog->frameGeometry().size();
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
    ASSERT_TRUE(wideToolBar) << "the screen is wide enough for the preview as it opens";
    EXPECT_FALSE(printed) << "cancelled";
    EXPECT_FALSE(overflowShown);
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(", ").toStdString();
    const QRect screen = parent.screen()->availableGeometry();
    EXPECT_LE(size.width(), screen.width());
    EXPECT_GE(size.height(), screen.height() / 2) << "the preview keeps the height it opens with";
}

}  // namespace
