/*
 * Draws a route in a fixed-size frame over map tiles and lets the user pan, zoom and pick a
 * segment. datTuyen stores the ends and segments and fits khung_, the frame that tile requests,
 * painting and hit tests all work from; without one no tiles are asked for and only the background
 * is painted. requestTiles asks the current service for tiles not yet held, tileArrived stores the
 * answer or moves on to the next service, and paintEvent draws what has arrived. service_ runs
 * from 0 to kSoDichVu, the last value meaning a sketch without tiles. refreshOverlay must follow a
 * change of service_ or of whether a frame exists, as it sets the labels and buttons.
 */
#include "ui/ban_do_so_hoa.h"

#include <cmath>

#include <QFuture>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "host/o_nen.h"

namespace velor::ui {

namespace {

constexpr int kSoDichVu = 2;
const char* const kBanQuyen[kSoDichVu] = {"© Người đóng góp OpenStreetMap",
                                          "© Esri, HERE, Garmin, © OpenStreetMap"};
constexpr const char* kHetNen =
    "Không tải được nền bản đồ từ OpenStreetMap, Esri, đang hiện hình sơ họa. ";

QPointF qt(DiemPx at)
{
    return {at.x, at.y};
}

// Text a tooltip shows as it is, whatever marks it holds.
QString plainTip(const QString& text)
{
    // Escaping keeps marks such as < from being read as tags, and the pre style keeps line breaks
    // and runs of spaces.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

// Distance to the segment, not to the endless line through it: t is the projection's place along
// ab, held to 0..1. With a = (0,0) and b = (10,0), the point (3,4) gives t = 0.3 and distance 4,
// while (13,4) gives t = 1 and distance 5 from b. Equal ends give t = 0, which avoids a division
// by zero.
double distanceToLine(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    const double t =
        length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + ab * t;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

}  // namespace

QColor mauLoaiDuong(int loai)
{
    static const QColor colours[] = {QColor(0x0b, 0x72, 0x85), QColor(0x2f, 0x9e, 0x44),
                                     QColor(0x19, 0x71, 0xc2), QColor(0xf0, 0x8c, 0x00),
                                     QColor(0xe8, 0x59, 0x0c), QColor(0xc9, 0x2a, 0x2a)};
    // Types start at 1 and the table at 0; a type out of range takes the nearest end, so 0 gets
    // the first colour and 9 the sixth.
    return colours[std::clamp(loai, 1, 6) - 1];
}

BanDoSoHoa::BanDoSoHoa(std::shared_ptr<host::DichVuONen> tiles, QString esriPattern,
                       QWidget* parent)
    : QWidget(parent), tiles_(std::move(tiles)), esriPattern_(std::move(esriPattern))
{
    setFixedSize(static_cast<int>(kRongBanDo), static_cast<int>(kCaoBanDo));
    setMouseTracking(true);
    // Qt no longer clears the widget before painting, so paintEvent must cover the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* controls = new QWidget(this);
    auto* buttons = new QVBoxLayout(controls);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    zoomIn_ = new QPushButton(QStringLiteral("Phóng to"), controls);
    zoomOut_ = new QPushButton(QStringLiteral("Thu nhỏ"), controls);
    fitButton_ = new QPushButton(QStringLiteral("Vừa tuyến"), controls);
    fitButton_->setToolTip(QStringLiteral("Về vừa cả tuyến"));
    for (QPushButton* button : {zoomIn_, zoomOut_, fitButton_}) {
        // The buttons can be reached with Tab, but a click on one does not take the keyboard
        // focus.
        button->setFocusPolicy(Qt::TabFocus);
        buttons->addWidget(button);
    }
    controls->adjustSize();
    controls->move(6, 6);
    connect(zoomIn_, &QPushButton::clicked, this, [this] { zoomBy(1); });
    connect(zoomOut_, &QPushButton::clicked, this, [this] { zoomBy(-1); });
    connect(fitButton_, &QPushButton::clicked, this, [this] {
        fit();
        requestTiles();
        update();
    });

    credit_ = new QLabel(this);
    credit_->setTextFormat(Qt::PlainText);
    credit_->setStyleSheet(QStringLiteral("background: rgba(255,255,255,200); color: #333;"
                                          "font-size: 10px; padding: 1px 3px;"));

    fallback_ = new QWidget(this);
    fallback_->setStyleSheet(QStringLiteral("background: rgba(255,248,225,235);"));
    auto* line = new QHBoxLayout(fallback_);
    line->setContentsMargins(6, 3, 6, 3);
    auto* why = new QLabel(QString::fromUtf8(kHetNen), fallback_);
    why->setTextFormat(Qt::PlainText);
    why->setWordWrap(true);
    auto* again = new QPushButton(QStringLiteral("Thử lại"), fallback_);
    line->addWidget(why, 1);
    line->addWidget(again);
    connect(again, &QPushButton::clicked, this, &BanDoSoHoa::retry);
    fallback_->setFixedWidth(width());
    fallback_->adjustSize();
    fallback_->move(0, height() - fallback_->height());
    fallback_->hide();

    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setStyleSheet(QStringLiteral("background: rgba(255,255,255,220); color: #444;"
                                           "padding: 6px;"));
    message_->setFixedWidth(width() - 60);
    // Must come last: it uses the buttons, the credit, the fallback line and the message, which
    // all have to exist by now.
    refreshOverlay();
}

BanDoSoHoa::~BanDoSoHoa() = default;

void BanDoSoHoa::datTuyen(std::optional<DiemToaDo> nguon, std::optional<DiemToaDo> congTrinh,
                          CungDuong cungDuong)
{
    // Taken before cungDuong is moved into its field below, and compared with the shapes still
    // held from the previous route.
    std::vector<std::vector<DiemToaDo>> shapes = hinhCacDoan(cungDuong);
    // A change of names or lengths alone keeps the view the user has moved to.
    const bool samePlaces = khung_ && nguon == nguon_ && congTrinh == congTrinh_ &&
                            shapes == shapes_ && cungDuong.size() == cungDuong_.size();
    nguon_ = nguon;
    congTrinh_ = congTrinh;
    cungDuong_ = std::move(cungDuong);
    shapes_ = std::move(shapes);
    if (!samePlaces) {
        // The selection is an index into the old segments and would point at another one, or past
        // the end, in the new route.
        selected_.reset();
        fit();
    }
    requestTiles();
    refreshOverlay();
    update();
}

// Only repaints and does not emit doanDuocChon, so a caller that sets the selection gets no signal
// back; an empty value clears it.
void BanDoSoHoa::chonDoan(std::optional<std::size_t> doan)
{
    selected_ = doan;
    update();
}

QString BanDoSoHoa::banQuyen() const
{
    return service_ < kSoDichVu ? QString::fromUtf8(kBanQuyen[service_]) : QString();
}

QString BanDoSoHoa::thongBao() const
{
    // A segment needs two points to make a line. One such segment is enough to drop the message;
    // otherwise the text depends on whether at least one end is known.
    const bool anyShape = std::any_of(shapes_.begin(), shapes_.end(),
                                      [](const auto& shape) { return shape.size() >= 2; });
    if (anyShape) {
        return {};
    }
    if (nguon_ || congTrinh_) {
        return QStringLiteral("Chưa có hình tuyến. Bấm Tìm cung đường để vẽ từng đoạn.");
    }
    return QStringLiteral("Dán tọa độ nguồn mua và công trình, bấm Tìm cung đường để vẽ sơ họa.");
}

int BanDoSoHoa::soONenDaCo() const
{
    if (!khung_) {
        return 0;
    }
    // Counts only the tiles the current frame needs from the current service; pictures kept from
    // other zooms, places or services do not add to it.
    int count = 0;
    for (const ONenTrenKhung& tile : oCuaKhung(*khung_)) {
        count +=
            pictures_.contains(
                QStringLiteral("%1/%2/%3/%4").arg(service_).arg(tile.z).arg(tile.x).arg(tile.y))
                ? 1
                : 0;
    }
    return count;
}

void BanDoSoHoa::fit()
{
    // The ends are fitted along with the shapes, so they take part in the framing even when no
    // segment has a shape yet.
    std::vector<DiemToaDo> points;
    for (const auto& shape : shapes_) {
        points.insert(points.end(), shape.begin(), shape.end());
    }
    for (const auto& end : {nguon_, congTrinh_}) {
        if (end) {
            points.push_back(*end);
        }
    }
    khung_ = khungVua(points);
}

void BanDoSoHoa::zoomBy(int step)
{
    if (!khung_) {
        return;
    }
    khung_ = doiZoom(*khung_, step);
    requestTiles();
    update();
}

void BanDoSoHoa::retry()
{
    // Starts again from the first service. Clearing asked_ lets tiles still marked as under way be
    // requested anew, and clearing pictures_ makes the whole frame load afresh.
    service_ = 0;
    asked_.clear();
    pictures_.clear();
    requestTiles();
    refreshOverlay();
    update();
}

// Called after each move, zoom or new route, so it must be cheap to repeat: tiles already held or
// under way are skipped. The continuations take this as their context, so they run on the widget's
// thread and are dropped if the widget is gone.
void BanDoSoHoa::requestTiles()
{
    if (!khung_ || service_ >= kSoDichVu || !tiles_) {
        return;
    }
    const int service = service_;
    for (const ONenTrenKhung& tile : oCuaKhung(*khung_)) {
        // The service leads the key, so tile 5/25/14 is "0/5/25/14" from the first service and
        // "1/5/25/14" from the second, and their pictures never mix. soONenDaCo and paintEvent
        // build the same key and must stay in step with it.
        const QString key =
            QStringLiteral("%1/%2/%3/%4").arg(service).arg(tile.z).arg(tile.x).arg(tile.y);
        if (pictures_.contains(key) || asked_.contains(key)) {
            continue;
        }
        asked_.insert(key);
        if (service == 0) {
            tiles_->tai_o_nen(tile.z, static_cast<double>(tile.x), static_cast<double>(tile.y))
                .then(this, [this, key](const host::KetQuaVanBan& answer) {
                    std::optional<QPixmap> picture;
                    const QString prefix = QStringLiteral("data:image/png;base64,");
                    // The first service answers with text: a PNG as a base64 data URL. A failed
                    // answer, an absent value, another prefix or bytes that do not decode all
                    // leave picture empty, which tileArrived takes as a failing tile.
                    if (answer.ok() && answer.giaTri() && answer.giaTri()->startsWith(prefix)) {
                        QPixmap read;
                        if (read.loadFromData(QByteArray::fromBase64(
                                answer.giaTri()->mid(prefix.size()).toLatin1()))) {
                            picture = read;
                        }
                    }
                    tileArrived(0, key, picture);
                });
        } else {
            // Filled in on a copy, so the placeholders in esriPattern_ are still there for the
            // next tile.
            QString address = esriPattern_;
            address.replace(QLatin1String("{z}"), QString::number(tile.z))
                .replace(QLatin1String("{x}"), QString::number(tile.x))
                .replace(QLatin1String("{y}"), QString::number(tile.y));
            tiles_->taiAnh(QUrl(address)).then(this, [this, key](const host::KetQuaAnh& answer) {
                std::optional<QPixmap> picture;
                QPixmap read;
                if (answer.ok() && read.loadFromData(answer.giaTri())) {
                    picture = read;
                }
                tileArrived(1, key, picture);
            });
        }
    }
}

void BanDoSoHoa::tileArrived(int service, const QString& key, const std::optional<QPixmap>& picture)
{
    asked_.remove(key);
    // An answer from a service already left is dropped. If three tiles of service 0 fail, the
    // first failure raises service_ to 1 and the other two, still carrying 0, change nothing;
    // without this check they would use up the second service as well.
    if (service != service_) {
        return;
    }
    if (!picture) {
        // A failing tile hands the map to the next service, and after the last to the sketch alone.
        ++service_;
        // The tiles in view are asked for again at once, now from the new service; after the last
        // service this call returns without asking.
        requestTiles();
        refreshOverlay();
        update();
        return;
    }
    pictures_.insert(key, *picture);
    update();
}

void BanDoSoHoa::refreshOverlay()
{
    credit_->setText(banQuyen());
    credit_->setVisible(service_ < kSoDichVu && khung_.has_value());
    // The size has to follow the new text before the label is placed, since its position is
    // measured from the right and bottom edges. The message below follows the same order.
    credit_->adjustSize();
    credit_->move(width() - credit_->width() - 2,
                  (service_ < kSoDichVu ? height() : fallback_->y()) - credit_->height() - 2);
    fallback_->setVisible(service_ >= kSoDichVu && khung_.has_value());
    const QString text = thongBao();
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
    message_->adjustSize();
    message_->move((width() - message_->width()) / 2, (height() - message_->height()) / 2);
    for (QPushButton* button : {zoomIn_, zoomOut_, fitButton_}) {
        button->setEnabled(khung_.has_value());
    }
}

// Gives one entry for each segment, empty when there is no frame, so that an index here is also
// the index into shapes_ and cungDuong_.
std::vector<std::vector<DiemPx>> BanDoSoHoa::shapesInFrame() const
{
    std::vector<std::vector<DiemPx>> frame;
    for (const auto& shape : shapes_) {
        std::vector<DiemPx> line;
        if (khung_) {
            for (const DiemToaDo& point : shape) {
                line.push_back(trenKhung(*khung_, point));
            }
        }
        frame.push_back(std::move(line));
    }
    return frame;
}

// The source comes first and a missing end is left out, so ends[0] is the construction site when
// only that one is known. paintEvent counts its way through the list for this reason.
std::vector<DiemPx> BanDoSoHoa::endsInFrame() const
{
    std::vector<DiemPx> ends;
    if (khung_) {
        for (const auto& end : {nguon_, congTrinh_}) {
            if (end) {
                ends.push_back(trenKhung(*khung_, *end));
            }
        }
    }
    return ends;
}

// Finds the segment under a point, for clicks and tooltips. Badges are tried before lines, as they
// are painted on top and may lie over another segment's line.
std::optional<std::size_t> BanDoSoHoa::doanTai(QPointF at) const
{
    const auto shapes = shapesInFrame();
    for (const HuyHieuDoan& badge : huyHieuCacDoan(shapes, endsInFrame())) {
        // The circle is drawn with a radius of 8 px; 2 px more make it easier to hit. Badge
        // numbers start at 1, so badge 3 is segment index 2.
        if (std::hypot(at.x() - badge.viTri.x, at.y() - badge.viTri.y) <= 10) {
            return static_cast<std::size_t>(badge.soDoan - 1);
        }
    }
    std::optional<std::size_t> nearest;
    // A line counts only when closer than 7 px. Each nearer one lowers the limit: with segments at
    // 5 and 3 px the second wins, and on equal distances the earlier segment stays.
    double best = 7;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t k = 1; k < shapes[i].size(); ++k) {
            const double d = distanceToLine(at, qt(shapes[i][k - 1]), qt(shapes[i][k]));
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
    }
    return nearest;
}

void BanDoSoHoa::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xe9, 0xec, 0xef));
    // Everything below may read khung_ without checking it again, down to the scale bar.
    if (!khung_) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const ONenTrenKhung& tile : oCuaKhung(*khung_)) {
        const auto found = pictures_.constFind(
            QStringLiteral("%1/%2/%3/%4").arg(service_).arg(tile.z).arg(tile.x).arg(tile.y));
        if (found != pictures_.constEnd()) {
            // The whole picture is stretched over a square of 256 px, whatever its own pixel size.
            // A tile not yet there leaves the grey background showing.
            painter.drawPixmap(QRectF(tile.trai, tile.tren, 256, 256), *found,
                               QRectF(found->rect()));
        }
    }
    painter.setRenderHint(QPainter::Antialiasing);

    const auto shapes = shapesInFrame();
    const auto ends = endsInFrame();
    const bool anyShape = std::any_of(shapes.begin(), shapes.end(),
                                      [](const auto& shape) { return shape.size() >= 2; });
    // With no shape to draw, a dashed straight line joins the two ends. Both are known here, so
    // ends holds exactly the two entries used.
    if (!anyShape && nguon_ && congTrinh_) {
        painter.setPen(QPen(QColor(0x49, 0x50, 0x57), 3, Qt::DashLine, Qt::RoundCap));
        painter.drawLine(qt(ends[0]), qt(ends[1]));
    }
    // All white outlines go down in the first pass and all colours in the second, so the outline
    // of one segment cannot cut across the colour of another. The outline shows 1.5 px on each
    // side of a line (7 against 4), and 2 px when the segment is chosen (10 against 6).
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (shapes[i].size() < 2) {
                continue;
            }
            QPainterPath path(qt(shapes[i].front()));
            for (std::size_t k = 1; k < shapes[i].size(); ++k) {
                path.lineTo(qt(shapes[i][k]));
            }
            // An empty selection equals no index, so nothing is highlighted then.
            const bool chosen = selected_ == i;
            painter.setBrush(Qt::NoBrush);
            if (pass == 0) {
                painter.setPen(
                    QPen(Qt::white, chosen ? 10 : 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            } else {
                painter.setPen(QPen(mauLoaiDuong(loaiCuaDoan(cungDuong_[i])), chosen ? 6 : 4,
                                    Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            }
            painter.drawPath(path);
        }
    }
    QFont small = font();
    small.setPixelSize(10);
    small.setBold(true);
    painter.setFont(small);
    for (const HuyHieuDoan& badge : huyHieuCacDoan(shapes, ends)) {
        const QRectF circle(badge.viTri.x - 8, badge.viTri.y - 8, 16, 16);
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(
            mauLoaiDuong(loaiCuaDoan(cungDuong_[static_cast<std::size_t>(badge.soDoan - 1)])));
        painter.drawEllipse(circle);
        painter.setPen(Qt::white);
        painter.drawText(circle, Qt::AlignCenter, QString::number(badge.soDoan));
    }

    // Draws a name 9 px to the right of a point, centred on its height, on a pale box that keeps
    // it readable over the tiles. It leaves its own font, pen and brush in the painter, so later
    // drawing has to set what it needs.
    const auto label = [&](QPointF at, const QString& text) {
        QFont bold = font();
        bold.setPixelSize(11);
        bold.setBold(true);
        painter.setFont(bold);
        const QRectF box = QFontMetricsF(bold).boundingRect(text).adjusted(-3, -1, 3, 1);
        const QRectF placed(at.x() + 9, at.y() - box.height() / 2, box.width(), box.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 210));
        painter.drawRoundedRect(placed, 3, 3);
        painter.setPen(QColor(0x21, 0x25, 0x29));
        painter.drawText(placed, Qt::AlignCenter, text);
    };
    // Position of the next end in ends. With both known, the source reads entry 0 and the site
    // entry 1; with the site alone, end is still 0 and that is its entry.
    std::size_t end = 0;
    if (nguon_) {
        const QPointF at = qt(ends[end++]);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(QColor(0x1c, 0x7e, 0xd6));
        painter.drawEllipse(at, 7, 7);
        label(at, QStringLiteral("Nguồn mua"));
    }
    if (congTrinh_) {
        const QPointF at = qt(ends[end]);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(QColor(0xc9, 0x2a, 0x2a));
        painter.drawRect(QRectF(at.x() - 7, at.y() - 7, 14, 14));
        label(at, QStringLiteral("Công trình"));
    }

    // The scale bar at the bottom left, above the fallback line when it shows.
    const ThuocTyLe scale = thuocTyLe(*khung_, viDoThuoc(nguon_, congTrinh_, cungDuong_));
    const double baseY = (fallback_->isVisible() ? fallback_->y() : height()) - 12.0;
    QFont scaleFont = font();
    scaleFont.setPixelSize(10);
    painter.setFont(scaleFont);
    painter.setPen(QPen(QColor(0x21, 0x25, 0x29), 2));
    // The bar is doDai pixels long from x = 10, with a 5 px tick at each end; its label sits just
    // above it, between the ticks.
    painter.drawLine(QPointF(10, baseY), QPointF(10 + scale.doDai, baseY));
    painter.drawLine(QPointF(10, baseY - 5), QPointF(10, baseY));
    painter.drawLine(QPointF(10 + scale.doDai, baseY - 5), QPointF(10 + scale.doDai, baseY));
    painter.drawText(QPointF(14, baseY - 4), QString::fromStdString(scale.nhan));

    // The north arrow.
    const QPointF tip(width() - 20.0, 10);
    // Four corners make the arrow: the tip, two wings 18 px down and 7 px to either side, and a
    // notch 13 px down the middle.
    QPainterPath arrow(tip);
    arrow.lineTo(tip + QPointF(7, 18));
    arrow.lineTo(tip + QPointF(0, 13));
    arrow.lineTo(tip + QPointF(-7, 18));
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x21, 0x25, 0x29));
    painter.drawPath(arrow);
    QFont north = font();
    north.setPixelSize(11);
    north.setBold(true);
    painter.setFont(north);
    painter.setPen(QColor(0x21, 0x25, 0x29));
    // The letter takes up y = 28 to 42, which leaves 6 px before the legend box at 48.
    painter.drawText(QRectF(tip.x() - 10, tip.y() + 18, 20, 14), Qt::AlignCenter,
                     QStringLiteral("B"));

    // The legend at the top right, under the arrow.
    const std::vector<std::string> legend = chuGiaiLoaiDuong(cungDuong_);
    // The colours explained here appear only on drawn segments, so there is no legend while just
    // the dashed line shows.
    if (anyShape && !legend.empty()) {
        QFont legendFont = font();
        legendFont.setPixelSize(10);
        painter.setFont(legendFont);
        const QFontMetricsF metrics(legendFont);
        double widest = 0;
        for (const std::string& line : legend) {
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
        }
        const double rowHeight = metrics.height() + 2;
        // The box is as wide as the longest text plus 26 px, for the colour stroke and margins,
        // and ends 8 px from the right edge. Three rows of 14 px make it 3 * 14 + 6 = 48 px high.
        const QRectF box(width() - widest - 34, 48, widest + 26,
                         rowHeight * static_cast<double>(legend.size()) + 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 215));
        painter.drawRoundedRect(box, 3, 3);
        double y = box.top() + 3;
        for (const std::string& line : legend) {
            // The road type is read from the second character of the legend text, so each line
            // needs a digit there: '3' gives 3 and the third colour. A change to the wording made
            // by chuGiaiLoaiDuong must keep that digit in place.
            const int loai = line[1] - '0';
            painter.setPen(QPen(mauLoaiDuong(loai), 4, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(box.left() + 5, y + rowHeight / 2),
                             QPointF(box.left() + 17, y + rowHeight / 2));
            painter.setPen(QColor(0x21, 0x25, 0x29));
            painter.drawText(QRectF(box.left() + 21, y, widest + 4, rowHeight), Qt::AlignVCenter,
                             QString::fromStdString(line));
            y += rowHeight;
        }
    }
}

