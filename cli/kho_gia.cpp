// The online price store from the command line: `kho-gia tao` builds a store folder for a
// publisher (period files under their hashes, the catalogue with true hashes and line counts,
// its Ed25519 signature), `kho-gia kiem-tra` checks a store as the program would, and
// `kho-gia tai` downloads periods into a local price store.

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "cli/command.h"
#include "cli/library.h"
#include "core/document/json.h"
#include "core/prices/chu_ky_kho.h"
#include "core/prices/doc_ky_gia.h"
#include "core/prices/duong_dan_gia.h"
#include "core/prices/kho_gia.h"
#include "core/prices/tinh.h"
#include "data/embedded.h"
#include "host/app_identity.h"
#include "host/price_store_files.h"
#include "host/price_store_network.h"
#include "host/price_store_service.h"

namespace velor::cli {

namespace {

// Builds, checks and downloads price stores; khoGia picks one of the three by the first argument.
// build checks each period, writes it, then writes the catalogue and last the signature over that
// catalogue's text. check and download both go through layDanhSachKho with a MangKhoGia to read
// from and a KhoaGiaMay-style place to keep files, so the same steps serve a folder or an HTTPS
// address, and memory or disk. Failures travel as Result errors or optional messages and end in
// fail.
constexpr const char* kUsage =
    "Cách dùng: velor kho-gia tao THƯ_MỤC_NGUỒN --khoa KHÓA_BÍ_MẬT -o THƯ_MỤC_KHO [--cap-nhat "
    "THỜI_ĐIỂM]\n"
    "           velor kho-gia kiem-tra URL|THƯ_MỤC [--khoa-cong-khai TỆP]\n"
    "           velor kho-gia tai [--tinh MÃ_TỈNH] [--kho THƯ_MỤC] [--nguon URL] "
    "[--khoa-cong-khai TỆP]";

// The length is passed along because a string_view need not end in a zero byte.
QString fromStd(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The network needs an application object; the tool makes one only for these commands.
std::unique_ptr<QCoreApplication> coreApplication()
{
    // Null here means an application object already exists and is not an error; callers only hold
    // the result to keep a new one alive.
    if (QCoreApplication::instance() != nullptr) {
        return nullptr;
    }
    // QCoreApplication takes argc by reference and needs argc and argv for as long as it lives.
    // The object outlives this function, so these have to be static.
    static int argc = 1;
    static char name[] = "velor";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    host::applyIdentity();
    return app;
}

// A store folder read as the network would serve it.
class FolderStore final : public MangKhoGia {
public:
    explicit FolderStore(std::string folder) : folder_(std::move(folder)) {}
    Result<std::string> tai(std::string_view path) override
    {
        // Two layers to open: the Result tells whether reading failed, the optional inside it
        // whether the file exists.
        Result<std::optional<std::string>> read = docTepTrongThuMuc(folder_, path);
        if (!read) {
            return read.error();
        }
        // A missing file is reported with the same 404 message form a server's answer would get,
        // so the steps above need no special case for folders.
        if (!*read) {
            return EvalError{loiTraVeKho(404, path)};
        }
        return std::move(**read);
    }

private:
    std::filesystem::path folder_;
};

// Files kept in memory: checking a store leaves nothing behind.
class MemoryFiles final : public KhoGiaMay {
public:
    Result<std::optional<std::string>> doc(std::string_view name) override
    {
        const auto it = files_.find(name);
        // A name not yet written gives an empty optional, not an error.
        return it == files_.end() ? std::optional<std::string>() : std::optional(it->second);
    }
    std::optional<std::string> ghi(std::string_view name, std::string_view text) override
    {
        // A second write under one name replaces the first. Name and text are copied because the
        // views may end with the call; the nullopt returned below means success.
        files_[std::string(name)] = std::string(text);
        return std::nullopt;
    }

private:
    // std::less<> lets find take the string_view directly; with the default comparator doc would
    // have to build a std::string first.
    std::map<std::string, std::string, std::less<>> files_;
};

// The public key: the file named by --khoa-cong-khai, else the build's.
Result<KhoaCongKhai> publicKey(Invocation& call)
{
    std::string file;
    // Taking the option also removes it from call.args, so callers run publicKey before they count
    // the arguments that are left.
    if (!takeOption(call.args, "--khoa-cong-khai", file)) {
        return docKhoaCongKhai(host::khoaKhoGiaBanDung().toStdString());
    }
    std::string text;
    std::string error;
    if (!readFile(file, text, error)) {
        return EvalError{"Không đọc được " + file + ": " + error};
    }
    return docKhoaCongKhai(text);
}

// How many price lines a checked period carries, for the catalogue's `soDong`.
double lineCount(const KyGia& ky, const json::Value& data)
{
    // Anything that is not a list counts as 0 lines.
    const auto size = [](const json::Value& list) {
        const json::Array* items = list.asArray();
        return items != nullptr ? static_cast<double>(items->size()) : 0.0;
    };
    if (ky.loai == "vat-lieu") {
        return size(data.get("gia"));
    }
    if (ky.loai == "nhan-cong") {
        // Prices sit one level down here, in an object per region rather than a list, so they are
        // summed: regions with 3 and 4 prices give 7. A region without such an object adds 0.
        double count = 0;
        if (const json::Array* regions = data.get("vung").asArray()) {
            for (const json::Value& region : *regions) {
                const json::Object* prices = region.get("gia").asObject();
                count += prices != nullptr ? static_cast<double>(prices->size()) : 0.0;
            }
        }
        return count;
    }
    if (ky.loai == "xang-dau") {
        return size(data.get("matHang"));
    }
    if (ky.loai == "vung-xang-dau") {
        return size(data.get("tinh"));
    }
    // Any other kind counts as a single line.
    return 1;
}

int build(Invocation& call)
{
    std::string keyFile;
    std::string target;
    std::string capNhat;
    // All three options are taken before any is tested. Put inside the condition below, a missing
    // "--khoa" would stop the evaluation and leave the others in call.args, and the count of one
    // argument, the source folder, would no longer mean anything.
    const bool hasKey = takeOption(call.args, "--khoa", keyFile);
    const bool hasTarget = takeOption(call.args, "-o", target);
    const bool hasTime = takeOption(call.args, "--cap-nhat", capNhat);
    if (!hasKey || !hasTarget || call.args.size() != 1) {
        return fail(call, kUsage);
    }
    const std::string source(call.args[0]);
    std::string keyText;
    std::string error;
    if (!readFile(keyFile, keyText, error)) {
        return fail(call, "Không đọc được " + keyFile + ": " + error);
    }
    const Result<KhoaBiMat> key = docKhoaBiMat(keyText);
    if (!key) {
        return fail(call, key.error().message);
    }
    // A read error and a missing list both stop the build; the message ends with the error in the
    // first case and with the source folder in the second.
    const Result<std::optional<std::string>> listText = docTepTrongThuMuc(source, kTepDanhSach);
    if (!listText || !*listText) {
        return fail(call, "Thư mục nguồn cần file danh-sach.json (dạng ky-gia/1) kê các kỳ giá: " +
                              (listText ? source : listText.error().message));
    }
    const json::Parsed parsed = json::parse(**listText);
    // Null when the text does not parse or ky is not a list. The test below looks at entries
    // first, which keeps parsed.value from being read when it is empty.
    const json::Array* entries = parsed.value ? parsed.value->get("ky").asArray() : nullptr;
    if (entries == nullptr || parsed.value->get("dinhDang").stringOr() != "ky-gia/1") {
        return fail(call, "File danh sách kỳ giá không đúng định dạng ky-gia/1");
    }
    host::FolderPriceFiles out(QString::fromStdString(target));
    std::vector<json::Value> built;
    for (const json::Value& entry : *entries) {
        const std::string tep(entry.get("tep").stringOr());
        const std::string ma(entry.get("ma").stringOr());
        const Result<std::optional<std::string>> bytes = docTepTrongThuMuc(source, tep);
        if (!bytes || !*bytes) {
            return fail(call, "Kỳ " + ma + ": không đọc được file " + tep +
                                  (bytes ? std::string() : " (" + bytes.error().message + ")"));
        }
        json::Object made = entry.asObject() != nullptr ? *entry.asObject() : json::Object();
        // The file is named by the hash of its bytes: equal contents share a name and changed
        // contents get a new one. The tep and sha256 given in the source list are replaced by
        // these values.
        const std::string sha = sha256Hex(**bytes);
        made = made.set("tep", json::Value(std::string(kThuMucKy) + sha + ".json"))
                   .set("sha256", json::Value(sha));
        // The program's own checks: the entry as the lenient catalogue check sees it, the file by
        // its kind. A store the program would skip or refuse is not published.
        const json::Value one = json::Object{{"dinhDang", json::Value("ky-gia/1")},
                                             {"ky", json::Value(json::Array({json::Value(made)}))}};
        // The entry is checked in a catalogue of its own, so a failure can be tied to this period.
        const Result<DanhSachKho> checked = kiemTraDanhSachKho(one);
        // The check can succeed and still drop the entry with a warning. A count other than 1
        // therefore stops the build too, with that first warning as the message.
        if (!checked || checked->ky.size() != 1) {
            return fail(call, checked ? checked->canhBao.front() : checked.error().message);
        }
        const Result<DuLieuKy> data = kiemTraNoiDungKy(checked->ky.front(), **bytes);
        if (!data) {
            return fail(call, data.error().message);
        }
        // Warnings about the contents are shown but do not stop the build.
        for (const std::string& warning : data->canhBao) {
            call.err << "Cảnh báo, kỳ " << ma << ": " << warning << '\n';
        }
        // Set only now because the count needs the checked data; it replaces any soDong the source
        // list had.
        made = made.set("soDong", json::Value(lineCount(checked->ky.front(), data->duLieu)));
        // Written only after this period's checks. The catalogue waits until the loop is done, so
        // a later period that fails leaves files in the target folder but no new catalogue that
        // names them.
        if (const auto failed = out.ghi(std::string(kThuMucKy) + sha + ".json", **bytes)) {
            return fail(call, *failed);
        }
        built.emplace_back(std::move(made));
    }
    const json::Value catalogue =
        json::Object{{"dinhDang", json::Value("ky-gia/1")},
                     {"capNhat", json::Value(hasTime ? capNhat : host::bayGioIso())},
                     {"ky", json::Value(json::Array(std::move(built)))}};
    // This one string, final newline included, is both written and signed. Writing the catalogue
    // out a second time for signing could give other bytes and a signature that does not match the
    // file.
    const std::string text = json::write(catalogue, 1) + "\n";
    if (const auto failed = out.ghi(kTepDanhSach, text)) {
        return fail(call, *failed);
    }
    if (const auto failed = out.ghi(kTepChuKyDanhSach, kyNoiDung(*key, text) + "\n")) {
        return fail(call, *failed);
    }
    call.out << "Đã tạo kho giá " << target << ": " << entries->size() << " kỳ, cập nhật "
             << catalogue.get("capNhat").stringOr() << '\n';
    return 0;
}

// The store of an address (HTTPS only) or of a folder.
Result<std::unique_ptr<MangKhoGia>> storeAt(std::string_view where, std::string& base)
{
    // "://" alone decides between address and folder: "kho/gia" is a folder and gets the base
    // "file:kho/gia/". Everything else goes through chuanHoaDiaChiKho, which can turn it down.
    if (where.find("://") == std::string_view::npos) {
        base = "file:" + std::string(where) + "/";
        return std::unique_ptr<MangKhoGia>(std::make_unique<FolderStore>(std::string(where)));
    }
    Result<std::string> address = chuanHoaDiaChiKho(where);
    if (!address) {
        return address.error();
    }
    // base is set before the store is returned, and callers read it only after success.
    base = *address;
    return std::unique_ptr<MangKhoGia>(std::make_unique<host::HttpsPriceStore>(fromStd(base)));
}

int check(Invocation& call)
{
    // Read first so that "--khoa-cong-khai" is gone when the arguments are counted; a bad key is
    // reported only after the usage test.
    const Result<KhoaCongKhai> key = publicKey(call);
    if (call.args.size() != 1) {
        return fail(call, kUsage);
    }
    if (!key) {
        return fail(call, key.error().message);
    }
    // Declared before the store so that it is destroyed after it; the network object needs the
    // application for its whole life.
    const auto app = coreApplication();
    std::string base;
    Result<std::unique_ptr<MangKhoGia>> store = storeAt(call.args[0], base);
    if (!store) {
        return fail(call, store.error().message);
    }
    // Shared by the catalogue step and every period step below, and gone when the command returns.
    MemoryFiles files;
    const CauHinhKhoGia steps{base, *key, &host::bayGioIso};
    const Result<DanhSachTrenKho> listed = layDanhSachKho(steps, **store, files);
    if (!listed) {
        return fail(call, listed.error().message);
    }
    for (const std::string& warning : listed->canhBao) {
        call.out << "Cảnh báo: " << warning << '\n';
    }
    // A broken period is counted and the loop goes on, so one run reports on all of them.
    int broken = 0;
    for (const KyGia& ky : listed->ky) {
        const Result<std::vector<std::string>> got = taiMotKy(**store, files, ky);
        if (!got) {
            call.out << "Hỏng " << ky.ma << ": " << got.error().message << '\n';
            ++broken;
            continue;
        }
        call.out << "Đúng " << ky.ma << hauToPhienBan(ky) << " (" << ky.sha256.substr(0, 12)
                 << "…)\n";
        for (const std::string& warning : *got) {
            call.out << "  cảnh báo: " << warning << '\n';
        }
    }
    // Catalogue warnings fail the check even when no period is broken: 0 broken and 1 warning
    // still ends in fail. Warnings that belong to a single period are only printed.
    if (broken > 0 || !listed->canhBao.empty()) {
        return fail(call, "Kho giá có " + std::to_string(broken) + " kỳ hỏng và " +
                              std::to_string(listed->canhBao.size()) + " cảnh báo");
    }
    call.out << "Kho giá đúng: " << listed->ky.size() << " kỳ, chữ ký hợp lệ\n";
    return 0;
}

int download(Invocation& call)
{
    std::string province;
    std::string folder;
    std::string address;
    const bool byProvince = takeOption(call.args, "--tinh", province);
    const bool hasFolder = takeOption(call.args, "--kho", folder);
    const bool hasAddress = takeOption(call.args, "--nguon", address);
    // Its option has to be taken before the next test, which accepts no leftover arguments.
    const Result<KhoaCongKhai> key = publicKey(call);
    if (!call.args.empty()) {
        return fail(call, kUsage);
    }
    if (!key) {
        return fail(call, key.error().message);
    }
    const auto app = coreApplication();
    // Without "--nguon" the address comes from the settings file carried in the program; if that
    // is absent, empty text is passed on and diaChiKhoGia decides.
    if (!hasAddress) {
        const std::optional<std::string_view> carried = embedded::bangGia("nguon-cap-nhat.json");
        const Result<std::string> configured = diaChiKhoGia(carried.value_or(""));
        if (!configured) {
            return fail(call, configured.error().message);
        }
        address = *configured;
    }
    const Result<std::string> base = chuanHoaDiaChiKho(address);
    if (!base) {
        return fail(call, base.error().message);
    }
    // An empty address is not malformed but means no store is declared, so it gets its own message
    // before any network object is made.
    if (base->empty()) {
        return fail(call, kChuaKhaiKho);
    }
    if (!hasFolder) {
        folder = QDir(host::perUserDataFolder()).filePath(QStringLiteral("bang-gia")).toStdString();
    }
    host::HttpsPriceStore network(fromStd(*base));
    host::FolderPriceFiles files(QString::fromStdString(folder));
    const CauHinhKhoGia steps{*base, *key, &host::bayGioIso};
    const Result<DanhSachTrenKho> store = layDanhSachKho(steps, network, files);
    if (!store) {
        return fail(call, store.error().message);
    }
    // The catalogue came from the kept copy. The reason goes to call.err, which leaves call.out
    // with the JSON report alone, and the command carries on with that copy.
    if (store->nguon == "ban-luu") {
        call.err << store->loi << kDangDungBanLuu << '\n';
    }
    // What the local folder already lists; both ways of choosing below compare the store's periods
    // with it.
    const Result<std::vector<KyGia>> listed =
        lietKeKyGia(priceFiles(std::filesystem::path(folder)));
    if (!listed) {
        return fail(call, listed.error().message);
    }
    const std::vector<KyGia> chosen =
        byProvince ? kyNenTaiCuaTinh(store->ky, *listed, chuanHoaMaTinh(province))
                   : kyMoiChoThongBao(store->ky, *listed, {});
    const KetQuaTaiKy done = taiCacKy(network, files, chosen, &host::bayGioIso);
    std::vector<json::Value> codes;
    // daTai is a count, and the first that many entries of chosen are reported as downloaded, so
    // taiCacKy has to work in list order. With 5 chosen and daTai 3, entries 0 to 2 are named.
    for (std::size_t i = 0; i < done.daTai; ++i) {
        codes.emplace_back(chosen[i].ma + hauToPhienBan(chosen[i]));
    }
    std::vector<json::Value> warnings(store->canhBao.begin(), store->canhBao.end());
    warnings.insert(warnings.end(), done.canhBao.begin(), done.canhBao.end());
    const json::Value report =
        json::Object{{"nguon", json::Value(store->nguon)},
                     {"luc", json::Value(store->luc)},
                     {"daTai", json::Value(json::Array(std::move(codes)))},
                     {"canhBao", json::Value(json::Array(std::move(warnings)))}};
    call.out << json::write(report, 1) << '\n';
    // Tested after the report is printed, so a run that stops partway still tells which periods
    // arrived before it returns the failure.
    if (done.loi) {
        return fail(call, *done.loi);
    }
    return 0;
}

}  // namespace

int khoGia(Invocation& call)
{
    if (call.args.empty()) {
        return fail(call, kUsage);
    }
    const std::string_view what = call.args.front();
    // Removes the subcommand's word so each command sees only its own arguments; build and check
    // expect exactly one to remain after their options, download none.
    call.args.erase(call.args.begin());
    if (what == "tao") {
        return build(call);
    }
    if (what == "kiem-tra") {
        return check(call);
    }
    if (what == "tai") {
        return download(call);
    }
    return fail(call, kUsage);
}

}  // namespace velor::cli
