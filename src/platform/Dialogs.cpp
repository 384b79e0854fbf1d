#include "platform/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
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
