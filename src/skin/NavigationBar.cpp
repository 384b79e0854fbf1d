#include "skin/NavigationBar.h"

#include "skin/Keys.h"
#include "page/TypedAddresses.h"
#include "page/TypedText.h"

#include <QShortcut>
#include <QUrl>

NavigationBar::NavigationBar(std::vector<skin::SkinPicture*> buttons, skin::SkinTextBox* address, WebView* view,
                             std::function<void()> beforePress, std::function<QString()> searchSite)
    : buttons_(std::move(buttons)),
      address_(address),
      view_(view),
      beforePress_(std::move(beforePress)),
      searchSite_(std::move(searchSite)) {
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        buttons_[i]->on.MouseDown = [this, i] { BtnNavigate_MouseDown(i); };
        buttons_[i]->on.MouseUp = [this, i] { BtnNavigate_MouseUp(i); };
    }
    address_->KeyPress = [this](int& key) { TxtSearch_KeyPress(key); };
    suggestions_ = new skin::AddressSuggestions(
        address_,
        [](const QString& typed) {
            return TypedAddresses::user().startingWith(typed, skin::AddressSuggestions::kMostShown);
        },
        [this](const QString& taken) {
            address_->setText(taken);
            goToTyped(true);
        });
    // Once the typed address has loaded, the page has the keys (Page Down, Space, the
    // arrows); the box keeps them when the load fails, for the address to be mended.
    QObject::connect(view_, &WebView::NavigateError, address_, [this] {
        typedLoad_ = false;
        keptLoad_ = Kept::No;
    });
    // The page's address put into the box is no text the user typed.
    QObject::connect(view_, &WebView::NavigateComplete2, suggestions_, &skin::AddressSuggestions::close);
    QObject::connect(view_, &WebView::NavigateComplete2, address_, [this] {
        if (keptLoad_ == Kept::Asked) keptLoad_ = Kept::Loading;
    });
    QObject::connect(view_, &WebView::ProgressChange, address_, [this](int progress, int) {
        if (progress != -1) return;
        if (keptLoad_ == Kept::Loading) {
            keptLoad_ = Kept::No;
            // Kept without a name and password the address may carry.
            const QUrl loaded(view_->LocationURL());
            TypedAddresses::user().add(loaded.userInfo().isEmpty() ? view_->LocationURL()
                                                                   : loaded.adjusted(QUrl::RemoveUserInfo).toString());
        }
        if (!typedLoad_) return;
        typedLoad_ = false;
        if (address_->hasFocus()) view_->setFocus(Qt::OtherFocusReason);
    });
}

NavigationBar::~NavigationBar() = default;

void NavigationBar::addKeys(QWidget* window, const std::function<void()>& home) {
    auto click = [this](int button) { return [this, button] { skin::clickControl(buttons_.at(button)); }; };
    skin::addKeys(window, {QKeySequence(Qt::ALT | Qt::Key_Left)}, click(Back));
    skin::addKeys(window, {QKeySequence(Qt::ALT | Qt::Key_Right)}, click(Forward));
    skin::addKeys(window, {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}, click(Refresh));
    QShortcut* stop = skin::addKeys(window, {QKeySequence(Qt::Key_Escape)}, click(Stop)).first();
    stop->setEnabled(false);
    QObject::connect(view_, &WebView::ProgressChange, stop,
                     [stop](int progress, int) { stop->setEnabled(progress >= 0); });
    skin::addKeys(window, {QKeySequence(Qt::ALT | Qt::Key_Home)}, home);
    skin::addKeys(window,
                  {QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::ALT | Qt::Key_D), QKeySequence(Qt::Key_F6)},
                  [this] {
                      typedLoad_ = false;  // the user came back to the box
                      address_->setFocus(Qt::ShortcutFocusReason);
                      address_->selectAll();
                  });
}

void NavigationBar::BtnNavigate_MouseDown(int index) {
    suggestions_->close();
    if (beforePress_) beforePress_();
    buttons_.at(index)->setTop(kPressedTop);
}

void NavigationBar::BtnNavigate_MouseUp(int index) {
    buttons_.at(index)->setTop(kRestTop);
    // A typed address stopped, or left for another page, has not loaded.
    if (index != Go) keptLoad_ = Kept::No;
    // A refused operation (no earlier page, an address the view cannot take) is
    // ignored: the button is already back at rest.
    switch (index) {
        case Back: view_->GoBack(); break;
        case Forward: view_->GoForward(); break;
        case Refresh: view_->Refresh(); break;
        case Stop: view_->Stop(); break;
        case Go: goToTyped(false); break;
        case Home: view_->GoHome(); break;
        default: break;
    }
}

void NavigationBar::TxtSearch_KeyPress(int& keyAscii) {
    // The text is read before the key reaches the box, which then inserts its line break.
    // Typing again before the page has loaded keeps the keys in the box, as does an
    // address that loads no page (NavigateError, which may come while Navigate runs).
    typedLoad_ = false;
    if (keyAscii == 13) goToTyped(true);
}

void NavigationBar::goToTyped(bool byEnter) {
    const QString text = address_->text();
    const bool words = page::isSearchWords(text);
    typedLoad_ = byEnter;
    keptLoad_ = words ? Kept::No : Kept::Asked;
    const QString site = searchSite_ ? searchSite_() : QLatin1String(page::kSearchSites[0]);
    if (!view_->Navigate(words ? page::searchAddress(site, page::searchWords(text)) : text)) {
        typedLoad_ = false;
        keptLoad_ = Kept::No;
    }
}
