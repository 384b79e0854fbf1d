/*
 * Checks the rules behind pop-up routing, the progress bar, and the pop-up and advertisement
 * window layouts. routePopup takes a status text, a popup setting and the address of the asking
 * page, and picks a PopupRoute. mayFollowFrom, namesAnAddress and isScriptAddress are separate
 * address checks with tables of their own. progress::barUpdate and percentText turn a progress and
 * a maximum into a bar width change and a full-screen text. popupLayout, popupNavigateLayout and
 * advertisementsLayout give window geometry from a size and a caption width, and are empty below
 * their minimum size.
 */
#include "page/PopupRouting.h"
#include "skin/ProgressBar.h"
#include "windows/WindowLayouts.h"
#include "support/QtPrinters.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(PopupRouting, RoutesLinkAddressesBySettingAndDropsTheRest) {
    using R = PopupRoute;
    const char* web = "http://site.example/page";
    const char* local = "file:///home/user/pages/start.html";
    struct Case {
        const char* status;
        int popup;
        const char* page;  // the page that asked
        PopupRoute expected;
    } cases[] = {
        {"http://example.com/a", 0, web, R::Advertisements},
        {"http://example.com/a", 1, web, R::NewWindow},
        {"http://example.com/a", 2, web, R::MainWindow},
        {"http://example.com/a", 3, web, R::Nowhere},
        {"http://example.com/a", 7, web, R::Nowhere},
        {"http://example.com/a", -1, web, R::Nowhere},
        {"https://example.com/a", 0, web, R::Advertisements},
        {"https://example.com/a", 1, web, R::NewWindow},
        {"https://example.com/a", 2, local, R::MainWindow},
        {"https://example.com/a", 3, web, R::Nowhere},
        {"HTTPS://EXAMPLE.COM/", 1, web, R::Nowhere},
        {"https:/example.com/", 1, web, R::Nowhere},
        {"https://example.com/help.chm", 2, web, R::Advertisements},
        {"file:///C:/pages/a.htm", 1, local, R::NewWindow},
        {"file:///C:/pages/a.htm", 1, web, R::Nowhere},
        {"file:///etc/passwd", 2, web, R::Nowhere},
        {"file:///etc/passwd", 0, "", R::Nowhere},
        {"ftp://files.example.com/", 2, web, R::MainWindow},
        {"HTTP://EXAMPLE.COM/", 1, web, R::Nowhere},
        {"Http://example.com/", 2, web, R::Nowhere},
        {"ftp:/x", 1, web, R::Nowhere},
        {"Done", 0, web, R::Nowhere},
        {"Done", 1, local, R::Nowhere},
        {"Done", 2, web, R::Nowhere},
        {"", 1, web, R::Nowhere},
        {" http://example.com/", 1, web, R::Nowhere},
        {"file://C:/help/manual.chm", 3, local, R::Advertisements},
        {"file:///help/manual.chm", 3, web, R::Nowhere},
        {"http://example.com/x.chm", 1, web, R::Advertisements},
        {"ftp://chm", 2, web, R::Advertisements},
        {"http://example.com/x.CHM", 2, web, R::MainWindow},
        {"javascript:window.open('chm')", 1, local, R::Nowhere},
    };
    // A lower-case chm anywhere in a routable address sends it to Advertisements whatever the
    // setting, even 3, while a capital .CHM does not. A local chm asked for by a web page still
    // gives Nowhere, and so does chm inside a javascript: status.
    for (const Case& c : cases)
        EXPECT_EQ(routePopup(QString::fromUtf8(c.status), c.popup, QString::fromUtf8(c.page)), c.expected)
            << c.status << " / " << c.popup << " from " << c.page;
}

