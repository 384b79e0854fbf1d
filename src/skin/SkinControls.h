#pragma once

#include "skin/PlainTextEdit.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <functional>

// The pieces every skinned window is built from. Geometry is in pixels of the parent's
// client area. Mouse handlers ignore which button was used and the modifier keys: any
// button acts, and the release goes to the control that took the press wherever the
// pointer is by then (Qt's implicit grab).
namespace skin {

// Handlers a window attaches to a control; any may be left empty.
struct MouseHandlers {
    std::function<void()> MouseDown;
    std::function<void()> MouseMove;
    std::function<void()> MouseUp;
    std::function<void()> Click;     // a release over the control that ended its press
    std::function<void()> DblClick;  // replaces the MouseDown of a double click's second press
};

// The pointer in screen pixels: where the mouse event being handled happened, or where
// the pointer is now outside mouse handlers. Reading the event's own position keeps a
// handler right when the program runs behind the pointer.
QPoint eventPointer();
void setEventPointer(const QPoint* screen);

template <class Base>
class MouseControl : public Base {
public:
    using Base::Base;

    MouseHandlers on;

    int left() const { return this->x(); }
    int top() const { return this->y(); }
    void setLeft(int v) { this->move(v, this->y()); }
    void setTop(int v) { this->move(this->x(), v); }
    void setWidth(int v) { this->resize(v, this->height()); }
    void setHeight(int v) { this->resize(this->width(), v); }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        pressed_ = true;
        e->accept();
        run(e, on.MouseDown);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        e->accept();
        run(e, on.MouseMove);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        e->accept();
        const bool ended = pressed_;
        pressed_ = false;
        run(e, on.MouseUp);
        if (ended && this->rect().contains(e->position().toPoint())) run(e, on.Click);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        pressed_ = true;
        e->accept();
        run(e, on.DblClick ? on.DblClick : on.MouseDown);
    }

private:
    static void run(QMouseEvent* e, const std::function<void()>& handler) {
        if (!handler) return;
        const QPoint screen = e->globalPosition().toPoint();
        setEventPointer(&screen);
        handler();
        setEventPointer(nullptr);
    }
    bool pressed_ = false;
};

// What a click on the control does: its press, its release and its click, in that
// order. Keys and screen readers that stand for a control run this.
template <class Base>
void clickControl(MouseControl<Base>* control) {
    const MouseHandlers on = control->on;  // a handler may end the control's window
    if (on.MouseDown) on.MouseDown();
    if (on.MouseUp) on.MouseUp();
    if (on.Click) on.Click();
}

// Gives a picture or label what screen readers need: a role (Button for anything
// pressed, StaticText for a caption picture) and a name. A described button offers
// the press action, which clicks it.
void describe(QWidget* control, QAccessible::Role role, const QString& name);
// A button that shows a picture and no words: described as a button named `name`, which
// its tooltip says too.
void describeIcon(QWidget* control, const QString& name);

QPixmap skinPicture(const QString& name);  // a compiled-in picture by file name

// A picture: drawn at its natural size from the top-left corner, or stretched over the
// whole control.
class SkinPicture : public MouseControl<QWidget> {
public:
    SkinPicture(QWidget* parent, const QString& picture, QRect geometry, bool stretched = false);
    void setPicture(const QPixmap& picture);
    void setPicture(const QString& name) { setPicture(skinPicture(name)); }
    const QPixmap& picture() const { return picture_; }
    bool stretched() const { return stretched_; }

    // Hides the picture while the control keeps its place and its mouse grab, so that
    // a pressed look drawn beneath shows through and the release still comes here.
    void setPictureShown(bool shown);
    bool pictureShown() const { return pictureShown_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap picture_;
    bool stretched_;
    bool pictureShown_ = true;
};

// A container that clips its children, with an optional background picture and a
// Resize handler run whenever its size changes.
class SkinContainer : public MouseControl<QWidget> {
public:
    SkinContainer(QWidget* parent, QRect geometry, const QString& background = {});
    std::function<void()> Resize;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QPixmap background_;
};

// A label: fixed size, transparent background, white text unless told otherwise. Its
// caption is plain text, whatever it looks like. A one-line caption a little wider than
// the label is set a few per cent tighter; one that still does not fit ends with "…" and
// shows whole as the label's tooltip. caption() is always the whole text.
class SkinLabel : public MouseControl<QLabel> {
    Q_OBJECT  // a class name of its own, so that screen readers may see a described label as a button

        public : SkinLabel(QWidget* parent, const QString& caption, QRect geometry, double pointSize, bool bold,
                           Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, QColor color = Qt::white);
    QString caption() const { return text(); }
    void setCaption(const QString& c);
    bool captionCut() const;    // the caption does not fit and is shown shortened
    QFont captionFont() const;  // the font the caption is drawn in
    // What the label does, as its tooltip (a caption shown shortened is shown whole).
    void setHint(const QString& hint);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void updateToolTip();
    QString hint_;
};

// A multi-line text box without border or scroll bars.
// The caret of a box lying in one of the skin's fields, drawn by the box in its text
// colour, 2 pixels wide. The toolkit draws its own by inverting what lies beneath, which
// on the field's green is magenta at 1.3:1; that one is drawn 0 wide, and this one
// blinks in step with it, on the toolkit's own blink: no timer of its own runs.
class FieldCaret : public QObject {
public:
    // `box` is the text box, `surface` what it draws its text on, `where` the caret's
    // place on the surface and `selected` whether text is selected (no caret shows then).
    FieldCaret(QWidget* box, QWidget* surface, std::function<QRect()> where, std::function<bool()> selected);
    void paint(QWidget* surface) const;  // at the end of the surface's paint event

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void turn(bool on);
    QWidget* box_;
    QWidget* surface_;
    std::function<QRect()> where_;
    std::function<bool()> selected_;
    QObject* blinker_ = nullptr;  // the toolkit's text control, whose timer blinks
    bool on_ = true;
};

// A one-line box lying in one of the skin's fields.
class SkinLineEdit : public QLineEdit {
public:
    explicit SkinLineEdit(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    FieldCaret* caret_;
};

class SkinTextBox : public PlainTextEdit {
public:
    SkinTextBox(QWidget* parent, QRect geometry);

    // Given the character code of a key before the box handles it (13 for Enter).
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void()> GotFocus;

    QString text() const { return toPlainText(); }
    void setText(const QString& t) { setPlainText(t); }
    void setLeft(int v) { move(v, y()); }
    void setWidth(int v) { resize(v, height()); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    FieldCaret* caret_;
};

// Fills the widget's background with one colour.
void fillBackground(QWidget* widget, QColor colour);

// The green of the skin's rounded fields, which text boxes lying in them take as theirs,
// and the text typed there: dark, at 5.4:1 on the green, where white read at 3:1.
inline QColor fieldColour() { return {62, 170, 63}; }
inline QColor fieldTextColour() { return {0, 40, 0}; }
// A hint in an empty field: grey, at 4.6:1 (darker than the field, as every text on it).
inline QColor fieldHintColour() { return {45, 45, 45}; }

// Captions: Tahoma where it exists, a metric-compatible Tahoma or the nearest sans-serif
// face elsewhere.
QFont skinFont(double pointSize, bool bold);
// Typed text and addresses in text boxes: the system's Tahoma, or a sans-serif face of
// about its width.
QFont skinTextFont(double pointSize, bool bold);

}  // namespace skin
