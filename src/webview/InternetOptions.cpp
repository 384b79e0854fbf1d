/*
 * Opens the Internet settings for the current platform. On Windows, openInternetOptions starts the
 * system's own settings panel through rundll32 and returns without waiting for it. Elsewhere it
 * builds a ComponentSettingsDialog, which fills its fields from the stored home page and mail
 * program. Its buttons put the current page into the home page field or empty it, and can delete
 * the browsing data at once. accept writes both settings, and the dialog stays open with a message
 * if either write fails.
 */
#include "webview/InternetOptions.h"

#include "page/TypedAddresses.h"
#include "webview/ComponentSettings.h"
#include "webview/Engine.h"
#include "skin/PlainTextEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

void openInternetOptions(QWidget* parent, const QString& currentPage) {
#ifdef Q_OS_WIN
    Q_UNUSED(parent);
    Q_UNUSED(currentPage);
    QProcess::startDetached(QStringLiteral("rundll32.exe"),
                            {QStringLiteral("shell32.dll,Control_RunDLL"), QStringLiteral("Inetcpl.cpl")});
#else
    // The dialog is modeless and nothing holds on to it after this returns, so WA_DeleteOnClose
    // frees it when the user closes it.
    auto* dialog = new ComponentSettingsDialog(parent, currentPage);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
#endif
}

ComponentSettingsDialog::ComponentSettingsDialog(QWidget* parent, const QString& currentPage)
    : QDialog(parent), currentPage_(currentPage) {
    setWindowTitle(tr("Internet Options"));
    // A small form: it closes, and neither shrinks to the taskbar nor fills the screen.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // An empty field is the start page wherever the program keeps it, now and after a
    // move: the field shows the setting, not the address it stands for.
    homePage = new QLineEdit(storedHomePage());
    auto* current = new QPushButton(tr("Use &Current"));
    auto* byDefault = new QPushButton(tr("Use &Default"));
    connect(current, &QPushButton::clicked, this, [this] { useCurrent(); });
    connect(byDefault, &QPushButton::clicked, this, [this] { useDefault(); });
    auto* homeButtons = new QHBoxLayout;
    homeButtons->addWidget(current);
    homeButtons->addWidget(byDefault);
    homeButtons->addStretch();

    const MailProgram mail = componentMailProgram();
    mailProgram = new QLineEdit(mail.program);
    // The stored argument list is shown one argument per line. accept splits the text back on
    // newlines and skips empty lines, so "-s", a blank line and "%1" are saved as two arguments.
    mailArguments = new skin::PlainTextEdit(mail.arguments.join(u'\n'));
    // Tab moves the focus to the next field instead of typing a tab character into the arguments.
    mailArguments->setTabChangesFocus(true);
    mailArguments->setFixedHeight(60);
    mailFrom = new QLineEdit(mail.from);

    auto* clear = new QPushButton(tr("Delete &Browsing Data"));
    connect(clear, &QPushButton::clicked, this, [this] { deleteBrowsingData(); });
    status = new QLabel;
    status->setTextFormat(Qt::PlainText);

    auto* form = new QFormLayout;
    form->addRow(tr("&Home page:"), homePage);
    homePage->setPlaceholderText(tr("the start page"));
    auto* emptyMeans = new QLabel(tr("An empty field means the start page."));
    homePage->setAccessibleDescription(emptyMeans->text());
    form->addRow(QString(), emptyMeans);
    form->addRow(QString(), homeButtons);
    form->addRow(tr("&Mail program:"), mailProgram);
    form->addRow(tr("&Arguments (one per line):"), mailArguments);
    form->addRow(tr("&From address:"), mailFrom);
    form->addRow(tr("Cookies, cache and history:"), clear);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(status);
    layout->addWidget(buttons);
    // The width is fixed at 480, and the height comes from the layout's hint, so the dialog is
    // only as tall as its rows.
    resize(480, sizeHint().height());
}

void ComponentSettingsDialog::useCurrent() {
    // With no current page, the field is left as it is rather than emptied, because an empty field
    // would mean the start page.
    if (!currentPage_.isEmpty()) homePage->setText(currentPage_);
}

void ComponentSettingsDialog::useDefault() { homePage->clear(); }

void ComponentSettingsDialog::deleteBrowsingData() {
    engine::clearBrowsingData();
    // The engine's data is cleared in every case. Only deleting the typed addresses reports
    // failure, and the message says which parts were deleted.
    const bool typedDeleted = TypedAddresses::user().forgetAll();
    status->setText(typedDeleted ? tr("Deleted: the cookies, the cache, the list of visited pages and the addresses "
                                      "typed before.")
                                 : tr("Deleted: the cookies, the cache and the list of visited pages. The addresses "
                                      "typed before could not be deleted."));
}

void ComponentSettingsDialog::accept() {
    // The text is trimmed, so a field holding only spaces is stored empty and stands for the start
    // page.
    bool saved = setComponentHomePage(homePage->text().trimmed());
    MailProgram mail;
    mail.program = mailProgram->text().trimmed();
    mail.arguments = mailArguments->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    mail.from = mailFrom->text().trimmed();
    // The mail setting is written before the && is checked, so it is saved even when the home page
    // write failed. "&& saved" keeps the earlier failure.
    saved = setComponentMailProgram(mail) && saved;
    // Kept open when the settings could not be written, so that nothing typed is lost.
    if (!saved) {
        status->setText(tr("The settings could not be saved: the file cannot be written."));
        return;
    }
    // This is reached only when both settings were written.
    QDialog::accept();
}

}  // namespace platform
