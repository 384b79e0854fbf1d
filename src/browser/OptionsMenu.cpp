#include "app/StringTable.h"
#include "browser/FrmBrowser.h"
#include "dialogs/FrmAbout.h"
#include "dialogs/FrmSettings.h"
#include "platform/Dialogs.h"
#include "webview/Engine.h"
#include "webview/InternetOptions.h"
#include "skin/Placement.h"
#include "skin/SingleWindow.h"
#include "windows/FrmWindow.h"

using skin::SkinLabel;
using skin::SkinPicture;

namespace {
struct MenuItem {
    const char* caption;
    int left;
    int top;  // rest top of the label and of the icon; pressed two pixels lower
};
// The three size captions start with eight spaces that keep the text clear of the size mark.
const MenuItem kItems[11] = {
    {"        640\u00d7480", 10, 11},  {"        800\u00d7600", 10, 34},
    {"        1024\u00d7768", 10, 57}, {"Save as . . .", 32, 89},
    {"View Source", 32, 112},          {"Open . . .", 32, 135},
    {"New Window", 32, 158},           {"Settings", 32, 190},
    {"Internet Options", 32, 213},     {"Visit Tessorin Home", 32, 236},
    {"About Tessorin", 32, 259},
};
enum Item {
    Size640,
    Size800,
    Size1024,
    SaveAs,
    ViewSource,
    Open,
    NewWindow,
    Settings,
    InternetOptions,
    VisitHome,
    About
};

// The size items' window sizes in pixels (the heights 31 short of the nominal ones but
// for the first) and the size mark's top beside each.
constexpr QSize kSizes[3] = {{640, 480}, {800, 569}, {1024, 737}};
constexpr int kMarkTop[3] = {10, 33, 56};

const QString kOpenTitle = QStringLiteral("Select a Page . . .");
const QString kOpenFilter = QStringLiteral(
    "Web Page (*.htm *.html)|*.htm;*.html|Active Server Page (*.asp)|*.asp|Web Archives (*.mht *.mhtml)|*.mht;*.mhtml|"
    "Other Files (*.*)|*.*");
}  // namespace

void FrmBrowser::createMenu() {
    MnuOptions = new skin::SkinContainer(this, {650, 32, 135, 285}, QStringLiteral("menu_panel.gif"));
    // Icons first: the item labels lie in front of them. The size mark only marks: a
    // press on it (or on the search list's mark, member 1) does nothing.
    IcnMenu[0] = new SkinPicture(MnuOptions, QStringLiteral("menu_size_mark.gif"), {10, kMarkTop[1], 16, 16});
    for (int i = SaveAs; i <= About; ++i) {
        IcnMenu[i] =
            new SkinPicture(MnuOptions, QStringLiteral("menu_icon_%1.gif").arg(i), {10, kItems[i].top, 16, 16});
        IcnMenu[i]->on.MouseDown = [this, i] { PressMenuItem(i); };
        IcnMenu[i]->on.MouseUp = [this, i] { RunMenuCommand(i); };
    }
    for (int i = 0; i <= About; ++i) {
        LblMenu[i] = new SkinLabel(MnuOptions, QString::fromUtf8(kItems[i].caption),
                                   {kItems[i].left, kItems[i].top, i <= Size1024 ? 115 : 93, 16}, 8.25, false);
        LblMenu[i]->on.MouseDown = [this, i] { PressMenuItem(i); };
        LblMenu[i]->on.MouseUp = [this, i] { RunMenuCommand(i); };
    }
    MnuOptions->hide();
    MnuOptions->raise();
    BtnOptions->on.MouseDown = [this] { BtnOptions_MouseDown(); };
    BtnOptions->on.MouseUp = [this] { BtnOptions_MouseUp(); };
}

FrmSettings* FrmBrowser::settingsWindow() const { return skin::openWindow(settings_); }
FrmAbout* FrmBrowser::aboutWindow() const { return skin::openWindow(about_); }

void FrmBrowser::BtnOptions_MouseDown() {
    PictSearch->setHeight(30);
    BtnOptions->setTop(14);
}

void FrmBrowser::BtnOptions_MouseUp() {
    BtnOptions->setTop(12);
    MnuOptions->setVisible(!MnuOptions->isVisible());
}

void FrmBrowser::PressMenuItem(int index) {
    if (index < 0 || index > About) return;
    if (index <= Size1024) {
        if (!Theater) LblMenu[index]->setTop(kItems[index].top + 2);
        return;
    }
    LblMenu[index]->setTop(kItems[index].top + 2);
    IcnMenu[index]->setTop(kItems[index].top + 2);
}

void FrmBrowser::RunMenuCommand(int index) {
    if (index < 0 || index > About) {
        MnuOptions->hide();
        return;
    }
    LblMenu[index]->setTop(kItems[index].top);
    if (index >= SaveAs) IcnMenu[index]->setTop(kItems[index].top);
    switch (index) {
        case Size640:
        case Size800:
        case Size1024:
            // A maximized window cannot take a size; full-screen mode keeps its own.
            if (Theater || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) break;
            IcnMenu[0]->setTop(kMarkTop[index]);
            // In device-independent pixels, as every size of the skin, at any scale. A size
            // that would carry the window past the screen's area moves it back in.
            resize(kSizes[index]);
            if (QScreen* s = screen()) move(skin::keptOnScreen(geometry(), s->availableGeometry()).topLeft());
            break;
        case SaveAs:
            MnuOptions->hide();
            SPLBRWSR->ExecWB(WebView::SaveAs, 0);  // a refusal is ignored
            break;
        case ViewSource: SPLBRWSR->Navigate(QStringLiteral("view-source:") + SPLBRWSR->LocationURL()); break;
        case Open: {
            MnuOptions->hide();
            const QString path = dialogs->openFile(this, kOpenTitle, kOpenFilter, QString());
            if (!path.isEmpty()) SPLBRWSR->Navigate(path);
            break;
        }
        case NewWindow: FrmWindow::open(makeWebView_, nullptr); break;
        case Settings: skin::showSingleWindow(settings_, [] { return new FrmSettings; }); break;
        case InternetOptions: platform::openInternetOptions(this, SPLBRWSR->LocationURL()); break;
        case VisitHome: SPLBRWSR->Navigate(LoadResString(105)); break;
        case About: skin::showSingleWindow(about_, [] { return new FrmAbout(engine::version(nullptr)); }); break;
    }
    MnuOptions->hide();
}
