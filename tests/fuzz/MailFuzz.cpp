// The message the mail service hands on, built from arbitrary fields as the service
// takes them (names and subject on one line, addresses that pass the address rule):
// a MIME parser reads back exactly one message with the one recipient given, no header
// the fields did not ask for, and the body and the attachment's bytes intact.
#include "mail/MailService.h"
#include "mail/MimeMessage.h"
#include "support/MimeRead.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QString text(FuzzedDataProvider& in, size_t max) { return QString::fromStdString(in.ConsumeRandomLengthString(max)); }

// A file name this machine can hold: no separator, no NUL, not "." or "..".
QString fileName(QString name) {
    name.replace(u'/', u'_').remove(QChar(0));
    // Shortened by whole characters: half of a pair is no name a file on disk can have.
    while (name.toUtf8().size() > 200) name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    if (name.isEmpty() || name == u"." || name == u"..") name = QStringLiteral("attachment");
    return name;
}

#define require(ok)                                    \
    do {                                               \
        if (!(ok)) {                                   \
            std::fprintf(stderr, "failed: %s\n", #ok); \
            std::abort();                              \
        }                                              \
    } while (false)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    FuzzedDataProvider in(data, size);
    platform::OutgoingMail mail;
    mail.toName = platform::oneLine(text(in, 60));
    const QString to = in.ConsumeBool() ? QStringLiteral("someone@example.com") : text(in, 60);
    const QString from = in.ConsumeBool() ? QStringLiteral("me@example.org") : text(in, 60);
    if (!platform::isPlainAddress(to)) return 0;  // refused before a message is made
    mail.toAddress = to;
    mail.fromAddress = platform::isPlainAddress(from) ? from : QString();
    mail.subject = platform::oneLine(text(in, 120));
    mail.body = text(in, 600).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const bool attach = in.ConsumeBool();
    const QString name = fileName(text(in, 80));
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    if (attach) {
        mail.attachmentPath = folder.path() + u'/' + name;  // filePath() would read ":x" as a resource
        QFile file(mail.attachmentPath);
        require(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    const QByteArray raw = platform::buildMimeMessage(mail);
    if (attach) QFile::remove(mail.attachmentPath);
    require(!raw.isEmpty());

    ParsedMessage parsed(raw);
    require(parsed.message != nullptr);
    // One recipient, the one given.
    InternetAddressList* recipients = g_mime_message_get_all_recipients(parsed.message);
    require(recipients && internet_address_list_length(recipients) == 1);
    InternetAddress* recipient = internet_address_list_get_address(recipients, 0);
    require(INTERNET_ADDRESS_IS_MAILBOX(recipient));
    // The same mailbox: the local part to the letter; the domain, which knows no case,
    // as a resolver reads it (GMime writes it in the form IDNA gives, "X" as "x").
    const QString back = QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(recipient)));
    const qsizetype at = to.indexOf(u'@'), backAt = back.lastIndexOf(u'@');
    require(backAt >= 0 && back.left(backAt) == to.left(at));
    const QString domain = to.mid(at + 1), backDomain = back.mid(backAt + 1);
    require(backDomain.compare(domain, Qt::CaseInsensitive) == 0 ||
            (!QUrl::toAce(domain).isEmpty() && QUrl::toAce(domain) == QUrl::toAce(backDomain)));
    g_object_unref(recipients);
    // Only the headers the fields ask for.
    GMimeHeaderList* headers = g_mime_object_get_header_list(GMIME_OBJECT(parsed.message));
    for (int i = 0; i < g_mime_header_list_get_count(headers); ++i) {
        const char* header = g_mime_header_get_name(g_mime_header_list_get_header_at(headers, i));
        bool known = false;
        for (const char* allowed : {"To", "From", "Subject", "Date", "Message-Id", "MIME-Version", "Content-Type",
                                    "Content-Transfer-Encoding"})
            known |= g_ascii_strcasecmp(header, allowed) == 0;
        require(known);
        if (g_ascii_strcasecmp(header, "From") == 0) require(!mail.fromAddress.isEmpty());
    }
    // The body and the attachment as they were given.
    GMimeObject* top = g_mime_message_get_mime_part(parsed.message);
    GMimeObject* body = top;
    if (attach) {
        require(GMIME_IS_MULTIPART(top) && g_mime_multipart_get_count(GMIME_MULTIPART(top)) == 2);
        body = g_mime_multipart_get_part(GMIME_MULTIPART(top), 0);
        GMimeObject* file = g_mime_multipart_get_part(GMIME_MULTIPART(top), 1);
        require(GMIME_IS_PART(file));
        const QByteArray back = decodedContent(GMIME_PART(file));
        require(back.size() == static_cast<qsizetype>(bytes.size()) &&
                std::memcmp(back.constData(), bytes.data(), bytes.size()) == 0);
        require(QString::fromUtf8(g_mime_part_get_filename(GMIME_PART(file))) ==
                platform::attachmentName(mail.attachmentPath));
    }
    require(GMIME_IS_TEXT_PART(body));
    require(textOf(body) == platform::mailText(mail.body));
    return 0;
}
