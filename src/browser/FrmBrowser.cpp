/*
 * Builds the main window's pieces in stacking order, then wires events, accessibility and keys.
 * Form_Load comes last: it sizes and centers the window and starts the first page. The
 * advertisement and channel windows are made on first request, kept in plain pointers and deleted
 * with the main window. The mail, settings and about windows are tracked by QPointer and deleted
 * only if still alive. The start-up size comes from the settings file.
 */
#include "browser/FrmBrowser.h"

#include "app/Settings.h"
#include "app/StringTable.h"

#include "browser/MainLayout.h"
#include "dialogs/FrmAbout.h"
#include "dialogs/FrmSettings.h"
#include "mail/FrmMail.h"
#include "platform/Dialogs.h"
#include "platform/Runtime.h"
#include "windows/FrmAdvertisements.h"
#include "windows/FrmChannels.h"

#include <QApplication>
#include <QScreen>

using skin::SkinContainer;
using skin::SkinLabel;
using skin::SkinPicture;

namespace {

// A start-up size that is no 16-bit number, or no size at all, opens the window at the
// key's default instead.
int startupSize(const QString& key, qint16 readDefault) {
    const qint16 value = settings::readInt16(IniPath, QStringLiteral("Navigate Mode"), key, readDefault);
    // Zero or negative also falls back: "-5" or "70000" for StartupWidth both give 640.
    return value > 0 ? value : readDefault;
}

}  // namespace

FrmBrowser::FrmBrowser(const WebViewFactory& makeWebView, QWidget* parent, const QString& startAddress)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      Chrome(this, {kMainMinWidth, kMainMinHeight}),
      endProgram(platform::endProgram),
      makeMailWindow([] { return new FrmMail; }),
      dialogs(&platform::systemDialogs()),
      makeWebView_(makeWebView) {
    setWindowTitle(QStringLiteral("Tessorin"));
    skin::fillBackground(this, QColor(0, 112, 0));

    // Widgets created later lie above earlier siblings, so the order of these calls fixes the
    // layering.
    createFrame();
    createToolBar();

    PictBrowser = new SkinContainer(this, {8, 126, 624, 315});
    SPLBRWSR = makeWebView(PictBrowser);
    // The view overhangs its container by 2 px on each side (628 = 624 + 4, 319 = 315 + 4), so its
    // outer 2 px are clipped away.
    SPLBRWSR->setGeometry(-2, -2, 628, 319);
    PictBrowser->Resize = [this] { PictBrowser_Resize(); };
    connect(SPLBRWSR, &WebView::GotFocus, this, [this] { SPLBRWSR_GotFocus(); });

    // NavigationBar takes SPLBRWSR, so the web view must exist before this call.
    createNavigation();

    PictProgress = new SkinContainer(this, {461, 447, 141, 20}, QStringLiteral("progress_box.gif"));
    ImgProgressLeft = new SkinPicture(PictProgress, QStringLiteral("progress_left.gif"), {4, 4, 6, 13});
    ImgProgress = new SkinPicture(PictProgress, QStringLiteral("progress.gif"), {10, 4, 101, 13}, true);
    ImgProgressRight = new SkinPicture(PictProgress, QStringLiteral("progress_right.gif"), {111, 4, 6, 13});

    // The drop-down panels lie above every other piece, the web view included.
    createSearch();
    createMenu();

    // The wiring, descriptions and keys refer to pieces made above, so they come after every
    // create call.
    wireChrome();
    wireDropDowns();
    wirePageEvents();
    describeControls();
    createKeys();
    Form_Load(startAddress);
}

