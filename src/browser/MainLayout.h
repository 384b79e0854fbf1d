#pragma once

#include "skin/Frame.h"

#include <QRect>
#include <QSize>
#include <optional>

// Where the main window's resize handlers put its pieces, as pure functions of the
// client size. Half-pixel results (the caption's centre, the status-line separator)
// are rounded down, everywhere alike.

constexpr int kMainMinWidth = 640;
constexpr int kMainMinHeight = 480;

// Form_Resize. Below 640 x 480 nothing moves (no result).
struct MainLayout {
    FrameLayout frame;
    int optionsLeft;       // BtnOptions
    int captionLeft;       // ImgCaption
    int barWidth;          // PictToolBar, PictNavigate, PictBrowser
    int separator2Left;    // ImgSeparator(2), the value S
    int separator3Left;    // ImgSeparator(3)
    int separatorTop;      // ImgSeparator(2), ImgSeparator(3)
    int titleWidth;        // LblTitle, LblStatus
    int statusLeft;        // LblStatus
    int labelTop;          // LblTitle, LblStatus
    int progressTextLeft;  // LblProgress
    int progressTextTop;
    int browserHeight;    // PictBrowser
    int progressBoxLeft;  // PictProgress
    int progressBoxTop;
    int menuLeft;    // MnuOptions
    int searchLeft;  // PictSearch
    int searchTop;
};

std::optional<MainLayout> mainLayout(int SW, int SH);

// Full-screen mode over the maximized client W x H: the navigation bar across the top,
// the page below it, the title and status line above the toolbar across the bottom.
struct TheaterLayout {
    QRect navigate;  // PictNavigate (its height stays 50)
    QRect toolBar;   // PictToolBar (its height stays 36)
    QRect browser;   // PictBrowser
    int labelTop;    // LblTitle, LblStatus
    QPoint search;   // PictSearch
};

TheaterLayout theaterLayout(int W, int H);

// PictNavigate_Resize, with W the navigation bar's width (no minimum).
struct NavigateLayout {
    int rightLeft;         // ImgNavigateRight
    int middleWidth;       // ImgNavigate
    int addressRightLeft;  // ImgAddressRight
    int addressWidth;      // ImgAddress
    int textWidth;         // TxtSearch
    int logoLeft;          // ImgLogo
    int goLeft;            // BtnNavigate(4)
};

NavigateLayout navigateLayout(int W);

// PictBrowser_Resize: the web view sits at (-2, -2), 2 pixels beyond every edge.
inline QSize webViewSize(QSize container) { return container + QSize(4, 4); }
