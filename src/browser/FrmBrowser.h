#pragma once

#include "skin/NavigationBar.h"
#include "skin/SkinControls.h"
#include "skin/WebView.h"
#include "skin/WindowChrome.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class FrmAdvertisements;
class FrmChannels;
class FrmAbout;
class FrmMail;
class FrmSettings;
namespace platform {
class Dialogs;
}

// The main window: a borderless, skinned window around one web view. It exists once
// for the whole run; the splash window creates it.
class FrmBrowser : public QWidget {
public:
    // The window loads `startAddress`, or the home page when it is empty.
    explicit FrmBrowser(const WebViewFactory& makeWebView, QWidget* parent = nullptr, const QString& startAddress = {});
    ~FrmBrowser() override;

    // The single advertisement window and channel picker, created on first use.
    FrmAdvertisements* advertisementsWindow();
    FrmChannels* channelsWindow();
    // The send e-mail window while one is open (null once it is closed).
    FrmMail* mailWindow() const;

    // Public state, all false when the window loads.
    bool Theater = false;         // full-screen mode is on
    bool Browsing = false;        // the web view had the keyboard focus last
    bool Typing = false;          // the address box had the keyboard focus last
    bool Advertisements = false;  // the advertisement window is showing

    // Form level
    skin::SkinPicture* ImgTopLeft;
    skin::SkinPicture* ImgTop;
    skin::SkinPicture* ImgTopRight;
    skin::SkinPicture* ImgCaption;
    std::array<skin::SkinPicture*, 3> BtnCaption{};  // 0 close, 1 maximize/restore, 2 minimize
    skin::SkinPicture* BtnOptions;
    skin::SkinPicture* ImgLeft;
    skin::SkinPicture* ImgRight;
    skin::SkinPicture* ImgBottomLeft;
    skin::SkinPicture* ImgBottom;
    skin::SkinPicture* ImgBottomRight;
    skin::SkinLabel* LblTitle;
    skin::SkinLabel* LblStatus;
    skin::SkinLabel* LblProgress;
    std::array<skin::SkinPicture*, 4> ImgSeparator{};  // 0, 1 in the toolbar; 2, 3 in the status line
    skin::SkinContainer* PictProgress;
    skin::SkinContainer* PictNavigate;
    skin::SkinContainer* PictToolBar;
    skin::SkinContainer* PictBrowser;
    skin::SkinContainer* PictSearch;
    skin::SkinContainer* MnuOptions;

    // PictBrowser
    WebView* SPLBRWSR;

    // PictProgress
    skin::SkinPicture* ImgProgressLeft;
    skin::SkinPicture* ImgProgress;
    skin::SkinPicture* ImgProgressRight;

    // PictNavigate
    skin::SkinPicture* ImgNavigateLeft;
    skin::SkinPicture* ImgNavigate;
    skin::SkinPicture* ImgNavigateRight;
    std::array<skin::SkinPicture*, 5> BtnNavigate{};
    skin::SkinPicture* ImgAddressLeft;
    skin::SkinPicture* ImgAddress;
    skin::SkinPicture* ImgAddressRight;
    skin::SkinTextBox* TxtSearch;
    skin::SkinPicture* ImgLogo;

    // PictToolBar
    skin::SkinPicture* ImgToolBarLeft;
    skin::SkinPicture* ImgToolBar;
    skin::SkinPicture* ImgToolBarRight;
    std::array<skin::SkinPicture*, 10> BtnToolBar{};
    std::array<skin::SkinLabel*, 10> LblToolBar{};

    // PictSearch
    skin::SkinLabel* LblSearch;
    skin::SkinPicture* BtnSearch;
    std::array<skin::SkinLabel*, 3> LblSearcher{};

    // MnuOptions; IcnMenu(1) is the search list's selection mark and has no member 2.
    std::array<skin::SkinLabel*, 11> LblMenu{};
    std::array<skin::SkinPicture*, 11> IcnMenu{};

    // Moving, grips and caption buttons.
    skin::WindowChrome Chrome;
    std::unique_ptr<NavigationBar> Navigation;
    // Ends the program with all its windows (the close button's last step).
    std::function<void()> endProgram;
    // Makes a send e-mail window (on the system's mail service).
    std::function<FrmMail*()> makeMailWindow;
    // The open-file dialog of the options menu.
    platform::Dialogs* dialogs;
    // The settings and about windows while they are open (null once closed).
    FrmSettings* settingsWindow() const;
    FrmAbout* aboutWindow() const;

    // Layout (run by the resize events)
    void Form_Resize();
    void PictBrowser_Resize();
    void PictNavigate_Resize();
    void PictToolBar_Resize();

    // Drop-down panels
    void CloseDropDowns();
    void DisableMenu();
    void EnableMenu();

    // Caption and chrome
    void ToggleMaximized();
    void BtnCaption_MouseUp(int index);

    // Navigation bar, logo and focus
    void TxtSearch_GotFocus();
    void ImgLogo_Click();
    void SPLBRWSR_GotFocus();

    // Page events of the web view
    void SPLBRWSR_StatusTextChange(const QString& text);
    void SPLBRWSR_TitleChange(const QString& text);
    void SPLBRWSR_ProgressChange(int progress, int maximum);
    void SPLBRWSR_NavigateComplete2();
    void SPLBRWSR_NewWindow2(bool* cancel);
    void resetProgress();

    // Toolbar: a press shows the pressed look, the release that ends it runs the
    // command wherever the pointer is.
    void BtnToolBar_MouseDown(int index);
    void BtnToolBar_MouseUp(int index);
    void LblToolBar_MouseDown(int index) { BtnToolBar_MouseDown(index); }
    void LblToolBar_MouseUp(int index) { BtnToolBar_MouseUp(index); }
    void RunToolBarCommand(int index);

    // Search selector
    void LblSearcher_MouseDown(int index);
    void LblSearcher_MouseUp(int index);
    void LblSearch_MouseDown();
    void LblSearch_MouseUp();

    // Options menu
    void PressMenuItem(int index);
    void RunMenuCommand(int index);

    // The two panels' openers
    void BtnOptions_MouseDown();
    void BtnOptions_MouseUp();
    void BtnSearch_MouseDown();
    void BtnSearch_MouseUp();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;  // a maximized window shows no grip

private:
    void Form_Load(const QString& startAddress);
    void toggleAdvertisements();
    void sendEMail();
    void editCommand(int command);
    void enterTheater();
    void leaveTheater();
    void applyTheaterLayout();
    void showTheaterPieces(bool theater);
    void wireChrome();
    void wireDropDowns();
    void wirePageEvents();
    void describeControls();
    void describeSearchFace();
    void createKeys();

    WebViewFactory makeWebView_;
    FrmAdvertisements* advertisements_ = nullptr;
    FrmChannels* channels_ = nullptr;
    QPointer<FrmMail> mail_;  // cleared when the closed window is destroyed
    QPointer<FrmSettings> settings_;
    QPointer<FrmAbout> about_;

    void createFrame();
    void createToolBar();
    void createNavigation();
    void createSearch();
    void createMenu();
};
