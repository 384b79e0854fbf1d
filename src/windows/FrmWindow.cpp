/*
 * Builds a skinned pop-up browser that owns itself: its own web view, a navigation bar, title and
 * status labels and a progress strip. Everything is placed again from popupLayout and
 * popupNavigateLayout on each resize. Creators go through open(), which builds the window, loads
 * an address or the home page, sets the focus and shows it. openLink() first asks
 * mayOpenInNewWindow. The view's signals feed the labels, the address box and the progress strip.
 * Keys and page commands replay clicks on the window's own buttons, so they act as those buttons
 * do.
 */
#include "windows/FrmWindow.h"

#include "app/StringTable.h"
#include "page/PopupRouting.h"
#include "skin/Frame.h"
#include "skin/Keys.h"
#include "skin/ProgressBar.h"
#include "windows/WindowLayouts.h"

#include <QGuiApplication>
#include <QScreen>

using skin::SkinContainer;
using skin::SkinLabel;
using skin::SkinPicture;

FrmWindow::FrmWindow(WebViewFactory makeWebView)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      Chrome(this, {640, 480}),
      makeWebView_(std::move(makeWebView)) {
    // Closing destroys the window, so a pointer returned by open() is valid only until the window
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tessorin"));
    skin::fillBackground(this, QColor(0, 128, 0));

    ImgTopLeft = new SkinPicture(this, QStringLiteral("popup_top_left.gif"), {0, 0, 84, 40});
    ImgTop = new SkinPicture(this, QStringLiteral("top.gif"), {32, 0, 518, 40}, true);
    ImgTopRight = new SkinPicture(this, QStringLiteral("top_right.gif"), {550, 0, 90, 40});
    ImgCaption = new SkinPicture(this, QStringLiteral("caption.gif"), {206, 0, 227, 32});
    BtnCaption = new SkinPicture(this, QStringLiteral("caption_close.gif"), {9, 11, 20, 20});
    ImgLeft = new SkinPicture(this, QStringLiteral("left.gif"), {0, 40, 8, 401}, true);
    ImgRight = new SkinPicture(this, QStringLiteral("right.gif"), {632, 40, 8, 401}, true);
    ImgBottomLeft = new SkinPicture(this, QStringLiteral("bottom_left.gif"), {0, 441, 100, 39});
    ImgBottom = new SkinPicture(this, QStringLiteral("bottom.gif"), {100, 441, 490, 39}, true);
    ImgBottomRight = new SkinPicture(this, QStringLiteral("bottom_right.gif"), {570, 441, 70, 39});

    LblTitle = new SkinLabel(this, QStringLiteral("Brannoch——Kestrune"), {16, 449, 204, 16}, 9, true);
    ImgSeparator[2] = new SkinPicture(this, QStringLiteral("separator.gif"), {226, 447, 3, 21});
    LblStatus = new SkinLabel(this, QStringLiteral("Done"), {236, 449, 204, 16}, 9, false);
    ImgSeparator[3] = new SkinPicture(this, QStringLiteral("separator.gif"), {450, 447, 3, 21});

    PictBrowser = new SkinContainer(this, {8, 90, 624, 351});
    // The view must exist before createNavigation, because the NavigationBar is given SPLBRWSR.
    SPLBRWSR = makeWebView_(PictBrowser);
    SPLBRWSR->setGeometry(-2, -2, 628, 355);
    createNavigation();

    // The progress strip starts hidden. Both NavigateComplete2 and DocumentComplete hide it again.
    PictProgress = new SkinContainer(this, {461, 447, 141, 20}, QStringLiteral("progress_box.gif"));
    ImgProgressLeft = new SkinPicture(PictProgress, QStringLiteral("progress_left.gif"), {4, 4, 6, 13});
    ImgProgress = new SkinPicture(PictProgress, QStringLiteral("progress.gif"), {10, 4, 101, 13}, true);
    ImgProgressRight = new SkinPicture(PictProgress, QStringLiteral("progress_right.gif"), {111, 4, 6, 13});
    PictProgress->hide();

    Chrome.attachMove(ImgTop);
    Chrome.attachMove(ImgCaption);
    Chrome.attachCornerGrip(ImgBottomRight);
    // Unlike the single-instance windows, the close button closes this window, and that deletes
    // it.
    Chrome.attachCaptionButton(BtnCaption, [this] { close(); });
    // describeControls needs the navigation buttons and the address box, and createKeys needs
    // Navigation, so both must run after createNavigation.
    describeControls();
    createKeys();

    connect(SPLBRWSR, &WebView::StatusTextChange, this, [this](const QString& t) { SPLBRWSR_StatusTextChange(t); });
    connect(SPLBRWSR, &WebView::TitleChange, this, [this](const QString& t) { SPLBRWSR_TitleChange(t); });
    connect(SPLBRWSR, &WebView::ProgressChange, this, [this](int p, int m) { SPLBRWSR_ProgressChange(p, m); });
    connect(SPLBRWSR, &WebView::NavigateComplete2, this, [this] { SPLBRWSR_NavigateComplete2(); });
    connect(SPLBRWSR, &WebView::DocumentComplete, this, [this] { SPLBRWSR_DocumentComplete(); });
    connect(SPLBRWSR, &WebView::NewWindow2, this, [this](bool* cancel) { SPLBRWSR_NewWindow2(cancel); });
    // openLink may refuse the link and return nullptr, in which case no window appears.
    connect(SPLBRWSR, &WebView::OpenInNewWindow, this,
            [this](const QString& link) { openLink(makeWebView_, link, SPLBRWSR->LocationURL()); });

    // A new window opens at the screen's top-left corner, 640 x 480.
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().topLeft());
    resize(640, 480);
    // Places the controls for 640 x 480 at once, without waiting for a resize event.
    Form_Resize();
}

