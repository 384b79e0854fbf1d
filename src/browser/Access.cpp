// The main window's ways in besides the pointer: names and roles for screen readers,
// and the usual browser keys.
#include "browser/FrmBrowser.h"
#include "skin/Keys.h"

namespace {
// Items of the options panel that keys stand for.
enum MenuItem { SaveAs = 3, ViewSource = 4, Open = 5, NewWindow = 6 };
constexpr int kHomePage = 0, kFullScreen = 6, kCopy = 8;
}  // namespace

void FrmBrowser::describeControls() {
    using skin::describe;
    const QAccessible::Role button = QAccessible::Button;
    describe(ImgCaption, QAccessible::StaticText, windowTitle());
    const char* const caption[3] = {"Close", "Maximize or restore", "Minimize"};
    for (int i = 0; i < 3; ++i) skin::describeIcon(BtnCaption[i], QString::fromLatin1(caption[i]));
    describe(BtnOptions, button, QStringLiteral("Options"));
    // A command is one button, its picture; the caption beside it (which takes the press
    // too) is its text, so that a screen reader meets each command once.
    for (int i = 0; i < 10; ++i) {
        describe(BtnToolBar[i], button, LblToolBar[i]->caption());
        describe(LblToolBar[i], QAccessible::StaticText, LblToolBar[i]->caption());
    }
    // The buttons that show only a picture say what they do when the pointer rests on them.
    const char* const navigation[5] = {"Back", "Forward", "Refresh", "Stop", "Go to the address"};
    for (int i = 0; i < 5; ++i) skin::describeIcon(BtnNavigate[i], QString::fromLatin1(navigation[i]));
    TxtSearch->setAccessibleName(QStringLiteral("Address"));
    skin::describeIcon(ImgLogo, QStringLiteral("Tessorin home page"));
    describeSearchFace();
    skin::describeIcon(BtnSearch, QStringLiteral("Choose the search site"));
    for (skin::SkinLabel* site : LblSearcher) describe(site, button, site->caption());
    for (skin::SkinLabel* item : LblMenu) describe(item, button, item->caption().trimmed());
    // An item's icon takes the press as its caption does; the caption is the item's one
    // button, the icon its picture.
    for (std::size_t i = SaveAs; i < LblMenu.size(); ++i)
        if (IcnMenu[i]) describe(IcnMenu[i], QAccessible::Graphic, LblMenu[i]->caption().trimmed());
    LblTitle->setAccessibleDescription(QStringLiteral("Page title"));
    LblStatus->setAccessibleDescription(QStringLiteral("Status"));
}

// The selector's face names the chosen site and opens its start page.
void FrmBrowser::describeSearchFace() {
    const QString does = QStringLiteral("Open the %1 start page").arg(LblSearch->caption());
    skin::describe(LblSearch, QAccessible::Button, does);
    LblSearch->setHint(does);
}

void FrmBrowser::createKeys() {
    Navigation->addKeys(this, [this] { skin::clickControl(BtnToolBar[kHomePage]); });
    skin::addKeys(this, {QKeySequence(Qt::Key_F11)}, [this] { skin::clickControl(BtnToolBar[kFullScreen]); });
    // With the pointer an item is reached through the Options button, which closes the
    // search list.
    auto item = [this](int index) {
        return [this, index] {
            CloseDropDowns();
            skin::clickControl(LblMenu[index]);
        };
    };
    skin::addKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_N)}, item(NewWindow));
    skin::addKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_S)}, item(SaveAs));
    skin::addKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_O)}, item(Open));
    skin::addKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_U)}, item(ViewSource));

    // The page's context menu runs the same commands as the buttons and items.
    SPLBRWSR->RunPageCommand = [this, item](WebView::PageCommand command) {
        switch (command) {
            case WebView::PageBack: skin::clickControl(BtnNavigate[0]); return true;
            case WebView::PageForward: skin::clickControl(BtnNavigate[1]); return true;
            case WebView::PageReload: skin::clickControl(BtnNavigate[2]); return true;
            case WebView::PageCopy: skin::clickControl(BtnToolBar[kCopy]); return true;
            case WebView::PageViewSource: item(ViewSource)(); return true;
        }
        return false;
    };
}
