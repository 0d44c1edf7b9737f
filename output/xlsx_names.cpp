/*
 * Turns sheet ids and free text into names a workbook accepts. A name is converted from UTF-8 to
 * UTF-16, cleaned, shortened and converted back, so length limits count UTF-16 units and not
 * bytes. Making names unique runs the same chain again with a smaller limit, which leaves room for
 * the number, and compares lower-cased forms.
 */
#include "output/xlsx_names.h"

#include <set>
#include <utility>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "sheets/sheet_registry.h"

namespace velor::xlsx {
namespace {

icu::UnicodeString utf16(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool refused(char16_t c)
{
    return c < 0x20 || c == 0x7f || c == u'\\' || c == u'/' || c == u'?' || c == u'*' ||
           c == u'[' || c == u']' || c == u':';
}

bool trailing(char16_t c)
{
    return c == u'\'' || c == u' ' || c == u',' || c == u';' || c == u'.' || c == u'-';
}

// A run of refused characters and spaces becomes one space, with none kept at either end: "/A/ B:"
// gives "A B".
icu::UnicodeString cleaned(const icu::UnicodeString& name)
{
    icu::UnicodeString out;
    bool space = false;
    for (std::int32_t i = 0; i < name.length(); ++i) {
        const char16_t c = name.charAt(i);
        if (refused(c) || c == u' ') {
            space = true;
            continue;
        }
        if (space && !out.isEmpty()) {
            out.append(u' ');
        }
        space = false;
        out.append(c);
    }
    // Stripping an outer quote can expose a space, so both are removed in the same loop.
    std::int32_t begin = 0;
    std::int32_t end = out.length();
    while (begin < end && (out.charAt(begin) == u'\'' || out.charAt(begin) == u' ')) {
        ++begin;
    }
    while (end > begin && (out.charAt(end - 1) == u'\'' || out.charAt(end - 1) == u' ')) {
        --end;
    }
    return icu::UnicodeString(out, begin, end - begin);
}

icu::UnicodeString shortened(const icu::UnicodeString& name, std::int32_t limit)
{
    if (name.length() <= limit) {
        return name;
    }
    std::int32_t cut = limit;
    // A space right at the limit means the cut already falls on a word end. Otherwise the cut
    // moves back to the last space, but only if that lies past index 15, so a long word is split
    // rather than the name reduced to a short stub.
    if (name.charAt(limit) != u' ') {
        const std::int32_t space = name.tempSubString(0, limit).lastIndexOf(u' ');
        if (space > 15) {
            cut = space;
        }
    }
    while (cut > 0 && trailing(name.charAt(cut - 1))) {
        --cut;
    }
    return icu::UnicodeString(name, 0, cut);
}

icu::UnicodeString finalName(std::string_view name, std::int32_t limit)
{
    icu::UnicodeString out = shortened(cleaned(utf16(name)), limit);
    return out.isEmpty() ? icu::UnicodeString(u"Sheet") : out;
}

}  // namespace

std::string tenTheoId(std::string_view sheetId)
{
    const sheets::SheetDangKy* entry = sheets::timSheet(sheetId);
    return entry != nullptr ? std::string(entry->tenTab) : std::string(sheetId);
}

std::string lamSachTen(std::string_view name, int limit)
{
    return utf8(finalName(name, limit));
}

std::string chuThuong(std::string_view text)
{
    icu::UnicodeString value = utf16(text);
    value.toLower(icu::Locale("vi"));
    return utf8(value);
}

std::vector<std::string> tenKhongTrung(std::span<const std::string> names)
{
    std::vector<std::string> out;
    std::set<std::string> used;
    out.reserve(names.size());
    for (const std::string& name : names) {
        std::string candidate = lamSachTen(name);
        // Numbered candidates are tested too: "A", "A (2)", "A" gives "A (3)" for the last.
        for (int n = 2; used.contains(chuThuong(candidate)); ++n) {
            const std::string suffix = " (" + std::to_string(n) + ")";
            // The base is cut again from the full name: " (2)" takes 4 of the 31 characters and
            // leaves 27. The suffix is ASCII, so its byte size equals its UTF-16 length.
            const icu::UnicodeString base =
                finalName(name, kDaiTenSheet - static_cast<int>(suffix.size()));
            candidate = utf8(base) + suffix;
        }
        used.insert(chuThuong(candidate));
        out.push_back(std::move(candidate));
    }
    return out;
}

}  // namespace velor::xlsx
