/*
 * Answers the mail service's and the dialogs' calls from what a test scripts. Sessions and
 * messages made by ScriptedMail report back through it, counting sign-ons and sign-offs and
 * recording each sent message. ScriptedDialogs answers print, sign-in and permission requests from
 * fields and queues the test fills, and logs what was asked.
 */
#include "ScriptedMail.h"

#include <QPrinter>

namespace {

class Session : public platform::MailSession {
public:
    explicit Session(ScriptedMail& m) : m_(m) {}
    bool SignOn() override {
        ++m_.signOns;
        // Sign-on gives session id 42 when signOnWorks holds and 0 otherwise; sign-off resets it
        // to 0.
        id_ = m_.signOnWorks ? 42 : 0;
        return m_.signOnWorks;
    }
    quint32 SessionID() const override { return id_; }
    void SignOff() override {
        ++m_.signOffs;
        id_ = 0;
    }
    // The error text follows signOnWorks at the time it is asked for, not at the time of sign-on.
    QString errorText() const override { return m_.signOnWorks ? QString() : QStringLiteral("no service here"); }

private:
    ScriptedMail& m_;
    quint32 id_ = 0;
};

class Messages : public platform::MailMessages {
public:
    explicit Messages(ScriptedMail& m) : m_(m) {}
    bool Send(bool) override {
        // A non-empty sendError makes every send fail with that text, and nothing is recorded.
        if (!m_.sendError.isEmpty()) {
            errorText = m_.sendError;
            return false;
        }
        // A successful send records the message's fields as they stand at the moment of sending.
        m_.sent.push_back(
            {RecipDisplayName, resolved_, MsgSubject, MsgNoteText, AttachmentPathName, AttachmentPosition});
        return true;
    }

private:
    ScriptedMail& m_;
};

}  // namespace

std::unique_ptr<platform::MailSession> ScriptedMail::createSession() { return std::make_unique<Session>(*this); }
std::unique_ptr<platform::MailMessages> ScriptedMail::createMessages() { return std::make_unique<Messages>(*this); }

bool ScriptedDialogs::print(QWidget*, QPrinter& printer, const std::function<void(QPrinter*)>& render) {
    // An empty printTo acts as a cancelled dialog; otherwise the pages are rendered into that PDF
    // file.
    if (printTo.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printTo);
    render(&printer);
    return true;
}

bool ScriptedDialogs::signIn(QWidget*, const QString& site, const QString& realm, bool proxy, QString* user,
                             QString* password) {
    // Each request is logged as site|realm|proxy or site|realm|server, even when no answer
    // remains.
    signIns << site + u'|' + realm + u'|' + (proxy ? QStringLiteral("proxy") : QStringLiteral("server"));
    if (credentials.isEmpty()) return false;
    // Answers are taken in order, each as user|password; a missing part gives an empty string.
    const QStringList answer = credentials.takeFirst().split(u'|');
    *user = answer.value(0);
    *password = answer.value(1);
    return true;
}

bool ScriptedDialogs::allow(QWidget*, const QString& site, const QString& what) {
    permissions << site + u'|' + what;
    // Each permission request is logged and takes the next scripted answer; once the queue is
    // empty, every request is refused.
    return allowAnswers.isEmpty() ? false : allowAnswers.takeFirst();
}
