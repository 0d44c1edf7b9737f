// Any bytes offered as an estimate file must be refused or opened, never crash, and an opened
// document must write back to a text that opens to the same document.
#include "core/document/estimate_file.h"
#include "core/document/json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = velor::json::parse(text);
    if (parsed.value) {
        const auto compact = velor::json::write(*parsed.value, 0);
        const auto again = velor::json::parse(compact);
        if (!again.value || velor::json::write(*again.value, 0) != compact) {
            std::abort();
        }
    }
    const auto opened = velor::openFile(text);
    if (opened.document) {
        const auto saved = velor::saveFile(*opened.document);
        const auto reopened = velor::openFile(saved);
        if (!reopened.document || velor::saveFile(*reopened.document) != saved) {
            std::abort();
        }
    }
    return 0;
}
