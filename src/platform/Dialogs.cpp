/*
 * Provides the toolkit's dialogs behind the Dialogs interface, and converts between the program's
 * "Description|patterns" filters and file names for saving a page. systemDialogs hands every
 * caller the same instance. The save dialog keeps its default suffix in step with the chosen
 * filter. chosenPageFile then reads the answer: the extension decides the format first, and the
 * filter index only when the extension is neither kind. The print preview gets an event filter
 * that widens it to its toolbar once it is shown.
 */
#include "platform/Dialogs.h"

#include "skin/Placement.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QStringList>
#include <algorithm>

namespace platform {
namespace {

// The preview opens at two thirds of the screen's width, narrower than its toolbar on a
// small screen, which then hides its last buttons, Print among them, behind a "»": as it
// is shown (sized by then, not yet placed), it grows to its toolbar's width and is
// placed as a dialog is, centred over its parent's window, but moved in so that it lies
// within the screen with the window manager's frame.
class WidenToItsToolBar : public QObject {
public:
    using QObject::QObject;

protected:
    // Always returns false, so the Show event still reaches the preview after its geometry is
    // changed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* preview = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !preview || !preview->layout()) return false;
        auto* bar = preview->findChild<QToolBar*>();
        const QScreen* screen = preview->screen();
        if (!bar || !screen) return false;
        const QRect available = screen->availableGeometry();
        const QMargins margins = preview->layout()->contentsMargins();
        const QRect inner = preview->geometry(), outer = preview->frameGeometry();
        // The window manager's frame on each side is the gap between the frame geometry and the
        // client geometry.
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        // Example: a 900-pixel toolbar with 9-pixel margins wants 918, but on an 800-pixel screen
        // with a 2-pixel frame each side it is capped at 796.
        const int wanted = std::min(bar->sizeHint().width() + margins.left() + margins.right(),
                                    available.width() - frame.left() - frame.right());
        if (preview->width() >= wanted) return false;  // placed by the dialog itself
        QRect widened(QPoint(), QSize(wanted, preview->height()));
        const QWidget* over = preview->parentWidget() ? preview->parentWidget()->window() : nullptr;
        // With no parent window, the preview is centred on the screen instead.
        widened.moveCenter(over ? over->frameGeometry().center() : available.center());
        // Shrinking the available area by the frame keeps the whole framed window on screen, not
        // just its client area.
        preview->setGeometry(skin::keptOnScreen(widened, available - frame));
        return false;
    }
};

class QtDialogs : public Dialogs {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& filter, const QString& startPath) override {
        return QFileDialog::getOpenFileName(parent, title, startPath, toolkitFilter(filter));
    }
    QString saveFile(QWidget* parent, const QString& title, const QString& startPath, const QString& filter,
                     int* filterIndex) override {
        // Without an index to report, the static dialog is enough.
        if (!filterIndex) return QFileDialog::getSaveFileName(parent, title, startPath, toolkitFilter(filter));
        QFileDialog dialog(parent, title, startPath);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Split into single filters so that an index can name one and be read back.
        const QStringList filters = toolkitFilter(filter).split(QStringLiteral(";;"));
        dialog.setNameFilters(filters);
        // A name typed without an extension gets the first one of the filter chosen, before
        // the dialog asks whether to replace it: it asks about the file that will be
        // written. (Choosing a filter also gives a typed name that extension.)
        auto takeSuffixOf = [&dialog](const QString& nameFilter) {
            // Captures the extension after the first "(*.": "Web Page, complete (*.htm *.html)"
            // gives "htm". A filter without one, such as "(*)", captures nothing and clears the
            // default suffix.
            static const QRegularExpression firstExtension(QStringLiteral("\\(\\*\\.([^ *?)]+)"));
            dialog.setDefaultSuffix(firstExtension.match(nameFilter).captured(1));
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeSuffixOf);
        // An index outside the list leaves the dialog's own first filter chosen.
        if (*filterIndex >= 0 && *filterIndex < filters.size()) dialog.selectNameFilter(filters[*filterIndex]);
        // Gives the filter chosen at the start its suffix as well.
        takeSuffixOf(dialog.selectedNameFilter());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        *filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
        return dialog.selectedFiles().front();
    }
    void errorBox(QWidget* parent, const QString& text, const QString& title) override {
        QMessageBox::critical(parent, title, text, QMessageBox::Ok);
    }
    bool print(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& render) override {
        // The preview's own print button opens the printer dialog, PDF files included.
        QPrintPreviewDialog preview(&printer, parent);
        preview.setWindowTitle(QObject::tr("Print"));
        // The filter is parented to the preview and is deleted with it.
        preview.installEventFilter(new WidenToItsToolBar(&preview));
        // render is called with the printer on each request, both for the preview and for the
        // printing.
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
        // Plain text keeps a site name or realm from being shown as rich text.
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
        // On cancel, user and password are left as they were.
        if (dialog.exec() != QDialog::Accepted) return false;
        *user = name->text();
        *password = secret->text();
        return true;
    }
    bool allow(QWidget* parent, const QString& site, const QString& what) override {
        QMessageBox box(QMessageBox::Question, QObject::tr("Permission"),
                        QObject::tr("Allow %1 to use %2?").arg(site, what), QMessageBox::Yes | QMessageBox::No, parent);
        box.setTextFormat(Qt::PlainText);
        // Both Enter and Esc answer No unless Yes is clicked.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
};

}  // namespace

