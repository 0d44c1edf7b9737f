/*
 * Computes changes to the print choices in a document and keeps the printer options in local
 * storage. The document functions alter nothing in place: they take a document and return a
 * changed one, which the caller must store. Their writes pass through one helper that erases a
 * field instead of storing an empty value. The margin helpers share one index order across two
 * tables, and the remembered options written after a choice feed the pick of the first printer
 * later.
 */
#include "ui/print/print_choices.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include "core/document/json.h"
#include "ui/local_storage.h"

namespace velor::ui {

namespace {

json::Value listOf(const std::vector<std::string>& keys)
{
    std::vector<json::Value> items;
    items.reserve(keys.size());
    for (const std::string& key : keys) {
        items.emplace_back(key);
    }
    return json::Value(json::Array(std::move(items)));
}

// Empty lists, false values and empty texts are not kept, nor `inAn` once it is empty.
json::Value withChoice(const json::Value& duAn, std::string_view field, json::Value value)
{
    const bool empty = value.isNull() || (value.isBool() && !value.boolOr(false)) ||
                       (value.isString() && value.stringOr().empty()) ||
                       (value.isArray() && value.asArray()->size() == 0);
    // Erasing makes a cleared choice look like one never made: unticking the last key in free mode
    // removes `thuTu`, and `inAn` too when nothing else is in it.
    json::Value next = empty ? json::eraseIn(duAn, {kPrintChoicesKey, field})
                             : json::setIn(duAn, {kPrintChoicesKey, field}, std::move(value));
    const json::Object* inAn = next.get(kPrintChoicesKey).asObject();
    if (inAn != nullptr && inAn->empty()) {
        next = json::eraseIn(next, {kPrintChoicesKey});
    }
    return next;
}

// Must keep the order of kKhoang, because canhBaoLe uses one index for both tables.
constexpr double sheets::Le::*kTruongLe[] = {&sheets::Le::tren, &sheets::Le::duoi,
                                             &sheets::Le::trai, &sheets::Le::phai};

// Both bounds belong to the range: a top margin of 20 or 25 raises no warning.
constexpr KhoangLe kKhoang[] = {
    {"Trên", 20, 25}, {"Dưới", 20, 25}, {"Trái", 30, 35}, {"Phải", 15, 20}};

}  // namespace

std::vector<output::MucCatalog> catalogCuaCheDo(const json::Value& duAn)
{
    return output::cheDoTuyY(duAn) ? output::catalogTuyY(duAn) : output::catalogCay(duAn);
}

std::optional<output::MucCatalog> mucTheoKhoa(const json::Value& duAn, std::string_view key)
{
    // The free catalog is searched first, so its entry wins for a key found in both. The entry is
    // returned as a copy because the catalogs die with the loop.
    for (const auto& catalog : {output::catalogTuyY(duAn), output::catalogCay(duAn)}) {
        for (const output::MucCatalog& entry : catalog) {
            if (entry.khoa == key) {
                return entry;
            }
        }
    }
    return std::nullopt;
}

bool daTich(const json::Value& duAn, std::string_view key)
{
    const std::vector<output::MucCatalog> ticked = output::sheetDaTich(duAn);
    return std::any_of(ticked.begin(), ticked.end(),
                       [key](const output::MucCatalog& entry) { return entry.khoa == key; });
}

json::Value tichMuc(const json::Value& duAn, std::span<const std::string> keys, bool tich)
{
    const bool tuyY = output::cheDoTuyY(duAn);
    const char* field = tuyY ? "thuTu" : "bo";
    std::vector<std::string> list = json::stringItems(duAn.get(kPrintChoicesKey).get(field));
    // In free mode the list holds the ticked keys, in tree mode the unticked ones.
    const bool add = tuyY == tich;
    // Keys already in the wanted state are skipped, so ticking twice neither duplicates a key nor
    // moves it. In free mode [a, b] with b and c ticked becomes [a, b, c]; in tree mode, ticking a
    // when the list is [a] empties it, and the field is erased.
    for (const std::string& key : keys) {
        const auto found = std::find(list.begin(), list.end(), key);
        if (add && found == list.end()) {
            list.push_back(key);
        } else if (!add && found != list.end()) {
            // Removes each copy of the key, should the stored list hold it more than once.
            list.erase(std::remove(list.begin(), list.end(), key), list.end());
        }
    }
    return withChoice(duAn, field, listOf(list));
}

json::Value doiCheDo(const json::Value& duAn, bool tuyY)
{
    // Tree mode is stored as the absence of `cheDo`: the null value makes withChoice erase the
    // field.
    return withChoice(duAn, "cheDo", tuyY ? json::Value("tuy-y") : json::Value());
}

json::Value xepTheoCay(const json::Value& duAn)
{
    const std::vector<std::string> order =
        json::stringItems(duAn.get(kPrintChoicesKey).get("thuTu"));
    const std::set<std::string> ticked(order.begin(), order.end());
    std::vector<std::string> sorted;
    // Walking the catalog gives the new order and drops keys it no longer has. With the order [c,
    // a, x] and the catalog a, b, c the result is [a, c].
    for (const output::MucCatalog& entry : output::catalogTuyY(duAn)) {
        if (ticked.contains(entry.khoa)) {
            sorted.push_back(entry.khoa);
        }
    }
    return withChoice(duAn, "thuTu", listOf(sorted));
}

json::Value datViTriSo(const json::Value& duAn, std::string_view viTri)
{
    return withChoice(duAn, "soTrang", viTri.empty() ? json::Value() : json::Value(viTri));
}

std::span<const KhoangLe> khoangLe()
{
    return kKhoang;
}

double& leThu(sheets::Le& le, std::size_t i)
{
    // An index above 3 is held at 3, the right margin, so the table is never read past its end.
    return le.*kTruongLe[std::min<std::size_t>(i, 3)];
}

double leThu(const sheets::Le& le, std::size_t i)
{
    return le.*kTruongLe[std::min<std::size_t>(i, 3)];
}

QString canhBaoLe(const sheets::Le& le)
{
    QStringList outside;
    for (std::size_t i = 0; i < std::size(kKhoang); ++i) {
        const double mm = leThu(le, i);
        // A left margin of 28 is below 30 and adds "trái" to the warning; the text only informs
        // and blocks nothing.
        if (mm < kKhoang[i].tu || mm > kKhoang[i].den) {
            outside.append(QString::fromUtf8(kKhoang[i].ten).toLower());
        }
    }
    if (outside.isEmpty()) {
        return {};
    }
    return QStringLiteral("Lề ") + outside.join(QStringLiteral(", ")) +
           QStringLiteral(" ngoài khoảng của Nghị định 30/2020/NĐ-CP. Vẫn in được.");
}

std::optional<double> docLe(const QString& text)
{
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString hienLe(double mm)
{
    // Rounding comes first, so 20.04 turns into "20.0" and is shown as "20", while 20.5 is shown
    // as "20,5".
    QString text = QString::number(mm, 'f', 1);
    if (text.endsWith(QStringLiteral(".0"))) {
        text.chop(2);
    }
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

bool laMayPdfAo(const QString& may)
{
    return may.contains(QStringLiteral("pdf"), Qt::CaseInsensitive);
}

QString mayDauTien(const TuyChonNho& nho, const QList<output::MayIn>& printers)
{
    // The flag decides and not the name, because an empty remembered name is itself a choice and
    // must not fall back to the default printer.
    if (nho.daNho) {
        return output::mayBanDau(nho.may, nho.chonMayAo, printers);
    }
    for (const output::MayIn& may : printers) {
        if (may.macDinh) {
            return laMayPdfAo(may.ten) ? QString() : may.ten;
        }
    }
    return {};
}

TuyChonNho docTuyChonNho()
{
    TuyChonNho nho;
    const std::optional<QString> stored = readStored(QString::fromLatin1(kRememberedPrinterKey));
    if (!stored) {
        return nho;
    }
    // Text that is not a JSON object gives an empty one here, so daNho stays false and the other
    // options keep their off values.
    const QJsonObject object = QJsonDocument::fromJson(stored->toUtf8()).object();
    nho.daNho = object.contains(QStringLiteral("may"));
    nho.may = object.value(QStringLiteral("may")).toString();
    nho.haiMat = object.value(QStringLiteral("haiMat")).toBool();
    nho.denTrang = object.value(QStringLiteral("denTrang")).toBool();
    nho.chonMayAo = object.value(QStringLiteral("chonMayAo")).toBool();
    return nho;
}

void nhoTuyChon(const output::TuyChonIn& tuyChon)
{
    QJsonObject object;
    object.insert(QStringLiteral("may"), tuyChon.may);
    object.insert(QStringLiteral("haiMat"), tuyChon.haiMat);
    object.insert(QStringLiteral("denTrang"), tuyChon.denTrang);
    // Derived from the name at the time of saving, so mayDauTien can later tell a chosen PDF
    // printer from one that was merely the default.
    object.insert(QStringLiteral("chonMayAo"), laMayPdfAo(tuyChon.may));
    writeStored(QString::fromLatin1(kRememberedPrinterKey),
                QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

}  // namespace velor::ui
