#pragma once

#include "skin/SkinControls.h"

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace skin {

// The drag state of one window's grips, shared by all of them.
struct GripState {
    bool Resizing = false;
    QPoint Start;    // pointer at the press, then at the last applied move
    QPoint Current;  // pointer at the latest applied move
    qint16 DeltaX = 0;
    qint16 DeltaY = 0;
};

// What a system frame would do, given to a borderless window's pictures: moving by the
// caption, resize grips and caption buttons. Sizes are pixels (the window system's unit
// here, so no conversion factor). Any mouse button acts; a release acts wherever the
// pointer is.
class WindowChrome {
public:
    WindowChrome(QWidget* window, QSize minimum);

    GripState grip;

    // Run first by every press on a chrome picture (the main window closes its
    // drop-down panels here).
    std::function<void()> beforePress;
    // Where the pointer is, in screen pixels.
    std::function<QPoint()> pointer;
    // The corner grip's new width from the proposed one (the advertisement window pins
    // its width while it shows its own page).
    std::function<int(int proposed)> cornerWidth;

    // A press on `source` hands the window to the window system's move.
    void attachMove(SkinPicture* source);
    void attachMove(SkinContainer* background);
    void attachCornerGrip(SkinPicture* grip);
    void attachRightGrip(SkinPicture* grip);
    void attachBottomGrip(SkinPicture* grip);
    // The grips' resize pointers show only while the window is in its normal state, where
    // they resize it; call when its state changes.
    void gripsFollowState();
    // A caption button: hidden while pressed so the pressed picture beneath shows;
    // `onPress` runs at the press (after hiding), `action` at the release. For screen
    // readers it is a button named "Close" until named otherwise.
    void attachCaptionButton(SkinPicture* button, const std::function<void()>& action,
                             const std::function<void()>& onPress = {});

    // The handlers, for windows that wire their own controls.
    void startMove();
    void gripDown();
    void cornerGripMove();
    void rightGripMove();
    void bottomGripMove();
    void gripUp();

private:
    template <class Control>
    void attachMoveTo(Control* source);
    void attachGrip(SkinPicture* grip, Qt::CursorShape shape, void (WindowChrome::*move)(), Qt::Edges edges);
    void edgeGripMove(Qt::Orientation axis);
    bool normalState() const;
    void followPointer();
    void setWidth(int w);
    void setHeight(int h);

    QWidget* window_;
    QSize minimum_;
    std::vector<std::pair<SkinPicture*, Qt::CursorShape>> grips_;
    // A press on the caption that has not moved yet, then the window system's move or,
    // where it cannot move the window, ours.
    enum class Move { None, Pending, System, Manual };
    Move move_ = Move::None;
    QPoint moveOffset_;
};

}  // namespace skin
