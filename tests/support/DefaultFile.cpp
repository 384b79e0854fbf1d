/*
 * Loads the hand-written default settings file and replaces its @PAGES@ marker with the bundled
 * pages folder, given as an encoded file address.
 */
#include "DefaultFile.h"

#include "TempHome.h"
#include "app/StringTable.h"
#include "platform/TextEncoding.h"

#include <QUrl>

QByteArray handWrittenDefaultFile() {
    QByteArray bytes = TempHome::readFile(QStringLiteral(TESSORIN_SUPPORT_DIR "/default-Tessorin.ini"));
    bytes.replace("@PAGES@", platform::encodeSettingsText(QUrl::fromLocalFile(strings::bundledPagesDir()).toString()));
    return bytes;
}
