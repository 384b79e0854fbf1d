#include "ScriptedMail.h"

namespace {

class Session : public platform::MailSession {
public:
    explicit Session(ScriptedMail& m) : m_(m) {}
    bool SignOn() override {
        ++m_.signOns;
        id_ = m_.signOnWorks ? 42 : 0;
        return m_.signOnWorks;
    }
    quint32 SessionID() const override { return id_; }
    void SignOff() override {
        ++m_.signOffs;
        id_ = 0;
    }
    QString errorText() const override { return m_.signOnWorks ? QString() : QStringLiteral("no service here"); }

private:
    ScriptedMail& m_;
    quint32 id_ = 0;
};

class Messages : public platform::MailMessages {
public:
    explicit Messages(ScriptedMail& m) : m_(m) {}
    bool Send(bool) override {
        if (!m_.sendError.isEmpty()) {
            errorText = m_.sendError;
            return false;
        }
        m_.sent.push_back({RecipDisplayName, resolved_, MsgSubject, MsgNoteText, AttachmentPathName,
                           AttachmentPosition});
        return true;
    }

private:
    ScriptedMail& m_;
};

}  // namespace

std::unique_ptr<platform::MailSession> ScriptedMail::createSession() { return std::make_unique<Session>(*this); }
std::unique_ptr<platform::MailMessages> ScriptedMail::createMessages() { return std::make_unique<Messages>(*this); }
