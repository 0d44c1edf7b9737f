#pragma once

// Above the machine shift price sheet (not printed): the fuel price table, a row per fuel with
// its product of the fuel period, the price field and the unit, and the source table with the
// wage region, the fuel period, the fuel region, how the published price is taken and the
// electricity period. It paints what `core/costs/man_hinh_ca_may.h` decides; each choice is one
// undoable change of `caMay.nguonNL`, and a price typed goes through the sheet's own edit, as the
// fuel summary's current price does.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

#include "core/costs/man_hinh_ca_may.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace velor::ui {

class DocumentStore;

class FuelPricePanel : public QWidget {
    Q_OBJECT

public:
    // Typing into a price field: the sheet's edit key ("nl:<kind>:ht") and the text.
    using GoGia = std::function<void(const std::string& editKey, const std::string& typed)>;

    // `store` must outlive the panel.
    FuelPricePanel(DocumentStore& store, GoGia goGia, QWidget* parent = nullptr);

    void hien(const ManHinhCaMay& screen);

    // The controls of a fuel kind ("xang", …); null when the kind has none (no product of
    // electricity).
    QComboBox* matHang(std::string_view loai) const;
    QLineEdit* gia(std::string_view loai) const;
    QLabel* vungKhuVuc() const { return wageRegion_; }
    QComboBox* giaXangDau() const { return fuelPeriod_; }
    QLabel* vungXangDau() const { return fuelRegion_; }
    QComboBox* cachGia() const { return way_; }
    QComboBox* giaDien() const { return powerPeriod_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    struct FuelRow {
        std::string loai;
        QLabel* name = nullptr;
        QComboBox* product = nullptr;
        QLineEdit* price = nullptr;
        QLabel* unit = nullptr;
    };

    const FuelRow* rowOf(std::string_view loai) const;
    QComboBox* sourceSelector(std::string_view field, ChonNguonNL ManHinhCaMay::*selector);
    void paintSelector(QComboBox* box, const ChonNguonNL& selector);
    void typed(const FuelRow& row);
    static void fitPrice(QLineEdit& field);

    DocumentStore& store_;
    GoGia goGia_;
    ManHinhCaMay screen_;
    std::vector<FuelRow> rows_;
    QLabel* wageRegion_ = nullptr;
    QComboBox* fuelPeriod_ = nullptr;
    QLabel* fuelRegion_ = nullptr;
    QComboBox* way_ = nullptr;
    QComboBox* powerPeriod_ = nullptr;
};

}  // namespace velor::ui
