/*
 * Drives the mail window end to end against a local SMTP sink, sending through msmtp. SmtpSink
 * starts a Python helper that prints the port it listens on and stores each message it receives as
 * a numbered .eml file with a matching .rcpt file. sendThroughMsmtp writes an msmtp config for
 * that port and makes it the component's mail program, so each test must build the sink before
 * calling it. The tests then fill the window's fields, click Send, and check the status text. They
 * also parse the stored message with GMime or scan its raw header lines.
 */
#include "mail/FrmMail.h"
#include "webview/ComponentSettings.h"
#include "support/MimeRead.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An SMTP sink on 127.0.0.1, started and stopped by the test.
class SmtpSink {
public:
    explicit SmtpSink(const QString& folder) : folder_(folder) {
        QDir().mkpath(folder);
        sink_.setProgram("/usr/bin/python3");
        sink_.setArguments({TESSORIN_SOURCE_DIR "/tests/e2e/smtp_sink.py", folder});
        sink_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sink_.start();
        // The port is the first line the helper prints. If it does not start within 5 s or prints
        // nothing within 15 s, port_ stays 0, which each test asserts against before sending.
        if (sink_.waitForStarted(5000) && sink_.waitForReadyRead(15000)) port_ = sink_.readLine().trimmed().toInt();
    }
    ~SmtpSink() {
        // Closing the helper's stdin comes first, with 5 s to end on its own. After a kill, the
        // second wait reaps the process so the destructor does not return while it still runs.
        sink_.closeWriteChannel();
        if (!sink_.waitForFinished(5000)) sink_.kill();
        sink_.waitForFinished(2000);
    }
    int port() const { return port_; }
    // Only .eml files are counted, sorted by name, so the .rcpt file stored beside each message
    // never adds to the count.
    QStringList messages() const { return QDir(folder_).entryList({"*.eml"}, QDir::Files, QDir::Name); }
    QString path(const QString& name) const { return folder_ + u'/' + name; }

private:
    QString folder_;
    QProcess sink_;
    int port_ = 0;
};

// Returns an empty string when the header is absent. Otherwise GMime decodes any encoded words
// into UTF-8, so a non-ASCII display name compares as plain text.
QString headerText(GMimeObject* object, const char* name) {
    const char* raw = g_mime_object_get_header(object, name);
    if (!raw) return {};
    char* decoded = g_mime_utils_header_decode_text(nullptr, raw);
    const QString text = QString::fromUtf8(decoded);
    g_free(decoded);
    return text.trimmed();
}

// The mail program of the component: msmtp, sending into `sink`.
void sendThroughMsmtp(const TempHome& home, const SmtpSink& sink) {
    const QString config = home.file("msmtprc");
    TempHome::writeFile(config, QStringLiteral("account default\nhost 127.0.0.1\nport %1\n"
                                               "from tessorin@localhost\nauth off\ntls off\n")
                                    .arg(sink.port())
                                    .toUtf8());
    // The config is limited to owner read and write before msmtp is pointed at it.
    QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner);
    platform::setComponentMailProgram({"/usr/bin/msmtp", {"-C", config}, "tessorin@localhost"});
}

// The header lines of a message as the sink stored it, up to the first empty line.
QList<QByteArray> headerLines(const QByteArray& message) {
    // The head ends at the first blank line, CRLF or bare LF. For "A: b\r\n\r\nbody" the CRLF pair
    // is at index 4, so the head is "A: b".
    QByteArray head =
        message.left(message.indexOf("\r\n\r\n") >= 0 ? message.indexOf("\r\n\r\n") : message.indexOf("\n\n"));
    // Normalising CRLF to LF means the split leaves no stray '\r', and startsWith checks see each
    // line as stored. A folded continuation line stays a separate entry that starts with
    // whitespace, so it never counts as a header of its own.
    head.replace("\r\n", "\n");
    return head.split('\n');
}

