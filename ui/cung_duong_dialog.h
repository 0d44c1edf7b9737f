#pragma once

// "Cung đường: <source or material> → Công trình": the route from a material's source to the site
// as a table of segments, each of one road class; the coordinates of both ends, from which
// "Tìm cung đường" asks the routing service for the segments (replacing the table and opening the
// sketch map); the total per band; "Lưu" writes the segments and coordinates as one undoable
// change, "Hủy" leaves the document as it was. What it opens with and what "Lưu" writes are
// core/transport/hop_cung_duong.h's; service names and errors are shown as plain text.

#include <memory>

#include "core/transport/hop_cung_duong.h"
#include "core/worksheet/tra_ma.h"
#include "ui/dialog_frame.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace velor::host {
class DichVuONen;
class DichVuTimDuong;
}  // namespace velor::host

namespace velor::ui {

class BanDoSoHoa;
class DocumentStore;

class CungDuongDialog : public DialogFrame {
    Q_OBJECT

public:
    CungDuongDialog(QWidget* window, DocumentStore& store, HopCungDuong hop);
    ~CungDuongDialog() override;

    QLineEdit* oToaDoNguon() const { return sourceText_; }
    QLineEdit* oToaDoCongTrinh() const { return siteText_; }
    QLabel* diemNguon() const { return sourcePoint_; }
    QLabel* diemCongTrinh() const { return sitePoint_; }
    QPushButton* nutTim() const { return find_; }
    QPushButton* nutBanDo() const { return mapToggle_; }
    QLabel* goiY() const { return hint_; }
    QTableWidget* bang() const { return table_; }
    QPushButton* nutThemDoan() const { return add_; }
    QLabel* dongTong() const { return total_; }
    BanDoSoHoa* banDo() const { return map_; }
    // The segments as typed so far.
    const CungDuong& doan() const { return segments_; }

private:
    void rebuildTable();
    void segmentsChanged();
    void pointsChanged();
    void showMap(bool shown);
    void findRoute();
    void save();

    DocumentStore& store_;
    HopCungDuong hop_;
    CungDuong segments_;
    std::unique_ptr<host::DichVuTimDuong> routes_;
    bool finding_ = false;
    QLineEdit* sourceText_ = nullptr;
    QLineEdit* siteText_ = nullptr;
    QLabel* sourcePoint_ = nullptr;
    QLabel* sitePoint_ = nullptr;
    QPushButton* find_ = nullptr;
    QPushButton* mapToggle_ = nullptr;
    QLabel* hint_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* add_ = nullptr;
    QLabel* total_ = nullptr;
    BanDoSoHoa* map_ = nullptr;
};

// The window's tile service, shared by every map for the life of the window's program, so that a
// tile is asked for once at a time.
std::shared_ptr<host::DichVuONen> dichVuONenChung();

// Opens the dialog for material `ma` over the window.
CungDuongDialog* moCungDuong(QWidget* window, DocumentStore& store, const TraMa& traMa,
                             std::string_view ma);

}  // namespace velor::ui
