#include "skin/SkinControls.h"

#include <QAccessibleWidget>
#include <QCursor>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QGuiApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleHints>
#include <QStyle>
#include <QTextLayout>
#include <optional>
#include <vector>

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

namespace {
const char* const kRoleProperty = "skinAccessibleRole";

class SkinAccessible : public QAccessibleWidget {
public:
    SkinAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    QStringList actionNames() const override {
        return role() == QAccessible::Button ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        if (action != pressAction() || role() != QAccessible::Button) return;
        if (auto* picture = dynamic_cast<SkinPicture*>(widget()))
            clickControl(picture);
        else if (auto* label = dynamic_cast<SkinLabel*>(widget()))
            clickControl(label);
    }
};

QAccessibleInterface* skinAccessibleFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    return new SkinAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
}
}  // namespace

void describe(QWidget* control, QAccessible::Role role, const QString& name) {
    static const bool installed = [] {
        QAccessible::installFactory(skinAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    control->setProperty(kRoleProperty, static_cast<int>(role));
    // With a screen reader running, the toolkit made the control's interface while it was
    // being built, as a plain label or widget; it is made again as described.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control);
    if (made && made->role() != role) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    control->setAccessibleName(name);
}

void describeIcon(QWidget* control, const QString& name) {
    describe(control, QAccessible::Button, name);
    control->setToolTip(name);
}

QPixmap skinPicture(const QString& name) {
    // A screen scaled past 100 % gets the picture drawn at twice the size, which covers the
    // same device-independent area: its edges and letters are drawn, not doubled.
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0) {
        qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot < 0) dot = name.size();
        const QString twice = name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
        QPixmap sharp(QStringLiteral(":/skin/") + twice);
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return QPixmap(QStringLiteral(":/skin/") + name);
}

void fillBackground(QWidget* widget, QColor colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

namespace {
// Registers the fallback Tahoma once, where the system has no Tahoma of its own.
void addFallbackTahoma() {
    static const bool done = [] {
        if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            for (const char* file : {"tahoma.ttf", "tahomabd.ttf"})
                QFontDatabase::addApplicationFont(QStringLiteral(TESSORIN_TAHOMA_DIR "/") + QLatin1String(file));
        QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed"),
                                    QStringLiteral("WenQuanYi Micro Hei")});
        return true;
    }();
    (void)done;
}

// The sizes, in pixels per em, that a face holds bitmaps of its own for (its "EBLC"
// table's strikes), read once per face.
const QList<int>& strikesOf(const QFont& font) {
    static QHash<QString, QList<int>> answers;
    const QFontInfo info(font);
    const QString face = info.family() + QLatin1Char('/') + info.styleName();
    auto it = answers.constFind(face);
    if (it == answers.cend()) {
        QList<int> sizes;
        const QByteArray eblc = QRawFont::fromFont(font).fontTable("EBLC");
        auto byte = [&](qsizetype at) { return at < eblc.size() ? int(uchar(eblc.at(at))) : -1; };
        // A header of 8 bytes (version, number of strikes), then 48 bytes a strike whose
        // 46th is its height in pixels per em.
        const qsizetype strikes = eblc.size() >= 8 ? (byte(4) << 24 | byte(5) << 16 | byte(6) << 8 | byte(7)) : 0;
        for (qsizetype i = 0; i < strikes && 8 + 48 * (i + 1) <= eblc.size(); ++i) sizes << byte(8 + 48 * i + 45);
        it = answers.insert(face, sizes);
    }
    return it.value();
}

// Whether text in `font` is drawn, on this program's screens, at a size its face holds a
// bitmap of.
bool drawnFromPictures(const QFont& font) {
    const int pixels = qRound(QFontInfo(font).pixelSize() * (qGuiApp ? qGuiApp->devicePixelRatio() : 1.0));
    return strikesOf(font).contains(pixels);
}

// How much narrower than its advance a slash may be drawn, in pixels, before an address
// shows a gap after each.
constexpr double kSlashGapAllowed = 1.5;

QFont sized(QFont f, double pointSize, bool bold) {
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}
}  // namespace

