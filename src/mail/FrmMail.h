#pragma once

#include "platform/Dialogs.h"
#include "webview/DocumentContainer.h"
#include "mail/MailService.h"
#include "skin/SkinControls.h"
#include "skin/WindowChrome.h"

#include <QLineEdit>
#include <QWidget>
#include <memory>

// The send e-mail window: one message to one recipient with at most one attachment,
// handed to the system's mail service. It reports in its status line; when the message
// cannot be sent it says why, keeps every text and gives the body box back.
class FrmMail : public QWidget {
public:
    FrmMail(platform::MailService& mail = platform::systemMailService(),
            platform::Dialogs& dialogs = platform::systemDialogs());

    skin::SkinContainer* Background;
    skin::SkinPicture* ImgCaption;
    skin::SkinPicture* BtnCaption;
    skin::SkinPicture* ImgAddressLeft;
    skin::SkinPicture* ImgAddress;
    skin::SkinPicture* ImgAddressRight;
    skin::SkinLabel* LblAdrress;
    QLineEdit* TxtAddress;
    skin::SkinPicture* ImgRecipientLeft;
    skin::SkinPicture* ImgRecipient;
    skin::SkinPicture* ImgRecipientRight;
    skin::SkinLabel* LblRecipient;
    QLineEdit* TxtRecipient;
    skin::SkinPicture* ImgSubjectLeft;
    skin::SkinPicture* ImgSubject;
    skin::SkinPicture* ImgSubjectRight;
    skin::SkinLabel* Label1;
    QLineEdit* TxtSubject;
    skin::SkinLabel* LblStatus;
    QPlainTextEdit* TxtBody;
    skin::SkinLabel* LblAttachment;
    DocumentContainer* OLEAttachment;
    skin::SkinLabel* TxtAttachment;
    skin::SkinPicture* BtnBrowse;
    skin::SkinLabel* LblBrowse;
    skin::SkinPicture* BtnSend;
    skin::SkinLabel* LblSend;

    skin::WindowChrome Chrome;

    void BrowseAttachment();
    void SendMail();

    static inline const QString kSending = QStringLiteral("Sending . . .");
    static inline const QString kSent = QStringLiteral("Sent Succeeded!");

private:
    void pressBrowse(bool pressed);
    void pressSend(bool pressed);
    // The body area shows either the body box or, while sending and after a success,
    // the status line in its place; a failure shows both, the status under the box.
    void showStatusOnly(const QString& text);
    void showFailure(const QString& text);

    platform::MailService& mail_;
    platform::Dialogs& dialogs_;
    QString dlgFileName_;  // the attachment dialog's last file name; it starts from it
};

// An ordinary file: it exists, is no folder and is not hidden.
bool isOrdinaryFile(const QString& path);