TEST(MailDelivery, TheWindowSendsThroughMsmtpAndTheAttachmentArrivesIntact) {
    TempHome home;
    SmtpSink sink(home.file("inbox"));
    ASSERT_GT(sink.port(), 0) << "the SMTP sink did not start";
    sendThroughMsmtp(home, sink);

    QByteArray bytes;
    // The bytes cover values past 127 (i = 1 gives 239, i = 2 gives 222), so any text-only
    // handling of the attachment would change them.
    for (int i = 0; i < 5000; ++i) bytes.append(static_cast<char>((i * 7919) % 256));
    // The non-ASCII file name checks that the attachment's filename parameter survives encoding.
    const QString file = home.file(QString::fromUtf8("报告.dat"));
    TempHome::writeFile(file, bytes);

    auto* w = new FrmMail();
    w->show();
    w->TxtAddress->setText("wang@example.com");
    w->TxtRecipient->setText(QString::fromUtf8("王小明"));
    w->TxtSubject->setText(QString::fromUtf8("季度报告 Q3"));
    w->TxtBody->setPlainText(QString::fromUtf8("你好，\n附件是报告。"));
    w->TxtAttachment->setCaption(file);
    QTest::mouseClick(w->BtnSend, Qt::LeftButton);
    // The status is read straight after the click, because the send waits for the mail program.
    EXPECT_EQ(w->LblStatus->caption(), "Sent Succeeded!");

    ASSERT_TRUE(QTest::qWaitFor([&] { return sink.messages().size() == 1; }, 15000));
    // The sink stores the envelope recipients one per line: only the bare address, never the
    // display name.
    EXPECT_EQ(TempHome::readFile(sink.path("1.rcpt")), "wang@example.com\n");

    const ParsedMessage parsed(TempHome::readFile(sink.path("1.eml")));
    GMimeMessage* message = parsed.message;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(QString::fromUtf8(g_mime_message_get_subject(message)), QString::fromUtf8("季度报告 Q3"));
    // The display name must come back intact around the address once encoded words are decoded.
    EXPECT_EQ(headerText(GMIME_OBJECT(message), "To"), QString::fromUtf8("王小明 <wang@example.com>"));
    EXPECT_FALSE(headerText(GMIME_OBJECT(message), "Date").isEmpty());
    EXPECT_FALSE(headerText(GMIME_OBJECT(message), "Message-Id").isEmpty());

    GMimeObject* body = g_mime_message_get_mime_part(message);
    ASSERT_TRUE(GMIME_IS_MULTIPART(body));
    GMimeMultipart* mixed = GMIME_MULTIPART(body);
    // Exactly two parts are expected, the text first and then the attachment.
    ASSERT_EQ(g_mime_multipart_get_count(mixed), 2);
    GMimeObject* text = g_mime_multipart_get_part(mixed, 0);
    ASSERT_TRUE(GMIME_IS_TEXT_PART(text));
    // The stored text gains a trailing newline that was not typed.
    EXPECT_EQ(textOf(text), QString::fromUtf8("你好，\n附件是报告。\n"));

    GMimeObject* part = g_mime_multipart_get_part(mixed, 1);
    ASSERT_TRUE(GMIME_IS_PART(part));
    EXPECT_EQ(QString::fromUtf8(g_mime_part_get_filename(GMIME_PART(part))), QString::fromUtf8("报告.dat"));
    // The decoded content must equal all 5000 bytes, whatever transfer encoding was used.
    EXPECT_EQ(decodedContent(GMIME_PART(part)), bytes);
    delete w;
}

