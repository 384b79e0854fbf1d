#include "skin/SkinControls.h"

#include <QCursor>
#include <QPainter>
#include <optional>

namespace skin {

namespace {
std::optional<QPoint> g_eventPointer;
}

QPoint eventPointer() { return g_eventPointer.value_or(QCursor::pos()); }

void setEventPointer(const QPoint* screen) {
    if (screen)
        g_eventPointer = *screen;
    else
        g_eventPointer.reset();
}

QPixmap skinPicture(const QString& name) {
    return QPixmap(QStringLiteral(":/skin/") + name);
}

void fillBackground(QWidget* widget, QColor colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

QFont skinFont(double pointSize, bool bold) {
    // Where Tahoma is missing, Liberation Sans comes closest to its width, and the
    // Chinese faces cover the channel names.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed"),
                                    QStringLiteral("WenQuanYi Micro Hei")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont f(QStringLiteral("Tahoma"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

SkinPicture::SkinPicture(QWidget* parent, const QString& picture, QRect geometry, bool stretched)
    : MouseControl<QWidget>(parent), picture_(skinPicture(picture)), stretched_(stretched) {
    setGeometry(geometry);
    setMouseTracking(true);
}

void SkinPicture::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void SkinPicture::setPictureShown(bool shown) {
    pictureShown_ = shown;
    update();
}

void SkinPicture::paintEvent(QPaintEvent*) {
    if (!pictureShown_) return;
    QPainter p(this);
    if (stretched_)
        p.drawPixmap(rect(), picture_);
    else
        p.drawPixmap(0, 0, picture_);
}

SkinContainer::SkinContainer(QWidget* parent, QRect geometry, const QString& background)
    : MouseControl<QWidget>(parent) {
    if (!background.isEmpty()) background_ = skinPicture(background);
    setGeometry(geometry);
    setMouseTracking(true);
}

void SkinContainer::paintEvent(QPaintEvent*) {
    if (background_.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, background_);
}

void SkinContainer::resizeEvent(QResizeEvent*) {
    if (Resize) Resize();
}

SkinLabel::SkinLabel(QWidget* parent, const QString& caption, QRect geometry, double pointSize,
                     bool bold, Qt::Alignment align, QColor color)
    : MouseControl<QLabel>(caption, parent) {
    // Captions come from pages and files: what looks like markup is shown as it stands
    // and never loads anything.
    setTextFormat(Qt::PlainText);
    setGeometry(geometry);
    setFont(skinFont(pointSize, bold));
    setAlignment(align);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 170, 120));
    setPalette(pal);
}

SkinTextBox::SkinTextBox(QWidget* parent, QRect geometry) : QPlainTextEdit(parent) {
    setGeometry(geometry);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    document()->setDocumentMargin(0);
    setFont(skinFont(9, true));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(62, 170, 63));
    pal.setColor(QPalette::Text, Qt::white);
    pal.setColor(QPalette::Highlight, QColor(0, 100, 0));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(pal);
}

void SkinTextBox::keyPressEvent(QKeyEvent* e) {
    if (KeyPress) {
        int code = 0;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            code = 13;
        else if (!e->text().isEmpty())
            code = e->text().at(0).unicode();
        if (code != 0) KeyPress(code);
    }
    QPlainTextEdit::keyPressEvent(e);
}

void SkinTextBox::focusInEvent(QFocusEvent* e) {
    QPlainTextEdit::focusInEvent(e);
    if (GotFocus) GotFocus();
}

}  // namespace skin
