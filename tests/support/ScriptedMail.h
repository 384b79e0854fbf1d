#pragma once

#include "platform/Dialogs.h"
#include "mail/MailService.h"

#include <QStringList>
#include <vector>

// A mail service for window tests: it records what each send handed over and answers
// as it is told.
class ScriptedMail : public platform::MailService {
public:
    struct Sent {
        QString name, address, subject, note, attachment;
        int position;
    };

    bool signOnWorks = true;
    QString sendError;  // non-empty: Send fails with this text
    std::vector<Sent> sent;
    int signOns = 0, signOffs = 0;

    std::unique_ptr<platform::MailSession> createSession() override;
    std::unique_ptr<platform::MailMessages> createMessages() override;
};

// Dialogs for window tests: the file dialogs answer from one queue ("" is a cancel), the
// message boxes are recorded.
class ScriptedDialogs : public platform::Dialogs {
public:
    QStringList answers;
    QStringList asked;  // "title|filter|start"
    QStringList boxes;  // "title|text"

    QString openFile(QWidget*, const QString& title, const QString& filter, const QString& start) override {
        asked << title + u'|' + filter + u'|' + start;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    // The save dialog leaves the filter it was given chosen unless `chosenFilters` has one.
    QList<int> chosenFilters;
    QString saveFile(QWidget*, const QString& title, const QString& start, const QString& filter,
                     int* filterIndex) override {
        asked << title + u'|' + filter + u'|' + start;
        if (filterIndex && !chosenFilters.isEmpty()) *filterIndex = chosenFilters.takeFirst();
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    void errorBox(QWidget*, const QString& text, const QString& title) override { boxes << title + u'|' + text; }

    // Printing writes a PDF to `printTo` (nothing when empty: cancelled).
    QString printTo;
    bool print(QWidget*, QPrinter& printer, const std::function<void(QPrinter*)>& render) override;
    // Sign-in answers "user|password" from `credentials`, cancelling when none is left.
    QStringList credentials;
    QStringList signIns;  // "site|realm|proxy"
    bool signIn(QWidget*, const QString& site, const QString& realm, bool proxy, QString* user,
                QString* password) override;
    // Permission questions, answered from `allowAnswers` (no when none is left).
    QList<bool> allowAnswers;
    QStringList permissions;  // "site|what"
    bool allow(QWidget*, const QString& site, const QString& what) override;
};
