#pragma once

#include "dialogs/SkinDialog.h"

#include <QLineEdit>
#include <QWidget>
#include <array>

// The settings window: the nine channels' names and addresses, the pop-up policy, the
// mail method and the web-mail address, one page at a time. Nothing is written before
// Apply, which writes every value of every page; the values reach the program at its
// next start. Its close button destroys it.
class FrmSettings : public SkinDialog {
public:
    FrmSettings();

    // Toolbar
    skin::SkinPicture* ImgToolBarLeft;
    skin::SkinPicture* ImgToolBar;
    skin::SkinPicture* ImgToolBarRight;
    skin::SkinPicture* ImgSeparator;
    skin::SkinPicture* ImgSplash;
    std::array<skin::SkinPicture*, 5> BtnToolBar{};
    std::array<skin::SkinLabel*, 5> LblToolBar{};
    QWidget* PictPageShown;  // behind the button of the page shown

    // Pages
    skin::SkinContainer* PictChannels;
    skin::SkinContainer* PictNewWindow;
    skin::SkinContainer* PictMail;
    skin::SkinContainer* PictInstruction;
    std::array<skin::SkinLabel*, 10> LblChannel{};  // 1..9
    std::array<QLineEdit*, 10> TxtChannelName{};    // 1..9
    std::array<QLineEdit*, 10> TxtChannel{};        // 1..9
    skin::SkinLabel* LblPromptW;
    std::array<skin::SkinLabel*, 4> LblValueW{};
    std::array<skin::SkinPicture*, 4> IcnChoiceW{};  // a ring beside each choice
    skin::SkinPicture* IcnSelectedW;
    skin::SkinLabel* LblInstuctionW;
    skin::SkinLabel* LblPromptM;
    std::array<skin::SkinLabel*, 3> LblValueM{};
    skin::SkinPicture* ImgAddressLeft;
    skin::SkinPicture* ImgAddress;
    skin::SkinPicture* ImgAddressRight;
    QLineEdit* TxtAddress;
    std::array<skin::SkinPicture*, 3> IcnChoiceM{};
    skin::SkinPicture* IcnSelectedM;
    skin::SkinLabel* LblInstruction;

    // The page last chosen (0 channels, 1 pop-up window, 2 e-mail) and the pending
    // choices as the decimal text that Apply writes.
    qint16 Subject = 0;
    QString ValueW;
    QString ValueM;

    void ToolBar(int index);
    void BtnToolBar_MouseDown(int index);
    void BtnToolBar_MouseUp(int index);
    void LblValueW_Click(int index);
    void LblValueM_Click(int index);

    static inline const QString kInstruction = QStringLiteral("Select a category by click the buttons on the top.");
    static inline const QString kSaved = QStringLiteral(
        "Settings have been saved already.\n\nYou need to restart Tessorin so that settings can take effect.");
    static inline const QString kNotSaved =
        QStringLiteral("Settings could not be saved: the settings file cannot be written.");

private:
    void createToolBar();
    void createChannels();
    void createNewWindowPage();
    void createMailPage();
    void Form_Load();
    void showPage(QWidget* page);
    void showAddress(const QString& address);
    bool apply();
};
