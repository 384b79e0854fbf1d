#include "skin/WindowChrome.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace skin {

namespace {

// Gives the keyboard focus back to the window that had it when this one was shown, once
// this one is hidden or closed while the user is in the program, where nothing else
// takes it: with no window manager, nothing does, and the keys would go nowhere.
class FocusReturn : public QObject {
public:
    explicit FocusReturn(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->spontaneous()) return false;  // minimized and restored: still the user's
        if (event->type() == QEvent::Show) {
            QWidget* active = QApplication::activeWindow();
            opener_ = active != window_ ? active : nullptr;
        } else if (event->type() == QEvent::Hide && opener_ &&
                   QGuiApplication::applicationState() == Qt::ApplicationActive) {
            QTimer::singleShot(0, opener_.data(), [opener = opener_, window = QPointer<QWidget>(window_)] {
                QWidget* active = QApplication::activeWindow();
                if (opener && opener->isVisible() && (!active || active == window)) opener->activateWindow();
            });
        }
        return false;
    }

private:
    QWidget* window_;
    QPointer<QWidget> opener_;
};

}  // namespace

WindowChrome::WindowChrome(QWidget* window, QSize minimum)
    : pointer([] { return eventPointer(); }), window_(window), minimum_(minimum) {
    new FocusReturn(window);
    // Without a frame of the system's, the window says itself that it is one, named by
    // its title, shown or not (the toolkit's newest versions name a window not shown yet
    // only so).
    describe(window, QAccessible::Window, window->windowTitle());
    QObject::connect(window, &QWidget::windowTitleChanged, window, &QWidget::setAccessibleName);
}

template <class Control>
void WindowChrome::attachMoveTo(Control* source) {
    source->on.MouseDown = [this] { startMove(); };
    source->on.MouseMove = [this] { followPointer(); };
    // Move events whose position relative to the moving window did not change can be
    // dropped on the way, so the release puts the window where the pointer ended.
    source->on.MouseUp = [this] {
        switch (move_) {
            case Move::Pending:
            case Move::Manual: window_->move(pointer() - moveOffset_); break;
            // The window system's move starts from where the pointer was at its first
            // step, a pixel or two after the press: the release puts the window back under
            // the point that was pressed.
            case Move::System: window_->move(QCursor::pos() - moveOffset_); break;
            case Move::None: break;
        }
        move_ = Move::None;
    };
}

void WindowChrome::attachMove(SkinPicture* source) { attachMoveTo(source); }
void WindowChrome::attachMove(SkinContainer* background) { attachMoveTo(background); }

void WindowChrome::startMove() {
    if (beforePress) beforePress();
    // The move begins with the pointer's first move, as the system's own caption
    // does: until then a click or a double click on the caption stays one.
    move_ = Move::Pending;
    moveOffset_ = pointer() - window_->pos();
}

void WindowChrome::followPointer() {
    if (move_ == Move::Pending) {
        // The window system takes the pointer over for the rest of the move (our
        // press holds no explicit grab to release); where it cannot, we follow the
        // pointer ourselves.
        QWindow* handle = window_->windowHandle();
        move_ = handle && handle->startSystemMove() ? Move::System : Move::Manual;
    }
    if (move_ == Move::Manual) window_->move(pointer() - moveOffset_);
}