void FrmWindow::createNavigation() {
    // The bar fills the band between the 40-pixel top frame and the page area, which starts at y
    // 90.
    PictNavigate = new SkinContainer(this, {8, 40, 624, 50});
    skin::fillBackground(PictNavigate, QColor(0, 128, 0));
    PictNavigate->Resize = [this] { PictNavigate_Resize(); };

    ImgNavigateLeft = new SkinPicture(PictNavigate, QStringLiteral("navigate_left.gif"), {0, 0, 10, 50});
    ImgNavigate = new SkinPicture(PictNavigate, QStringLiteral("navigate.gif"), {10, 0, 602, 50}, true);
    ImgNavigateRight = new SkinPicture(PictNavigate, QStringLiteral("navigate_right.gif"), {612, 0, 60, 50});
    ImgAddressLeft = new SkinPicture(PictNavigate, QStringLiteral("address_left.gif"), {86, 10, 15, 30});
    ImgAddress = new SkinPicture(PictNavigate, QStringLiteral("address.gif"), {101, 10, 344, 30}, true);
    ImgAddressRight = new SkinPicture(PictNavigate, QStringLiteral("address_right.gif"), {445, 10, 15, 30});
    LblAddress = new SkinLabel(PictNavigate, QStringLiteral("Address:"), {98, 17, 57, 17}, 9, true,
                               Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 48, 0));
    // Buttons are created as back, forward, refresh, stop, go and home. describeControls names
    // them in that order, and the rest of the file picks them through NavigationBar's indexes.
    const char* pictures[6] = {"nav_back.gif", "nav_forward.gif", "nav_refresh.gif",
                               "nav_stop.gif", "nav_go.gif",      "nav_home.gif"};
    // Only the starting lefts of refresh, stop, go and home; PictNavigate_Resize moves those four
    // as the bar's width changes.
    const int lefts[6] = {8, 46, 508, 546, 470, 584};
    for (int i = 0; i < 6; ++i)
        BtnNavigate[i] = new SkinPicture(PictNavigate, QString::fromLatin1(pictures[i]), {lefts[i], 10, 30, 30});
    TxtSearch = new skin::SkinTextBox(PictNavigate, {162, 18, 282, 18});
    TxtSearch->setText(LoadResString(101));
    // The bar gets its own vector with the six button pointers, plus the address box and the view.
    Navigation = std::make_unique<NavigationBar>(std::vector<SkinPicture*>(BtnNavigate.begin(), BtnNavigate.end()),
                                                 TxtSearch, SPLBRWSR);
}

