/*
 * Builds the send-mail window: three field boxes, a body box that shares its area with a status
 * line, an attachment label with a preview, and browse and send buttons. BrowseAttachment asks the
 * injected dialogs for a file and keeps its name in dlgFileName_ and TxtAttachment, and SendMail
 * reads that caption back as the attachment path. SendMail opens a session from the injected mail
 * service, checks the sign-on and then the fields in order, composes and sends one message, and
 * signs off. It then shows either the success status alone or the failure text beneath a shortened
 * body box.
 */
#include "mail/FrmMail.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

using skin::SkinLabel;
using skin::SkinPicture;

namespace {

// A field's box, with a hint of what goes in it while it is empty.
QLineEdit* fieldBox(QWidget* parent, QRect geometry, const QString& hint = {}) {
    auto* box = new skin::SkinLineEdit(parent);
    box->setGeometry(geometry);
    // No frame, because the three pieces from fieldFrame draw the box's edge around it.
    box->setFrame(false);
    box->setFont(skin::skinTextFont(9, false));
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, skin::fieldColour());
    pal.setColor(QPalette::Text, skin::fieldTextColour());
    // The hint uses its own colour, so it reads apart from typed text.
    pal.setColor(QPalette::PlaceholderText, skin::fieldHintColour());
    box->setPalette(pal);
    box->setPlaceholderText(hint);
    return box;
}

// The three pieces of a field frame at row `top`.
void fieldFrame(QWidget* parent, int top, SkinPicture*& left, SkinPicture*& middle, SkinPicture*& right) {
    // The pieces span x 18 to 382; each box sits 7 pixels below the frame's top, e.g. the frame at
    // row 50 holds the address box at 57.
    left = new SkinPicture(parent, QStringLiteral("address_left.gif"), {18, top, 15, 30});
    middle = new SkinPicture(parent, QStringLiteral("address.gif"), {33, top, 334, 30}, true);
    right = new SkinPicture(parent, QStringLiteral("address_right.gif"), {367, top, 15, 30});
}

// The body runs from y 170 to 392, and the status line at 274..290 lies across its middle. With a
// failure the body ends at 368 and the status at 372..388, both above the attachment label at 404.
const QRect kBodyGeometry(8, 170, 384, 222);
const QRect kStatusGeometry(8, 274, 384, 16);
// On a failure the box gives up its last rows to the status line.
const QRect kBodyWithStatus(8, 170, 384, 198);
const QRect kStatusUnderBody(8, 372, 384, 16);

}  // namespace

