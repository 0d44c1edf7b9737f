#pragma once

// The dialog "Lắp giá vật liệu" without its widgets: the material tables it offers and the one it
// reads, the price area, one row per project material with what the user chose, typed or cleared
// since it opened, the texts and states of each row, the line chooser's entries, the notices, the
// footer, and the apply. The window only paints this and passes the user's actions on.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/formula/result.h"
#include "core/prices/khop_gia_vl.h"
#include "core/prices/ky_gia.h"
#include "core/prices/lap_gia_vl.h"
#include "core/prices/nguon_gia.h"

namespace velor {

// The chooser lists at most this many lines.
inline constexpr std::size_t kToiDaDongChon = 60;
// The options row lists at most this many dropped lines.
inline constexpr std::size_t kToiDaCanhBao = 200;

// One row as the dialog shows it.
struct HienDongLapGia {
    DongLapGia dong;  // the row with the user's choices in it
    // The "Tên trong bảng giá" button: the matched line's name, or what stands for it, and in
    // small text the line's packing and its area when that is not the chosen one.
    std::string nut;
    std::string nutPhu;
    bool boChonDuoc = false;  // the chooser offers "Bỏ chọn"
    // The factor field "1 <donVi> = [quyDoi] <donViBang>", when the line has no automatic one.
    bool coQuyDoi = false;
    std::string donViBang;
    std::vector<std::string> canhBao;
    // "Giá": the new price (bold) when a line is matched, else an input with its text.
    bool coDong = false;
    std::string giaMoi;
    std::string giaO;
    bool giaSai = false;  // the input's text is not a number
    // For a changed price: "Đang dùng <price>" and the change "+12,5%", up (1) or down (-1).
    std::string dangDung;
    std::string phanTram;
    int huong = 0;
};

// An entry of the line chooser.
struct MucChonDong {
    std::uint32_t dong = 0;
    std::string ten;
    std::string phu;  // packing, area, supplier and note, as far as they tell the entries apart
    std::string gia;  // two decimals, "/<unit>" when the line's unit is not the material's
};

struct KetQuaChonDong {
    std::vector<MucChonDong> muc;
    std::string trong;  // the text shown when there is no entry
};

// A notice above the table; `nut` is the text button it carries (empty for none).
struct ThongBaoLapGia {
    enum class Loai : std::uint8_t { BanKhac, ChuaCoBang, Loi, DangDoc, DongBo };
    Loai loai;
    std::string chu;
    std::string nut;
};

// A material table read for the dialog: its lines indexed and its dropped lines, or why it could
// not be read. Reading and indexing a large table takes a while, so this may run on any thread.
struct BangGiaDaDoc {
    std::shared_ptr<const BangGiaVatLieu> duLieu;
    std::vector<std::string> canhBao;
    std::string loi;
};
BangGiaDaDoc docBangGiaVatLieu(const NguonGia& nguon, const KyGia& ky);

class HopLapGiaVatLieu {
public:
    // Whether a chosen table is read at once, or handed in later through nhanBang.
    enum class CachDoc : std::uint8_t { Ngay, Sau };

    // `daNho`: the remembered choices of this machine ({province → {material key → line}}; any
    // other value counts as none); `chonTruoc`: the sha256 of a table to show first.
    HopLapGiaVatLieu(json::Value duAn, std::vector<VatLieuCanGia> vatLieu,
                     std::shared_ptr<const NguonGia> nguon, json::Value daNho,
                     std::string chonTruoc = {}, CachDoc cach = CachDoc::Ngay);

    // With CachDoc::Sau: the chosen table waiting to be read ("Đang mở bảng giá…"), and the read
    // table handed in. A table handed in for a table no longer chosen is dropped: the newest
    // choice wins.
    std::optional<KyGia> canDoc() const;
    bool dangDoc() const { return canDoc().has_value(); }
    void nhanBang(const KyGia& ky, BangGiaDaDoc daDoc);
    const NguonGia& nguon() const { return *nguon_; }

    // The tables offered, the label of each ("<label> (<vanBan>)") and the one shown.
    const std::vector<KyGia>& bangGia() const { return bang_; }
    std::string nhanBang(std::size_t k) const;
    std::optional<std::size_t> bangDangChon() const { return chon_; }
    void chonBang(std::size_t k);

    // Whether a table is read (else nothing can be applied).
    bool coBang() const { return duLieu_ != nullptr; }
    // The areas of the table (code, name), the chosen one ("" for all areas) and choosing one.
    std::vector<std::pair<std::string, std::string>> khuVuc() const;
    const std::string& khuVucChon() const { return khuVuc_; }
    void chonKhuVuc(std::string ma);

    // The subtitle before its button "Đổi" / "Thu gọn", and the options row open or not.
    std::string phuDe() const;
    bool moTuyChon() const { return moTuyChon_; }
    void doiTuyChon() { moTuyChon_ = !moTuyChon_; }
    std::vector<ThongBaoLapGia> thongBao() const;
    // "Xem thay đổi": shows the other version of the applied table.
    void xemBanKhac();
    // The dropped lines of the table's check (at most kToiDaCanhBao).
    std::vector<std::string> canhBaoDongBo() const;

    std::vector<HienDongLapGia> dong() const;
    // The user's actions on the row of a material code.
    void chonDong(const std::string& ma, std::uint32_t dong);
    void boChon(const std::string& ma);
    void goGia(const std::string& ma, std::string text);
    void goQuyDoi(const std::string& ma, std::string text);

    // The chooser of a row for the text in its search box.
    KetQuaChonDong chonDongCho(const std::string& ma, std::string_view tim) const;

    // "Còn <n> vật liệu chưa có giá" or "Vật liệu nào cũng đã có giá", and whether "Lắp giá" can
    // be pressed.
    std::string chanTrang() const;
    bool lapGiaDuoc() const;

    // "Lắp giá" on a document (the current one when it is applied), and the remembered choices
    // with this table's new matches added under its province.
    json::Value lapGia(const json::Value& duAn) const;
    json::Value daNhoSauLap() const;

private:
    struct Chon {
        std::optional<json::Value> khop;  // a chosen line's reference, or null after "Bỏ chọn"
        std::optional<std::string> giaGo;
    };

    void docBang();
    void datBang(BangGiaDaDoc daDoc);
    void chonKhuVucTuDong();
    DongLapGia dongVoiChon(const DongLapGia& tuDong) const;
    std::string tenKhuVuc(std::string_view ma) const;
    const KyGia* banKhac() const;
    std::map<std::string, std::string> giaDaGo() const;
    std::set<std::string> maBoChon() const;

    json::Value duAn_;
    std::vector<VatLieuCanGia> vatLieu_;
    std::shared_ptr<const NguonGia> nguon_;
    json::Value daNho_;
    std::vector<KyGia> tatCa_;  // every listed period, unmerged
    std::string loiDanhSach_;
    std::vector<KyGia> bang_;
    std::optional<std::size_t> chon_;
    CachDoc cach_ = CachDoc::Ngay;
    bool dangDoc_ = false;
    std::shared_ptr<const BangGiaVatLieu> duLieu_;
    std::vector<std::string> canhBao_;
    std::string loiDoc_;
    std::string khuVuc_;
    bool moTuyChon_ = false;
    std::vector<DongLapGia> tuDong_;  // the automatic rows of the table and area
    std::map<std::string, Chon> chonCua_;
};

}  // namespace velor