TEST(MailDelivery, AMissingOrFailingServiceIsReportedAndNothingIsLost) {
    TempHome home;
    // A program path inside the temporary home that does not exist, so no mail service can be
    // started.
    platform::setComponentMailProgram({home.file("no-such-sendmail"), {}, {}});
    auto* w = new FrmMail();
    w->show();
    w->TxtAddress->setText("wang@example.com");
    w->TxtRecipient->setText("Wang");
    w->TxtBody->setPlainText("Body");
    QTest::mouseClick(w->BtnSend, Qt::LeftButton);
    EXPECT_TRUE(w->LblStatus->caption().startsWith("No mail service is available"));
    // After the failure the compose window still shows the body, so nothing typed is lost.
    EXPECT_TRUE(w->TxtBody->isVisible());

    // A server that is not there (a port this test took and closed again): msmtp fails
    // and says so.
    quint16 closedPort = 0;
    {
        // Listening on port 0 lets the system pick a free port. Leaving the block closes it, so
        // nothing answers there when msmtp connects.
        QTcpServer reserve;
        ASSERT_TRUE(reserve.listen(QHostAddress::LocalHost, 0));
        closedPort = reserve.serverPort();
    }
    const QString config = home.file("msmtprc");
    TempHome::writeFile(config, QStringLiteral("account default\nhost 127.0.0.1\nport %1\nfrom t@localhost\n"
                                               "auth off\ntls off\n")
                                    .arg(closedPort)
                                    .toUtf8());
    QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner);
    // The same window is reused with the typed text still in it, now with a mail program that runs
    // but cannot deliver.
    platform::setComponentMailProgram({"/usr/bin/msmtp", {"-C", config}, {}});
    QTest::mouseClick(w->BtnSend, Qt::LeftButton);
    // The caption is printed on failure, since the part after the prefix is msmtp's own message.
    EXPECT_TRUE(w->LblStatus->caption().startsWith("The mail service refused the message: "))
        << w->LblStatus->caption().toStdString();
    EXPECT_TRUE(w->TxtBody->isVisible());
    EXPECT_EQ(w->TxtBody->toPlainText(), "Body");
    EXPECT_EQ(w->TxtAddress->text(), "wang@example.com");
    delete w;
}

// Line breaks typed or pasted into the subject and the recipient's name never start a
// header of their own: one message reaches the one recipient, with no Bcc line.
TEST(MailDelivery, LineBreaksInSubjectAndNameAddNoHeaderAndNoRecipient) {
    TempHome home;
    SmtpSink sink(home.file("inbox"));
    ASSERT_GT(sink.port(), 0) << "the SMTP sink did not start";
    sendThroughMsmtp(home, sink);

    auto* w = new FrmMail();
    w->show();
    w->TxtAddress->setText("wang@example.com");
    // CRLF is used here and a bare LF in the subject, so both kinds of break are covered.
    w->TxtRecipient->setText("Wang\r\nBcc: hidden1@example.com\r\nX-Injected: name");
    w->TxtSubject->setText("Report\r\nBcc: hidden2@example.com\nX-Injected: subject");
    w->TxtBody->setPlainText("Body");
    QTest::mouseClick(w->BtnSend, Qt::LeftButton);
    EXPECT_EQ(w->LblStatus->caption(), "Sent Succeeded!");

    // The send waits for the mail program, so the sink holds all it will get.
    EXPECT_EQ(sink.messages(), QStringList{"1.eml"});
    // One envelope recipient only: an injected Bcc would have added another line.
    EXPECT_EQ(TempHome::readFile(sink.path("1.rcpt")), "wang@example.com\n");
    const QList<QByteArray> headers = headerLines(TempHome::readFile(sink.path("1.eml")));
    int to = 0, subject = 0;
    for (const QByteArray& line : headers) {
        EXPECT_FALSE(line.toLower().startsWith("bcc:")) << line.toStdString();
        EXPECT_FALSE(line.toLower().startsWith("x-injected:")) << line.toStdString();
        to += line.toLower().startsWith("to:");
        subject += line.toLower().startsWith("subject:");
    }
    // Each header appears once, which shows that the injected text never started a header line.
    EXPECT_EQ(to, 1);
    EXPECT_EQ(subject, 1);
    delete w;
}

}  // namespace