bool isOrdinaryFile(const QString& path) {
    // An empty path is refused before QFileInfo is built.
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

FrmMail::FrmMail(platform::MailService& mail, platform::Dialogs& dialogs)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), Chrome(this, {400, 480}), mail_(mail), dialogs_(dialogs) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Send E-mail"));
    setFixedSize(400, 480);

    // Every other piece is a child of this background, which is also a drag handle for moving the
    // window.
    Background = new skin::SkinContainer(this, {0, 0, 400, 480}, QStringLiteral("mail_background.gif"));
    QWidget* b = Background;
    ImgCaption = new SkinPicture(b, QStringLiteral("bitmap_203.gif"), {135, 0, 131, 32});
    BtnCaption = new SkinPicture(b, QStringLiteral("caption_close.gif"), {9, 11, 20, 20});
    skin::describe(ImgCaption, QAccessible::StaticText, windowTitle());

    fieldFrame(b, 50, ImgAddressLeft, ImgAddress, ImgAddressRight);
    LblAdrress = new SkinLabel(b, QStringLiteral("Adress:"), {30, 57, 45, 16}, 9, true);
    TxtAddress = fieldBox(b, {81, 57, 289, 18}, QStringLiteral("name@example.com"));
    fieldFrame(b, 90, ImgRecipientLeft, ImgRecipient, ImgRecipientRight);
    LblRecipient = new SkinLabel(b, QStringLiteral("Recipient:"), {30, 97, 61, 16}, 9, true);
    TxtRecipient = fieldBox(b, {97, 97, 273, 18}, QStringLiteral("name (optional)"));
    fieldFrame(b, 130, ImgSubjectLeft, ImgSubject, ImgSubjectRight);
    Label1 = new SkinLabel(b, QStringLiteral("Subject:"), {30, 137, 51, 16}, 9, true);
    TxtSubject = fieldBox(b, {87, 137, 283, 18});

    // Created before the body box, so the body stacks above it; at the start the body is visible
    // and the kSending caption lies hidden under it.
    LblStatus = new SkinLabel(b, kSending, kStatusGeometry, 9, true, Qt::AlignCenter);
    TxtBody = new skin::PlainTextEdit(b);
    TxtBody->setGeometry(kBodyGeometry);
    TxtBody->setFont(skin::skinTextFont(9, true));
    // Tab leaves the body instead of inserting a tab character, so the tab order below can go on.
    TxtBody->setTabChangesFocus(true);

    LblAttachment = new SkinLabel(b, QStringLiteral("Attachment:"), {20, 404, 79, 16}, 9, true);
    OLEAttachment = new DocumentContainer(b);
    OLEAttachment->setGeometry(-10, 424, 100, 32);
    // When the preview hands focus on, it goes to the body while the body is shown, otherwise to
    // the address box.
    OLEAttachment->passFocus = [this] {
        if (TxtBody->isVisible())
            TxtBody->setFocus(Qt::OtherFocusReason);
        else
            TxtAddress->setFocus(Qt::OtherFocusReason);
    };
    // It starts empty, so SendMail attaches nothing until a file is chosen.
    TxtAttachment = new SkinLabel(b, QString(), {60, 425, 224, 30}, 9, false, Qt::AlignLeft | Qt::AlignTop);
    TxtAttachment->setWordWrap(true);
    BtnBrowse = new SkinPicture(b, QStringLiteral("mail_browse.gif"), {290, 407, 24, 24});
    LblBrowse = new SkinLabel(b, QStringLiteral("Browse . . ."), {317, 413, 60, 16}, 8.25, true);
    BtnSend = new SkinPicture(b, QStringLiteral("mail_send.gif"), {290, 439, 24, 24});
    LblSend = new SkinLabel(b, QStringLiteral("Send"), {317, 444, 28, 16}, 8.25, true);
    for (QWidget* browse : std::initializer_list<QWidget*>{BtnBrowse, LblBrowse})
        skin::describe(browse, QAccessible::Button, QStringLiteral("Browse for an attachment"));
    for (QWidget* send : std::initializer_list<QWidget*>{BtnSend, LblSend})
        skin::describe(send, QAccessible::Button, QStringLiteral("Send"));

    // A picture button and its label move together; the release acts wherever it is.
    for (auto* on : {&BtnBrowse->on, &LblBrowse->on}) {
        on->MouseDown = [this] { pressBrowse(true); };
        on->MouseUp = [this] {
            pressBrowse(false);
            BrowseAttachment();
        };
    }
    for (auto* on : {&BtnSend->on, &LblSend->on}) {
        on->MouseDown = [this] { pressSend(true); };
        on->MouseUp = [this] {
            pressSend(false);
            SendMail();
        };
    }

    Chrome.attachMove(Background);
    Chrome.attachMove(ImgCaption);
    Chrome.attachCaptionButton(BtnCaption, [this] { close(); });

    // The attachment and buttons are left out of this chain.
    setTabOrder(TxtAddress, TxtRecipient);
    setTabOrder(TxtRecipient, TxtSubject);
    setTabOrder(TxtSubject, TxtBody);
    TxtAddress->setFocus();

    // It opens at the screen's top-left corner.
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().topLeft());
}

void FrmMail::pressBrowse(bool pressed) {
    // A press moves the picture and its label down 2 pixels together; the release restores both.
    BtnBrowse->setTop(pressed ? 409 : 407);
    LblBrowse->setTop(pressed ? 415 : 413);
}