// Used by open() when there is no address or the view refuses it.
void FrmWindow::Form_Load() { SPLBRWSR->GoHome(); }

void FrmWindow::describeControls() {
    // The caption's accessible name is the window title, so the title must be set before this
    // runs.
    skin::describe(ImgCaption, QAccessible::StaticText, windowTitle());
    const char* const names[6] = {"Back", "Forward", "Refresh", "Stop", "Go to the address", "Home"};
    for (int i = 0; i < 6; ++i) skin::describeIcon(BtnNavigate[i], QString::fromLatin1(names[i]));
    TxtSearch->setAccessibleName(QStringLiteral("Address"));
    LblTitle->setAccessibleDescription(QStringLiteral("Page title"));
    LblStatus->setAccessibleDescription(QStringLiteral("Status"));
}

// The main window's keys that fit a pop-up window, and Ctrl+W, its close button.
void FrmWindow::createKeys() {
    // The bar's keys get a home action that clicks the Home button.
    Navigation->addKeys(this, [this] { skin::clickControl(BtnNavigate[NavigationBar::Home]); });
    skin::addKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_W)}, [this] { skin::clickControl(BtnCaption); });
    // A null address makes open() start the new window at its home page.
    skin::addKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_N)}, [this] { open(makeWebView_, nullptr); });
    skin::addKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_S)}, [this] { SPLBRWSR->ExecWB(WebView::SaveAs, 0); });
    // Loads the current address again under the view-source: prefix.
    skin::addKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_U)},
                  [this] { SPLBRWSR->Navigate(QStringLiteral("view-source:") + SPLBRWSR->LocationURL()); });
    // Gives true only for back, forward and reload, each replayed as a click on the matching
    // button. Every other command gets false.
    SPLBRWSR->RunPageCommand = [this](WebView::PageCommand command) {
        switch (command) {
            case WebView::PageBack: skin::clickControl(BtnNavigate[NavigationBar::Back]); return true;
            case WebView::PageForward: skin::clickControl(BtnNavigate[NavigationBar::Forward]); return true;
            case WebView::PageReload: skin::clickControl(BtnNavigate[NavigationBar::Refresh]); return true;
            default: return false;
        }
    };
}

FrmWindow* FrmWindow::openLink(const WebViewFactory& makeWebView, const QString& link, const QString& pageAddress) {
    return mayOpenInNewWindow(link, pageAddress) ? open(makeWebView, &link) : nullptr;
}

FrmWindow* FrmWindow::open(const WebViewFactory& makeWebView, const QString* address, const QString& captionPicture) {
    auto* window = new FrmWindow(makeWebView);
    // setCaptionPicture places the controls again, so the new caption is centred before the window
    // shows.
    if (!captionPicture.isEmpty()) window->setCaptionPicture(captionPicture);
    // An address the view refuses leaves the window at its home page.
    if (!address || !window->SPLBRWSR->Navigate(*address)) window->Form_Load();
    // With no focused widget, activation would tab into the window, and a web view
    // tabbed into focuses the page's first link (which then counts as the link under
    // the pointer). Naming the focus beforehand makes activation restore it instead.
    window->SPLBRWSR->setFocus(Qt::OtherFocusReason);
    // Shown, then activated, then raised, so it comes up in front with the focus set above.
    window->show();
    window->activateWindow();
    window->raise();
    return window;
}

void FrmWindow::setCaptionPicture(const QString& name) {
    ImgCaption->setPicture(name);
    // The caption takes its picture's device-independent size. Form_Resize centres by that width.
    ImgCaption->resize(ImgCaption->picture().deviceIndependentSize().toSize());
    Form_Resize();
}

