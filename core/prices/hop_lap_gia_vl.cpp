/*
 * Prices a project's materials from a chosen price table and decides what the dialog shows. The
 * constructor lists the tables and picks one; docBang then reads it at once or waits for nhanBang
 * to deliver it, and datBang picks an area, which makes chonKhuVuc match every material into
 * tuDong_. The user's own choices stay apart in chonCua_, keyed by material code, and dong lays
 * them over the automatic rows on each call. lapGia and daNhoSauLap work from those merged rows,
 * so what is written agrees with what is shown.
 */
#include "core/prices/hop_lap_gia_vl.h"

#include <algorithm>

#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/prices/chon_ky.h"
#include "core/prices/doc_ky_gia.h"
#include "core/prices/ten_trong_van_ban.h"

namespace velor {
namespace {

std::string_view text(const json::Value& value, std::string_view key)
{
    return value.get(key).stringOr();
}

// Empty parts leave no separator behind: "A", "" and "B" give "A · B".
std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& part : parts) {
        if (part.empty()) {
            continue;
        }
        out += out.empty() ? part : " · " + part;
    }
    return out;
}

// A blank text counts as a value of its own, so one filled line and one blank line already give 2.
std::size_t distinct(const std::vector<std::uint32_t>& lines, const BangGiaVatLieu& bang,
                     std::string_view key)
{
    std::set<std::string_view> seen;
    for (const std::uint32_t k : lines) {
        seen.insert(text(bang.line(k), key));
    }
    return seen.size();
}

}  // namespace

// A daNho that is not an object is replaced by an empty one, so later lookups and setIn start from
// an object. If listing fails, bang_ stays empty and chon_ unset, and thongBao shows the error.
HopLapGiaVatLieu::HopLapGiaVatLieu(json::Value duAn, std::vector<VatLieuCanGia> vatLieu,
                                   std::shared_ptr<const NguonGia> nguon, json::Value daNho,
                                   std::string chonTruoc, CachDoc cach)
    : duAn_(std::move(duAn)), vatLieu_(std::move(vatLieu)), nguon_(std::move(nguon)),
      daNho_(daNho.isObject() ? std::move(daNho) : json::Value(json::Object{})), cach_(cach)
{
    Result<std::vector<KyGia>> listed = lietKeKyGia(*nguon_);
    if (!listed) {
        loiDanhSach_ = listed.error().message;
        return;
    }
    tatCa_ = std::move(listed.value());
    for (KyGia& ky : gopKyGia(tatCa_)) {
        if (ky.loai == "vat-lieu") {
            bang_.push_back(std::move(ky));
        }
    }
    // The document's own version stays offered when a newer one replaced it in the merged list.
    const std::string_view applied = json::getIn(duAn_, {"giaVL", "dangDung", "sha256"}).stringOr();
    // An empty hash matches nothing, so an empty chonTruoc simply falls through to the next rule.
    // The lambda keeps only a view, so the text behind it must outlive the search.
    const auto hasSha = [](std::string_view sha) {
        return [sha](const KyGia& ky) { return !sha.empty() && ky.sha256 == sha; };
    };
    if (!applied.empty() && std::none_of(bang_.begin(), bang_.end(), hasSha(applied))) {
        // Searched in tatCa_, the list before merging. That list is not filtered by kind, hence
        // the test of loai.
        const auto own = std::find_if(tatCa_.begin(), tatCa_.end(), hasSha(applied));
        if (own != tatCa_.end() && own->loai == "vat-lieu") {
            bang_.push_back(*own);
        }
    }
    if (bang_.empty()) {
        return;
    }
    const auto at = [&](auto match) -> std::optional<std::size_t> {
        const auto found = std::find_if(bang_.begin(), bang_.end(), match);
        return found == bang_.end()
                   ? std::nullopt
                   : std::optional(static_cast<std::size_t>(found - bang_.begin()));
    };
    // The first rule that finds a table wins: the one asked for, the one the document uses, the
    // first of a project province in the order of tinhCuaDuAn, and at last index 0. From here on
    // chon_ is set whenever bang_ is not empty.
    chon_ = at(hasSha(chonTruoc));
    if (!chon_) {
        chon_ = at(hasSha(applied));
    }
    for (const std::string& province : tinhCuaDuAn(duAn_)) {
        if (!chon_) {
            chon_ = at([&](const KyGia& ky) { return ky.maTinh == province; });
        }
    }
    if (!chon_) {
        chon_ = 0;
    }
    docBang();
}

