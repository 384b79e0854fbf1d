#pragma once

#include "skin/SkinControls.h"
#include "skin/WindowChrome.h"

#include <QString>
#include <QWidget>

struct DialogCaption {
    int left;
    int width;
    QString picture;
    QString name;  // what the caption picture says
};

// A fixed 500-wide skinned window (settings, about): the top band with its caption
// picture and close button, the side edges and the bottom band, green behind; opened
// centred on the screen, moved by its top band and caption, destroyed by its close
// button.
class SkinDialog : public QWidget {
public:
    SkinDialog(int height, const DialogCaption& caption);

    // The green behind the window and its pages of text: dark enough that their white
    // 8.25 pt text reads at 4.5:1.
    static QColor pageColour() { return {19, 136, 19}; }

    skin::SkinPicture* ImgTopLeft;
    skin::SkinPicture* ImgTop;
    skin::SkinPicture* ImgTopRight;
    skin::SkinPicture* ImgCaption;
    skin::SkinPicture* BtnCaption;
    skin::SkinPicture* ImgLeft;
    skin::SkinPicture* ImgRight;
    skin::SkinPicture* ImgBottomLeft;
    skin::SkinPicture* ImgBottom;
    skin::SkinPicture* ImgBottomRight;

    skin::WindowChrome Chrome;
};