bool WindowChrome::normalState() const {
    return !(window_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void WindowChrome::setWidth(int w) { window_->resize(w, window_->height()); }
void WindowChrome::setHeight(int h) { window_->resize(window_->width(), h); }

void WindowChrome::gripDown() {
    if (beforePress) beforePress();
    grip.Resizing = true;
    grip.Start = pointer();
}

void WindowChrome::gripUp() { grip.Resizing = false; }

void WindowChrome::cornerGripMove() {
    if (!normalState() || !grip.Resizing) return;
    // Below the minimum, one axis is restored per move event, the height first;
    // Start keeps its value meanwhile.
    if (window_->height() < minimum_.height()) {
        setHeight(minimum_.height());
        return;
    }
    if (window_->width() < minimum_.width()) {
        setWidth(minimum_.width());
        return;
    }
    grip.Current = pointer();
    grip.DeltaX = static_cast<qint16>(grip.Current.x() - grip.Start.x());
    grip.DeltaY = static_cast<qint16>(grip.Current.y() - grip.Start.y());
    const int proposed = window_->width() + grip.DeltaX;
    setWidth(cornerWidth ? cornerWidth(proposed) : proposed);
    setHeight(window_->height() + grip.DeltaY);
    grip.Start = grip.Current;
}

// An edge grip looks at its own axis only: below the minimum it restores that axis,
// otherwise it follows the pointer along it.
void WindowChrome::edgeGripMove(Qt::Orientation axis) {
    if (!normalState() || !grip.Resizing) return;
    const bool horizontal = axis == Qt::Horizontal;
    const int size = horizontal ? window_->width() : window_->height();
    const int minimum = horizontal ? minimum_.width() : minimum_.height();
    if (size < minimum) {
        horizontal ? setWidth(minimum) : setHeight(minimum);
        return;
    }
    grip.Current = pointer();
    if (horizontal) {
        grip.DeltaX = static_cast<qint16>(grip.Current.x() - grip.Start.x());
        setWidth(size + grip.DeltaX);
    } else {
        grip.DeltaY = static_cast<qint16>(grip.Current.y() - grip.Start.y());
        setHeight(size + grip.DeltaY);
    }
    grip.Start = grip.Current;
}

void WindowChrome::rightGripMove() { edgeGripMove(Qt::Horizontal); }
void WindowChrome::bottomGripMove() { edgeGripMove(Qt::Vertical); }

void WindowChrome::attachGrip(SkinPicture* g, Qt::CursorShape shape, void (WindowChrome::*move)(), Qt::Edges edges) {
    g->setCursor(shape);
    grips_.emplace_back(g, shape);
    g->on.MouseDown = [this, edges] {
        if (!normalState()) {  // a maximized or full-screen window is not resized
            if (beforePress) beforePress();
            return;
        }
        // Where programs do not place or size their windows themselves (a Wayland
        // session), the compositor resizes the window, as it moves it.
        QWindow* handle = window_->windowHandle();
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && handle &&
            handle->startSystemResize(edges)) {
            if (beforePress) beforePress();
            return;
        }
        gripDown();
    };
    g->on.MouseMove = [this, move] { (this->*move)(); };
    g->on.MouseUp = [this] { gripUp(); };
}

void WindowChrome::gripsFollowState() {
    for (const auto& [g, shape] : grips_) g->setCursor(normalState() ? shape : Qt::ArrowCursor);
}

void WindowChrome::attachCornerGrip(SkinPicture* g) {
    attachGrip(g, Qt::SizeFDiagCursor, &WindowChrome::cornerGripMove, Qt::RightEdge | Qt::BottomEdge);
}
void WindowChrome::attachRightGrip(SkinPicture* g) {
    attachGrip(g, Qt::SizeHorCursor, &WindowChrome::rightGripMove, Qt::RightEdge);
}
void WindowChrome::attachBottomGrip(SkinPicture* g) {
    attachGrip(g, Qt::SizeVerCursor, &WindowChrome::bottomGripMove, Qt::BottomEdge);
}

void WindowChrome::attachCaptionButton(SkinPicture* button, const std::function<void()>& action,
                                       const std::function<void()>& onPress) {
    describeIcon(button, QStringLiteral("Close"));
    button->on.MouseDown = [this, button, onPress] {
        if (beforePress) beforePress();
        button->setPictureShown(false);
        if (onPress) onPress();
    };
    button->on.MouseUp = [button, action] {
        button->setPictureShown(true);
        if (action) action();
    };
}

}  // namespace skin