std::string HopLapGiaVatLieu::nhanBang(std::size_t k) const
{
    return nhanBangGiaVatLieu(bang_.at(k)) + " (" + bang_.at(k).vanBan + ")";
}

void HopLapGiaVatLieu::chonBang(std::size_t k)
{
    if (k >= bang_.size()) {
        return;
    }
    chon_ = k;
    // The lines chosen belong to the table left; typed prices stay.
    for (auto& [code, choice] : chonCua_) {
        // Having no value sends the row back to automatic matching, while a null value inside
        // would mean that the user refused a line. Refusals made with boChon are therefore
        // forgotten here too.
        choice.khop.reset();
    }
    docBang();
}

// Uses no state of the dialog, so the caller can do the reading itself and hand the result to
// nhanBang. On failure only loi is filled, and the null duLieu is what the other methods test for.
BangGiaDaDoc docBangGiaVatLieu(const NguonGia& nguon, const KyGia& ky)
{
    BangGiaDaDoc out;
    Result<DuLieuKy> read = docKyGia(nguon, ky);
    if (!read) {
        out.loi = read.error().message;
        return out;
    }
    out.canhBao = std::move(read.value().canhBao);
    out.duLieu = std::make_shared<const BangGiaVatLieu>(std::move(read.value().duLieu));
    return out;
}

// Needs chon_ to be set. The old table and its rows go first, because row numbers of one table
// mean nothing in another. With CachDoc::Sau nothing is read here: dangDoc_ stays set, canDoc
// names the table wanted and nhanBang takes the result.
void HopLapGiaVatLieu::docBang()
{
    duLieu_.reset();
    canhBao_.clear();
    loiDoc_.clear();
    tuDong_.clear();
    if (cach_ == CachDoc::Sau) {
        dangDoc_ = true;
        return;
    }
    datBang(docBangGiaVatLieu(*nguon_, bang_.at(*chon_)));
}

void HopLapGiaVatLieu::datBang(BangGiaDaDoc daDoc)
{
    dangDoc_ = false;
    canhBao_ = std::move(daDoc.canhBao);
    loiDoc_ = std::move(daDoc.loi);
    duLieu_ = std::move(daDoc.duLieu);
    // Without a table the rows stay empty, since docBang has already cleared tuDong_.
    if (duLieu_ != nullptr) {
        chonKhuVucTuDong();
    }
}

std::optional<KyGia> HopLapGiaVatLieu::canDoc() const
{
    return dangDoc_ && chon_ ? std::optional(bang_.at(*chon_)) : std::nullopt;
}

// Drops a result that arrives after the user has moved to another table. Accepting one clears
// dangDoc_, so a second delivery of the same table is ignored as well.
void HopLapGiaVatLieu::nhanBang(const KyGia& ky, BangGiaDaDoc daDoc)
{
    // Two entries of one file read the same.
    if (dangDoc_ && chon_ && bang_.at(*chon_).sha256 == ky.sha256 &&
        bang_.at(*chon_).tep == ky.tep && bang_.at(*chon_).daTai == ky.daTai) {
        datBang(std::move(daDoc));
    }
}

std::vector<std::pair<std::string, std::string>> HopLapGiaVatLieu::khuVuc() const
{
    std::vector<std::pair<std::string, std::string>> out;
    if (duLieu_ != nullptr) {
        if (const json::Array* areas = duLieu_->duLieu().get("khuVuc").asArray()) {
            for (const json::Value& area : *areas) {
                out.emplace_back(text(area, "ma"), text(area, "ten"));
            }
        }
    }
    return out;
}

