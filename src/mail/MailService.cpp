/*
 * Holds the recipient state of one outgoing message and checks its address. Compose empties every
 * field. ResolveName strips an "smtp:" prefix and leading blanks, validates what remains with
 * isPlainAddress and stores it in resolved_, where a Send implementation finds it. oneLine
 * flattens text meant for one header line or one error message.
 */
#include "mail/MailService.h"

namespace platform {

void MailMessages::Compose() {
    RecipDisplayName.clear();
    RecipAddress.clear();
    AddressResolveUI = false;
    MsgSubject.clear();
    MsgNoteText.clear();
    AttachmentPosition = -1;
    AttachmentPathName.clear();
    errorText.clear();
    // With resolved_ cleared, a later Send resolves the new recipient instead of reusing the
    // previous one.
    resolved_.clear();
}

bool MailMessages::ResolveName() {
    QString address = RecipAddress;
    if (address.startsWith(QStringLiteral("smtp:"), Qt::CaseInsensitive)) address = address.mid(5);
    while (address.startsWith(u' ')) address.remove(0, 1);
    // Cleared before the check, so a failed call leaves no address from an earlier call.
    resolved_.clear();
    if (!isPlainAddress(address)) {
        // oneLine keeps a line break in the rejected text from splitting the error message.
        errorText = QStringLiteral("The e-mail address is not valid: %1").arg(oneLine(address));
        return false;
    }
    resolved_ = address;
    return true;
}

bool isPlainAddress(const QString& address) {
    if (address.isEmpty() || address.startsWith(u'-')) return false;
    if (address.count(u'@') != 1) return false;
    const qsizetype at = address.indexOf(u'@');
    const QString local = address.left(at), domain = address.mid(at + 1);
    if (local.isEmpty() || domain.isEmpty()) return false;
    // Dots only between the characters of either side, as a mail header spells an address.
    for (const QString& side : {local, domain})
        if (side.startsWith(u'.') || side.endsWith(u'.') || side.contains(QStringLiteral(".."))) return false;
    static const QString forbidden = QStringLiteral(" ,<>()[];:\"\\");
    for (QChar c : address) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSpace() || forbidden.contains(c)) return false;
        // This catches what the tests above miss, such as a zero-width space, which is a format
        // character and not a blank.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return false;
    }
    return true;
}

QString oneLine(const QString& text) {
    QString out = text;
    // The loop takes the characters by reference, so it changes the copy in place. U+2028 and
    // U+2029 are the Unicode line and paragraph separators, which the ASCII test does not catch.
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control || c == QChar(0x2028) ||
            c == QChar(0x2029))
            c = u' ';
    return out;
}

}  // namespace platform
