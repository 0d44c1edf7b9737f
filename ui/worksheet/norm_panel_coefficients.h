#pragma once

// "Hệ số định mức (cả công trình)": the project-wide norm coefficients of materials, labour and
// machines beside the consumption table.

#include <array>

#include <QFrame>

#include "core/document/json.h"

namespace velor::ui {

class NormInput;

class NormCoefficients : public QFrame {
    Q_OBJECT

public:
    explicit NormCoefficients(QWidget* parent);

    // The boxes follow `heSoDinhMuc` of the document (a box being typed in keeps its text).
    void setDocument(const json::Value& duAn);
    NormInput* box(int group) const { return boxes_[static_cast<std::size_t>(group)]; }

signals:
    // "vl", "nc" or "m" and the trimmed typed text.
    void typed(const QString& group, const QString& text);

private:
    std::array<NormInput*, 3> boxes_{};
};

}  // namespace velor::ui
