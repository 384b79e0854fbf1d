/*
 * Builds the toolbar strip of ten buttons with captions and runs their commands. ToolBarLayout
 * sets the button and caption positions from the window's width and the background from the
 * strip's width, and PictToolBar_Resize applies them again on each resize. A press moves a button
 * and its caption down, and the release moves them back and then runs the command. A command may
 * open a site, a window, full-screen mode or mail, or edit text in the page or the address box.
 */
#include "app/Settings.h"
#include "app/StringTable.h"
#include "browser/FrmBrowser.h"
#include "browser/ToolBarLayout.h"
#include "mail/FrmMail.h"
#include "skin/SingleWindow.h"
#include "windows/FrmAdvertisements.h"
#include "windows/FrmChannels.h"
#include "windows/FrmWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>

using skin::SkinLabel;
using skin::SkinPicture;

namespace {
// Captions and their pixel widths are indexed by the command numbers in cmd.
const char* const kCaptions[10] = {"Home Page", "Music",       "Forum", "Advertisements", "Channels",
                                   "E-Mail",    "Full Screen", "Cut",   "Copy",           "Paste"};
constexpr int kCaptionWidth[10] = {64, 32, 36, 91, 52, 34, 62, 19, 28, 32};

constexpr int kButtonTop = 6, kButtonPressedTop = 8;
constexpr int kCaptionTop = 11, kCaptionPressedTop = 13;

namespace cmd {
enum ToolBarCommand { HomePage, Music, Forum, Advertisements, Channels, EMail, FullScreen, Cut, Copy, Paste };
}

// How the E-Mail command sends mail ("Mail" of [Navigate Mode]).
enum MailMode { BuiltInMailWindow = 0, WebMail = 1, SystemMailProgram = 2 };
}  // namespace

void FrmBrowser::createToolBar() {
    PictToolBar = new skin::SkinContainer(this, {8, 40, 624, 36});
    PictToolBar->Resize = [this] { PictToolBar_Resize(); };
    // The strip starts in the arrangement of the narrowest window.
    const ToolBarArrangement a = ToolBarLayout(640, 624);
    ImgToolBarLeft = new SkinPicture(PictToolBar, QStringLiteral("toolbar_left.gif"), {0, 0, 10, 36});
    ImgToolBar = new SkinPicture(PictToolBar, QStringLiteral("toolbar.gif"), {10, 0, a.middleWidth, 36}, true);
    // Only separators 0 and 1 are created in the strip here; separators 2 and 3 are moved by
    // Form_Resize.
    ImgToolBarRight = new SkinPicture(PictToolBar, QStringLiteral("toolbar_right.gif"), {a.rightPieceLeft, 0, 60, 36});
    for (int s = 0; s < 2; ++s)
        ImgSeparator[s] =
            new SkinPicture(PictToolBar, QStringLiteral("toolbar_separator.gif"), {a.separatorLeft[s], 8, 3, 21});
    for (int i = 0; i < 10; ++i) {
        const QString picture =
            i == cmd::FullScreen ? QStringLiteral("bitmap_201.gif") : QStringLiteral("toolbar_%1.gif").arg(i);
        BtnToolBar[i] = new SkinPicture(PictToolBar, picture, {a.buttonLeft[i], kButtonTop, 24, 24});
        LblToolBar[i] = new SkinLabel(PictToolBar, QString::fromLatin1(kCaptions[i]),
                                      {a.captionLeft[i], kCaptionTop, kCaptionWidth[i], 16}, 8.25, true);
        LblToolBar[i]->setVisible(a.captionShown[i]);
        BtnToolBar[i]->setToolTip(a.captionShown[i] ? QString() : LblToolBar[i]->caption());
        BtnToolBar[i]->on.MouseDown = [this, i] { BtnToolBar_MouseDown(i); };
        BtnToolBar[i]->on.MouseUp = [this, i] { BtnToolBar_MouseUp(i); };
        LblToolBar[i]->on.MouseDown = [this, i] { LblToolBar_MouseDown(i); };
        LblToolBar[i]->on.MouseUp = [this, i] { LblToolBar_MouseUp(i); };
    }
}

void FrmBrowser::PictToolBar_Resize() {
    // W is the window's inner width, read from the window; T is the strip's own.
    const ToolBarArrangement a = ToolBarLayout(width(), PictToolBar->width());
    ImgToolBar->setWidth(a.middleWidth);
    ImgToolBarRight->setLeft(a.rightPieceLeft);
    for (int s = 0; s < 2; ++s) ImgSeparator[s]->setLeft(a.separatorLeft[s]);
    for (int i = 0; i < 10; ++i) {
        BtnToolBar[i]->setLeft(a.buttonLeft[i]);
        LblToolBar[i]->setLeft(a.captionLeft[i]);
        LblToolBar[i]->setVisible(a.captionShown[i]);
        // A button whose caption the width has dropped says it in a tooltip.
        BtnToolBar[i]->setToolTip(a.captionShown[i] ? QString() : LblToolBar[i]->caption());
    }
}

