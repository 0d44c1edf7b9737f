#include "ui/sheet_view/qt_measure.h"

#include "output/render_fonts.h"
#include "output/render_measure.h"

namespace velor::ui {

// The screen uses the faces, substitutions and measure of the printed pages, so that a row wraps
// on screen exactly where it wraps on paper.
QFont fontQt(const sheets::PhongChu& font, bool underline)
{
    output::caiPhongChu();
    QFont qt = output::phongChu(font);
    qt.setUnderline(underline);
    return qt;
}

double DoBangFont::rong(const sheets::PhongChu& font, std::string_view text) const
{
    return output::doChuChung().rong(font, text);
}

}  // namespace velor::ui
