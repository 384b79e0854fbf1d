#include "browser/FrmBrowser.h"

using skin::SkinLabel;
using skin::SkinPicture;

void FrmBrowser::createSearch() {
    PictSearch = new skin::SkinContainer(this, {491, 86, 88, 30}, QStringLiteral("search_panel.gif"));
    IcnMenu[1] = new SkinPicture(PictSearch, QStringLiteral("search_mark.gif"), {10, 40, 16, 16});
    LblSearch = new SkinLabel(PictSearch, QStringLiteral("Google"), {15, 7, 44, 16}, 9, true, Qt::AlignCenter);
    BtnSearch = new SkinPicture(PictSearch, QStringLiteral("search_arrow.gif"), {65, 12, 13, 7});
    BtnSearch->on.MouseDown = [this] { BtnSearch_MouseDown(); };
    BtnSearch->on.MouseUp = [this] { BtnSearch_MouseUp(); };
    const char* sites[3] = {"Google", "Baidu", "msn"};
    for (int i = 0; i < 3; ++i)
        LblSearcher[i] = new SkinLabel(PictSearch, QString::fromLatin1(sites[i]), {32, 40 + 19 * i, 68, 16}, 8.25, true);
    PictSearch->raise();
}

void FrmBrowser::BtnSearch_MouseDown() { BtnSearch->setTop(13); }

void FrmBrowser::BtnSearch_MouseUp() {
    BtnSearch->setTop(12);
    if (PictSearch->height() == 30)
        PictSearch->setHeight(100);
    else if (PictSearch->height() > 30)
        PictSearch->setHeight(30);
}
