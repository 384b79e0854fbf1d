/*
 * Drives the mail-composing window through its widgets with a scripted mail service and scripted
 * dialogs, then checks what reached the service and what the window shows. Each test gets a
 * freshly shown window and a small attachment file written into a temporary home. Helpers fill the
 * four text fields, queue a dialog answer before clicking the browse label, and click the send
 * button. ScriptedMail records every sent message and counts sign-ons and sign-offs, so a test can
 * tell a send that reached the service from one stopped earlier. ScriptedDialogs hands out the
 * queued paths and records the dialogs asked and the message boxes shown.
 */
#include "mail/FrmMail.h"
#include "support/ScriptedMail.h"
#include "support/TempHome.h"

#include <QFile>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MailWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = new FrmMail(mail, dialogs);
        w->show();
        // qWaitForWindowExposed fails the setup if the window never reaches the screen, so the
        // focus and visibility checks below always run on a mapped window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // The attachment has a fixed name in the temporary home, so tests can compare its full
        // path exactly against the attachment caption and the sent message.
        attachment = home.file("report.txt");
        TempHome::writeFile(attachment, "report body");
    }
    // w is a QPointer, so data() is null once the window has deleted itself, as after the close
    // button in the last test, and deleting null does nothing.
    void TearDown() override { delete w.data(); }

    void fill(const QString& address, const QString& name, const QString& subject, const QString& body) {
        w->TxtAddress->setText(address);
        w->TxtRecipient->setText(name);
        w->TxtSubject->setText(subject);
        w->TxtBody->setPlainText(body);
    }
    void attach(const QString& path) {
        // The answer is queued before the click because the browse label opens the dialog inside
        // its click handling; an empty QString answers as a cancelled dialog.
        dialogs.answers << path;
        QTest::mouseClick(w->LblBrowse, Qt::LeftButton);
    }
    void send() { QTest::mouseClick(w->BtnSend, Qt::LeftButton); }

    TempHome home;
    ScriptedMail mail;
    ScriptedDialogs dialogs;
    // Guarded pointer: it turns null when the window is destroyed, which the close test waits for.
    QPointer<FrmMail> w;
    QString attachment;
};

TEST_F(MailWindowTest, OpensEmptyWithTheFocusInTheAddressAndTabsThroughTheFields) {
    EXPECT_EQ(w->size(), QSize(400, 480));
    EXPECT_EQ(w->windowTitle(), "Send E-mail");
    EXPECT_TRUE(w->TxtAddress->hasFocus());
    // Before any send, the status label already holds the sending caption while the body box is
    // shown; a successful send later replaces the caption and hides the body box.
    EXPECT_EQ(w->LblStatus->caption(), "Sending . . .");
    EXPECT_TRUE(w->TxtBody->isVisible());
    // The body's rectangle is pinned exactly; the failure test expects the body to be back at this
    // same rectangle after a corrected send.
    EXPECT_EQ(w->TxtBody->geometry(), QRect(8, 170, 384, 222));
    EXPECT_EQ(w->LblAdrress->caption(), "Adress:");
    // Tab order runs address, recipient, subject, body; each key click goes to the widget that
    // should hold the focus at that step.
    QTest::keyClick(w->TxtAddress, Qt::Key_Tab);
    EXPECT_TRUE(w->TxtRecipient->hasFocus());
    QTest::keyClick(w->TxtRecipient, Qt::Key_Tab);
    EXPECT_TRUE(w->TxtSubject->hasFocus());
    QTest::keyClick(w->TxtSubject, Qt::Key_Tab);
    EXPECT_TRUE(w->TxtBody->hasFocus());
}

TEST_F(MailWindowTest, ComposesNoteTextAndAttachmentPosition) {
    // note is the text handed to the service and position the attachment's offset in it, -1 for
    // none. With a file, CR LF is appended to the body and the position is the body length plus
    // one: 5 + 1 = 6 for "Hello", 0 + 1 = 1 for an empty body.
    struct Case {
        const char* name;
        QString body;
        bool attach;
        bool deleteBeforeSend;
        QString note;
        int position;
        bool attached;
    } cases[] = {
        {"five characters and a file", "Hello", true, false, "Hello\r\n", 6, true},
        {"empty body and a file", "", true, false, "\r\n", 1, true},
        {"no attachment", "Hello", false, false, "Hello", -1, false},
        {"file deleted before send", "Hello", true, true, "Hello", -1, false},
    };
    for (const Case& c : cases) {
        // Each case gets a new window so the attachment caption and status of the previous case
        // cannot carry over; mail.sent is cleared because the fixture's mail object outlives the
        // windows.
        delete w.data();
        w = new FrmMail(mail, dialogs);
        w->show();
        mail.sent.clear();
        // Rewritten every round because the deleted-file case removes it.
        TempHome::writeFile(attachment, "report body");
        fill("reader@example.com", "Reader", "Subject line", c.body);
        if (c.attach) attach(attachment);
        // Removed after browsing but before sending, so the send has to notice the file is gone
        // and sends the body alone, with position -1.
        if (c.deleteBeforeSend) QFile::remove(attachment);
        send();
        // ASSERT ends the loop when a case did not send exactly once, since front() below must not
        // read an empty list.
        ASSERT_EQ(mail.sent.size(), 1u) << c.name;
        const auto& m = mail.sent.front();
        EXPECT_EQ(m.note, c.note) << c.name;
        EXPECT_EQ(m.position, c.position) << c.name;
        EXPECT_EQ(m.attachment, c.attached ? attachment : QString()) << c.name;
        EXPECT_EQ(m.address, "reader@example.com") << c.name;
        EXPECT_EQ(m.name, "Reader") << c.name;
        EXPECT_EQ(m.subject, "Subject line") << c.name;
        // A successful send replaces the status caption and hides the body box.
        EXPECT_EQ(w->LblStatus->caption(), "Sent Succeeded!") << c.name;
        EXPECT_FALSE(w->TxtBody->isVisible()) << c.name;
    }
}

