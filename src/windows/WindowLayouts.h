#pragma once

#include "skin/Frame.h"

#include <optional>

// The resize rules of the pop-up and advertisement windows as pure functions of the
// client size. Half pixels are rounded down, as in the main window.

// FrmWindow: below 640 x 480 nothing moves.
struct PopupLayout {
    FrameLayout frame;
    int captionLeft;     // ImgCaption
    int barWidth;        // PictNavigate, PictBrowser
    int separator2Left;  // ImgSeparator(2)
    int separator3Left;  // ImgSeparator(3)
    int separatorTop;
    int titleWidth;  // LblTitle, LblStatus
    int statusLeft;  // LblStatus
    int labelTop;
    int browserHeight;  // PictBrowser
    int progressLeft;   // PictProgress
    int progressTop;
};
std::optional<PopupLayout> popupLayout(int W, int H, int captionWidth);

// FrmWindow's navigation bar, N its width and W the window's client width.
struct PopupNavigateLayout {
    int rightLeft;         // ImgNavigateRight
    int middleWidth;       // ImgNavigate
    int addressRightLeft;  // ImgAddressRight
    int addressWidth;      // ImgAddress
    int textWidth;         // TxtSearch
    int goLeft;            // BtnNavigate(4)
    int refreshLeft;       // BtnNavigate(2)
    int stopLeft;          // BtnNavigate(3)
    int homeLeft;          // BtnNavigate(5)
};
PopupNavigateLayout popupNavigateLayout(int N, int W);

// FrmAdvertisements: below 240 x 320 nothing moves.
struct AdvertisementsLayout {
    FrameLayout frame;
    int captionLeft;   // ImgCaption
    int browserWidth;  // PictBrowser; its height is the edges' height
    int titleWidth;    // LblTitle
    int statusWidth;   // LblStatus
    int statusTop;
};
std::optional<AdvertisementsLayout> advertisementsLayout(int SW, int SH, int captionWidth);
