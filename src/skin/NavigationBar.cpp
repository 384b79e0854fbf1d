#include "skin/NavigationBar.h"

#include "skin/Keys.h"

#include <QShortcut>

NavigationBar::NavigationBar(std::vector<skin::SkinPicture*> buttons, skin::SkinTextBox* address, WebView* view,
                             std::function<void()> beforePress)
    : buttons_(std::move(buttons)), address_(address), view_(view), beforePress_(std::move(beforePress)) {
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        buttons_[i]->on.MouseDown = [this, i] { BtnNavigate_MouseDown(i); };
        buttons_[i]->on.MouseUp = [this, i] { BtnNavigate_MouseUp(i); };
    }
    address_->KeyPress = [this](int& key) { TxtSearch_KeyPress(key); };
    // Once the typed address has loaded, the page has the keys (Page Down, Space, the
    // arrows); the box keeps them when the load fails, for the address to be mended.
    QObject::connect(view_, &WebView::NavigateError, address_, [this] { typedLoad_ = false; });
    QObject::connect(view_, &WebView::ProgressChange, address_, [this](int progress, int) {
        if (progress != -1 || !typedLoad_) return;
        typedLoad_ = false;
        if (address_->hasFocus()) view_->setFocus(Qt::OtherFocusReason);
    });
}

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
    if (beforePress_) beforePress_();
    buttons_.at(index)->setTop(kPressedTop);
}

void NavigationBar::BtnNavigate_MouseUp(int index) {
    buttons_.at(index)->setTop(kRestTop);
    // A refused operation (no earlier page, an address the view cannot take) is
    // ignored: the button is already back at rest.
    switch (index) {
        case Back: view_->GoBack(); break;
        case Forward: view_->GoForward(); break;
        case Refresh: view_->Refresh(); break;
        case Stop: view_->Stop(); break;
        case Go: view_->Navigate(address_->text()); break;
        case Home: view_->GoHome(); break;
        default: break;
    }
}

void NavigationBar::TxtSearch_KeyPress(int& keyAscii) {
    // The text is read before the key reaches the box, which then inserts its line break.
    // Typing again before the page has loaded keeps the keys in the box, as does an
    // address that loads no page (NavigateError, which may come while Navigate runs).
    typedLoad_ = keyAscii == 13;
    if (typedLoad_ && !view_->Navigate(address_->text())) typedLoad_ = false;
}
