#pragma once

#include <QByteArray>
#include <QString>

#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

// A message read back by a MIME parser (GMime), for tests that check what was built or
// what a mail server received. `message` is null when the bytes are no message.
class ParsedMessage {
public:
    explicit ParsedMessage(const QByteArray& raw);
    ~ParsedMessage();
    ParsedMessage(const ParsedMessage&) = delete;
    ParsedMessage& operator=(const ParsedMessage&) = delete;

    GMimeMessage* message = nullptr;

private:
    QByteArray raw_;
    GMimeStream* stream_ = nullptr;
    GMimeParser* parser_ = nullptr;
};

// A text part's text with LF line ends.
QString textOf(GMimeObject* textPart);
// A part's content with its transfer encoding undone.
QByteArray decodedContent(GMimePart* part);
