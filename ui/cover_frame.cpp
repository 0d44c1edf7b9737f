/*
 * Keeps the default cover frame in local storage as JSON text and hands the same value to the
 * output module on both reading and writing, so what is drawn follows what is stored.
 */
#include "ui/cover_frame.h"

#include <string>

#include "core/document/json.h"
#include "output/render_decor.h"
#include "sheets/page_frame.h"
#include "ui/local_storage.h"

namespace velor::ui {

json::Value rememberedFrame()
{
    json::Value remembered;
    if (const std::optional<QString> stored = readStored(QString::fromLatin1(kFrameDefaultKey))) {
        const std::string text = stored->toStdString();
        json::Value read = json::parse(text).value.value_or(json::Value());
        // Text that fails to parse becomes null above, and a value naming no frame is dropped
        // here.
        if (!sheets::maKhungCua(read).empty()) {
            remembered = std::move(read);
        }
    }
    output::datKhungMacDinh(remembered);
    return remembered;
}

void rememberFrame(std::string_view code)
{
    const json::Value remembered =
        json::setIn(json::setIn(json::Value(), {"mau"}, json::Value(std::string(code))), {"mauSac"},
                    json::Value("goc"));
    writeStored(QString::fromLatin1(kFrameDefaultKey),
                QString::fromStdString(json::write(remembered)));
    output::datKhungMacDinh(remembered);
}

}  // namespace velor::ui
