/*
 * Sends mail by piping each message to a sendmail-compatible program. SignOn checks that the
 * configured program can be run and hands out a non-zero session number. Send requires that number
 * in SessionID, resolves the address if needed, builds the MIME text with buildMimeMessage and
 * writes it to the program's standard input, then waits up to a minute for it to finish. The
 * program's configuration is read again at sign-on and at each send. systemMailService returns one
 * shared factory, which makes a fresh session and message object for each send.
 */
#include "webview/ComponentSettings.h"
#include "mail/MailService.h"
#include "mail/MimeMessage.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {
namespace {

// How long a submission program may take before the send counts as failed.
constexpr int kSubmitTimeoutMs = 60000;

class SendmailSession : public MailSession {
public:
    bool SignOn() override {
        // The counter is shared by all sessions and starts at 0, so the first session gets 1 and 0
        // keeps meaning "no session".
        static quint32 lastId = 0;
        program_ = componentMailProgram();
        const QFileInfo info(program_.program);
        // Checking here reports a missing or non-executable program at sign-on, before any message
        // is composed.
        if (!info.isFile() || !info.isExecutable()) {
            id_ = 0;
            error_ = QStringLiteral("No mail service is available: %1 cannot be run.").arg(program_.program);
            return false;
        }
        id_ = ++lastId;
        error_.clear();
        return true;
    }
    quint32 SessionID() const override { return id_; }
    void SignOff() override { id_ = 0; }
    QString errorText() const override { return error_; }

private:
    MailProgram program_;
    quint32 id_ = 0;
    QString error_;
};

class SendmailMessages : public MailMessages {
public:
    bool Send(bool /*dialog: this service has none*/) override {
        if (SessionID == 0) {
            errorText = QStringLiteral("No mail session is open.");
            return false;
        }
        // The address is resolved only when no resolved address is held, for example after
        // Compose. On failure ResolveName has already set errorText.
        if (resolved_.isEmpty() && !ResolveName()) return false;
        const MailProgram service = componentMailProgram();
        OutgoingMail mail;
        mail.toName = oneLine(RecipDisplayName);
        mail.toAddress = resolved_;
        // A configured sender that is not a plain address is left out rather than failing the
        // send.
        mail.fromAddress = isPlainAddress(service.from) ? service.from : QString();
        mail.subject = oneLine(MsgSubject);
        // Lines end in LF on the way to the submission program, which writes CR LF.
        mail.body = QString(MsgNoteText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        mail.attachmentPath = AttachmentPathName;
        const QByteArray message = buildMimeMessage(mail);
        // buildMimeMessage returns an empty result only when the attachment cannot be read.
        if (message.isEmpty()) {
            errorText = QStringLiteral("The attachment could not be read: %1").arg(AttachmentPathName);
            return false;
        }

        // An argument vector, never a shell; "--" ends the options before the address.
        QProcess submit;
        submit.setProgram(service.program);
        submit.setArguments(service.arguments + QStringList{QStringLiteral("-i"), QStringLiteral("--"), resolved_});
        submit.start();
        if (!submit.waitForStarted()) {
            errorText = QStringLiteral("The mail service could not be started: %1").arg(submit.errorString());
            return false;
        }
        submit.write(message);
        // Closing the write channel gives the program end of input, which it needs before it can
        // finish.
        submit.closeWriteChannel();
        if (!submit.waitForFinished(kSubmitTimeoutMs)) {
            // After the timeout the process is killed, and the wait that follows reaps it before
            // the error is reported.
            submit.kill();
            submit.waitForFinished();
            errorText = QStringLiteral("The mail service did not answer.");
            return false;
        }
        if (submit.exitStatus() != QProcess::NormalExit || submit.exitCode() != 0) {
            // The program's diagnostics are flattened to one line with their blanks collapsed;
            // when it wrote nothing, its exit code is reported instead.
            QString why = oneLine(QString::fromLocal8Bit(submit.readAllStandardError())).simplified();
            if (why.isEmpty()) why = QStringLiteral("exit code %1").arg(submit.exitCode());
            errorText = QStringLiteral("The mail service refused the message: %1").arg(why);
            return false;
        }
        return true;
    }
};

class SendmailMailService : public MailService {
public:
    std::unique_ptr<MailSession> createSession() override { return std::make_unique<SendmailSession>(); }
    std::unique_ptr<MailMessages> createMessages() override { return std::make_unique<SendmailMessages>(); }
};

}  // namespace

MailService& systemMailService() {
    // A function-local static gives one service for the whole process, built on the first call.
    static SendmailMailService service;
    return service;
}

}  // namespace platform