// A button and its caption go down two pixels together while either is pressed.
void FrmBrowser::BtnToolBar_MouseDown(int index) {
    CloseDropDowns();
    BtnToolBar.at(index)->setTop(kButtonPressedTop);
    LblToolBar.at(index)->setTop(kCaptionPressedTop);
}

void FrmBrowser::BtnToolBar_MouseUp(int index) {
    BtnToolBar.at(index)->setTop(kButtonTop);
    LblToolBar.at(index)->setTop(kCaptionTop);
    // The command runs only on release, after the button and caption are back at rest.
    RunToolBarCommand(index);
}

void FrmBrowser::RunToolBarCommand(int index) {
    switch (index) {
        case cmd::HomePage: SPLBRWSR->GoHome(); break;
        case cmd::Music: SPLBRWSR->Navigate(AppSettings.MusicSite); break;
        case cmd::Forum: SPLBRWSR->Navigate(AppSettings.ForumSite); break;
        case cmd::Advertisements: toggleAdvertisements(); break;
        case cmd::Channels: {
            FrmChannels* picker = channelsWindow();
            picker->show();
            picker->raise();
            picker->activateWindow();
            break;
        }
        case cmd::EMail: sendEMail(); break;
        // The same button enters and leaves full-screen mode, depending on the current Theater
        // state.
        case cmd::FullScreen: Theater ? leaveTheater() : enterTheater(); break;
        case cmd::Cut: editCommand(WebView::Cut); break;
        case cmd::Copy: editCommand(WebView::Copy); break;
        case cmd::Paste: editCommand(WebView::Paste); break;
        // An index outside the ten commands does nothing.
        default: break;
    }
}

void FrmBrowser::toggleAdvertisements() {
    FrmAdvertisements* ads = advertisementsWindow();
    // The flag decides, not the window's visibility. When the flag is set, a press hides the
    // window; otherwise it loads string resource 104 into the window and shows it.
    if (Advertisements) {
        ads->hide();  // it keeps its page
        Advertisements = false;
        return;
    }
    ads->SPLBRWSR->Navigate(LoadResString(104));
    ads->show();
    ads->raise();
    Advertisements = true;
}

FrmMail* FrmBrowser::mailWindow() const { return skin::openWindow(mail_); }

void FrmBrowser::sendEMail() {
    // Mode 0 shows the single built-in mail window. Mode 1 opens the web mail address from the
    // settings file in a new window, or about:blank if it is unset. Mode 2 hands a mailto: address
    // to the page. Any other value does nothing.
    switch (AppSettings.Mail) {
        case BuiltInMailWindow: skin::showSingleWindow(mail_, makeMailWindow); break;
        case WebMail: {
            const QString address = ReadIniValue(IniPath, QStringLiteral("Default Sites"),
                                                 QStringLiteral("WebMailSite"), QStringLiteral("about:blank"));
            FrmWindow::open(makeWebView_, &address, QStringLiteral("bitmap_203.gif"));
            break;
        }
        case SystemMailProgram: SPLBRWSR->Navigate(QStringLiteral("mailto:")); break;
        default: break;
    }
}

// Cut, Copy and Paste act on whichever of the page and the address box had the focus
// last; pressing the toolbar moves the focus to neither. The clipboard holds plain text.
void FrmBrowser::editCommand(int command) {
    // Browsing is checked first, so when both flags are set the page gets the command.
    if (Browsing) {
        SPLBRWSR->ExecWB(command, 0);  // a refused edit command is ignored
        return;
    }
    // With neither flag set, the command does nothing.
    if (!Typing) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    QTextCursor cursor = TxtSearch->textCursor();
    if (command == WebView::Paste) {
        // insertText replaces any selected text, so Paste over a selection swaps it for the
        // clipboard text.
        cursor.insertText(clipboard->text());
    } else {
        // An empty selection is put on the clipboard too.
        QString selected = cursor.selectedText();
        // selectedText marks line breaks as U+2029, so they are turned into newline characters
        // before reaching the clipboard.
        selected.replace(QChar::ParagraphSeparator, u'\n');
        clipboard->setText(selected);
        if (command == WebView::Cut) cursor.removeSelectedText();
    }
    // Puts the changed cursor back, so the box shows the new caret position and selection.
    TxtSearch->setTextCursor(cursor);
}
