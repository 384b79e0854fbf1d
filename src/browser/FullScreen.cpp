#include "browser/FrmBrowser.h"
#include "browser/MainLayout.h"

namespace {
constexpr int kFullScreenButton = 6;
}

// Full-screen mode is the maximized window with the navigation bar across the top and
// the toolbar across the bottom; the frame pictures hide, and the caption, its buttons
// and the options button lie covered under the navigation bar.
void FrmBrowser::enterTheater() {
    Theater = true;
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    // The window system may give the maximized size later; Form_Resize puts the
    // full-screen arrangement back over every size that arrives while Theater holds.
    applyTheaterLayout();
    showTheaterPieces(true);
}

void FrmBrowser::leaveTheater() {
    PictBrowser->move(8, 126);
    PictToolBar->move(8, 40);
    PictNavigate->move(8, 76);
    // Leaving always gives back the normal window, also when it was maximized before.
    Theater = false;
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    Form_Resize();
    showTheaterPieces(false);
}

// Besides the layout: the side and bottom frame pictures, the progress text that
// stands in for the progress box, the Full Screen picture and the size items.
void FrmBrowser::showTheaterPieces(bool theater) {
    for (QWidget* frame : {ImgLeft, ImgRight, ImgBottom, ImgBottomLeft, ImgBottomRight}) frame->setVisible(!theater);
    LblProgress->setVisible(theater);
    BtnToolBar[kFullScreenButton]->setPicture(theater ? QStringLiteral("bitmap_202.gif")
                                                      : QStringLiteral("bitmap_201.gif"));
    theater ? DisableMenu() : EnableMenu();
}

void FrmBrowser::applyTheaterLayout() {
    const TheaterLayout t = theaterLayout(width(), height());
    PictNavigate->setGeometry(t.navigate);
    PictToolBar->setGeometry(t.toolBar);  // its own handler lays out the strip for T = W
    PictBrowser->setGeometry(t.browser);
    LblTitle->setTop(t.labelTop);
    LblStatus->setTop(LblTitle->top());
    PictSearch->move(t.search);
}