void BanDoSoHoa::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressedAt_ = event->position();
        lastAt_ = event->position();
        dragged_ = false;
    }
    QWidget::mousePressEvent(event);
}

// Pans the map while the left button is held. Mouse tracking also sends moves with no button down,
// which the checks on pressedAt_ and buttons() filter out.
void BanDoSoHoa::mouseMoveEvent(QMouseEvent* event)
{
    if (pressedAt_ && khung_ && (event->buttons() & Qt::LeftButton)) {
        const QPointF moved = event->position() - lastAt_;
        // Movement of up to 3 px still counts as a click, so a shaky hand can select a segment.
        // Pressed at (100,100), a move to (102,100) does nothing; at (105,100) the drag begins and
        // takes the full 5 px, because lastAt_ has stayed at the press point. Once begun, the drag
        // goes on even back near the start.
        if (dragged_ || std::hypot(event->position().x() - pressedAt_->x(),
                                   event->position().y() - pressedAt_->y()) > 3) {
            dragged_ = true;
            // The centre moves against the pointer, so the map follows the hand: 5 px to the right
            // lowers tam.x by 5.
            khung_->tam.x -= moved.x();
            khung_->tam.y -= moved.y();
            lastAt_ = event->position();
            setCursor(Qt::ClosedHandCursor);
            requestTiles();
            update();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void BanDoSoHoa::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && pressedAt_) {
        // Only a press without a drag selects. A click away from all segments keeps the present
        // selection and emits nothing.
        if (!dragged_) {
            if (const auto doan = doanTai(event->position())) {
                chonDoan(*doan);
                emit doanDuocChon(*doan);
            }
        }
        unsetCursor();
        // Ends the press, so later moves do not pan until the left button goes down again.
        pressedAt_.reset();
        dragged_ = false;
    }
    QWidget::mouseReleaseEvent(event);
}

bool BanDoSoHoa::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The tooltip names the segment under the pointer, numbered from 1 like the badges: index
        // 0 is passed to nhanDoan as 1. Away from the segments an earlier tip is hidden.
        if (const auto doan = doanTai(help->pos())) {
            QToolTip::showText(help->globalPos(),
                               plainTip(QString::fromStdString(
                                   nhanDoan(static_cast<int>(*doan) + 1, cungDuong_[*doan]))),
                               this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace velor::ui
