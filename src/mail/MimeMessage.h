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

// The name the attachment carries: the file's name, a control character as a blank
// (a header holds none), without blanks at its ends; "attachment" when nothing is left.
QString attachmentName(const QString& path);

// The body as the message carries it: without NUL characters (which no mail text may
// hold), every line break (CR LF, or a lone CR) one LF, and a text that does not end
// its last line gets a line break there, as a reader of the message sees it either way.
QString mailText(const QString& body);

}  // namespace platform
