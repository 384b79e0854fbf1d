#pragma once

#include <QString>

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
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& startPath,
                             const QString& filter) = 0;
    // A modal message box with the error icon and an OK button.
    virtual void errorBox(QWidget* parent, const QString& text, const QString& title) = 0;
};

Dialogs& systemDialogs();

// "All Files (*.*)|*.*" as the toolkit's name filters ("All Files (*.*) (*)"); "*.*"
// means every file.
QString toolkitFilter(const QString& filter);

}  // namespace platform
