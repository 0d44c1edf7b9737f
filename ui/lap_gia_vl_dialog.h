#pragma once

// "Lắp giá vật liệu": the project's materials matched against a province's published material
// table, a line chosen, a factor or a price typed per material, and the prices written as one
// change. What each row shows and what applying writes is decided by `HopLapGiaVatLieu`; this
// paints it, passes the user's actions on, and keeps the remembered choices on this machine.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QFrame>

#include "core/prices/hop_lap_gia_vl.h"
#include "core/worksheet/tra_ma.h"
#include "ui/dialog_frame.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QThreadPool;
class QVBoxLayout;

namespace velor::ui {

class DocumentStore;

// The remembered line choices of this machine, under "dutoan.dongGiaVLDaChon".
inline constexpr const char* kRememberedLinesKey = "dutoan.dongGiaVLDaChon";

// The line chooser under a row's "Tên trong bảng giá" button.
class ChonDongGia : public QFrame {
    Q_OBJECT

public:
    ChonDongGia(std::shared_ptr<HopLapGiaVatLieu> model, std::string code, QWidget* frame);
    ~ChonDongGia() override;

    // Placed under `anchor`, or above it when it does not fit, inside the frame.
    void placeAt(QWidget* anchor);
    QLineEdit* oTim() const { return search_; }
    QListWidget* danhSach() const { return list_; }
    QLabel* trong() const { return empty_; }
    QPushButton* nutBoChon() const { return clear_; }

signals:
    // The model has changed (a line chosen or the match cleared); the chooser closes itself.
    void daChon();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void take(int row);

    std::shared_ptr<HopLapGiaVatLieu> model_;
    std::string code_;
    std::vector<std::uint32_t> lines_;
    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* empty_ = nullptr;
    QPushButton* clear_ = nullptr;
};

class LapGiaVatLieuDialog : public DialogFrame {
    Q_OBJECT

public:
    // The table is read on `pool` ("Đang mở bảng giá…" until it arrives), or at once without one.
    LapGiaVatLieuDialog(QWidget* window, DocumentStore& store, const TraMa& traMa,
                        std::string chonTruoc = {}, QThreadPool* pool = nullptr);

    HopLapGiaVatLieu& model() const { return *model_; }
    // The parts a test looks at and uses.
    QLabel* phuDe() const { return subtitle_; }
    QPushButton* nutDoi() const { return toggle_; }
    QComboBox* chonBang() const { return tables_; }
    QComboBox* chonKhuVuc() const { return areas_; }
    QLabel* chanTrang() const { return footer_; }
    QPushButton* nutLapGia() const { return apply_; }
    // The row of a material code: its line button, its price input and its bold new price.
    QPushButton* nutDong(const std::string& code) const;
    QLineEdit* oGia(const std::string& code) const;
    QLineEdit* oQuyDoi(const std::string& code) const;
    QLabel* giaMoi(const std::string& code) const;
    QLabel* canhBao(const std::string& code) const;
    QLabel* dangDung(const std::string& code) const;
    QWidget* thongBao() const { return notices_; }
    ChonDongGia* boChon() const { return chooser_; }

    // "Lắp giá": the prices into the document as one change, the matches remembered.
    void lapGia();

private:
    struct Row {
        std::string code;
        QLabel* name = nullptr;
        QLabel* unit = nullptr;
        QPushButton* line = nullptr;
        QLabel* lineNote = nullptr;
        QWidget* factorBox = nullptr;
        QLabel* factorBefore = nullptr;
        QLineEdit* factor = nullptr;
        QLabel* factorAfter = nullptr;
        QLabel* warning = nullptr;
        QLabel* newPrice = nullptr;
        QLineEdit* price = nullptr;
        QLabel* using_ = nullptr;
    };

    void buildRows();
    void refresh();
    // Starts reading the chosen table on the pool unless that read is under way.
    void startReading();
    void refreshNotices();
    void openChooser(const std::string& code, QPushButton* anchor);
    const Row* rowOf(const std::string& code) const;

    DocumentStore& store_;
    QThreadPool* pool_ = nullptr;
    std::shared_ptr<const NguonGia> source_;
    std::optional<KyGia> reading_;  // the table being read on the pool
    std::shared_ptr<HopLapGiaVatLieu> model_;
    QLabel* subtitle_ = nullptr;
    QPushButton* toggle_ = nullptr;
    QWidget* options_ = nullptr;
    QComboBox* tables_ = nullptr;
    QLabel* areasLabel_ = nullptr;
    QComboBox* areas_ = nullptr;
    QWidget* notices_ = nullptr;
    QVBoxLayout* noticesLayout_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QLabel* noMaterial_ = nullptr;
    std::vector<Row> rows_;
    QLabel* footer_ = nullptr;
    QPushButton* apply_ = nullptr;
    ChonDongGia* chooser_ = nullptr;
};

// Opens the dialog over the window for the store's document, the table `chonTruoc` (a sha256)
// first when it is listed.
LapGiaVatLieuDialog* moLapGiaVatLieu(QWidget* window, DocumentStore& store, const TraMa& traMa,
                                     std::string chonTruoc = {}, QThreadPool* pool = nullptr);

}  // namespace velor::ui
