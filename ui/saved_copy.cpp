/*
 * Parses stored text through openFile and chooses the starting document; a local copy that fails
 * to open is passed over and its error text dropped.
 */
#include "ui/saved_copy.h"

#include "core/document/document.h"

namespace velor::ui {

SavedCopy readSavedCopy(const QString& text)
{
    // Kept in a named variable because openFile gets a view into these bytes, not a copy.
    const QByteArray bytes = text.toUtf8();
    OpenedFile opened =
        openFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (opened.document) {
        return {std::move(opened.document), {}};
    }
    return {std::nullopt, QString::fromStdString(opened.error)};
}

json::Value startingDocument(const std::optional<QString>& localCopy,
                             const std::optional<QByteArray>& sample)
{
    if (localCopy) {
        if (SavedCopy copy = readSavedCopy(*localCopy); copy.document) {
            return std::move(*copy.document);
        }
    }
    if (!sample) {
        return newDocument();
    }
    return firstRunDocument(
        std::string_view(sample->constData(), static_cast<std::size_t>(sample->size())));
}

}  // namespace velor::ui
