#pragma once

#include <QKeySequence>
#include <QList>
#include <functional>

class QShortcut;
class QWidget;

namespace skin {

// Keys that act anywhere in `window` while it is the active window. Keys that a page
// or a text box uses while typing (its editing keys) stay with it.
QList<QShortcut*> addKeys(QWidget* window, const QList<QKeySequence>& keys, const std::function<void()>& action);

}  // namespace skin
