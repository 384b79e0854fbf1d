/*
 * Makes one shortcut per key sequence, each a child of `window` and connected to `action`; the
 * list returned lets a caller enable or disable them later.
 */
#include "skin/Keys.h"

#include <QShortcut>
#include <QWidget>

namespace skin {

QList<QShortcut*> addKeys(QWidget* window, const QList<QKeySequence>& keys, const std::function<void()>& action) {
    QList<QShortcut*> made;
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, action);
        made << shortcut;
    }
    return made;
}

}  // namespace skin
