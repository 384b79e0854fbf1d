#include "browser/FrmBrowser.h"

using skin::SkinLabel;
using skin::SkinPicture;

namespace {
struct MenuItem {
    const char* caption;
    int left;
    int top;
};
// The three size captions start with eight spaces that keep the text clear of the size mark.
const MenuItem kItems[11] = {
    {"        640\u00d7480", 10, 11},  {"        800\u00d7600", 10, 34}, {"        1024\u00d7768", 10, 57},
    {"Save as . . .", 32, 89},         {"View Source", 32, 112},       {"Open . . .", 32, 135},
    {"New Window", 32, 158},           {"Settings", 32, 190},          {"Internet Options", 32, 213},
    {"Visit Tessorin Home", 32, 236},  {"About Tessorin", 32, 259},
};
}  // namespace

void FrmBrowser::createMenu() {
    MnuOptions = new skin::SkinContainer(this, {650, 32, 135, 285}, QStringLiteral("menu_panel.gif"));
    // Icons first: the item labels lie in front of them.
    IcnMenu[0] = new SkinPicture(MnuOptions, QStringLiteral("menu_size_mark.gif"), {10, 33, 16, 16});
    for (int i = 3; i <= 10; ++i)
        IcnMenu[i] = new SkinPicture(MnuOptions, QStringLiteral("menu_icon_%1.gif").arg(i), {10, kItems[i].top, 16, 16});
    for (int i = 0; i <= 10; ++i)
        LblMenu[i] = new SkinLabel(MnuOptions, QString::fromUtf8(kItems[i].caption),
                                   {kItems[i].left, kItems[i].top, i <= 2 ? 115 : 93, 16}, 8.25, false);
    MnuOptions->hide();
    MnuOptions->raise();
    BtnOptions->on.MouseDown = [this] { BtnOptions_MouseDown(); };
    BtnOptions->on.MouseUp = [this] { BtnOptions_MouseUp(); };
}

void FrmBrowser::BtnOptions_MouseDown() {
    PictSearch->setHeight(30);
    BtnOptions->setTop(14);
}

void FrmBrowser::BtnOptions_MouseUp() {
    BtnOptions->setTop(12);
    MnuOptions->setVisible(!MnuOptions->isVisible());
}
