#include "platform/Dialogs.h"
#include "platform/MailService.h"
#include "platform/MimeMessage.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

TEST(MailAddress, OnlyPlainAddressesPass) {
    for (const char* good : {"reader@example.com", "first.last+tag@mail.example.cn", "a@b", "x_y-z@host-1.example"})
        EXPECT_TRUE(platform::isPlainAddress(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", "reader", "@example.com", "reader@", "a@b@c", "two words@example.com",
                            "a@b.com,c@d.com", "a@b.com\r\nBcc: x@y.com", "a@b.com\nx", "-oQ/tmp/q@x.com",
                            "-t@example.com", "<a@b.com>", "Name <a@b.com>", "a@b.com;c@d.com", "a\"b@c.com",
                            "a@b..com", "a@.b.com", "a@b.com.", "tab\t@b.com", "a@b\x7f.com"})
        EXPECT_FALSE(platform::isPlainAddress(QString::fromUtf8(bad))) << bad;
}

TEST(MailAddress, ResolveNameTakesTheAddressAfterItsType) {
    struct Messages : platform::MailMessages {
        bool Send(bool) override { return false; }
    } m;
    m.Compose();
    m.RecipAddress = "smtp: reader@example.com";
    EXPECT_TRUE(m.ResolveName());
    EXPECT_EQ(m.resolvedAddress(), "reader@example.com");
    m.RecipAddress = "smtp: reader@example.com\r\nBcc: spy@example.com";
    EXPECT_FALSE(m.ResolveName());
    EXPECT_EQ(m.resolvedAddress(), "");
    EXPECT_FALSE(m.errorText.contains(u'\n'));
    m.RecipAddress = "smtp: --help@example.com";
    EXPECT_FALSE(m.ResolveName());
}

TEST(MailHeaders, ControlCharactersBecomeSpaces) {
    EXPECT_EQ(platform::oneLine("Hello\r\nBcc: spy@example.com"), "Hello  Bcc: spy@example.com");
    EXPECT_EQ(platform::oneLine(QString::fromUtf8("你好\t世界\x01!")), QString::fromUtf8("你好 世界 !"));
    EXPECT_EQ(platform::oneLine(QString::fromUtf8("a\u2028b")), "a b");
    EXPECT_EQ(platform::oneLine("plain"), "plain");
}

TEST(FileDialogFilter, EveryFileMeansEveryFile) {
    EXPECT_EQ(platform::toolkitFilter("All Files (*.*)|*.*"), "All Files (*.*) (*)");
    EXPECT_EQ(platform::toolkitFilter("Web Page (*.htm *.html)|*.htm;*.html|Other Files (*.*)|*.*"),
              "Web Page (*.htm *.html) (*.htm *.html);;Other Files (*.*) (*)");
}

TEST(MimeMessage, EncodesHeadersAndAttachmentAndCannotBeInjected) {
    TempHome home;
    const QString file = home.file("图表.bin");
    QByteArray bytes;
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
    EXPECT_TRUE(text.contains("=?utf-8?") || text.contains("=?UTF-8?"));
    EXPECT_TRUE(text.contains("<xm@example.com>"));
    for (const QByteArray& line : raw.split('\n')) {
        EXPECT_LT(line.size(), 1000);
        for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x09u) << "raw 8-bit or control byte";
    }

    // An unreadable attachment gives no message rather than one without it.
    mail.attachmentPath = home.file("missing.bin");
    EXPECT_TRUE(platform::buildMimeMessage(mail).isEmpty());
}

}  // namespace