// Takes the area recorded in the document if it fits, otherwise the one area named in the
// project's address. An empty area stands for all of them.
void HopLapGiaVatLieu::chonKhuVucTuDong()
{
    const auto areas = khuVuc();
    const KyGia& ky = bang_.at(*chon_);
    const std::string_view recorded = json::getIn(duAn_, {"giaVL", "khuVuc"}).stringOr();
    const bool sameProvince =
        json::getIn(duAn_, {"giaVL", "dangDung", "maTinh"}).stringOr() == ky.maTinh;
    std::string area;
    // An area code recorded for another province is not reused, even if this table happens to have
    // the same code.
    if (sameProvince && std::any_of(areas.begin(), areas.end(),
                                    [&](const auto& a) { return a.first == recorded; })) {
        area = std::string(recorded);
    } else {
        const std::string address = dangSoTen(duAn_.get("diaDiem").stringOr());
        std::vector<std::string> named;
        for (const auto& [code, name] : areas) {
            const std::string form = dangSoTen(name);
            if (!form.empty() && coNguyenTu(address, form)) {
                named.push_back(code);
            }
        }
        // An address that names two areas does not settle the matter, so the area stays empty and
        // the options are opened below.
        if (named.size() == 1) {
            area = named.front();
        }
    }
    // The options open when there are several areas and none could be chosen; a later table does
    // not close them here. This has to come before area is moved away in the next call.
    moTuyChon_ = moTuyChon_ || (area.empty() && areas.size() > 1);
    chonKhuVuc(std::move(area));
}

// Matches all materials again, because the area takes part in the matching. chonCua_ is not
// touched, so choices made by hand outlast a change of area. Before a table is read the code is
// only stored.
void HopLapGiaVatLieu::chonKhuVuc(std::string ma)
{
    khuVuc_ = std::move(ma);
    if (duLieu_ == nullptr) {
        return;
    }
    // Remembered matches are kept by province, so those of one province are not used for the table
    // of another.
    const json::Value& remembered = daNho_.get(bang_.at(*chon_).maTinh);
    tuDong_ = dongLapGia(duAn_, *duLieu_, vatLieu_, khuVuc_,
                         remembered.isObject() ? remembered : json::Value(json::Object{}));
}

// A code the table does not list is shown as it is.
std::string HopLapGiaVatLieu::tenKhuVuc(std::string_view ma) const
{
    for (const auto& [code, name] : khuVuc()) {
        if (code == ma) {
            return name;
        }
    }
    return std::string(ma);
}

std::string HopLapGiaVatLieu::phuDe() const
{
    if (!chon_) {
        return {};
    }
    std::string out = nhanBangGiaVatLieu(bang_.at(*chon_));
    if (!khuVuc().empty()) {
        out += ", " + (khuVuc_.empty() ? std::string("tất cả khu vực") : tenKhuVuc(khuVuc_));
    }
    return out + ". ";
}

// Same province and period but another hash means another version of the document's table. The one
// being viewed is passed over, so the notice goes away once it is opened. The pointer leads into
// bang_, which is what lets xemBanKhac turn it into an index.
const KyGia* HopLapGiaVatLieu::banKhac() const
{
    const json::Value& applied = json::getIn(duAn_, {"giaVL", "dangDung"});
    if (!applied.isObject()) {
        return nullptr;
    }
    for (const KyGia& ky : bang_) {
        if (ky.maTinh == text(applied, "maTinh") && ky.ky == text(applied, "ky") &&
            ky.sha256 != text(applied, "sha256") &&
            (!chon_ || bang_.at(*chon_).sha256 != ky.sha256)) {
            return &ky;
        }
    }
    return nullptr;
}

void HopLapGiaVatLieu::xemBanKhac()
{
    if (const KyGia* other = banKhac()) {
        chonBang(static_cast<std::size_t>(other - bang_.data()));
    }
}

