/*
 * Reads raw bytes back through GMime for tests. The bytes are kept as a member while a memory
 * stream and a parser read them, and helpers pull out a text part's text or a part's decoded
 * bytes.
 */
#include "MimeRead.h"

ParsedMessage::ParsedMessage(const QByteArray& raw) : raw_(raw) {
    g_mime_init();
    stream_ = g_mime_stream_mem_new_with_buffer(raw_.constData(), static_cast<size_t>(raw_.size()));
    parser_ = g_mime_parser_new_with_stream(stream_);
    message = g_mime_parser_construct_message(parser_, nullptr);
}

ParsedMessage::~ParsedMessage() {
    // message is null when parsing failed, so it is the only pointer checked before release.
    if (message) g_object_unref(message);
    g_object_unref(parser_);
    g_object_unref(stream_);
}

QString textOf(GMimeObject* textPart) {
    char* text = g_mime_text_part_get_text(GMIME_TEXT_PART(textPart));
    const QString result = QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    g_free(text);
    return result;
}

QByteArray decodedContent(GMimePart* part) {
    GMimeStream* decoded = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(part), decoded);
    GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(decoded));
    // The byte array belongs to the memory stream, so it is copied before the stream is released.
    const QByteArray bytes(reinterpret_cast<const char*>(array->data), static_cast<qsizetype>(array->len));
    g_object_unref(decoded);
    return bytes;
}
