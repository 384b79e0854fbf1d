#include "app/Settings.h"
#include "browser/FrmBrowser.h"

void FrmBrowser::wireChrome() {
    Chrome.beforePress = [this] { CloseDropDowns(); };
    Chrome.attachMove(ImgTop);
    Chrome.attachMove(ImgCaption);
    Chrome.attachCornerGrip(ImgBottomRight);
    Chrome.attachRightGrip(ImgRight);
    Chrome.attachBottomGrip(ImgBottom);
    for (int i = 0; i < 3; ++i) Chrome.attachCaptionButton(BtnCaption[i], [this, i] { BtnCaption_MouseUp(i); });
    ImgCaption->on.DblClick = [this] {
        CloseDropDowns();
        ToggleMaximized();
    };
    // Its press already closed the panels.
    ImgTop->on.DblClick = [this] { ToggleMaximized(); };
}

void FrmBrowser::BtnCaption_MouseUp(int index) {
    switch (index) {
        case 0:
            // The client size as it is now, maximized included; the program ends even if
            // the file cannot be written.
            WriteIniValue(IniPath, QStringLiteral("Navigate Mode"), QStringLiteral("StartupWidth"),
                          QString::number(width()));
            WriteIniValue(IniPath, QStringLiteral("Navigate Mode"), QStringLiteral("StartupHeight"),
                          QString::number(height()));
            endProgram();
            break;
        case 1: ToggleMaximized(); break;
        case 2: setWindowState(windowState() | Qt::WindowMinimized); break;
        default: break;
    }
}

void FrmBrowser::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // The corner's ridges say the window can be resized there, which it cannot while it
    // fills the screen.
    const bool fixed = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    ImgBottomRight->setPicture(fixed ? QStringLiteral("bottom_right_plain.gif") : QStringLiteral("bottom_right.gif"));
    Chrome.gripsFollowState();
}

void FrmBrowser::ToggleMaximized() {
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized) return;
    if (state & Qt::WindowMaximized) {
        setWindowState(state & ~Qt::WindowMaximized);
        EnableMenu();
    } else {
        setWindowState(state | Qt::WindowMaximized);
        DisableMenu();
    }
}