std::vector<ThongBaoLapGia> HopLapGiaVatLieu::thongBao() const
{
    using Loai = ThongBaoLapGia::Loai;
    std::vector<ThongBaoLapGia> out;
    if (const KyGia* other = banKhac()) {
        out.push_back({Loai::BanKhac,
                       "Kỳ này đã có " +
                           (other->phienBan ? "phiên bản " + std::to_string(*other->phienBan)
                                            : std::string("bản mới")) +
                           ". ",
                       "Xem thay đổi"});
    }
    // A failed listing leaves bang_ empty too, so the error is tested first and the offer to
    // download is not shown beside it.
    if (!loiDanhSach_.empty()) {
        out.push_back({Loai::Loi, loiDanhSach_, {}});
    } else if (bang_.empty()) {
        out.push_back({Loai::ChuaCoBang, "Máy chưa có bảng giá vật liệu nào. ", "Tải giá tỉnh…"});
    }
    if (dangDoc_) {
        out.push_back({Loai::DangDoc, "Đang mở bảng giá…", {}});
    }
    if (!loiDoc_.empty()) {
        out.push_back({Loai::Loi, "Không đọc được bảng giá (" + loiDoc_ + ")", {}});
    }
    if (moTuyChon_ && !canhBao_.empty()) {
        out.push_back({Loai::DongBo,
                       std::to_string(canhBao_.size()) + " dòng giá đã bỏ vì số liệu hỏng",
                       {}});
    }
    return out;
}

// Gives at most kToiDaCanhBao warnings, while the count in thongBao covers all of them.
std::vector<std::string> HopLapGiaVatLieu::canhBaoDongBo() const
{
    return {canhBao_.begin(), canhBao_.begin() + static_cast<std::ptrdiff_t>(
                                                     std::min(canhBao_.size(), kToiDaCanhBao))};
}

// A Chon with neither khop nor giaGo means automatic. A khop holding an object names a line, and
// one holding null refuses any line. A typed price leaves khop unset, which becomes a null match
// below, so the row gives up its automatic line.
DongLapGia HopLapGiaVatLieu::dongVoiChon(const DongLapGia& tuDong) const
{
    const auto found = chonCua_.find(tuDong.vatLieu.ma);
    if (found == chonCua_.end() || duLieu_ == nullptr) {
        return tuDong;
    }
    const Chon& choice = found->second;
    if (!choice.khop && !choice.giaGo) {
        return tuDong;
    }
    DongLapGia row = tuDong;
    row.khop = choice.khop ? *choice.khop : json::Value();
    // The copied row still carries the state of the automatic match, so it has to be worked out
    // again after khop is replaced.
    datTrangThai(row, *duLieu_);
    return row;
}