void FrmMail::pressSend(bool pressed) {
    BtnSend->setTop(pressed ? 441 : 439);
    LblSend->setTop(pressed ? 446 : 444);
}

void FrmMail::BrowseAttachment() {
    // The last chosen name is passed as the dialog's starting file; the filter is in
    // "description|pattern" form.
    const QString chosen = dialogs_.openFile(this, QStringLiteral("Insert Attachment"),
                                             QStringLiteral("All Files (*.*)|*.*"), dlgFileName_);
    // A cancelled dialog keeps its earlier file name.
    if (!chosen.isEmpty()) dlgFileName_ = chosen;
    // Cancelling before any file was ever chosen leaves the attachment empty.
    if (dlgFileName_.isEmpty()) return;
    // A name that is gone, a folder or hidden shows an error and leaves the earlier attachment
    // label and preview as they were.
    if (!isOrdinaryFile(dlgFileName_)) {
        dialogs_.errorBox(this, QStringLiteral("Attachment is not available."), QStringLiteral("Tessorin"));
        return;
    }
    TxtAttachment->setCaption(dlgFileName_);
    OLEAttachment->CreateLink(dlgFileName_);  // display only; the path alone is sent
}

void FrmMail::showStatusOnly(const QString& text) {
    // The full body size is restored even as the body is hidden, so that a failure's shorter
    // layout does not carry over.
    TxtBody->setGeometry(kBodyGeometry);
    LblStatus->setGeometry(kStatusGeometry);
    LblStatus->setCaption(text);
    TxtBody->hide();
}

void FrmMail::showFailure(const QString& text) {
    TxtBody->setGeometry(kBodyWithStatus);
    LblStatus->setGeometry(kStatusUnderBody);
    LblStatus->setCaption(text);
    TxtBody->show();
}

void FrmMail::SendMail() {
    // Both objects are owned here and are destroyed when SendMail returns.
    std::unique_ptr<platform::MailSession> session = mail_.createSession();
    std::unique_ptr<platform::MailMessages> messages = mail_.createMessages();
    const bool signedOn = session->SignOn();
    // A status of kSent from the last success stays; any other status becomes kSending, and the
    // body is hidden while the send runs.
    showStatusOnly(LblStatus->caption() == kSent ? kSent : kSending);

    const QString address = TxtAddress->text();
    const QString recipient = TxtRecipient->text();
    const quint32 id = session->SessionID();

    QString failure;
    // Checks run in order: the service, the address, then the name. Only the first failure is
    // reported, and the fields keep their text.
    if (!signedOn || id == 0) {
        failure =
            session->errorText().isEmpty() ? QStringLiteral("No mail service is available.") : session->errorText();
    } else if (address.isEmpty()) {
        failure = QStringLiteral("Please type the recipient's e-mail address.");
    } else if (recipient.isEmpty()) {
        failure = QStringLiteral("Please type the recipient's name.");
    } else {
        messages->SessionID = id;
        messages->Compose();
        messages->RecipDisplayName = recipient;
        messages->RecipAddress = QStringLiteral("smtp: ") + address;
        messages->AddressResolveUI = true;
        if (!messages->ResolveName()) {
            failure = messages->errorText;
        } else {
            messages->MsgSubject = TxtSubject->text();
            messages->MsgNoteText = TxtBody->toPlainText();
            // The attachment is checked again at send time. E.g. a body "Hi" becomes "Hi\r\n",
            // size 4, so the attachment position is 3, the last character.
            if (isOrdinaryFile(TxtAttachment->caption())) {
                messages->MsgNoteText += QStringLiteral("\r\n");
                messages->AttachmentPosition = static_cast<int>(messages->MsgNoteText.size()) - 1;
                messages->AttachmentPathName = TxtAttachment->caption();
            }
            if (!messages->Send(false)) failure = messages->errorText;
        }
    }
    // Sign-off runs on every path, including when sign-on failed.
    session->SignOff();

    // `failure` stays empty only when Send succeeded.
    if (failure.isEmpty())
        showStatusOnly(kSent);
    else
        showFailure(failure);
}
