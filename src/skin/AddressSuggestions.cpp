#include "skin/AddressSuggestions.h"

#include "skin/SkinControls.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

namespace skin {
namespace {
// The highlighted row: white on a dark green, 7:1, as the box's own selection.
const QColor kHighlight(0, 100, 0);
// The edge round the list, darker than the field.
const QColor kEdge(0, 70, 0);

bool isListKey(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter: return true;  // with any modifier: the box goes somewhere
        default: return false;
    }
}
}  // namespace

AddressSuggestions::AddressSuggestions(SkinTextBox* box, std::function<QStringList(const QString&)> offer,
                                       std::function<void(const QString&)> taken)
    : QListWidget(box->window()), box_(box), offer_(std::move(offer)), taken_(std::move(taken)) {
    setObjectName(QStringLiteral("AddressSuggestions"));
    setAccessibleName(QStringLiteral("Addresses typed before"));
    setFocusPolicy(Qt::NoFocus);  // the keys stay in the box
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    setUniformItemSizes(true);
    setFont(skinTextFont(9, true));
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    QPalette pal = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, fieldColour());
        pal.setColor(group, QPalette::Text, fieldTextColour());
        pal.setColor(group, QPalette::Highlight, kHighlight);
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
        pal.setColor(group, QPalette::WindowText, kEdge);
    }
    setPalette(pal);
    hide();
    box->installEventFilter(this);
    box->window()->installEventFilter(this);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString address = item->text();
        close();
        if (taken_) taken_(address);
    });
}

void AddressSuggestions::offerFor(const QString& typed) {
    const QStringList addresses = offer_ ? offer_(typed) : QStringList();
    if (addresses.isEmpty() || !box_ || !box_->hasFocus()) {
        close();
        return;
    }
    clear();
    for (const QString& address : addresses.mid(0, kMostShown)) addItem(address);
    setCurrentRow(-1);
    placeUnderBox();
    show();
    raise();
}

void AddressSuggestions::close() {
    ++closings_;  // an offer still waiting for its key is void
    hide();
    clear();
}

void AddressSuggestions::highlight(int row) {
    setCurrentRow(row);
    // The keys stay in the box, and newer toolkits tell a screen reader of the current
    // row only in a list that has them: it is told which address the keys are on.
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(row);
        QAccessible::updateAccessibility(&focus);
    }
}


void AddressSuggestions::placeUnderBox() {
    const int rowHeight = qMax(sizeHintForRow(0), fontMetrics().height() + 2);
    // Under the box's rounded field (it reaches 4 pixels below the box), as wide as it.
    const QPoint at = box_->mapTo(window(), QPoint(-8, box_->height() + 5));
    setGeometry(at.x(), at.y(), box_->width() + 16, rowHeight * count() + 2 * frameWidth());
}

bool AddressSuggestions::eventFilter(QObject* watched, QEvent* event) {
    if (box_ && (watched == box_ || watched == box_->window()) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        if (isVisible()) placeUnderBox();  // the window's layout moved or widened the box
        return false;
    }
    if (watched != box_) return QListWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // The window's own keys (Esc stops a load) wait while the list is open.
            auto* key = static_cast<QKeyEvent*>(event);
            if (isVisible() && isListKey(key)) event->accept();
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isVisible() && isListKey(key)) {
                const int rows = count();
                switch (key->key()) {
                    case Qt::Key_Down: highlight(currentRow() + 1 < rows ? currentRow() + 1 : 0); return true;
                    case Qt::Key_Up: highlight(currentRow() > 0 ? currentRow() - 1 : rows - 1); return true;
                    case Qt::Key_Escape: close(); return true;
                    default:  // Enter: the box goes to the highlighted address
                        if (currentItem()) box_->setText(currentItem()->text());
                        close();
                        return false;
                }
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                close();  // whatever was offered for keys before it
                break;
            }
            // Offered for the text once the box has taken the key, if the key changed it:
            // moving the caret through the page's address offers nothing.
            QTimer::singleShot(0, this, [this, before = box_->text(), closings = closings_] {
                if (box_ && box_->hasFocus() && box_->text() != before && closings == closings_)
                    offerFor(box_->text());
            });
            break;
        }
        case QEvent::FocusOut:
        case QEvent::Hide: close(); break;
        default: break;
    }
    return false;
}

}  // namespace skin