// Costs a full pass over the materials on each call, and goQuyDoi, chanTrang, lapGiaDuoc, lapGia
// and daNhoSauLap all go through it to see the same rows as the table.
std::vector<HienDongLapGia> HopLapGiaVatLieu::dong() const
{
    std::vector<HienDongLapGia> out;
    for (const DongLapGia& automatic : tuDong_) {
        HienDongLapGia shown;
        shown.dong = dongVoiChon(automatic);
        const DongLapGia& row = shown.dong;
        const std::string& code = row.vatLieu.ma;
        const auto choice = chonCua_.find(code);
        const std::optional<std::string> typed =
            choice != chonCua_.end() ? choice->second.giaGo : std::nullopt;
        const std::string_view published = duAn_.get("giaThongBao").get(code).stringOr();
        shown.boChonDuoc = !row.khop.isNull();
        shown.coDong = row.dong.has_value();
        if (row.dong) {
            const json::Value& line = duLieu_->line(*row.dong);
            shown.nut = std::string(text(line, "ten"));
            const std::string_view area = text(line, "khuVuc");
            shown.nutPhu =
                joined({std::string(text(line, "quyCach")),
                        !area.empty() && area != khuVuc_ ? tenKhuVuc(area) : std::string()});
            // The user is asked for a conversion only when none can be derived from the material's
            // unit and the line.
            shown.coQuyDoi = !quyDoiTuDong(row.vatLieu.donVi, line).has_value();
            shown.donViBang = std::string(text(line, "donVi"));
            // The warning goes away once the row has a conversion, as the price is then no longer
            // taken for the pack as a whole.
            if (laDongDongGoi(line) && row.quyDoi.empty()) {
                shown.canhBao.push_back("Giá có thể tính cho cả \"" +
                                        std::string(text(line, "quyCach")) + "\", xem lại văn bản");
            }
            // A recorded charge counts only if it reads as a number above zero; a missing,
            // unreadable or zero one raises no warning.
            const auto applied = [&](std::string_view record) {
                const std::optional<Decimal> value =
                    numberValue(json::getIn(duAn_, {record, "daAp", code}).stringOr());
                return value && *value > Decimal();
            };
            if (text(line, "loaiGia") == "chan-cong-trinh" &&
                (applied("cuocOto") || applied("cuocBo"))) {
                shown.canhBao.emplace_back(
                    "Giá đã đến chân công trình mà vật liệu này đang cộng thêm cước");
            }
            shown.giaMoi = formatNumberOrZero(row.giaMoi, 0);
        } else {
            // Typed text wins even when it is empty, so clearing the box does not bring back the
            // price recorded in the document.
            shown.giaO = typed ? *typed : std::string(published);
            // A blank box is not an error, only text that does not read as a number.
            shown.giaSai = !trimBlanks(shown.giaO).empty() && !numberValue(shown.giaO);
            // The first case that fits gives the text, so a row with a price in its box does not
            // mention the candidates it also has.
            if (row.trangThai == "mat-dong") {
                shown.nut = "Dòng cũ không còn, chọn lại";
            } else if (!trimBlanks(shown.giaO).empty()) {
                shown.nut = "Giá gõ tay";
            } else if (row.soUngVien > 1) {
                shown.nut = "Chọn 1 trong " + std::to_string(row.soUngVien) + " giá";
            } else if (row.soUngVien == 1) {
                shown.nut = "Có 1 giá gần giống, bấm để xem";
            } else {
                shown.nut = "Không có trong bảng giá";
            }
        }
        if (row.trangThai == "doi" && row.giaHienTai && row.giaMoi) {
            shown.dangDung = "Đang dùng " + formatNumberOrZero(row.giaHienTai, 4);
            // The test keeps the division away from a zero price. From 200000 to 230000 the change
            // is 30000 / 200000 * 100 = 15, shown with a plus sign and huong 1; a fall brings its
            // own minus sign.
            if (*row.giaHienTai > Decimal()) {
                const Decimal change =
                    (*row.giaMoi - *row.giaHienTai) / *row.giaHienTai * Decimal(100);
                shown.phanTram = (change > Decimal() ? "+" : "") + formatFixed(change, 1) + "%";
                shown.huong = change > Decimal() ? 1 : change < Decimal() ? -1 : 0;
            }
        }
        out.push_back(std::move(shown));
    }
    return out;
}

// Replaces the whole choice, so a price typed earlier for this material is dropped. An index
// beyond the table is ignored. What is kept is a reference made from the line, not its index, here
// without a conversion.
void HopLapGiaVatLieu::chonDong(const std::string& ma, std::uint32_t dong)
{
    if (duLieu_ == nullptr || dong >= duLieu_->dong().size()) {
        return;
    }
    chonCua_[ma] = Chon{thamChieuDong(duLieu_->line(dong), {}), std::nullopt};
}

// Stores a null value rather than no value: dongVoiChon then keeps the row without a line, where
// no value at all would bring the automatic match back. maBoChon looks for this null.
void HopLapGiaVatLieu::boChon(const std::string& ma)
{
    chonCua_[ma] = Chon{json::Value(), std::nullopt};
}

