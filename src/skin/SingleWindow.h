#pragma once

#include <QPointer>
#include <QWidget>

namespace skin {

// The one window of its kind that closing destroys (send e-mail, settings, about): null
// once it is closed, even while its deferred destruction has not run yet.
template <class Window>
Window* openWindow(const QPointer<Window>& held) {
    return held && !held->isHidden() ? held.data() : nullptr;
}

// Shows that window, made afresh by `make` when none is open, and brings it to the front.
template <class Window, class Make>
Window* showSingleWindow(QPointer<Window>& held, Make make) {
    if (!openWindow(held)) held = make();
    held->show();
    held->raise();
    held->activateWindow();
    return held.data();
}

}  // namespace skin
