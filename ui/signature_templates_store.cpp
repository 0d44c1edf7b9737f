/*
 * Keeps a JSON list in local storage as text: reading parses it and gives back nothing but an
 * array, while writing serialises the value it is handed.
 */
#include "ui/signature_templates_store.h"

#include "core/document/json.h"
#include "ui/local_storage.h"

namespace velor::ui {

json::Value savedSignatureTemplates()
{
    const std::optional<QString> stored = readStored(QString::fromLatin1(kSavedSignaturesKey));
    if (stored) {
        const QByteArray text = stored->toUtf8();
        const json::Parsed parsed =
            json::parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        if (parsed.value && parsed.value->asArray() != nullptr) {
            return *parsed.value;
        }
    }
    // Nothing stored, broken JSON and valid JSON of another kind, such as {"a":1}, all end here.
    return json::Value(json::Array());
}

void storeSignatureTemplates(const json::Value& templates)
{
    writeStored(QString::fromLatin1(kSavedSignaturesKey),
                QString::fromStdString(json::write(templates)));
}

}  // namespace velor::ui