// What the pop-up and advertisement windows follow: anything but a local file, which
// only a local page may open, however the address is spelt.
TEST(PopupRouting, LocalFilesAreFollowedOnlyFromLocalPages) {
    // A link counts as a local file whether spelt file:, FILE:, as a bare path starting with / or
    // with leading blanks. Such links are followed only from a file: page, never from an empty
    // page or about:blank. http links and non-addresses such as Done are followed from any page.
    struct Case {
        const char* link;
        const char* page;
        bool follows;
    } cases[] = {
        {"http://example.com/", "http://site.example/", true},
        {"Done", "http://site.example/", true},
        {"file:///etc/passwd", "http://site.example/", false},
        {"FILE:///etc/passwd", "https://site.example/", false},
        {"/etc/passwd", "http://site.example/", false},
        {"  file:///etc/passwd", "http://site.example/", false},
        {"file:///etc/passwd", "", false},
        {"file:///etc/passwd", "about:blank", false},
        {"file:///home/user/b.html", "file:///home/user/a.html", true},
        {"/home/user/b.html", "file:///home/user/a.html", true},
        {"http://example.com/", "file:///home/user/a.html", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mayFollowFrom(QString::fromUtf8(c.link), QString::fromUtf8(c.page)), c.follows)
            << c.link << " from " << c.page;
}

TEST(PopupRouting, ThePageStatesNameNoAddress) {
    // Anything with a scheme before its colon counts, mailto: and about:blank included, and spaces
    // or |{} after the scheme do not matter. A colon inside ordinary status text, as in Download
    // complete: a.bin, does not make it an address.
    for (const char* s : {"http://example.com/a%20b", "http://example.com/my file|{x}.pdf", "https://example.com/",
                          "file:///tmp/x.html", "mailto:a@b.c", "about:blank", "ftp://example.com/f"})
        EXPECT_TRUE(namesAnAddress(QString::fromUtf8(s))) << s;
    for (const char* s : {"Done", "Loading . . .", "Cannot open the page", "Download complete: a.bin",
                          "Downloading a.bin . . . 40%", "Zoom 110 %", ""})
        EXPECT_FALSE(namesAnAddress(QString::fromUtf8(s))) << s;
}

TEST(PopupRouting, ScriptAddressesAreRecognisedHoweverSpelt) {
    // fromLatin1 keeps \x01 as the control character U+0001. The table checks that leading control
    // characters and blanks, and tabs or line breaks inside the scheme, still leave a javascript
    // or vbscript address recognised in any letter case.
    for (const char* s : {"javascript:alert(1)", "JavaScript:alert(1)", "  javascript:x", "\tjavascript:x",
                          "java\tscript:x", "java\nscript:x", "\x01javascript:x", "VBScript:msgbox(1)", "vbscript:x"})
        EXPECT_TRUE(isScriptAddress(QString::fromLatin1(s))) << s;
    // Only a leading scheme counts: javascript: inside a path or a file name, the word without its
    // colon, and jscript: are not script addresses.
    for (const char* s : {"http://example.com/javascript:x", "Done", "", "javascript", "about:blank",
                          "file:///tmp/javascript:.html", "jscript:x"})
        EXPECT_FALSE(isScriptAddress(QString::fromLatin1(s))) << s;
}

// The expected widths match progress / maximum × 121, with halves going to the even neighbour: 50
// / 100 gives 60.5 and so 60, and 3 / 2 gives 181.5 and so 182. At a current width of 121 nothing
// changes. Past it, as 157 after 130 / 100, the next update is a Clamp back to 121. Negative
// results become 0, and 2000000000 / 1 stops at 32767.
TEST(ProgressBar, GrowsRoundsHalfToEvenAndStaysFull) {
    using K = progress::BarUpdate::Kind;
    struct Case {
        int progress, maximum, current;
        K kind;
        int width;
    } cases[] = {
        {50, 100, 1, K::Grow, 60},  // 60.5 rounds to the even 60
        {1, 2, 1, K::Grow, 60},
        {100, 100, 60, K::Grow, 121},
        {10, 100, 121, K::None, 0},  // full stays full
        {130, 100, 121, K::None, 0},
        {130, 100, 1, K::Grow, 157},    // above the maximum: one event past full
        {10, 100, 157, K::Clamp, 121},  // the next brings it back, the cap stays
        {0, 0, 1, K::None, 0},
        {-1, 100, 50, K::None, 0},
        {3, 2, 1, K::Grow, 182},  // 181.5 rounds to the even 182
        {5, 22, 1, K::Grow, 28},  // 27.5 rounds to the even 28
        {0, 100, 1, K::Grow, 0},
        {-50, 100, 1, K::Grow, 0},  // a width cannot be negative
        {2000000000, 1, 1, K::Grow, 32767},
    };
    for (const Case& c : cases) {
        const auto u = progress::barUpdate(c.progress, c.maximum, c.current);
        EXPECT_EQ(u.kind, c.kind) << c.progress << "/" << c.maximum << " at " << c.current;
        // The table puts no rule on the width of a None result, so it is not compared.
        if (c.kind != K::None) {
            EXPECT_EQ(u.width, c.width) << c.progress << "/" << c.maximum;
        }
    }
}

TEST(ProgressBar, FullScreenTextHas15SignificantDigitsAndAPoint) {
    // The German locale uses a decimal comma, so making it the default checks that percentText
    // writes a point regardless. 1 / 3 gives 15 significant digits, 33.3333333333333, and whole or
    // short values carry no trailing zeros.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(progress::percentText(1, 3), "Progress: 33.3333333333333%");
    EXPECT_EQ(progress::percentText(2, 3), "Progress: 66.6666666666667%");
    EXPECT_EQ(progress::percentText(50, 100), "Progress: 50%");
    EXPECT_EQ(progress::percentText(1, 8), "Progress: 12.5%");
    EXPECT_EQ(progress::percentText(100, 100), "Progress: 100%");
    EXPECT_EQ(progress::percentText(0, 7), "Progress: 0%");
    // Restores the C locale so later tests in the same process do not format with German
    // conventions.
    QLocale::setDefault(QLocale::c());
}

TEST(PopupLayout, At640x480AndWidenedBy100) {
    // There is no pop-up layout below 640 wide or 480 high. At 640 x 480 the status-line positions
    // equal mainLayout's at that size. The third argument is the caption width, so (640 − 227) / 2
    // = 206.5 gives captionLeft 206.
    EXPECT_FALSE(popupLayout(639, 600, 227));
    EXPECT_FALSE(popupLayout(800, 479, 227));
    const PopupLayout a = *popupLayout(640, 480, 227);
    EXPECT_EQ(a.separator2Left, 226);
    EXPECT_EQ(a.titleWidth, 204);
    EXPECT_EQ(a.statusLeft, 236);
    EXPECT_EQ(a.separator3Left, 450);
    EXPECT_EQ(a.progressLeft, 461);
    EXPECT_EQ(a.frame.topWidth, 518);
    EXPECT_EQ(a.browserHeight, 351);
    EXPECT_EQ(a.captionLeft, 206);
    // Called with 624 and 640, the main layout's bar width and the window width at 640. The go,
    // refresh, stop and home buttons sit 38 pixels apart.
    const PopupNavigateLayout n = popupNavigateLayout(624, 640);
    EXPECT_EQ(n.textWidth, 282);
    EXPECT_EQ(n.goLeft, 470);
    EXPECT_EQ(n.refreshLeft, 508);
    EXPECT_EQ(n.stopLeft, 546);
    EXPECT_EQ(n.homeLeft, 584);
    EXPECT_EQ(n.addressRightLeft, 445);

    const PopupLayout b = *popupLayout(740, 480, 227);
    const PopupNavigateLayout m = popupNavigateLayout(724, 740);
    // Widening by 100 moves the navigate controls, the third separator and the progress by the
    // full 100. The second separator, the status start and the title width move by half, 50.
    EXPECT_EQ(m.goLeft - n.goLeft, 100);
    EXPECT_EQ(m.homeLeft - n.homeLeft, 100);
    EXPECT_EQ(m.addressRightLeft - n.addressRightLeft, 100);
    EXPECT_EQ(m.textWidth - n.textWidth, 100);
    EXPECT_EQ(b.separator3Left - a.separator3Left, 100);
    EXPECT_EQ(b.progressLeft - a.progressLeft, 100);
    EXPECT_EQ(b.separator2Left - a.separator2Left, 50);
    EXPECT_EQ(b.statusLeft - a.statusLeft, 50);
    EXPECT_EQ(b.titleWidth - a.titleWidth, 50);
    // the caption of a web-mail window is 131 wide: 254.5 rounds down
    EXPECT_EQ(popupLayout(640, 480, 131)->captionLeft, 254);
}

TEST(AdvertisementsLayout, At240x320AndBelow) {
    // The advertisement window needs at least 240 x 320. At that size the browser is 16 narrower
    // than the window and the status sits 30 above its bottom. A 161 caption centres at 39.5,
    // rounded down to 39. At 400 x 600 the same offsets give 384 and 570.
    EXPECT_FALSE(advertisementsLayout(239, 400, 161));
    EXPECT_FALSE(advertisementsLayout(300, 319, 161));
    const AdvertisementsLayout l = *advertisementsLayout(240, 320, 161);
    EXPECT_EQ(l.frame.topWidth, 115);
    EXPECT_EQ(l.frame.topRightLeft, 150);
    EXPECT_EQ(l.frame.edgeHeight, 205);
    EXPECT_EQ(l.frame.rightLeft, 232);
    EXPECT_EQ(l.frame.bottomTop, 281);
    EXPECT_EQ(l.frame.bottomWidth, 90);
    EXPECT_EQ(l.frame.bottomRightLeft, 170);
    EXPECT_EQ(l.captionLeft, 39);  // 39.5 rounded down
    EXPECT_EQ(l.browserWidth, 224);
    EXPECT_EQ(l.titleWidth, 204);
    EXPECT_EQ(l.statusWidth, 190);
    EXPECT_EQ(l.statusTop, 290);
    const AdvertisementsLayout w = *advertisementsLayout(400, 600, 161);
    EXPECT_EQ(w.browserWidth, 384);
    EXPECT_EQ(w.frame.edgeHeight, 485);
    EXPECT_EQ(w.statusTop, 570);
}

}  // namespace
