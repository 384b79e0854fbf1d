/*
 * Draws a file as a 16 px icon with its name beneath, once CreateLink finds the path names a
 * readable file; a failed check clears the stored path, so paintEvent draws nothing. Focus or
 * clicks reaching the widget go to passFocus when one is set.
 */
#include "webview/DocumentContainer.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

DocumentContainer::DocumentContainer(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::ClickFocus); }

bool DocumentContainer::CreateLink(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        path_.clear();
        name_.clear();
        icon_ = QIcon();
        update();
        return false;
    }
    path_ = info.absoluteFilePath();
    name_ = info.fileName();
    icon_ = QFileIconProvider().icon(info);
    // Falls back to the generic file icon when the provider has none for this file.
    if (icon_.isNull()) icon_ = QFileIconProvider().icon(QFileIconProvider::File);
    update();
    return true;
}

void DocumentContainer::paintEvent(QPaintEvent*) {
    if (path_.isEmpty()) return;
    QPainter p(this);
    // The icon starts 2 px right of centre: a width of 40 puts it at x 22.
    const int iconLeft = width() / 2 + 2;
    p.drawPixmap(iconLeft, 0, icon_.pixmap(16, 16));
    QFont f = font();
    f.setPointSizeF(7);
    p.setFont(f);
    p.setPen(Qt::white);
    // The text box starts at y 17, just below the 16 px icon.
    const QRect text(12, 17, width() - 12, height() - 17);
    p.drawText(text, Qt::AlignHCenter | Qt::AlignTop, p.fontMetrics().elidedText(name_, Qt::ElideMiddle, text.width()));
}

void DocumentContainer::focusInEvent(QFocusEvent*) {
    if (passFocus) passFocus();
}

void DocumentContainer::mousePressEvent(QMouseEvent* e) {
    e->accept();
    if (passFocus) passFocus();
}