TEST_F(MailWindowTest, ASecondSendSendsTheSameMessageAgain) {
    // Non-ASCII name, subject and body check that the text reaches the service unchanged.
    fill("reader@example.com", QString::fromUtf8("读者"), QString::fromUtf8("你好"), QString::fromUtf8("正文"));
    send();
    // The second send, with no edits in between, uses the same field contents, so the window does
    // not clear them after a success.
    send();
    ASSERT_EQ(mail.sent.size(), 2u);
    for (const auto& m : mail.sent) {
        EXPECT_EQ(m.address, "reader@example.com");
        EXPECT_EQ(m.name, QString::fromUtf8("读者"));
        EXPECT_EQ(m.subject, QString::fromUtf8("你好"));
        EXPECT_EQ(m.note, QString::fromUtf8("正文"));
        EXPECT_EQ(m.attachment, QString());
        EXPECT_EQ(m.position, -1);
    }
    EXPECT_EQ(w->LblStatus->caption(), "Sent Succeeded!");
    // Each send opens and closes its own session with the service.
    EXPECT_EQ(mail.signOns, 2);
    EXPECT_EQ(mail.signOffs, 2);
}

TEST_F(MailWindowTest, FailuresSayWhatWentWrongAndKeepEverything) {
    // service false makes ScriptedMail refuse the sign-on; a non-empty sendError makes the send
    // itself fail with that text, which the status shows word for word. The other cases are an
    // empty address or name, a malformed address, two addresses and an address beginning with a
    // dash, all refused with their own message.
    struct Case {
        const char* address;
        const char* name;
        bool service;
        const char* sendError;
        const char* status;
    } cases[] = {
        {"", "Reader", true, "", "Please type the recipient's e-mail address."},
        {"reader@example.com", "", true, "", "Please type the recipient's name."},
        {"not an address", "Reader", true, "", "The e-mail address is not valid: not an address"},
        {"a@b.com, c@d.com", "Reader", true, "", "The e-mail address is not valid: a@b.com, c@d.com"},
        {"-oQ/tmp/x@example.com", "Reader", true, "", "The e-mail address is not valid: -oQ/tmp/x@example.com"},
        {"reader@example.com", "Reader", false, "", "no service here"},
        {"reader@example.com", "Reader", true, "The mail service refused the message: 550 no such user",
         "The mail service refused the message: 550 no such user"},
    };
    for (const Case& c : cases) {
        // The mail object's settings persist across the loop, so every case sets both.
        mail.signOnWorks = c.service;
        mail.sendError = QString::fromUtf8(c.sendError);
        fill(QString::fromUtf8(c.address), QString::fromUtf8(c.name), "Subject", "Body text");
        // Each case attaches the file so the test can check the attachment caption survives the
        // failure.
        attach(attachment);
        // Sign-offs are counted relative to this case because the counter keeps growing across the
        // loop.
        const int signOffsBefore = mail.signOffs;
        send();
        // Nothing is recorded as sent in any case, so no failure reaches the recorded send.
        EXPECT_TRUE(mail.sent.empty()) << c.status;
        EXPECT_EQ(w->LblStatus->caption(), QString::fromUtf8(c.status));
        EXPECT_NE(w->LblStatus->caption(), "Sent Succeeded!");
        EXPECT_TRUE(w->LblStatus->isVisible()) << "the reason can be read";
        // After a failure the body box is visible again and laid out clear of the status label, so
        // both the reason and the draft can be read.
        EXPECT_TRUE(w->TxtBody->isVisible()) << "the body box comes back";
        EXPECT_FALSE(w->TxtBody->geometry().intersects(w->LblStatus->geometry()));
        EXPECT_EQ(w->TxtAddress->text(), QString::fromUtf8(c.address));
        EXPECT_EQ(w->TxtRecipient->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(w->TxtSubject->text(), "Subject");
        EXPECT_EQ(w->TxtBody->toPlainText(), "Body text");
        EXPECT_EQ(w->TxtAttachment->caption(), attachment);
        EXPECT_EQ(mail.signOffs, signOffsBefore + 1) << "the session is always closed";
    }
    // Corrected, the same window sends.
    mail.signOnWorks = true;
    // sendError is cleared, otherwise the last failing case's text would fail this send too.
    mail.sendError.clear();
    fill("reader@example.com", "Reader", "Subject", "Body text");
    send();
    EXPECT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(w->LblStatus->caption(), "Sent Succeeded!");
    // The body's rectangle is back at the opening layout after the successful send, even though
    // the box itself is hidden.
    EXPECT_EQ(w->TxtBody->geometry(), QRect(8, 170, 384, 222));
}

TEST_F(MailWindowTest, BrowsingChecksTheFileAndACancelKeepsTheEarlierChoice) {
    // Cancelled before anything was chosen: nothing at all.
    attach(QString());
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    EXPECT_EQ(w->TxtAttachment->caption(), "");
    // The request is recorded as one bar-joined string that ends in the dialog's current file
    // name, empty before any choice.
    EXPECT_EQ(dialogs.asked, QStringList{"Insert Attachment|All Files (*.*)|*.*|"});

    attach(attachment);
    EXPECT_EQ(w->TxtAttachment->caption(), attachment);
    // The embedded attachment shows only the file name, not the full path.
    EXPECT_EQ(w->OLEAttachment->shownName(), "report.txt");

    // A folder, a hidden file, a missing file: the message box, and the earlier file stays.
    const QString hidden = home.file(".secret");
    TempHome::writeFile(hidden, "x");
    // A directory, a dot-file and a path that does not exist are each refused with the same
    // message box, and the caption keeps the earlier file.
    for (const QString& bad : {home.path(), hidden, home.file("missing.txt")}) {
        attach(bad);
        EXPECT_EQ(dialogs.boxes.last(), "Tessorin|Attachment is not available.") << bad.toStdString();
        EXPECT_EQ(w->TxtAttachment->caption(), attachment);
    }
    // One box per refused path and none for the first cancel.
    EXPECT_EQ(dialogs.boxes.size(), 3);

    // A cancel after an earlier choice: the dialog's file name is still the last one
    // it returned, which is tested again.
    const QString other = home.file("other.bin");
    TempHome::writeFile(other, "other");
    attach(other);
    EXPECT_EQ(w->TxtAttachment->caption(), other);
    attach(QString());
    EXPECT_EQ(w->TxtAttachment->caption(), other);
    // The dialog opens on the last returned file again, so the request ends with its path.
    EXPECT_EQ(dialogs.asked.last(), "Insert Attachment|All Files (*.*)|*.*|" + other);
}

TEST_F(MailWindowTest, PressedLooksAndReleaseAnywhere) {
    fill("reader@example.com", "Reader", "S", "B");
    // Pressing the send label moves the send button and its label down two pixels for the pressed
    // look, and nothing is sent yet.
    QTest::mousePress(w->LblSend, Qt::LeftButton);
    EXPECT_EQ(w->BtnSend->y(), 441);
    EXPECT_EQ(w->LblSend->y(), 446);
    EXPECT_TRUE(mail.sent.empty());
    // The release far outside the label still sends once and both controls move back up.
    QTest::mouseRelease(w->LblSend, Qt::LeftButton, {}, QPoint(-200, -300));
    EXPECT_EQ(w->BtnSend->y(), 439);
    EXPECT_EQ(w->LblSend->y(), 444);
    EXPECT_EQ(mail.sent.size(), 1u);

    // The browse button drops two pixels while pressed; releasing it at an outside point still
    // opens the dialog exactly once, with nothing queued in answers.
    QTest::mousePress(w->BtnBrowse, Qt::LeftButton);
    EXPECT_EQ(w->BtnBrowse->y(), 409);
    EXPECT_EQ(w->LblBrowse->y(), 415);
    QTest::mouseRelease(w->BtnBrowse, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(w->BtnBrowse->y(), 407);
    EXPECT_EQ(dialogs.asked.size(), 1);
}

TEST_F(MailWindowTest, TheAttachmentNeverKeepsTheFocusAndCloseDestroysTheWindow) {
    attach(attachment);
    w->TxtSubject->setFocus();
    // A click on the attachment passes the focus on to the body box instead of keeping it.
    QTest::mouseClick(w->OLEAttachment, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_TRUE(w->TxtBody->hasFocus());
    w->TxtSubject->setFocus();
    // Focus set from code is passed on to the body box the same way.
    w->OLEAttachment->setFocus();
    EXPECT_TRUE(w->TxtBody->hasFocus());

    // The caption button closes the window and the window deletes itself; the QPointer turning
    // null within two seconds shows the deletion, leaving TearDown nothing to delete.
    QTest::mouseClick(w->BtnCaption, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 2000));
}

}  // namespace
