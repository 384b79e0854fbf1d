#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The file dialogs and the message box, behind one small interface so that windows
// can be driven without a person at the screen.
namespace platform {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal open dialog. `filter` is "Description|pattern[|Description|pattern...]";
    // returns the chosen path, or an empty text when cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& startPath) = 0;
    // A modal save dialog opening at `startPath` (a folder and a proposed name); it asks
    // before replacing a file. Returns the chosen path, or an empty text when cancelled.
    // With `filterIndex`, the filter it names is chosen at the start, and it names the
    // filter the user left chosen afterwards; choosing another filter in the dialog gives
    // the typed name that filter's first extension (see pageFileName).
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& startPath, const QString& filter,
                             int* filterIndex = nullptr) = 0;
    // A modal message box with the error icon and an OK button.
    virtual void errorBox(QWidget* parent, const QString& text, const QString& title) = 0;

    // The print dialog with its preview: `render` draws the page on the printer it is
    // given, for the preview and for the printing. False when cancelled.
    virtual bool print(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& render) = 0;
    // Asks for a user name and password for `site` (a server, or a proxy when `proxy`),
    // naming its realm. False when cancelled. What is typed is kept nowhere.
    virtual bool signIn(QWidget* parent, const QString& site, const QString& realm, bool proxy, QString* user,
                        QString* password) = 0;
    // Asks whether `site` may have `what` ("your location"); the default answer is no.
    virtual bool allow(QWidget* parent, const QString& site, const QString& what) = 0;
};

Dialogs& systemDialogs();

// "Web Page (*.htm *.html)|*.htm;*.html|All Files (*.*)|*.*" as the toolkit's name
// filters ("Web Page (*.htm *.html);;All Files (*)"): a description that already ends
// in its patterns does not list them twice, and "*.*" means every file.
QString toolkitFilter(const QString& filter);

// The two ways a page is saved: the page with a folder of its pictures beside it, or
// one web archive file holding both.
enum class PageFormat { CompleteHtml, SingleFileArchive };

// The save dialog's filter for a page, one entry per format in the order above.
extern const QString kSavePageFilter;

// `suggested` (the engine's name for the page, any extension) with the extension of
// `format`.
QString pageFileName(const QString& suggested, PageFormat format);

// What a save dialog's answer means: an extension of one of the formats decides the
// format; otherwise the filter chosen does, and a name without any extension gets that
// format's.
struct PageFile {
    QString path;
    PageFormat format;
};
PageFile chosenPageFile(const QString& path, int filterIndex);

}  // namespace platform
