/*
 * Places the main window's pieces whenever it is resized. Form_Resize takes every coordinate from
 * mainLayout and applies it, then runs the three container handlers so the toolbar, navigation bar
 * and web view follow their containers' new sizes, and last lets full-screen mode override.
 */
#include "browser/FrmBrowser.h"
#include "browser/MainLayout.h"
#include "skin/Frame.h"

void FrmBrowser::resizeEvent(QResizeEvent*) { Form_Resize(); }

void FrmBrowser::Form_Resize() {
    const auto l = mainLayout(width(), height());
    if (!l) return;  // below 640 x 480 everything stays where it is
    skin::applyFrame({ImgTop, ImgTopRight, ImgLeft, ImgRight, ImgBottomLeft, ImgBottom, ImgBottomRight}, l->frame);
    BtnOptions->setLeft(l->optionsLeft);
    ImgCaption->setLeft(l->captionLeft);
    PictToolBar->setWidth(l->barWidth);
    PictNavigate->setWidth(l->barWidth);
    ImgSeparator[2]->move(l->separator2Left, l->separatorTop);
    ImgSeparator[3]->move(l->separator3Left, l->separatorTop);
    // The title keeps its own left and height, and only its top and width follow the window; the
    // status line shares the same top and width.
    LblTitle->setGeometry(LblTitle->left(), l->labelTop, l->titleWidth, LblTitle->height());
    LblStatus->setGeometry(l->statusLeft, l->labelTop, l->titleWidth, LblStatus->height());
    LblProgress->move(l->progressTextLeft, l->progressTextTop);
    PictBrowser->resize(l->barWidth, l->browserHeight);
    PictProgress->move(l->progressBoxLeft, l->progressBoxTop);
    MnuOptions->setLeft(l->menuLeft);
    PictSearch->move(l->searchLeft, l->searchTop);
    // A container's new size runs its own handler at once.
    PictToolBar_Resize();
    PictNavigate_Resize();
    PictBrowser_Resize();
    // Runs last, so the full-screen arrangement replaces the normal one just applied.
    if (Theater) applyTheaterLayout();
}

void FrmBrowser::PictBrowser_Resize() { SPLBRWSR->resize(webViewSize(PictBrowser->size())); }

void FrmBrowser::PictNavigate_Resize() {
    // For a 624-wide bar, the right piece goes to 564, the middle is 554 wide and the Go button
    // sits at 443.
    const NavigateLayout n = navigateLayout(PictNavigate->width());
    ImgNavigateRight->setLeft(n.rightLeft);
    ImgNavigate->setWidth(n.middleWidth);
    ImgAddressRight->setLeft(n.addressRightLeft);
    ImgAddress->setWidth(n.addressWidth);
    TxtSearch->setWidth(n.textWidth);
    ImgLogo->setLeft(n.logoLeft);
    BtnNavigate[NavigationBar::Go]->setLeft(n.goLeft);
}