QFont skinFont(double pointSize, bool bold) {
    // The captions are measured for Tahoma. Where the system lacks it, the metric-
    // compatible Tahoma of Debian's fonts-wine (kept outside fontconfig's folders) is
    // loaded; without that, Liberation Sans comes closest to its width, and the Chinese
    // faces cover the channel names.
    addFallbackTahoma();
    QFont tahoma = sized(QFont(QStringLiteral("Tahoma")), pointSize, bold);
    // A bold Tahoma that carries pictures of its sizes (the fallback one, loaded by us or
    // installed where the system's fonts are) has its weight in them: its outlines, which
    // smoothed text is drawn from, are drawn as thin as the regular face's. At a size it
    // has no picture of (a scaled screen), smoothed outlines read better than rough ones.
    if (bold && QFontInfo(tahoma).family() == QLatin1String("Tahoma") && drawnFromPictures(tahoma))
        tahoma.setStyleStrategy(QFont::NoAntialias);
    return tahoma;
}

QFont skinTextFont(double pointSize, bool bold) {
    // A Tahoma whose slash is drawn narrower than its advance (the fallback one, wherever
    // the system keeps it) leaves a gap after every "/" of an address; typed text then
    // keeps the system's faces.
    const QFont tahoma = skinFont(pointSize, bold);
    const QFontMetricsF m(tahoma);
    if (QFontInfo(tahoma).family() == QLatin1String("Tahoma") &&
        m.horizontalAdvance(QLatin1Char('/')) - m.boundingRect(QLatin1Char('/')).right() <= kSlashGapAllowed)
        return tahoma;
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed"),
                   QStringLiteral("WenQuanYi Micro Hei")});
    return sized(f, pointSize, bold);
}

namespace {
// A picture drawn for another scale (the 2x one at 125 %) is filtered, not sampled:
// sampling drops whole rows and columns of its edges.
void filterForScale(QPainter& p, const QPixmap& picture, const QWidget* on) {
    if (picture.devicePixelRatio() != on->devicePixelRatioF()) p.setRenderHint(QPainter::SmoothPixmapTransform);
}
}  // namespace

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
    filterForScale(p, picture_, this);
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
    filterForScale(p, background_, this);
    p.drawPixmap(0, 0, background_);
}

void SkinContainer::resizeEvent(QResizeEvent*) {
    if (Resize) Resize();
}

SkinLabel::SkinLabel(QWidget* parent, const QString& caption, QRect geometry, double pointSize, bool bold,
                     Qt::Alignment align, QColor color)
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
    updateToolTip();
}

void SkinLabel::setCaption(const QString& c) {
    setText(c);
    updateToolTip();
}

namespace {
// Tightest letter spacing, in per cent of the font's own, a caption is set in to fit.
constexpr int kTightestSpacing = 94;

bool oneLine(const QLabel& label) { return !label.wordWrap() && !label.text().contains(QLatin1Char('\n')); }
}  // namespace

QFont SkinLabel::captionFont() const {
    QFont f = font();
    if (!oneLine(*this)) return f;
    const int room = contentsRect().width();
    for (int spacing = 100; spacing >= kTightestSpacing; --spacing) {
        f.setLetterSpacing(QFont::PercentageSpacing, spacing);
        if (QFontMetrics(f).horizontalAdvance(text()) <= room) return f;
    }
    return font();
}

bool SkinLabel::captionCut() const {
    return oneLine(*this) && QFontMetrics(captionFont()).horizontalAdvance(text()) > contentsRect().width();
}

void SkinLabel::setHint(const QString& hint) {
    hint_ = hint;
    updateToolTip();
}

void SkinLabel::updateToolTip() { setToolTip(captionCut() ? text() : hint_); }

namespace {
// The lines of `text` wrapped at word ends to `width`, laid out `spacing` apart.
std::vector<QTextLine> wrapped(QTextLayout& layout, int width, qreal spacing) {
    std::vector<QTextLine> lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, spacing * static_cast<qreal>(lines.size())));
        lines.push_back(line);
    }
    layout.endLayout();
    return lines;
}
}  // namespace

