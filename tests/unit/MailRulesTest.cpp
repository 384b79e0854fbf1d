/*
 * These tests call the mail and save-dialog helpers directly, with no window, and feed them text
 * that could break a header or a command line. Built MIME messages are parsed back with GMime
 * through the MimeRead helpers, so the checks see what a reader would decode. TempHome gives the
 * attachment test a private folder.
 */
#include "platform/Dialogs.h"
#include "mail/MailService.h"
#include "mail/MimeMessage.h"
#include "support/MimeRead.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

TEST(MailAddress, OnlyPlainAddressesPass) {
    for (const char* good : {"reader@example.com", "first.last+tag@mail.example.cn", "a@b", "x_y-z@host-1.example"})
        EXPECT_TRUE(platform::isPlainAddress(QString::fromUtf8(good))) << good;
    // The rejected list covers text that could add a header, a second recipient or something read
    // as an option: line breaks, commas and semicolons, a leading dash, angle brackets, quotes,
    // control bytes and misplaced dots such as an empty domain label.
    for (const char* bad : {"",
                            "reader",
                            "@example.com",
                            "reader@",
                            "a@b@c",
                            "two words@example.com",
                            "a@b.com,c@d.com",
                            "a@b.com\r\nBcc: x@y.com",
                            "a@b.com\nx",
                            "-oQ/tmp/q@x.com",
                            "-t@example.com",
                            "<a@b.com>",
                            "Name <a@b.com>",
                            "a@b.com;c@d.com",
                            "a\"b@c.com",
                            "a@b..com",
                            "a@.b.com",
                            "a@b.com.",
                            "tab\t@b.com",
                            "a@b\x7f.com",
                            ".a@b.com",
                            "a.@b.com",
                            "a..b@c.com"})
        EXPECT_FALSE(platform::isPlainAddress(QString::fromUtf8(bad))) << bad;
}

TEST(MailAddress, ResolveNameTakesTheAddressAfterItsType) {
    // This local subclass never sends, so ResolveName is tested on its own.
    struct Messages : platform::MailMessages {
        bool Send(bool) override { return false; }
    } m;
    m.Compose();
    // The part after the "smtp:" type, with its space removed, must still be a plain address, so a
    // line break or a leading dash makes ResolveName fail.
    m.RecipAddress = "smtp: reader@example.com";
    EXPECT_TRUE(m.ResolveName());
    EXPECT_EQ(m.resolvedAddress(), "reader@example.com");
    m.RecipAddress = "smtp: reader@example.com\r\nBcc: spy@example.com";
    EXPECT_FALSE(m.ResolveName());
    // A failed resolve clears the address kept from the earlier successful call, and its error
    // text stays on one line.
    EXPECT_EQ(m.resolvedAddress(), "");
    EXPECT_FALSE(m.errorText.contains(u'\n'));
    m.RecipAddress = "smtp: --help@example.com";
    EXPECT_FALSE(m.ResolveName());
}

TEST(MailHeaders, ControlCharactersBecomeSpaces) {
    // Each control character becomes one space, so "\r\n" becomes two spaces and the length is
    // kept. A tab, U+0001 and the line separator U+2028 are replaced the same way.
    EXPECT_EQ(platform::oneLine("Hello\r\nBcc: spy@example.com"), "Hello  Bcc: spy@example.com");
    EXPECT_EQ(platform::oneLine(QString::fromUtf8("你好\t世界\x01!")), QString::fromUtf8("你好 世界 !"));
    EXPECT_EQ(platform::oneLine(QString::fromUtf8("a\u2028b")), "a b");
    EXPECT_EQ(platform::oneLine("plain"), "plain");
}

