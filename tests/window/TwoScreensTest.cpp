#include "app/Settings.h"
#include "browser/FrmBrowser.h"
#include "support/ScriptedWebView.h"
#include "support/TempHome.h"
#include "windows/FrmAdvertisements.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Run on two screens side by side (the window layer's two-screen run): the advertisement
// window opens beside the main window on the screen the main window is on, whichever
// that is, not on the first screen.
TEST(TwoScreens, TheAdvertisementWindowOpensOnTheMainWindowsScreen) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "run with two screens";
    TempHome home;
    settings::loadAppSettings(home.file("Tessorin.ini"));
    for (QScreen* screen : screens) {
        SCOPED_TRACE(screen->name().toStdString());
        FrmBrowser w(ScriptedWebView::factory());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const QRect area = screen->availableGeometry();
        // Near the screen's left edge: the room beside it is on its right, on this screen.
        w.move(area.left() + 40, area.center().y() - w.height() / 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.screen() == screen; }, 5000));

        QTest::mouseClick(w.BtnToolBar[3], Qt::LeftButton, {}, QPoint(3, 3));  // Advertisements
        FrmAdvertisements* ads = w.advertisementsWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ads));
        EXPECT_EQ(ads->screen(), screen);
        EXPECT_TRUE(area.contains(ads->frameGeometry()))
            << ads->x() << "," << ads->y() << " outside the main window's screen";
        EXPECT_FALSE(ads->frameGeometry().intersects(w.frameGeometry())) << "over the main window";
    }
}

}  // namespace
