#pragma once

#include <QApplication>
#include <QList>
#include <QWidget>

// The shown top-level windows of one class, in the toolkit's order.
template <class Window>
QList<Window*> visibleWindows() {
    QList<Window*> found;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* w = dynamic_cast<Window*>(t); w && w->isVisible()) found << w;
    return found;
}
