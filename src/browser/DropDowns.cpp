#include "browser/FrmBrowser.h"

void FrmBrowser::CloseDropDowns() {
    MnuOptions->hide();
    PictSearch->setHeight(30);
}

// The window-size items are off while the window is maximized or full screen; the
// calls do not count, one EnableMenu undoes any number of DisableMenu.
void FrmBrowser::DisableMenu() {
    IcnMenu[0]->hide();
    for (int i = 0; i <= 2; ++i) LblMenu[i]->setEnabled(false);
}

void FrmBrowser::EnableMenu() {
    IcnMenu[0]->show();
    for (int i = 0; i <= 2; ++i) LblMenu[i]->setEnabled(true);
}

void FrmBrowser::wireDropDowns() {
    // A click on the frame, the bars' backgrounds or the status line closes both
    // panels; a click into the page or the address box closes neither.
    for (skin::SkinPicture* p : {ImgTop, ImgTopLeft, ImgTopRight, ImgLeft, ImgBottomLeft, ImgNavigate, ImgNavigateLeft,
                                 ImgNavigateRight, ImgToolBar, ImgToolBarRight})
        p->on.Click = [this] { CloseDropDowns(); };
    LblTitle->on.Click = [this] { CloseDropDowns(); };
    LblStatus->on.Click = [this] { CloseDropDowns(); };
}
