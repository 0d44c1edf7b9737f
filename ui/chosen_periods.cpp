/*
 * Puts into words which material table and wage document a project uses, and keeps the result
 * between calls. of() returns the kept texts while the two settings it depends on are unchanged;
 * otherwise it opens a price source through priceSource() and builds the tip, the status and the
 * error flag again.
 */
#include "ui/chosen_periods.h"

#include <QStringList>

#include "core/prices/chon_ky.h"
#include "core/prices/doc_ky_gia.h"

namespace velor::ui {

namespace {

QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The reader owns its copy of the data function, so the source can outlive the caller. A missing
// function and a file that cannot be served both give nullopt. An empty folder means a source
// without a local store.
std::shared_ptr<const NguonGia> priceSource(DataFiles data, const QString& storeFolder)
{
    return std::make_shared<NguonGiaTep>(
        [data = std::move(data)](std::string_view tep) -> std::optional<std::string> {
            if (!data) {
                return std::nullopt;
            }
            const std::optional<QByteArray> bytes = data(fromText(kThuMucBangGia) + fromText(tep));
            return bytes ? std::optional<std::string>(bytes->toStdString()) : std::nullopt;
        },
        storeFolder.isEmpty() ? std::nullopt
                              : std::optional<std::filesystem::path>(storeFolder.toStdString()));
}

ChosenPeriods::ChosenPeriods(DataFiles data, QString storeFolder)
    : data_(std::move(data)), store_(std::move(storeFolder))
{
}

const ChosenPeriods::Texts& ChosenPeriods::of(const json::Value& duAn)
{
    const json::Value& luong = duAn.get("luongNC");
    const json::Value& giaVL = duAn.get("giaVL");
    if (known_ && luong.sameAs(luong_) && giaVL.sameAs(giaVL_)) {
        return texts_;
    }
    // Marked as known before anything is read, so a failure is kept too: it is repeated until one
    // of the settings changes or forget() is called.
    known_ = true;
    luong_ = luong;
    giaVL_ = giaVL;

    const std::shared_ptr<const NguonGia> source = priceSource(data_, store_);
    const NguonGia& nguon = *source;

    texts_ = {};
    QStringList status;
    const std::string material = bangGiaVatLieuDangDung(duAn);
    texts_.tip =
        QStringLiteral("Bảng giá vật liệu: ") +
        (material.empty() ? QStringLiteral("chưa áp bảng giá công bố") : fromText(material));
    if (!material.empty()) {
        status << QStringLiteral("Giá vật liệu: ") + fromText(material);
    }

    const Result<std::optional<VungLuongDuAn>> wage = vungLuongDuAn(duAn, nguon);
    QString wageTip;
    if (!wage) {
        wageTip = fromText(wage.error().message);
        // The error replaces the whole status, including the material part added above; the tip
        // still has both lines.
        status = QStringList{wageTip};
        texts_.error = true;
    } else if (*wage) {
        wageTip = fromText((*wage)->moTa);
        status << QStringLiteral("Giá nhân công: ") + wageTip;
    } else {
        // Nothing applied yet: name the document the wage sheet would offer first.
        wageTip = QStringLiteral("chưa áp dụng");
        // Neither a failed listing nor an offered document touches the status or the error flag:
        // with no wage document applied, they appear only in the tip.
        if (const Result<std::vector<KyGia>> listed = lietKeKyGia(nguon); !listed) {
            wageTip = QStringLiteral("Không đọc được danh sách kỳ giá (") +
                      fromText(listed.error().message) + u')';
        } else if (const LuaChonLuong choice = chonVanBanLuong(duAn, *listed); choice.chon) {
            wageTip += QStringLiteral(" (có sẵn văn bản ") +
                       fromText(nhanVanBanLuong(choice.ungVien[*choice.chon])) + u')';
        }
    }
    texts_.tip += QStringLiteral("\nGiá nhân công: ") + wageTip;
    // With both applied the two parts are joined by " · "; with one there is no separator, and
    // with none the status is empty.
    texts_.status = status.join(QStringLiteral(" · "));
    return texts_;
}

}  // namespace velor::ui
