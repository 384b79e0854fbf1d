/*
 * A source that is null or has no formats never reaches QPlainTextEdit; any other source is
 * handled by the base class unchanged.
 */
#include "skin/PlainTextEdit.h"

#include <QMimeData>

namespace skin {

bool PlainTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source && !source->formats().isEmpty() && QPlainTextEdit::canInsertFromMimeData(source);
}

void PlainTextEdit::insertFromMimeData(const QMimeData* source) {
    if (source && !source->formats().isEmpty()) QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace skin