void SkinLabel::paintEvent(QPaintEvent* e) {
    if (wordWrap() && !text().isEmpty()) {
        // Lines with room for the descenders above the next line's letters, a line's
        // height and its descent apart; closer where the label would not hold them so,
        // but never closer than the face's own line spacing.
        const QRect r = contentsRect();
        const QFontMetrics m(font());
        QTextLayout layout(text(), font());
        const int roomy = std::max(m.lineSpacing(), m.height() + m.descent());
        std::vector<QTextLine> lines = wrapped(layout, r.width(), roomy);
        const int count = static_cast<int>(lines.size());
        if (roomy * count - m.descent() > r.height())
            lines = wrapped(layout, r.width(), std::max(m.lineSpacing(), r.height() / count));
        // Every wrapped label of ours is set from its top-left corner.
        QPainter p(this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        for (const QTextLine& line : lines) line.draw(&p, r.topLeft());
        return;
    }
    const QFont f = captionFont();
    const bool cut = captionCut();
    if (!cut && f == font()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(f);
    const QRect r = contentsRect();
    // A caption that does not fit is cut between letters, never inside one.
    const QString shown = cut ? QFontMetrics(f).elidedText(text(), Qt::ElideRight, r.width()) : text();
    style()->drawItemText(&p, r, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), shown,
                          foregroundRole());
}

void SkinLabel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    updateToolTip();
}

void SkinLabel::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange) updateToolTip();
}

FieldCaret::FieldCaret(QWidget* box, QWidget* surface, std::function<QRect()> where, std::function<bool()> selected)
    : QObject(box), box_(box), surface_(surface), where_(std::move(where)), selected_(std::move(selected)) {
    for (QObject* child : box->children())
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0 ||
            qstrcmp(child->metaObject()->className(), "QPlainTextEditControl") == 0)
            blinker_ = child;
    if (blinker_) blinker_->installEventFilter(this);
    box->installEventFilter(this);
    // At a flash time of 0 (a caret at rest) the toolkit's caret stays shown.
    connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, [this] { turn(true); });
}

bool FieldCaret::eventFilter(QObject* watched, QEvent* event) {
    if (watched == blinker_ && event->type() == QEvent::Timer) {
        turn(!on_);  // the toolkit's blink
    } else if (watched == box_) {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::InputMethod: turn(true); break;  // the toolkit shows its caret again
            case QEvent::FocusOut: surface_->update(); break;
            default: break;
        }
    }
    return false;
}

void FieldCaret::turn(bool on) {
    on_ = on;
    const QRect r = where_();
    surface_->update(QRect(r.left() - 1, r.top(), 4, r.height()));
}

void FieldCaret::paint(QWidget* surface) const {
    if (!on_ || !box_->hasFocus() || selected_()) return;
    const QRect r = where_();
    QPainter p(surface);
    p.fillRect(QRect(r.left(), r.top(), 2, r.height()), box_->palette().color(QPalette::Text));
}

namespace {
// Draws the toolkit's caret of a one-line box 0 wide: the box draws its own.
class NoToolkitCaret : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth) return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
}  // namespace

SkinLineEdit::SkinLineEdit(QWidget* parent) : QLineEdit(parent) {
    auto* style = new NoToolkitCaret;
    style->setParent(this);
    setStyle(style);
    caret_ = new FieldCaret(
        this, this, [this] { return cursorRect(); }, [this] { return hasSelectedText(); });
}

void SkinLineEdit::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    caret_->paint(this);
}

void SkinTextBox::paintEvent(QPaintEvent* e) {
    PlainTextEdit::paintEvent(e);
    caret_->paint(viewport());
}

SkinTextBox::SkinTextBox(QWidget* parent, QRect geometry) : PlainTextEdit(parent) {
    setGeometry(geometry);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    document()->setDocumentMargin(0);
    setFont(skinTextFont(9, true));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, fieldColour());
    pal.setColor(QPalette::Text, fieldTextColour());
    pal.setColor(QPalette::Highlight, QColor(0, 100, 0));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(pal);
    setCursorWidth(0);
    caret_ = new FieldCaret(
        this, viewport(), [this] { return cursorRect(); }, [this] { return textCursor().hasSelection(); });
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
    PlainTextEdit::keyPressEvent(e);
}

void SkinTextBox::focusInEvent(QFocusEvent* e) {
    PlainTextEdit::focusInEvent(e);
    if (GotFocus) GotFocus();
}

}  // namespace skin