void FrmBrowser::createFrame() {
    ImgTopLeft = new SkinPicture(this, QStringLiteral("top_left.gif"), {0, 0, 84, 40});
    ImgTop = new SkinPicture(this, QStringLiteral("top.gif"), {84, 0, 466, 40}, true);
    ImgTopRight = new SkinPicture(this, QStringLiteral("top_right.gif"), {550, 0, 90, 40});
    ImgCaption = new SkinPicture(this, QStringLiteral("caption.gif"), {206, 0, 227, 32});
    const char* captionPictures[] = {"caption_close.gif", "caption_max.gif", "caption_min.gif"};
    for (int i = 0; i < 3; ++i)
        BtnCaption[i] = new SkinPicture(this, QString::fromLatin1(captionPictures[i]), {9 + 25 * i, 11, 20, 20});
    BtnOptions = new SkinPicture(this, QStringLiteral("options.gif"), {554, 12, 74, 17});

    ImgLeft = new SkinPicture(this, QStringLiteral("left.gif"), {0, 40, 8, 401}, true);
    ImgRight = new SkinPicture(this, QStringLiteral("right.gif"), {632, 40, 8, 401}, true);
    ImgBottomLeft = new SkinPicture(this, QStringLiteral("bottom_left.gif"), {0, 441, 100, 39});
    ImgBottom = new SkinPicture(this, QStringLiteral("bottom.gif"), {100, 441, 470, 39}, true);
    ImgBottomRight = new SkinPicture(this, QStringLiteral("bottom_right.gif"), {570, 441, 70, 39});
    ImgRight->setCursor(Qt::SizeHorCursor);
    ImgBottom->setCursor(Qt::SizeVerCursor);
    ImgBottomRight->setCursor(Qt::SizeFDiagCursor);

    ImgSeparator[2] = new SkinPicture(this, QStringLiteral("separator.gif"), {197, 447, 3, 21});
    ImgSeparator[3] = new SkinPicture(this, QStringLiteral("separator.gif"), {450, 447, 3, 21});
    LblTitle = new SkinLabel(this, QStringLiteral("Brannoch——Kestrune"), {16, 449, 175, 16}, 9, true);
    LblStatus = new SkinLabel(this, QStringLiteral("Done"), {207, 449, 175, 16}, 9, false);
    LblProgress = new SkinLabel(this, QStringLiteral("Progress: 100%"), {520, 449, 100, 16}, 9, false,
                                Qt::AlignRight | Qt::AlignVCenter);
    // Hidden in the normal window; full-screen mode shows it in place of the progress box.
    LblProgress->hide();
}

FrmBrowser::~FrmBrowser() {
    // The plain pointers are never cleared, so these two are deleted whenever they were made. A
    // QPointer reads null once its window is gone, and deleting null does nothing.
    delete advertisements_;
    delete channels_;
    delete mail_.data();
    delete settings_.data();
    delete about_.data();
}

FrmAdvertisements* FrmBrowser::advertisementsWindow() {
    if (!advertisements_)
        advertisements_ = new FrmAdvertisements(makeWebView_, SPLBRWSR, [this] { Advertisements = false; });
    return advertisements_;
}

FrmChannels* FrmBrowser::channelsWindow() {
    if (!channels_) channels_ = new FrmChannels(SPLBRWSR);
    return channels_;
}

void FrmBrowser::Form_Load(const QString& startAddress) {
    // A missing or unreadable size opens the window at 640 by 480.
    QSize size(startupSize(QStringLiteral("StartupWidth"), 640), startupSize(QStringLiteral("StartupHeight"), 480));
    QScreen* screen = QGuiApplication::primaryScreen();
    // A stored size the screen cannot hold would put the caption and its buttons out
    // of reach: the window then fits the screen. The file keeps the stored size until
    // the close button writes the size the window has then.
    if (screen) size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    Form_Resize();  // a window not yet shown gets its resize event only when shown
    // Places the window's center on the center of the available area.
    if (screen) move(screen->availableGeometry().center() - rect().center());
    if (startAddress.isEmpty())
        SPLBRWSR->GoHome();
    else
        SPLBRWSR->Navigate(startAddress);
    // Set only after the first page has been started.
    Theater = false;
    Advertisements = false;
}
