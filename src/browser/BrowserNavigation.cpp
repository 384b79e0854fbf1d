/*
 * Builds the navigation bar inside PictNavigate: stretched edge pictures, five picture buttons,
 * the address box over its framed picture, and the logo. The buttons, address box and web view
 * then go to a NavigationBar. The focus handlers keep Typing and Browsing opposite, and the logo
 * either toggles the options panel or opens the home address.
 */
#include "app/StringTable.h"
#include "browser/FrmBrowser.h"

using skin::SkinPicture;

void FrmBrowser::createNavigation() {
    PictNavigate = new skin::SkinContainer(this, {8, 76, 624, 50});
    PictNavigate->Resize = [this] { PictNavigate_Resize(); };
    ImgNavigateLeft = new SkinPicture(PictNavigate, QStringLiteral("navigate_left.gif"), {0, 0, 10, 50});
    ImgNavigate = new SkinPicture(PictNavigate, QStringLiteral("navigate.gif"), {10, 0, 554, 50}, true);
    ImgNavigateRight = new SkinPicture(PictNavigate, QStringLiteral("navigate_right.gif"), {564, 0, 60, 50});
    const char* pictures[5] = {"nav_back.gif", "nav_forward.gif", "nav_refresh.gif", "nav_stop.gif", "nav_go.gif"};
    // The first four buttons sit 38 px apart; the go button at 443 lies just right of the address
    // frame, which ends at 435.
    const int lefts[5] = {8, 46, 84, 122, 443};
    for (int i = 0; i < 5; ++i)
        BtnNavigate[i] = new SkinPicture(PictNavigate, QString::fromLatin1(pictures[i]), {lefts[i], 10, 30, 30});
    ImgAddressLeft = new SkinPicture(PictNavigate, QStringLiteral("address_left.gif"), {162, 10, 15, 30});
    ImgAddress = new SkinPicture(PictNavigate, QStringLiteral("address.gif"), {177, 10, 243, 30}, true);
    ImgAddressRight = new SkinPicture(PictNavigate, QStringLiteral("address_right.gif"), {420, 10, 15, 30});
    // The box sits inside the frame pictures spanning 162 to 435, so the frame shows around it.
    TxtSearch = new skin::SkinTextBox(PictNavigate, {176, 18, 219, 18});
    // The box starts with the same text that the logo opens.
    TxtSearch->setText(LoadResString(101));
    ImgLogo = new SkinPicture(PictNavigate, QStringLiteral("logo.gif"), {581, 6, 38, 38});

    // The site getter reads LblSearch's caption each time it runs, so it follows later changes of
    // the chosen site. LblSearch is created after this function, so the getter must not run before
    // createSearch.
    Navigation = std::make_unique<NavigationBar>(std::vector<SkinPicture*>(BtnNavigate.begin(), BtnNavigate.end()),
                                                 TxtSearch, SPLBRWSR, [this] { CloseDropDowns(); },
                                                 [this] { return LblSearch->caption(); });
    TxtSearch->GotFocus = [this] { TxtSearch_GotFocus(); };
    ImgLogo->on.Click = [this] { ImgLogo_Click(); };
}

void FrmBrowser::TxtSearch_GotFocus() {
    Typing = true;
    Browsing = false;
}

void FrmBrowser::SPLBRWSR_GotFocus() {
    Browsing = true;
    Typing = false;
}

void FrmBrowser::ImgLogo_Click() {
    if (Theater) {
        // In full-screen mode the navigation bar covers the options button and the
        // logo stands in for it.
        PictSearch->setHeight(30);
        MnuOptions->setVisible(!MnuOptions->isVisible());
        return;
    }
    CloseDropDowns();
    // Text 101 is opened as an address, the one the box starts with.
    SPLBRWSR->Navigate(LoadResString(101));
}
