/*
 * Converts between an estimate file's text and the document, and proposes a name for saving.
 * openFile strips a byte order mark, parses, checks the format tag and only then normalises, so
 * the caller gets either a document or a message. The saving functions only build text and touch
 * no disk.
 */
#include "core/document/estimate_file.h"

#include "core/document/document.h"
#include "core/number/blanks.h"

namespace velor {

std::string notJsonMessage(const json::Parsed& parsed)
{
    return "File không đúng cấu trúc JSON (dòng " + std::to_string(parsed.line) + ", cột " +
           std::to_string(parsed.column) + "): " + parsed.error;
}

OpenedFile openFile(std::string_view text)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    json::Parsed parsed = json::parse(text);
    if (!parsed.value) {
        return {std::nullopt, notJsonMessage(parsed)};
    }
    if (parsed.value->get("dinhDang").stringOr() != kDocumentFormat) {
        return {std::nullopt, "Không phải file dự toán"};
    }
    return {normalizeOpened(*parsed.value), {}};
}

std::string saveFile(const json::Value& document)
{
    return json::write(document, 1);
}

std::string saveFileName(const json::Value& document)
{
    const std::string_view name = document.get("ten").stringOr();
    if (trimBlanks(name).empty()) {
        return "du-toan.dutoan.json";
    }
    std::string file;
    // The 12 extra bytes hold ".dutoan.json"; each replacement below is one byte for one byte.
    file.reserve(name.size() + 12);
    for (const char c : name) {
        // Without the unsigned cast, a signed char would make UTF-8 bytes from 0x80 up negative,
        // and accented letters would become underscores.
        const bool forbidden = static_cast<unsigned char>(c) < 0x20 ||
                               std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
        file += forbidden ? '_' : c;
    }
    return file + ".dutoan.json";
}

}  // namespace velor