// A function-local static, made on the first call and shared by all callers.
Dialogs& systemDialogs() {
    static QtDialogs dialogs;
    return dialogs;
}

// Reads the parts in description/patterns pairs, and a trailing description without patterns is
// dropped. For "All Files (*.*)|*.*", "*.*" becomes "*", the description loses " (*.*)", and the
// result is "All Files (*)". Empty patterns between semicolons are skipped.
QString toolkitFilter(const QString& filter) {
    // Matches a parenthesised group at the very end, with the spaces before it.
    static const QRegularExpression listedPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == u"*.*") p = QStringLiteral("*");
        QString description = parts[i];
        description.remove(listedPatterns);
        filters << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

// The order matters: index 0 is CompleteHtml and index 1 is the archive, which chosenPageFile
// relies on.
const QString kSavePageFilter = QStringLiteral(
    "Web Page, complete (*.htm *.html)|*.htm;*.html|Web Archive, single file (*.mht *.mhtml)|*.mht;*.mhtml");

namespace {
// Extensions are compared without regard to case, so "MHT" counts.
bool archiveSuffix(const QString& suffix) {
    return suffix.compare(u"mht", Qt::CaseInsensitive) == 0 || suffix.compare(u"mhtml", Qt::CaseInsensitive) == 0;
}
bool pageSuffix(const QString& suffix) {
    return suffix.compare(u"htm", Qt::CaseInsensitive) == 0 || suffix.compare(u"html", Qt::CaseInsensitive) == 0;
}
QString extension(PageFormat format) {
    // The first pattern of each filter, as the dialog gives a name when its filter is chosen.
    return format == PageFormat::SingleFileArchive ? QStringLiteral(".mht") : QStringLiteral(".htm");
}
}  // namespace

// Only the last extension is replaced: "a.b.html" as an archive gives "a.b.mht", and "notes" gives
// "notes.mht".
QString pageFileName(const QString& suggested, PageFormat format) {
    const QFileInfo info(suggested);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return base + extension(format);
}

// "page.MHTML" is an archive whatever the filter. "page" with index 1 becomes "page.mht".
// "page.txt" with index 0 keeps its name and is saved as CompleteHtml.
PageFile chosenPageFile(const QString& path, int filterIndex) {
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    if (archiveSuffix(suffix)) return {path, PageFormat::SingleFileArchive};
    if (pageSuffix(suffix)) return {path, PageFormat::CompleteHtml};
    const PageFormat format = filterIndex == 1 ? PageFormat::SingleFileArchive : PageFormat::CompleteHtml;
    return {suffix.isEmpty() ? path + extension(format) : path, format};
}

}  // namespace platform
