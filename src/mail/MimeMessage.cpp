/*
 * Builds the complete MIME text of one outgoing message with GMime. buildMimeMessage writes the
 * From, To, Subject, Date and Message-Id headers. The body is either one UTF-8 text part or, with
 * an attachment, a multipart/mixed of that text part and a base64 part read from disk. mailText
 * normalises the body and attachmentName the file name before GMime sees them. GMime objects are
 * reference-counted: the Ref guard and the explicit unrefs give up this code's references once the
 * message holds the parts. GMime is initialised once per process, before the first message is
 * built.
 */
#include "mail/MimeMessage.h"

#include "mail/MailService.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSysInfo>
// GLib uses the word "signals" as a name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

namespace platform {
namespace {

void ensureGMime() {
    // A function-local static is initialised once, even with several threads, so g_mime_init runs
    // only for the first message.
    static const bool ready = [] {
        g_mime_init();
        return true;
    }();
    Q_UNUSED(ready);
}

// GObject references, released on scope exit.
template <typename T>
struct Ref {
    // Owns one reference. Copying is deleted so that the reference is released exactly once.
    T* p;
    explicit Ref(T* ptr) : p(ptr) {}
    ~Ref() {
        if (p) g_object_unref(p);
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
};

// The text goes in as UTF-8 bytes under charset=utf-8. (Handing it to GMime as text
// lets GMime re-encode it in the smallest charset that holds it, ISO-8859-1 for "café",
// which the charset named afterwards then contradicted.)
GMimeTextPart* textPart(const QString& body) {
    GMimeTextPart* part = g_mime_text_part_new_with_subtype("plain");
    const QByteArray utf8 = mailText(body).toUtf8();
    Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(utf8.constData(), static_cast<size_t>(utf8.size())));
    Ref<GMimeDataWrapper> content(g_mime_data_wrapper_new_with_stream(stream.p, GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(GMIME_PART(part), content.p);
    g_mime_text_part_set_charset(part, "utf-8");
    // The transfer encoding is chosen from the bytes already set. Pure ASCII text stays 7bit; text
    // such as "café" gets quoted-printable or base64 so that it fits a 7-bit channel.
    g_mime_part_set_content_encoding(
        GMIME_PART(part), g_mime_part_get_best_content_encoding(GMIME_PART(part), GMIME_ENCODING_CONSTRAINT_7BIT));
    return part;
}

GMimePart* attachmentPart(const QString& path) {
    QFile file(path);
    // The nullptr tells buildMimeMessage that the file could not be opened, and it then returns an
    // empty result.
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray bytes = file.readAll();
    // The type comes from the file's name and content, for example "application/pdf" for a PDF. It
    // is split at the slash into "application" and "pdf".
    const QString mime = QMimeDatabase().mimeTypeForFile(path).name();
    const QByteArray type = mime.section(u'/', 0, 0).toUtf8(), subtype = mime.section(u'/', 1).toUtf8();
    GMimePart* part = g_mime_part_new_with_type(type.constData(), subtype.constData());
    Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
    Ref<GMimeDataWrapper> content(g_mime_data_wrapper_new_with_stream(stream.p, GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(part, content.p);
    g_mime_part_set_filename(part, attachmentName(path).toUtf8().constData());
    g_mime_object_set_disposition(GMIME_OBJECT(part), GMIME_DISPOSITION_ATTACHMENT);
    // The part is always base64, whatever the file holds, so binary content passes any 7-bit
    // channel unchanged.
    g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
    return part;
}

}  // namespace

QString attachmentName(const QString& path) {
    // Example: "/tmp/ report\n.txt " gives the file name " report\n.txt ", which oneLine turns
    // into " report .txt " and trimmed into "report .txt". A path ending in "/" has an empty file
    // name and gets "attachment".
    const QString name = oneLine(QFileInfo(path).fileName()).trimmed();
    return name.isEmpty() ? QStringLiteral("attachment") : name;
}

QString mailText(const QString& body) {
    QString text = body;
    text.remove(QChar(0));  // no mail text holds one, and it would end the text early
    // Every line break is one LF, a lone CR included (a message has no bare CR).
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Example: "hi" becomes "hi\n", and an empty body stays empty.
    return text.isEmpty() || text.endsWith(u'\n') ? text : text + u'\n';
}

QByteArray buildMimeMessage(const OutgoingMail& mail) {
    ensureGMime();
    Ref<GMimeMessage> message(g_mime_message_new(TRUE));
    if (!mail.fromAddress.isEmpty())
        g_mime_message_add_mailbox(message.p, GMIME_ADDRESS_TYPE_FROM, nullptr, mail.fromAddress.toUtf8().constData());
    g_mime_message_add_mailbox(message.p, GMIME_ADDRESS_TYPE_TO, mail.toName.toUtf8().constData(),
                               mail.toAddress.toUtf8().constData());
    g_mime_message_set_subject(message.p, mail.subject.toUtf8().constData(), "utf-8");
    GDateTime* now = g_date_time_new_now_local();
    g_mime_message_set_date(message.p, now);
    g_date_time_unref(now);
    QByteArray host = QSysInfo::machineHostName().toUtf8();
    // The Message-Id needs a domain after its "@", so "localhost" is used when the machine reports
    // no host name.
    if (host.isEmpty()) host = "localhost";
    char* id = g_mime_utils_generate_message_id(host.constData());
    g_mime_message_set_message_id(message.p, id);
    g_free(id);

    GMimeTextPart* text = textPart(mail.body);
    if (mail.attachmentPath.isEmpty()) {
        g_mime_message_set_mime_part(message.p, GMIME_OBJECT(text));
        // The message keeps its own reference to the part, so the one returned by textPart is
        // dropped here.
        g_object_unref(text);
    } else {
        GMimePart* attachment = attachmentPart(mail.attachmentPath);
        if (!attachment) {
            // The text part is released here too, because this early return skips the hand-over
            // below.
            g_object_unref(text);
            return {};
        }
        Ref<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
        // The text part goes first, so readers show the body above the attachment.
        g_mime_multipart_add(mixed.p, GMIME_OBJECT(text));
        g_mime_multipart_add(mixed.p, GMIME_OBJECT(attachment));
        g_object_unref(text);
        g_object_unref(attachment);
        g_mime_message_set_mime_part(message.p, GMIME_OBJECT(mixed.p));
    }

    char* raw = g_mime_object_to_string(GMIME_OBJECT(message.p), nullptr);
    // QByteArray copies the C string, so raw can be freed straight after.
    QByteArray out(raw);
    g_free(raw);
    return out;
}

}  // namespace platform
