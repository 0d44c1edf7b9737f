#pragma once

// The consumption table of the norm panel: group rows, consumption lines, mix components and the
// task's unit cost, with input boxes for consumption overrides and announced prices.

#include <vector>

#include <QTableWidget>

#include "ui/worksheet/norm_panel_rows.h"

namespace velor::ui {

class NormInput;

class NormTable : public QTableWidget {
    Q_OBJECT

public:
    enum Column {
        Ma,
        Ten,
        DonVi,
        CongThuc,
        HaoPhi,
        HeSoVT,
        GiaGoc,
        GiaThongBao,
        GiaHienTai,
        LoaiVL,
        NguonMua,
        ThanhTien,
        ColumnCount
    };

    explicit NormTable(QWidget* parent);

    // Shows the rows; a box that had the focus keeps it when the same box is shown again.
    void fill(const std::vector<DongDM>& rows);

    // The box of a consumption key or of a resource's announced price (the first one shown).
    NormInput* consumptionBox(const QString& khoa) const;
    NormInput* announcedBox(const QString& maVatTu) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    // A consumption typed for the line (already checked to have a value, or empty).
    void consumptionTyped(const QString& khoa, const QString& text);
    void announcedTyped(const QString& maVatTu, const QString& text);

private:
    void addRow(const DongDM& row);
    void addSpanRow(const DongDM& row, bool total);
    NormInput* addInput(int row, int column, const QString& stored, int places,
                        const QString& name);
    void setText(int row, int column, const std::string& text, bool number = false);
};

}  // namespace velor::ui
