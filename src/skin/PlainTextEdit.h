#pragma once

#include <QPlainTextEdit>

namespace skin {

// A plain text box for every box of ours with more than one line. A paste or drop that
// carries no format at all (an X clipboard nobody owns, as at the start of a session)
// inserts nothing: the toolkit's own box reads the first of no formats and ends the
// program.
class PlainTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace skin
