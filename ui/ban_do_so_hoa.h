#pragma once

// The sketch map of a route (420 × 440): the background tiles of the OpenStreetMap tile service
// through the host's `tai_o_nen`, then of the Esri World Street Map service when a tile fails,
// and only the sketch with "Thử lại" when both fail; each segment's shape coloured by its road
// class with its number badge, the source and the site, a scale bar, the north arrow, the legend
// and the active service's credit. "Phóng to", "Thu nhỏ", "Vừa tuyến" and dragging move the view;
// clicking a segment or its badge selects it. What is drawn where comes from
// core/transport/ban_do_so_hoa.h; names are shown as plain text.

#include <memory>
#include <optional>

#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QWidget>

#include "core/transport/ban_do_so_hoa.h"

class QLabel;
class QPushButton;

namespace velor::host {
class DichVuONen;
}

namespace velor::ui {

class BanDoSoHoa : public QWidget {
    Q_OBJECT

public:
    // `tiles` fetches both services' tiles; `esriPattern` is the Esri service's address with
    // {z}, {x} and {y}.
    BanDoSoHoa(std::shared_ptr<host::DichVuONen> tiles, QString esriPattern,
               QWidget* parent = nullptr);
    ~BanDoSoHoa() override;

    // What to draw; the view fits it again unless the places drawn are the same as before.
    void datTuyen(std::optional<DiemToaDo> nguon, std::optional<DiemToaDo> congTrinh,
                  CungDuong cungDuong);
    // The segment drawn as selected (from 0), or none.
    void chonDoan(std::optional<std::size_t> doan);

    // What tests and the dialog read: the view, the active tile service (0 OpenStreetMap, 1 Esri,
    // 2 none), the credit and the line shown over the map.
    std::optional<KhungNhin> khung() const { return khung_; }
    int dichVuNen() const { return service_; }
    QString banQuyen() const;
    QString thongBao() const;
    // Tiles of the active service drawn so far.
    int soONenDaCo() const;

    // The segment (from 0) under a point of the map, or none.
    std::optional<std::size_t> doanTai(QPointF at) const;

signals:
    void doanDuocChon(std::size_t doan);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fit();
    void zoomBy(int step);
    void retry();
    void requestTiles();
    void tileArrived(int service, const QString& key, const std::optional<QPixmap>& picture);
    void refreshOverlay();
    std::vector<std::vector<DiemPx>> shapesInFrame() const;
    std::vector<DiemPx> endsInFrame() const;

    std::shared_ptr<host::DichVuONen> tiles_;
    QString esriPattern_;
    std::optional<DiemToaDo> nguon_;
    std::optional<DiemToaDo> congTrinh_;
    CungDuong cungDuong_;
    std::vector<std::vector<DiemToaDo>> shapes_;
    std::optional<KhungNhin> khung_;
    std::optional<std::size_t> selected_;
    int service_ = 0;
    QHash<QString, QPixmap> pictures_;  // "<service>/<z>/<x>/<y>"
    QSet<QString> asked_;
    std::optional<QPointF> pressedAt_;
    QPointF lastAt_;
    bool dragged_ = false;

    QPushButton* zoomIn_ = nullptr;
    QPushButton* zoomOut_ = nullptr;
    QPushButton* fitButton_ = nullptr;
    QLabel* credit_ = nullptr;
    QWidget* fallback_ = nullptr;
    QLabel* message_ = nullptr;
};

// The colour a road class is drawn in.
QColor mauLoaiDuong(int loai);

}  // namespace velor::ui
