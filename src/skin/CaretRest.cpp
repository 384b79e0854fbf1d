#include "skin/CaretRest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace skin {

CaretRest::CaretRest(int restAfterMs, QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(restAfterMs);
    connect(&timer_, &QTimer::timeout, this, [this] { rest(); });
    QCoreApplication::instance()->installEventFilter(this);
    timer_.start();
}

CaretRest::~CaretRest() { wake(); }

bool CaretRest::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::ApplicationActivate:
            wake();
            timer_.start();
            break;
        default: break;
    }
    return false;
}

void CaretRest::rest() {
    if (resting_) return;
    resting_ = true;
    // A flash time set for the program comes back as it was; the desktop's own is
    // followed again, whatever it has become meanwhile.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int current = hints->cursorFlashTime();
    hints->setCursorFlashTime(-1);
    flashTime_ = hints->cursorFlashTime() == current ? -1 : current;
    // The text controls follow the flash time as it changes: at 0 the caret stays shown.
    hints->setCursorFlashTime(0);
}

void CaretRest::wake() {
    if (!resting_) return;
    resting_ = false;
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
}

void restCaretsWhenIdle() {
    constexpr int kRestAfterMs = 10000;
    static CaretRest* rest = nullptr;
    if (!rest) rest = new CaretRest(kRestAfterMs, QCoreApplication::instance());
}

}  // namespace skin
