#include "sheets/page.h"

#include <algorithm>

#include "core/number/blanks.h"

namespace velor::sheets {
namespace {

constexpr std::string_view kZeroWidthSpace = "\u200b";

}  // namespace

std::shared_ptr<const OPhu> phu(OPhu attributes)
{
    return std::make_shared<const OPhu>(std::move(attributes));
}

// The attributes are const and may be shared between cells, so a changed copy replaces them and
// other cells keep theirs.
void datDau(O& cell, std::string dau)
{
    OPhu attributes = cell.phu ? *cell.phu : OPhu{};
    attributes.dau = std::move(dau);
    cell.phu = phu(std::move(attributes));
}

// Trims blanks and zero-width spaces in turn, since removing one may expose the other at either
// end.
bool coNoiDung(std::string_view text)
{
    while (!text.empty()) {
        text = trimBlanks(text);
        if (text.starts_with(kZeroWidthSpace)) {
            text.remove_prefix(kZeroWidthSpace.size());
        } else if (text.ends_with(kZeroWidthSpace)) {
            text.remove_suffix(kZeroWidthSpace.size());
        } else {
            return !text.empty();
        }
    }
    return false;
}

// Rows may be shorter than the page; past the end a shared blank is returned.
const O& Dong::at(std::size_t column) const
{
    static const O blank;
    return column < o.size() ? o[column] : blank;
}

bool Dong::laBang() const
{
    return std::any_of(o.begin(), o.end(), [](const O& cell) { return cell.bang; });
}

bool Dong::coNoiDung() const
{
    return std::any_of(o.begin(), o.end(), [](const O& cell) { return sheets::coNoiDung(cell); });
}

const DongPtr& dongTrong()
{
    static const DongPtr blank = std::make_shared<const Dong>();
    return blank;
}

}  // namespace velor::sheets
