#pragma once

// The print choices kept in the document (`inAn`): which sheets are ticked, in which order, the
// print mode and the page-number position, and the options remembered on this computer. Every
// change here is one document change under the merge key "inAn".

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "core/document/json_value.h"
#include "output/render_catalog.h"
#include "output/render_run.h"
#include "sheets/margins.h"

namespace velor::ui {

inline constexpr const char* kPrintChoicesKey = "inAn";
inline constexpr const char* kRememberedPrinterKey = "dutoan.mayIn";

// The catalog of the document's current mode.
std::vector<output::MucCatalog> catalogCuaCheDo(const json::Value& duAn);

// The entry of a key in either catalog; nothing when the document has no such sheet.
std::optional<output::MucCatalog> mucTheoKhoa(const json::Value& duAn, std::string_view key);

bool daTich(const json::Value& duAn, std::string_view key);

// Free mode appends the keys not yet in the print order (unticking removes them); tree mode takes
// them off the unticked list (unticking adds them).
json::Value tichMuc(const json::Value& duAn, std::span<const std::string> keys, bool tich);
// Sets or removes `cheDo`; the other mode's list stays.
json::Value doiCheDo(const json::Value& duAn, bool tuyY);
// The free mode's print order put into catalog order.
json::Value xepTheoCay(const json::Value& duAn);
// "duoi-giua", "duoi-phai", "tren-giua", or "" for no numbers.
json::Value datViTriSo(const json::Value& duAn, std::string_view viTri);

// The recommended range of each margin, in the order top, bottom, left, right.
struct KhoangLe {
    const char* ten;  // "Trên"
    double tu;
    double den;
};
std::span<const KhoangLe> khoangLe();
double& leThu(sheets::Le& le, std::size_t i);
double leThu(const sheets::Le& le, std::size_t i);
// "Lề trên, trái ngoài khoảng của Nghị định 30/2020/NĐ-CP. Vẫn in được.", or "" when all are in.
QString canhBaoLe(const sheets::Le& le);
// A margin typed with a decimal comma ("20,5"); nothing when it is not a number.
std::optional<double> docLe(const QString& text);
// "20", "20,5".
QString hienLe(double mm);

// The options remembered on this computer: printer, two-sided, grey scale, and whether the user
// chose a virtual PDF printer.
struct TuyChonNho {
    bool daNho = false;  // anything was remembered
    QString may;
    bool haiMat = false;
    bool denTrang = false;
    bool chonMayAo = false;
};
TuyChonNho docTuyChonNho();
void nhoTuyChon(const output::TuyChonIn& tuyChon);

// The printer a dialog or quick print starts with. With nothing remembered yet it is the default
// printer, or saving as PDF when that is a virtual PDF printer or there is none.
QString mayDauTien(const TuyChonNho& nho, const QList<output::MayIn>& printers);

// Whether a printer's name says it writes PDF files.
bool laMayPdfAo(const QString& may);

}  // namespace velor::ui
