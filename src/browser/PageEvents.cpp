/*
 * Connects the web view's signals to the main window. Status and title texts go to the two labels,
 * and load progress goes to the progress box or, in full-screen mode, to a percentage caption.
 * New-window requests are cancelled and rerouted. Completing a navigation, a document or a
 * download each hides the progress box.
 */
#include "app/Settings.h"
#include "browser/FrmBrowser.h"
#include "page/PopupRouting.h"
#include "skin/Frame.h"
#include "skin/ProgressBar.h"
#include "windows/FrmAdvertisements.h"
#include "windows/FrmWindow.h"

void FrmBrowser::wirePageEvents() {
    connect(SPLBRWSR, &WebView::StatusTextChange, this, [this](const QString& t) { SPLBRWSR_StatusTextChange(t); });
    connect(SPLBRWSR, &WebView::TitleChange, this, [this](const QString& t) { SPLBRWSR_TitleChange(t); });
    connect(SPLBRWSR, &WebView::ProgressChange, this, [this](int p, int m) { SPLBRWSR_ProgressChange(p, m); });
    connect(SPLBRWSR, &WebView::NavigateComplete2, this, [this] { SPLBRWSR_NavigateComplete2(); });
    // Either of these two signals alone is enough to end the progress display.
    connect(SPLBRWSR, &WebView::DocumentComplete, this, [this] { resetProgress(); });
    connect(SPLBRWSR, &WebView::DownloadComplete, this, [this] { resetProgress(); });
    connect(SPLBRWSR, &WebView::NewWindow2, this, [this](bool* cancel) { SPLBRWSR_NewWindow2(cancel); });
    connect(SPLBRWSR, &WebView::OpenInNewWindow, this,
            [this](const QString& link) { FrmWindow::openLink(makeWebView_, link, SPLBRWSR->LocationURL()); });
}

void FrmBrowser::SPLBRWSR_StatusTextChange(const QString& text) { LblStatus->setCaption(text); }

void FrmBrowser::SPLBRWSR_TitleChange(const QString& text) { LblTitle->setCaption(text); }

void FrmBrowser::SPLBRWSR_NavigateComplete2() {
    // The address of the page as the view has it now, after any redirect.
    TxtSearch->setText(SPLBRWSR->LocationURL());
    resetProgress();
}

// Returns the bar to its empty state, a one-pixel fill with its right cap at 11, ready for the
// next load.
void FrmBrowser::resetProgress() {
    PictProgress->hide();
    ImgProgress->setWidth(1);
    ImgProgressRight->setLeft(11);
}

void FrmBrowser::SPLBRWSR_ProgressChange(int progress, int maximum) {
    if (progress::ignored(progress, maximum)) return;
    // In full-screen mode only the percentage caption changes, and the progress box is left as it
    // is.
    if (Theater) {
        LblProgress->setCaption(progress::percentText(progress, maximum));
        return;
    }
    skin::applyProgress({PictProgress, ImgProgress, ImgProgressRight}, progress, maximum);
}

void FrmBrowser::SPLBRWSR_NewWindow2(bool* cancel) {
    // The view never opens a window of its own.
    *cancel = true;
    // The status line holds the last StatusTextChange text, normally the address of the link under
    // the pointer, and that address is what opens in place of the cancelled window.
    const QString status = LblStatus->caption();
    switch (routePopup(status, AppSettings.Popup, SPLBRWSR->LocationURL())) {
        case PopupRoute::Advertisements: {
            FrmAdvertisements* ads = advertisementsWindow();
            ads->show();
            ads->raise();
            ads->SPLBRWSR->Navigate(LblStatus->caption());
            // Marks the window as shown, so the next Advertisements toolbar press hides it instead
            // of reloading it.
            Advertisements = true;
            break;
        }
        case PopupRoute::NewWindow: FrmWindow::open(makeWebView_, &status); break;
        case PopupRoute::MainWindow: SPLBRWSR->Navigate(status); break;
        case PopupRoute::Nowhere: break;  // a script's request, or the user wants none
    }
}
