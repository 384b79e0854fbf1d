#pragma once

#include "skin/AddressSuggestions.h"
#include "skin/SkinControls.h"
#include "skin/WebView.h"

#include <functional>
#include <vector>

// The navigation bar's behaviour, shared by the main window (buttons 0-4) and the
// pop-up window (buttons 0-5): a pressed button sits two pixels lower, and the release
// that ends the press runs its command on the window's web view wherever the pointer
// is; Enter in the address box, or the magnifying glass, goes to the box's text exactly
// as it stands when it is an address, or searches the window's search site for it when
// it is words; the page takes the keyboard once it has loaded. An address typed that
// loaded is kept, and offered again under the box as the user types its start.
class NavigationBar {
public:
    enum Button { Back = 0, Forward = 1, Refresh = 2, Stop = 3, Go = 4, Home = 5 };
    static constexpr int kRestTop = 10;
    static constexpr int kPressedTop = 12;

    // `beforePress` runs first on every button press (the main window closes its
    // drop-down panels there); `searchSite` names the site words go to (the first
    // one when it is not given).
    NavigationBar(std::vector<skin::SkinPicture*> buttons, skin::SkinTextBox* address, WebView* view,
                  std::function<void()> beforePress = {}, std::function<QString()> searchSite = {});
    ~NavigationBar();

    // The usual browser keys in `window`, each acting as its button's click: back and
    // forward (Alt+Left, Alt+Right), reload (F5, Ctrl+R), stop (Esc, only while a page
    // loads, so that the page keeps Esc otherwise), home (Alt+Home, running `home`) and
    // the address box (Ctrl+L, Alt+D, F6: focused with its text selected).
    void addKeys(QWidget* window, const std::function<void()>& home);

    void BtnNavigate_MouseDown(int index);
    void BtnNavigate_MouseUp(int index);
    void TxtSearch_KeyPress(int& keyAscii);

private:
    // Goes where the box's text says; `byEnter` when the Enter key asked.
    void goToTyped(bool byEnter);

    std::vector<skin::SkinPicture*> buttons_;
    skin::SkinTextBox* address_;
    WebView* view_;
    std::function<void()> beforePress_;
    std::function<QString()> searchSite_;
    skin::AddressSuggestions* suggestions_;
    bool typedLoad_ = false;  // a load of the address typed with Enter is under way
    // A typed address (not words) asked of the view, then an address of its load taken
    // by the view: a load that was already under way may end between the two, and is
    // none of it.
    enum class Kept { No, Asked, Loading };
    Kept keptLoad_ = Kept::No;
};
