#pragma once

// Text widths for the layout, measured with the fonts the pages are drawn in, so that the row
// heights the layout computes hold exactly the lines the drawing breaks the texts into.

#include <memory>
#include <string_view>

#include "sheets/text_measure.h"

namespace velor::output {

class DoBangQt final : public sheets::TextMeasure {
public:
    DoBangQt();
    ~DoBangQt() override;
    DoBangQt(const DoBangQt&) = delete;
    DoBangQt& operator=(const DoBangQt&) = delete;

    double rong(const sheets::PhongChu& font, std::string_view text) const override;

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

// One measure for the whole process, remembering the widths it has measured.
const sheets::TextMeasure& doChuChung();

}  // namespace velor::output
