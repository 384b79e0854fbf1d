/*
 * Builds the narrow skinned advertisement window around one web view and keeps its frame pictures,
 * title, status line and page area fitted to the window. The constructor creates the pictures,
 * hands dragging, the corner grip and the close button to Chrome, adds back, forward and refresh
 * keys, and copies the view's title and status text into the two labels. Form_Resize places
 * everything again from advertisementsLayout on each resize. A new-window request from the page is
 * cancelled and replayed as a navigation to the status-line address: into the main view while the
 * title equals kAdvertisementTitle, otherwise into this window's own view.
 */
#include "windows/FrmAdvertisements.h"

#include "skin/Keys.h"

#include "page/PopupRouting.h"
#include "skin/Frame.h"
#include "skin/Placement.h"
#include "windows/FrmWindow.h"
#include "windows/WindowLayouts.h"

#include <QGuiApplication>
#include <QScreen>

using skin::SkinContainer;
using skin::SkinLabel;
using skin::SkinPicture;

FrmAdvertisements::FrmAdvertisements(const WebViewFactory& makeWebView, WebView* mainView,
                                     const std::function<void()>& closePressed)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), Chrome(this, {240, 320}), mainView_(mainView) {
    setWindowTitle(QStringLiteral("Advertisements"));
    skin::fillBackground(this, QColor(0, 112, 0));

    ImgTopLeft = new SkinPicture(this, QStringLiteral("ads_top_left.gif"), {0, 0, 35, 76});
    ImgTop = new SkinPicture(this, QStringLiteral("ads_top.gif"), {35, 0, 115, 76}, true);
    ImgTopRight = new SkinPicture(this, QStringLiteral("ads_top_right.gif"), {150, 0, 90, 76});
    ImgCaption = new SkinPicture(this, QStringLiteral("ads_caption.gif"), {40, 0, 161, 30});
    BtnCaption = new SkinPicture(this, QStringLiteral("caption_close.gif"), {9, 11, 20, 20});
    skin::describe(ImgCaption, QAccessible::StaticText, QStringLiteral("Advertisements"));
    LblTitle = new SkinLabel(this, QStringLiteral("Brannoch——Kestrune"), {18, 50, 204, 16}, 9, true);
    ImgLeft = new SkinPicture(this, QStringLiteral("left.gif"), {0, 76, 8, 205}, true);
    ImgRight = new SkinPicture(this, QStringLiteral("right.gif"), {232, 76, 8, 205}, true);
    PictBrowser = new SkinContainer(this, {8, 76, 224, 205});
    // The view sits 2 pixels up and left of its container and is 4 pixels wider and taller, so 2
    // pixels on every side fall outside the container and are cut off.
    SPLBRWSR = makeWebView(PictBrowser);
    SPLBRWSR->setGeometry(-2, -2, 228, 209);
    ImgBottomLeft = new SkinPicture(this, QStringLiteral("bottom_left.gif"), {0, 281, 100, 39});
    ImgBottom = new SkinPicture(this, QStringLiteral("bottom.gif"), {100, 281, 70, 39}, true);
    ImgBottomRight = new SkinPicture(this, QStringLiteral("bottom_right.gif"), {169, 281, 70, 39});
    LblStatus = new SkinLabel(this, QStringLiteral("Done"), {18, 290, 190, 16}, 9, false);

    // The top strip and the caption both drag the window, and the bottom-right picture is the
    // corner grip.
    Chrome.attachMove(ImgTop);
    Chrome.attachMove(ImgCaption);
    Chrome.attachCornerGrip(ImgBottomRight);
    // While the product's own page shows, the width stays 240.
    Chrome.cornerWidth = [this](int proposed) { return LblTitle->caption() == kAdvertisementTitle ? 240 : proposed; };
    // The main window forgets the window at the press; the release hides it.
    Chrome.attachCaptionButton(
        BtnCaption, [this] { hide(); }, closePressed);
    // The page's keys for a window without a navigation bar.
    skin::addKeys(this, {QKeySequence(Qt::ALT | Qt::Key_Left)}, [this] { SPLBRWSR->GoBack(); });
    skin::addKeys(this, {QKeySequence(Qt::ALT | Qt::Key_Right)}, [this] { SPLBRWSR->GoForward(); });
    skin::addKeys(this, {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)},
                  [this] { SPLBRWSR->Refresh(); });
    LblTitle->setAccessibleDescription(QStringLiteral("Page title"));
    LblStatus->setAccessibleDescription(QStringLiteral("Status"));

    connect(SPLBRWSR, &WebView::StatusTextChange, this, [this](const QString& t) { LblStatus->setCaption(t); });
    connect(SPLBRWSR, &WebView::TitleChange, this, [this](const QString& t) { LblTitle->setCaption(t); });
    connect(SPLBRWSR, &WebView::NewWindow2, this, [this](bool* cancel) { SPLBRWSR_NewWindow2(cancel); });
    connect(SPLBRWSR, &WebView::OpenInNewWindow, this, [this, makeWebView](const QString& link) {
        FrmWindow::openLink(makeWebView, link, SPLBRWSR->LocationURL());
    });

    // First shown beside the main window, covering none of its controls, where the
    // screen has room; else at the screen's top-right corner.
    resize(240, 320);
    // The window goes on the main window's screen when there is one, else on the primary screen.
    // With no screen at all it stays where Qt puts it.
    QScreen* screen = mainView ? mainView->window()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Without a main view it goes to the top-right corner. For example, with an area from x 0
        // to 1919, right() is 1919 and x is 1920 - 240 = 1680.
        move(mainView ? skin::besideWindow(size(), mainView->window()->frameGeometry(), area)
                      : QPoint(area.right() + 1 - width(), area.top()));
    }
    // Lays the controls out for the size just set, without waiting for a resize event.
    Form_Resize();
}

void FrmAdvertisements::resizeEvent(QResizeEvent*) { Form_Resize(); }

void FrmAdvertisements::Form_Resize() {
    const auto l = advertisementsLayout(width(), height(), ImgCaption->width());
    // When advertisementsLayout gives nothing for this size, every control keeps its last place.
    if (!l) return;
    skin::applyFrame({ImgTop, ImgTopRight, ImgLeft, ImgRight, ImgBottomLeft, ImgBottom, ImgBottomRight}, l->frame);
    ImgCaption->setLeft(l->captionLeft);
    PictBrowser->resize(l->browserWidth, l->frame.edgeHeight);
    // This keeps the 4-pixel overhang set in the constructor.
    SPLBRWSR->resize(PictBrowser->width() + 4, PictBrowser->height() + 4);
    LblTitle->setWidth(l->titleWidth);
    LblStatus->setGeometry(LblStatus->left(), l->statusTop, l->statusWidth, LblStatus->height());
}

// The cancel is set before any check, so a request that fails a check opens nothing at all.
void FrmAdvertisements::SPLBRWSR_NewWindow2(bool* cancel) {
    *cancel = true;
    // The status line holds the text the view last reported, which is the target used here.
    const QString status = LblStatus->caption();
    // Text from the page that spells a script address is never run in a window, and a
    // local file opens only from a local page.
    if (isScriptAddress(status) || !mayFollowFrom(status, SPLBRWSR->LocationURL())) return;
    // The title decides the target: the product's own page sends the link to the main window, and
    // any other page follows it in place.
    if (LblTitle->caption() == kAdvertisementTitle)
        mainView_->Navigate(status);
    else
        SPLBRWSR->Navigate(status);
}
