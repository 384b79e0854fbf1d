/*
 * Builds and runs the search-site selector: a face label showing the current site, an arrow that
 * opens or closes a list of three sites, and the list rows. Choosing a row closes the list, loads
 * that site's start page and puts its name on the face. Pressing the face loads the named site
 * again. The list is open only while the container is taller than its closed height.
 */
#include "app/StringTable.h"
#include "browser/FrmBrowser.h"

using skin::SkinLabel;
using skin::SkinPicture;

namespace {
// The three search sites: the list's captions and the string resources of their
// start pages.
const char* const kSites[3] = {"Google", "Baidu", "msn"};
constexpr int kSiteResource[3] = {301, 302, 303};

constexpr int kClosedHeight = 30, kOpenHeight = 100;
constexpr int kArrowTop = 12, kArrowPressedTop = 13;
constexpr int kFaceTop = 7, kFacePressedTop = 8;
// Rows sit 19 pixels apart, at 40, 59 and 78, so the open height of 100 shows all three 16-pixel
// rows.
constexpr int restTop(int index) { return 40 + 19 * index; }
constexpr int pressedTop(int index) { return restTop(index) + 2; }
}  // namespace

void FrmBrowser::createSearch() {
    PictSearch = new skin::SkinContainer(this, {491, 86, 88, kClosedHeight}, QStringLiteral("search_panel.gif"));
    IcnMenu[1] = new SkinPicture(PictSearch, QStringLiteral("search_mark.gif"), {10, restTop(0), 16, 16});
    LblSearch = new SkinLabel(PictSearch, QStringLiteral("Google"), {15, kFaceTop, 44, 16}, 9, true, Qt::AlignCenter);
    LblSearch->on.MouseDown = [this] { LblSearch_MouseDown(); };
    LblSearch->on.MouseUp = [this] { LblSearch_MouseUp(); };
    BtnSearch = new SkinPicture(PictSearch, QStringLiteral("search_arrow.gif"), {65, kArrowTop, 13, 7});
    BtnSearch->on.MouseDown = [this] { BtnSearch_MouseDown(); };
    BtnSearch->on.MouseUp = [this] { BtnSearch_MouseUp(); };
    for (int i = 0; i < 3; ++i) {
        LblSearcher[i] =
            new SkinLabel(PictSearch, QString::fromLatin1(kSites[i]), {32, restTop(i), 68, 16}, 8.25, true);
        LblSearcher[i]->on.MouseDown = [this, i] { LblSearcher_MouseDown(i); };
        LblSearcher[i]->on.MouseUp = [this, i] { LblSearcher_MouseUp(i); };
    }
    PictSearch->raise();
}

void FrmBrowser::BtnSearch_MouseDown() { BtnSearch->setTop(kArrowPressedTop); }

void FrmBrowser::BtnSearch_MouseUp() {
    BtnSearch->setTop(kArrowTop);
    // Only the exact closed height opens the list; any taller height closes it, and a shorter one
    // is left alone.
    if (PictSearch->height() == kClosedHeight)
        PictSearch->setHeight(kOpenHeight);
    else if (PictSearch->height() > kClosedHeight)
        PictSearch->setHeight(kClosedHeight);
}

// The selection mark goes down with the pressed row and stays there.
void FrmBrowser::LblSearcher_MouseDown(int index) {
    LblSearcher.at(index)->setTop(pressedTop(index));
    IcnMenu[1]->setTop(pressedTop(index));
}

void FrmBrowser::LblSearcher_MouseUp(int index) {
    PictSearch->setHeight(kClosedHeight);
    LblSearcher.at(index)->setTop(restTop(index));
    SPLBRWSR->Navigate(LoadResString(kSiteResource[index]));
    // The face takes the row's caption, so a later press on the face loads the same site.
    LblSearch->setCaption(LblSearcher[index]->caption());
    describeSearchFace();
}

void FrmBrowser::LblSearch_MouseDown() {
    // Any open drop-down is closed before the face goes down.
    CloseDropDowns();
    LblSearch->setTop(kFacePressedTop);
}

void FrmBrowser::LblSearch_MouseUp() {
    LblSearch->setTop(kFaceTop);
    // The face names the current site exactly; any other text goes nowhere.
    for (int i = 0; i < 3; ++i) {
        if (LblSearch->caption() == QLatin1String(kSites[i])) {
            SPLBRWSR->Navigate(LoadResString(kSiteResource[i]));
            return;
        }
    }
}
