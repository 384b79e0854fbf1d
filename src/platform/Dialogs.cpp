#include "platform/Dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringList>

namespace platform {
namespace {

class QtDialogs : public Dialogs {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& startPath) override {
        return QFileDialog::getOpenFileName(parent, title, startPath, toolkitFilter(filter));
    }
    QString saveFile(QWidget* parent, const QString& title, const QString& startPath,
                     const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, title, startPath, toolkitFilter(filter));
    }
    void errorBox(QWidget* parent, const QString& text, const QString& title) override {
        QMessageBox::critical(parent, title, text, QMessageBox::Ok);
    }
    bool print(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& render) override {
        // The preview's own print button opens the printer dialog, PDF files included.
        QPrintPreviewDialog preview(&printer, parent);
        preview.setWindowTitle(QObject::tr("Print"));
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, render);
        return preview.exec() == QDialog::Accepted;
    }
    bool signIn(QWidget* parent, const QString& site, const QString& realm, bool proxy, QString* user,
                QString* password) override {
        QDialog dialog(parent);
        dialog.setWindowTitle(QObject::tr("Sign in"));
        auto* form = new QFormLayout(&dialog);
        auto* what = new QLabel(proxy ? QObject::tr("The proxy %1 asks you to sign in.").arg(site)
                                      : QObject::tr("%1 asks you to sign in.").arg(site));
        what->setTextFormat(Qt::PlainText);
        form->addRow(what);
        if (!realm.isEmpty()) {
            auto* said = new QLabel(QObject::tr("It says: %1").arg(realm));
            said->setTextFormat(Qt::PlainText);
            form->addRow(said);
        }
        auto* name = new QLineEdit;
        auto* secret = new QLineEdit;
        secret->setEchoMode(QLineEdit::Password);
        form->addRow(QObject::tr("User name:"), name);
        form->addRow(QObject::tr("Password:"), secret);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        form->addRow(buttons);
        if (dialog.exec() != QDialog::Accepted) return false;
        *user = name->text();
        *password = secret->text();
        return true;
    }
    bool allow(QWidget* parent, const QString& site, const QString& what) override {
        QMessageBox box(QMessageBox::Question, QObject::tr("Permission"),
                        QObject::tr("Allow %1 to use %2?").arg(site, what), QMessageBox::Yes | QMessageBox::No, parent);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
};

}  // namespace

Dialogs& systemDialogs() {
    static QtDialogs dialogs;
    return dialogs;
}

QString toolkitFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == u"*.*") p = QStringLiteral("*");
        filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace platform