// Each description is shown once, with the patterns the toolkit matches.
TEST(FileDialogFilter, EveryNameOnceAndEveryFileMeansEveryFile) {
    // In the first case the description's own "(*.*)" becomes "(*)" and no second list is added.
    // "Notes (plain) text" shows that parentheses not holding the patterns are kept, and the
    // patterns are still appended with their semicolons turned into spaces.
    const struct {
        const char* ours;
        const char* toolkit;
    } cases[] = {
        {"All Files (*.*)|*.*", "All Files (*)"},
        {"Web Page (*.htm *.html)|*.htm;*.html|Active Server Page (*.asp)|*.asp|"
         "Web Archives (*.mht *.mhtml)|*.mht;*.mhtml|Other Files (*.*)|*.*",
         "Web Page (*.htm *.html);;Active Server Page (*.asp);;Web Archives (*.mht *.mhtml);;Other Files (*)"},
        {"Pictures|*.png;*.gif", "Pictures (*.png *.gif)"},
        {"Notes (plain) text|*.txt", "Notes (plain) text (*.txt)"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::toolkitFilter(c.ours), c.toolkit) << c.ours;
}

// The save dialog's answer for a page: the extension typed decides, then the filter.
TEST(SavePageFile, TheNameAndTheFormatAgree) {
    using platform::PageFormat;
    // The last extension is swapped for the format's own, or added when there is none, so "v1.2
    // notes.mhtml" loses only ".mhtml".
    EXPECT_EQ(platform::pageFileName("Page Title.mhtml", PageFormat::CompleteHtml), "Page Title.htm");
    EXPECT_EQ(platform::pageFileName("Page Title.mhtml", PageFormat::SingleFileArchive), "Page Title.mht");
    EXPECT_EQ(platform::pageFileName("v1.2 notes.mhtml", PageFormat::CompleteHtml), "v1.2 notes.htm");
    EXPECT_EQ(platform::pageFileName("untitled", PageFormat::SingleFileArchive), "untitled.mht");
    const struct {
        const char* answer;
        int filter;
        const char* path;
        PageFormat format;
    } cases[] = {
        {"/s/a.html", 0, "/s/a.html", PageFormat::CompleteHtml},
        {"/s/a.HTM", 1, "/s/a.HTM", PageFormat::CompleteHtml},       // the extension typed wins
        {"/s/a.mht", 0, "/s/a.mht", PageFormat::SingleFileArchive},  // over the filter left chosen
        {"/s/a.mhtml", 1, "/s/a.mhtml", PageFormat::SingleFileArchive},
        {"/s/a", 1, "/s/a.mht", PageFormat::SingleFileArchive},  // no extension: the filter's
        {"/s/a", 0, "/s/a.htm", PageFormat::CompleteHtml},
        {"/s/a.txt", 1, "/s/a.txt", PageFormat::SingleFileArchive},  // another extension is kept
        {"/s.d/a", -1, "/s.d/a.htm", PageFormat::CompleteHtml},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Filter 0 means the complete page and 1 means the archive. A typed .htm, .html, .mht or
        // .mhtml decides the format whatever the filter. With no extension the filter's extension
        // is added, and another extension is kept. The dot in "/s.d" belongs to the folder, and -1
        // gives the complete page.
        const platform::PageFile file = platform::chosenPageFile(c.answer, c.filter);
        EXPECT_EQ(file.path, c.path);
        EXPECT_EQ(file.format, c.format);
    }
}

// The body a reader gets is the body written, in every script: text GMime could carry
// in a smaller charset (Latin letters with accents) stays UTF-8 under charset=utf-8.
// Line breaks become LF, a last line gets its break, and NUL characters are dropped.
TEST(MimeMessage, TheBodyArrivesAsWritten) {
    const struct {
        const char* body;
        const char* read;
    } cases[] = {
        {"caf\u00e9, na\u00efve r\u00e9sum\u00e9\n", "caf\u00e9, na\u00efve r\u00e9sum\u00e9\n"},
        {"\u00a3 and \u20ac\n", "\u00a3 and \u20ac\n"},
        {"\u4f60\u597d\n", "\u4f60\u597d\n"},
        {"no last break", "no last break\n"},
        {"dos\r\nold mac\rend\n", "dos\nold mac\nend\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Each body goes through a full build and parse, so the text compared is what a reader
        // decodes.
        platform::OutgoingMail mail;
        mail.toAddress = "xm@example.com";
        mail.body = QString::fromUtf8(c.body);
        const ParsedMessage parsed(platform::buildMimeMessage(mail));
        ASSERT_NE(parsed.message, nullptr);
        EXPECT_EQ(textOf(g_mime_message_get_mime_part(parsed.message)), QString::fromUtf8(c.read));
        // Declared as UTF-8 whatever the text: a reader that takes the charset named
        // reads the same bytes.
        GMimeObject* body = g_mime_message_get_mime_part(parsed.message);
        ASSERT_TRUE(GMIME_IS_TEXT_PART(body));
        const char* charset = g_mime_object_get_content_type_parameter(body, "charset");
        // A missing charset parameter is compared as an empty string, so it fails the check rather
        // than passing a null pointer.
        EXPECT_STRCASEEQ(charset ? charset : "", "utf-8");
    }
    platform::OutgoingMail withNul;
    withNul.toAddress = "xm@example.com";
    withNul.body = QStringLiteral("before") + QChar(0) + QStringLiteral("after\n");
    const ParsedMessage parsed(platform::buildMimeMessage(withNul));
    ASSERT_NE(parsed.message, nullptr);
    EXPECT_EQ(textOf(g_mime_message_get_mime_part(parsed.message)), "beforeafter\n") << "nothing after the NUL is lost";
}

// An attachment's name holds no control character: a header could not carry it.
TEST(MimeMessage, AttachmentNamesAreOneLine) {
    // Only the name after the last slash is kept, with control characters turned into spaces. A
    // name made only of control characters gives "attachment".
    EXPECT_EQ(platform::attachmentName("/tmp/a\r\nb.txt"), "a  b.txt");
    EXPECT_EQ(platform::attachmentName("/tmp/\r\r"), "attachment");
    EXPECT_EQ(platform::attachmentName(QString::fromUtf8("/tmp/图表.bin")), QString::fromUtf8("图表.bin"));
}

TEST(MimeMessage, EncodesHeadersAndAttachmentAndCannotBeInjected) {
    TempHome home;
    const QString file = home.file("图表.bin");
    QByteArray bytes;
    // The file holds all 256 byte values, so the round trip shows the base64 attachment changes or
    // loses no byte.
    for (int i = 0; i < 256; ++i) bytes.append(static_cast<char>(i));
    TempHome::writeFile(file, bytes);

    platform::OutgoingMail mail;
    mail.toName = QString::fromUtf8("王小明");
    mail.toAddress = "xm@example.com";
    mail.subject = QString::fromUtf8("你好 hello");
    mail.body = QString::fromUtf8("第一行\n第二行\n");
    mail.attachmentPath = file;
    const QByteArray raw = platform::buildMimeMessage(mail);
    ASSERT_FALSE(raw.isEmpty());
    const QString text = QString::fromLatin1(raw);
    EXPECT_TRUE(text.contains("Date: "));
    EXPECT_TRUE(text.contains("Message-Id: <") || text.contains("Message-ID: <"));
    EXPECT_TRUE(text.contains("multipart/mixed"));
    EXPECT_TRUE(text.contains("Content-Transfer-Encoding: base64"));
    EXPECT_TRUE(text.contains("<xm@example.com>"));
    // Seven-bit lines of printable bytes (and tabs), none over the limit of mail lines.
    for (const QByteArray& line : raw.split('\n')) {
        EXPECT_LT(line.size(), 1000);
        for (char c : line) {
            const auto b = static_cast<unsigned char>(c);
            EXPECT_TRUE((b >= 0x20 && b < 0x7F) || b == '\t' || b == '\r') << "byte " << int(b);
        }
    }
    // The raw text must not hold the non-ASCII subject as it was written, while the parse below
    // must give it back unchanged.
    EXPECT_FALSE(text.contains(QString::fromUtf8("你好"))) << "the subject is encoded";

    // Read back by a MIME parser: every text and the attachment as given.
    const ParsedMessage parsed(raw);
    GMimeMessage* message = parsed.message;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(QString::fromUtf8(g_mime_message_get_subject(message)), QString::fromUtf8("你好 hello"));
    InternetAddressList* to = g_mime_message_get_to(message);
    ASSERT_EQ(internet_address_list_length(to), 1);
    InternetAddress* recipient = internet_address_list_get_address(to, 0);
    EXPECT_EQ(QString::fromUtf8(internet_address_get_name(recipient)), QString::fromUtf8("王小明"));
    EXPECT_EQ(QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(recipient))),
              "xm@example.com");
    GMimeMultipart* mixed = GMIME_MULTIPART(g_mime_message_get_mime_part(message));
    // With an attachment, the top part is multipart/mixed, holding the text body first and the
    // attachment second.
    ASSERT_EQ(g_mime_multipart_get_count(mixed), 2);
    EXPECT_EQ(textOf(g_mime_multipart_get_part(mixed, 0)), QString::fromUtf8("第一行\n第二行\n"));
    GMimePart* part = GMIME_PART(g_mime_multipart_get_part(mixed, 1));
    EXPECT_EQ(QString::fromUtf8(g_mime_part_get_filename(part)), QString::fromUtf8("图表.bin"));
    EXPECT_EQ(decodedContent(part), bytes);

    // An unreadable attachment gives no message rather than one without it.
    mail.attachmentPath = home.file("missing.bin");
    // An attachment that cannot be read makes the result an empty array, so a caller can tell this
    // failure apart from a built message.
    EXPECT_TRUE(platform::buildMimeMessage(mail).isEmpty());
}

}  // namespace
