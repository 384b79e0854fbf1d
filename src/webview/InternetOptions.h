#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QLabel;
class QPlainTextEdit;

namespace platform {

// The system's Internet settings: on Windows its own dialog, started without waiting;
// elsewhere the web view component's settings dialog below. `currentPage` is the page
// the main window shows (the dialog's "Use Current").
void openInternetOptions(QWidget* parent, const QString& currentPage);

// The web view component's own settings, in the desktop's style (it stands for a
// system dialog, so it wears no skin): the home page, the mail program and a button
// that deletes the browsing data. OK stores them in Component.conf; Home and the send
// e-mail window use them from then on.
class ComponentSettingsDialog : public QDialog {
public:
    ComponentSettingsDialog(QWidget* parent, const QString& currentPage);

    QLineEdit* homePage;
    QLineEdit* mailProgram;
    QPlainTextEdit* mailArguments;  // one argument a line
    QLineEdit* mailFrom;
    QLabel* status;

    void useCurrent();
    void useDefault();
    void deleteBrowsingData();
    void accept() override;

private:
    QString currentPage_;
};

}  // namespace platform
