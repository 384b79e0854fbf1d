#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// The system mail service as the send e-mail window uses it: a session object and a
// message object, one message with one recipient and at most one attachment.
namespace platform {

class MailSession {
public:
    virtual ~MailSession() = default;
    // False when no mail service can be reached; errorText() says why.
    virtual bool SignOn() = 0;
    // Non-zero while a session is open.
    virtual quint32 SessionID() const = 0;
    virtual void SignOff() = 0;
    virtual QString errorText() const = 0;
};

class MailMessages {
public:
    virtual ~MailMessages() = default;

    quint32 SessionID = 0;
    QString RecipDisplayName;
    QString RecipAddress;  // "smtp: " followed by the address
    bool AddressResolveUI = false;
    QString MsgSubject;
    QString MsgNoteText;
    int AttachmentPosition = -1;
    QString AttachmentPathName;

    // A new, empty outgoing message.
    void Compose();
    // Checks the recipient's address strictly; false (with errorText) when it is not a
    // plain address. Nothing a user types can add a recipient, a header or an option.
    bool ResolveName();
    // The resolved address, empty until ResolveName succeeds.
    QString resolvedAddress() const { return resolved_; }
    // Hands the message to the service; false (with errorText) when it was not taken.
    virtual bool Send(bool dialog) = 0;

    QString errorText;

protected:
    QString resolved_;
};

// Creates the two objects for one send.
class MailService {
public:
    virtual ~MailService() = default;
    virtual std::unique_ptr<MailSession> createSession() = 0;
    virtual std::unique_ptr<MailMessages> createMessages() = 0;
};

// The mail service of this machine: the sendmail-compatible submission program named
// in the component's configuration (/usr/sbin/sendmail by default).
MailService& systemMailService();

// The address rules, exposed for the window and for tests.
// One '@', something on both sides with dots only between characters, no blanks,
// commas, control characters, address punctuation (<>()[];:"\) and no leading '-'.
bool isPlainAddress(const QString& address);
// Carriage returns, line feeds and other control characters become spaces.
QString oneLine(const QString& text);

}  // namespace platform