void HopLapGiaVatLieu::goGia(const std::string& ma, std::string typed)
{
    // A typed price is the row's price: whatever line was matched, it is no longer.
    chonCua_[ma] = Chon{std::nullopt, std::move(typed)};
}

// The conversion belongs to the line now shown, which may be an automatic match; saving it turns
// that match into the user's choice. A row without a line has nothing to convert, so the text is
// not kept.
void HopLapGiaVatLieu::goQuyDoi(const std::string& ma, std::string typed)
{
    for (const HienDongLapGia& shown : dong()) {
        if (shown.dong.vatLieu.ma != ma || !shown.dong.dong) {
            continue;
        }
        chonCua_[ma] =
            Chon{thamChieuDong(duLieu_->line(*shown.dong.dong), trimBlanks(typed)), std::nullopt};
        return;
    }
}

// A blank search offers suggestions for the material, any other text searches the table. An unread
// table or an unknown material code gives an empty result.
KetQuaChonDong HopLapGiaVatLieu::chonDongCho(const std::string& ma, std::string_view tim) const
{
    KetQuaChonDong out;
    if (duLieu_ == nullptr) {
        return out;
    }
    const auto row = std::find_if(tuDong_.begin(), tuDong_.end(),
                                  [&](const DongLapGia& r) { return r.vatLieu.ma == ma; });
    if (row == tuDong_.end()) {
        return out;
    }
    const VatLieuCanGia& material = row->vatLieu;
    std::vector<std::uint32_t> lines;
    const std::string_view query = trimBlanks(tim);
    if (query.empty()) {
        const json::Value& remembered = daNho_.get(bang_.at(*chon_).maTinh);
        // The match kept in the document goes ahead of the one remembered for the province; with
        // neither, the suggestions start from null.
        const json::Value& kept = json::getIn(duAn_, {"giaVL", "khop", ma});
        lines = goiYVatLieu(*duLieu_, material.ten, material.donVi, khuVuc_,
                            kept.isObject() ? kept
                            : remembered.isObject()
                                ? remembered.get(khoaVatLieu(material.ten, material.donVi))
                                : json::Value())
                    .ungVien;
        out.trong = "Bảng giá không có dòng nào gần tên này. Gõ từ khác để tìm.";
    } else {
        const std::vector<std::uint32_t> all =
            duLieu_->chiMuc().tim(query, TuyChonTim{duLieu_->dong().size(), false, {}});
        for (const std::uint32_t k : all) {
            const std::string_view area = text(duLieu_->line(k), "khuVuc");
            // A line without an area holds for every area, so it stays whichever one is chosen.
            if (khuVuc_.empty() || area.empty() || area == khuVuc_) {
                lines.push_back(k);
            }
        }
        // When the chosen area has no hit, those of other areas are offered instead of an empty
        // list, and phu names their area.
        if (lines.empty()) {
            lines = all;
        }
        out.trong = "Không tìm thấy, thử từ ngắn hơn.";
    }
    // Cut only after the area filter, so hits from elsewhere cannot push out those of the chosen
    // area.
    lines.resize(std::min(lines.size(), kToiDaDongChon));
    // Supplier and note are shown only where they help to tell the listed lines apart: if all come
    // from one supplier, its name is left out. Only the lines left after the cut are compared.
    const bool suppliers = distinct(lines, *duLieu_, "noiCungCap") > 1;
    const bool notes = distinct(lines, *duLieu_, "ghiChu") > 1;
    const std::string unit = chuanHoaDonVi(material.donVi);
    for (const std::uint32_t k : lines) {
        const json::Value& line = duLieu_->line(k);
        const std::string_view area = text(line, "khuVuc");
        MucChonDong entry;
        entry.dong = k;
        entry.ten = std::string(text(line, "ten"));
        entry.phu = joined({std::string(text(line, "quyCach")),
                            !area.empty() && area != khuVuc_ ? tenKhuVuc(area) : std::string(),
                            suppliers ? std::string(text(line, "noiCungCap")) : std::string(),
                            notes ? std::string(text(line, "ghiChu")) : std::string()});
        entry.gia = formatFixed(giaDong(line), 2);
        // A price for a unit other than the material's names that unit, so the two are not
        // compared as if they were alike.
        if (chuanHoaDonVi(text(line, "donVi")) != unit) {
            entry.gia += "/" + std::string(text(line, "donVi"));
        }
        out.muc.push_back(std::move(entry));
    }
    return out;
}

