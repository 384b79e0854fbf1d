#include "dialogs/SkinDialog.h"

#include <QGuiApplication>
#include <QScreen>

using skin::SkinPicture;

SkinDialog::SkinDialog(int height, const DialogCaption& caption)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), Chrome(this, {500, height}) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tessorin"));
    setFixedSize(500, height);
    skin::fillBackground(this, pageColour());

    const int edge = height - 79;  // the side edges between the top and bottom bands
    const int bottomTop = height - 39;
    ImgTopLeft = new SkinPicture(this, QStringLiteral("popup_top_left.gif"), {0, 0, 84, 40});
    ImgTop = new SkinPicture(this, QStringLiteral("top.gif"), {32, 0, 378, 40}, true);
    ImgTopRight = new SkinPicture(this, QStringLiteral("top_right.gif"), {410, 0, 90, 40});
    ImgCaption = new SkinPicture(this, caption.picture, {caption.left, 0, caption.width, 32});
    skin::describe(ImgCaption, QAccessible::StaticText, caption.name);
    BtnCaption = new SkinPicture(this, QStringLiteral("caption_close.gif"), {9, 11, 20, 20});
    ImgLeft = new SkinPicture(this, QStringLiteral("left.gif"), {0, 40, 8, edge}, true);
    ImgRight = new SkinPicture(this, QStringLiteral("right.gif"), {492, 40, 8, edge}, true);
    // The pages cover the bottom pieces but for their lowest rows: the pieces carry the side
    // edges down to those rows, which are the bottom edge. A window of fixed size shows no
    // grip in its corner.
    ImgBottomLeft = new SkinPicture(this, QStringLiteral("dialog_bottom_left.gif"), {0, bottomTop, 100, 39});
    ImgBottom = new SkinPicture(this, QStringLiteral("dialog_bottom.gif"), {100, bottomTop, 330, 39}, true);
    ImgBottomRight = new SkinPicture(this, QStringLiteral("dialog_bottom_right.gif"), {430, bottomTop, 70, 39});

    Chrome.attachMove(ImgTop);
    Chrome.attachMove(ImgCaption);
    Chrome.attachCaptionButton(BtnCaption, [this] { close(); });
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
