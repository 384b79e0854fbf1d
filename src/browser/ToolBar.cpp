#include "browser/FrmBrowser.h"
#include "browser/ToolBarLayout.h"

using skin::SkinLabel;
using skin::SkinPicture;

namespace {
const char* const kCaptions[10] = {"Home Page", "Music", "Forum", "Advertisements", "Channels",
                                   "E-Mail", "Full Screen", "Cut", "Copy", "Paste"};
constexpr int kCaptionWidth[10] = {64, 32, 36, 91, 52, 34, 62, 19, 28, 32};
}  // namespace

void FrmBrowser::createToolBar() {
    PictToolBar = new skin::SkinContainer(this, {8, 40, 624, 36});
    PictToolBar->Resize = [this] { PictToolBar_Resize(); };
    // The strip starts in the arrangement of the narrowest window.
    const ToolBarArrangement a = ToolBarLayout(640, 624);
    ImgToolBarLeft = new SkinPicture(PictToolBar, QStringLiteral("toolbar_left.gif"), {0, 0, 10, 36});
    ImgToolBar = new SkinPicture(PictToolBar, QStringLiteral("toolbar.gif"), {10, 0, a.middleWidth, 36}, true);
    ImgToolBarRight = new SkinPicture(PictToolBar, QStringLiteral("toolbar_right.gif"), {a.rightPieceLeft, 0, 60, 36});
    for (int s = 0; s < 2; ++s)
        ImgSeparator[s] = new SkinPicture(PictToolBar, QStringLiteral("toolbar_separator.gif"),
                                          {a.separatorLeft[s], 8, 3, 21});
    for (int i = 0; i < 10; ++i) {
        const QString picture = i == 6 ? QStringLiteral("bitmap_201.gif")
                                       : QStringLiteral("toolbar_%1.gif").arg(i);
        BtnToolBar[i] = new SkinPicture(PictToolBar, picture, {a.buttonLeft[i], 6, 24, 24});
        LblToolBar[i] = new SkinLabel(PictToolBar, QString::fromLatin1(kCaptions[i]),
                                      {a.captionLeft[i], 11, kCaptionWidth[i], 16}, 8.25, true);
        LblToolBar[i]->setVisible(a.captionShown[i]);
    }
}

void FrmBrowser::PictToolBar_Resize() {
    // W is the window's inner width, read from the window; T is the strip's own.
    const ToolBarArrangement a = ToolBarLayout(width(), PictToolBar->width());
    ImgToolBar->setWidth(a.middleWidth);
    ImgToolBarRight->setLeft(a.rightPieceLeft);
    for (int s = 0; s < 2; ++s) ImgSeparator[s]->setLeft(a.separatorLeft[s]);
    for (int i = 0; i < 10; ++i) {
        BtnToolBar[i]->setLeft(a.buttonLeft[i]);
        LblToolBar[i]->setLeft(a.captionLeft[i]);
        LblToolBar[i]->setVisible(a.captionShown[i]);
    }
}