std::string HopLapGiaVatLieu::chanTrang() const
{
    std::size_t missing = 0;
    for (const HienDongLapGia& shown : dong()) {
        // Text in the box of a row without a line counts as a price, whether typed now or recorded
        // in the document. That it reads as a number is tested in lapGiaDuoc.
        const bool ownPrice = !shown.coDong && !trimBlanks(shown.giaO).empty();
        if (!shown.dong.giaMoi && !ownPrice) {
            ++missing;
        }
    }
    return missing == 0 ? "Vật liệu nào cũng đã có giá"
                        : "Còn " + std::to_string(missing) + " vật liệu chưa có giá";
}

// A box the user has emptied is included with an empty text, which tells it apart from a box never
// touched.
std::map<std::string, std::string> HopLapGiaVatLieu::giaDaGo() const
{
    std::map<std::string, std::string> out;
    for (const auto& [code, choice] : chonCua_) {
        if (choice.giaGo) {
            out[code] = std::string(trimBlanks(*choice.giaGo));
        }
    }
    return out;
}

std::set<std::string> HopLapGiaVatLieu::maBoChon() const
{
    std::set<std::string> out;
    for (const auto& [code, choice] : chonCua_) {
        if (choice.khop && choice.khop->isNull()) {
            out.insert(code);
        }
    }
    return out;
}

// Asks for a table that has been read, no unreadable price in a row without a line, and something
// to apply. An emptied box is enough for the last, since giaDaGo lists it too.
bool HopLapGiaVatLieu::lapGiaDuoc() const
{
    if (duLieu_ == nullptr) {
        return false;
    }
    bool some = !giaDaGo().empty();
    for (const HienDongLapGia& shown : dong()) {
        if (shown.giaSai && !shown.coDong) {
            return false;
        }
        some = some || shown.dong.giaMoi.has_value();
    }
    return some;
}

// Writes into the document passed in, while the rows were matched against duAn_. Call it only when
// lapGiaDuoc is true: a read table implies that chon_ is set.
json::Value HopLapGiaVatLieu::lapGia(const json::Value& duAn) const
{
    std::vector<DongLapGia> rows;
    for (const HienDongLapGia& shown : dong()) {
        rows.push_back(shown.dong);
    }
    return lapGiaVatLieu(duAn, bang_.at(*chon_), khuVuc_, rows, giaDaGo(), maBoChon()).duAn;
}

json::Value HopLapGiaVatLieu::daNhoSauLap() const
{
    std::vector<DongLapGia> rows;
    for (const HienDongLapGia& shown : dong()) {
        rows.push_back(shown.dong);
    }
    // Run only to learn which matches are worth remembering; the document it produces is
    // discarded, so typed prices and refusals are not passed.
    const KetQuaLapGia applied = lapGiaVatLieu(duAn_, bang_.at(*chon_), khuVuc_, rows);
    if (applied.daNhoThem.empty()) {
        return daNho_;
    }
    const std::string& province = bang_.at(*chon_).maTinh;
    json::Value own = daNho_.get(province);
    if (!own.isObject()) {
        own = json::Value(json::Object{});
    }
    // New matches are added to those the province already has, and other provinces keep theirs.
    // daNho_ itself is not changed, so the caller has to store the value returned.
    for (const auto& [key, match] : applied.daNhoThem) {
        own = json::setIn(own, {key}, match);
    }
    return json::setIn(daNho_, {province}, own);
}

}  // namespace velor
