#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

struct OutgoingMail {
    QString toName;
    QString toAddress;
    QString fromAddress;  // optional
    QString subject;
    QString body;
    QString attachmentPath;  // optional; an ordinary file
};

// The message as a MIME document (GMime): UTF-8 text, RFC 2047 encoded subject and
// display name, the attachment base64-encoded under its file name, a Date and a
// Message-Id. Lines end in LF, as a submission program reads them. Empty when the
// attachment cannot be read.
QByteArray buildMimeMessage(const OutgoingMail& mail);

}  // namespace platform