void FrmWindow::resizeEvent(QResizeEvent*) { Form_Resize(); }

void FrmWindow::Form_Resize() {
    const auto l = popupLayout(width(), height(), ImgCaption->width());
    // When popupLayout gives nothing for this size, every control keeps its last place.
    if (!l) return;
    skin::applyFrame({ImgTop, ImgTopRight, ImgLeft, ImgRight, ImgBottomLeft, ImgBottom, ImgBottomRight}, l->frame);
    ImgCaption->setLeft(l->captionLeft);
    PictNavigate->setWidth(l->barWidth);
    // Lays out the bar's contents right after its width changes, using the window's current width.
    PictNavigate_Resize();
    ImgSeparator[2]->move(l->separator2Left, l->separatorTop);
    ImgSeparator[3]->move(l->separator3Left, l->separatorTop);
    LblTitle->setGeometry(LblTitle->left(), l->labelTop, l->titleWidth, LblTitle->height());
    // Title and status share titleWidth. Only their lefts differ.
    LblStatus->setGeometry(l->statusLeft, l->labelTop, l->titleWidth, LblStatus->height());
    PictBrowser->resize(l->barWidth, l->browserHeight);
    // This keeps the 4-pixel overhang set in the constructor.
    SPLBRWSR->resize(PictBrowser->width() + 4, PictBrowser->height() + 4);
    PictProgress->move(l->progressLeft, l->progressTop);
}

void FrmWindow::PictNavigate_Resize() {
    const PopupNavigateLayout n = popupNavigateLayout(PictNavigate->width(), width());
    ImgNavigateRight->setLeft(n.rightLeft);
    ImgNavigate->setWidth(n.middleWidth);
    ImgAddressRight->setLeft(n.addressRightLeft);
    ImgAddress->setWidth(n.addressWidth);
    TxtSearch->setWidth(n.textWidth);
    // Only the four right-side buttons move. Back and forward keep their lefts of 8 and 46.
    BtnNavigate[NavigationBar::Go]->setLeft(n.goLeft);
    BtnNavigate[NavigationBar::Refresh]->setLeft(n.refreshLeft);
    BtnNavigate[NavigationBar::Stop]->setLeft(n.stopLeft);
    BtnNavigate[NavigationBar::Home]->setLeft(n.homeLeft);
}

void FrmWindow::SPLBRWSR_StatusTextChange(const QString& text) { LblStatus->setCaption(text); }

void FrmWindow::SPLBRWSR_TitleChange(const QString& text) { LblTitle->setCaption(text); }

void FrmWindow::SPLBRWSR_ProgressChange(int progress, int maximum) {
    skin::applyProgress({PictProgress, ImgProgress, ImgProgressRight}, progress, maximum);
}

void FrmWindow::SPLBRWSR_NavigateComplete2() {
    // After each navigation the address box shows where the view actually is.
    TxtSearch->setText(SPLBRWSR->LocationURL());
    PictProgress->hide();
}

void FrmWindow::SPLBRWSR_DocumentComplete() {
    PictProgress->hide();
    // Resets the strip for the next load: the bar starts at x 10 and is 1 pixel wide, so the right
    // cap goes at 10 + 1 = 11.
    ImgProgress->setWidth(1);
    ImgProgressRight->setLeft(11);
}

void FrmWindow::SPLBRWSR_NewWindow2(bool* cancel) {
    *cancel = true;
    // Inside a pop-up window every request opens another pop-up window, sent to the
    // status text. Status text that spells a script address came from the page and is
    // never run in another window, and a local file opens only from a local page: such
    // a request is dropped. A state of the page ("Done") is no address: the new window
    // stays at its home page rather than look for a site of that name.
    const QString status = LblStatus->caption();
    if (isScriptAddress(status) || !mayFollowFrom(status, SPLBRWSR->LocationURL())) return;
    // This window stays as it is. Only the new one navigates.
    open(makeWebView_, namesAnAddress(status) ? &status : nullptr);
}
