// The price store's steps over an in-memory network and local store: the signed catalogue and its
// saved copy, downloads checked by hash, the local catalogue, and the statuses the dialogs show.

#include "core/prices/kho_gia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <sodium.h>

#include "core/document/json.h"
#include "core/prices/doc_ky_gia.h"
#include "price_source.h"

namespace velor {
namespace {

using test::parsed;

// Serves the bytes held in files. Each path is recorded in asked before anything is decided, so a
// failed request counts too and an empty asked proves that no request was made.
class FakeNetwork final : public MangKhoGia {
public:
    std::map<std::string, std::string, std::less<>> files;
    std::vector<std::string> asked;
    bool down = false;
    // After this many answers every request fails (a server going away mid-list).
    std::optional<std::size_t> answersLeft;

    Result<std::string> tai(std::string_view path) override
    {
        asked.emplace_back(path);
        // The counter is compared before it is decremented. With answersLeft = 1 the first call
        // sees 1, answers and leaves 0; the second sees 0, fails, and wraps the counter to the
        // largest size_t. Setting it back to 0 keeps later calls failing. This also happens when
        // down is set, so clearing down alone does not bring the network back.
        if (down || (answersLeft && (*answersLeft)-- == 0)) {
            answersLeft = 0;
            return EvalError{kKhongKetNoiKho};
        }
        const auto it = files.find(path);
        if (it == files.end()) {
            return EvalError{loiTraVeKho(404, path)};
        }
        return it->second;
    }
};

// Keeps the local files in a map. Every write is logged, also one repeating the same text, so a
// file left alone can be told from one rewritten.
class FakeStore final : public KhoGiaMay {
public:
    std::map<std::string, std::string, std::less<>> files;
    std::vector<std::string> written;

    Result<std::optional<std::string>> doc(std::string_view name) override
    {
        const auto it = files.find(name);
        return it == files.end() ? std::optional<std::string>() : std::optional(it->second);
    }
    std::optional<std::string> ghi(std::string_view name, std::string_view text) override
    {
        written.emplace_back(name);
        files[std::string(name)] = std::string(text);
        return std::nullopt;
    }
};

// Every call draws a new random seed, so two keys from here differ and one can play the wrong
// signer for the other.
KhoaBiMat testKey()
{
    // A key pair made by this test for itself.
    unsigned char seed[32];
    randombytes_buf(seed, sizeof seed);
    return *docKhoaBiMat(maHoaBase64(std::string(reinterpret_cast<const char*>(seed), 32)));
}

// Group nhom-9 is there to be dropped with a warning when the file is read. The v2 text below has
// another nhom-1 price and no nhom-9; the price read back, 250000 or 260000, tells which of the
// two was opened.
const std::string kWage2607 =
    R"({"maTinh":"thanh-hoa","tenTinh":"Thanh Hóa","vung":[{"ma":"II","ten":"Vùng II","diaBan":"Các xã còn lại","gia":{"nhom-1":"250000","nhom-9":"1"}}]})";
const std::string kWage2607v2 =
    R"({"maTinh":"thanh-hoa","tenTinh":"Thanh Hóa","vung":[{"ma":"II","ten":"Vùng II","diaBan":"Các xã còn lại","gia":{"nhom-1":"260000"}}]})";
// Starts with the three bytes of a UTF-8 byte-order mark. They belong to the hashed bytes, so code
// that strips them before hashing or saving breaks the download test.
const std::string kMaterial =
    "\xEF\xBB\xBF"
    R"({"thongTin":{"maTinh":"thanh-hoa","ky":"2026-07"},"gia":[{"id":1,"ten":"Xi măng PCB40","donVi":"tấn","giaTruocThue":"1500000"}]})";
const std::string kNoLines = R"({"thongTin":{"maTinh":"thanh-hoa"},"gia":[]})";

// Builds one catalogue entry. The hash is taken from bytes, not from what the network serves under
// tep, so a test can list one content and serve another. The arguments are pasted in unescaped and
// must hold no quotes or backslashes.
std::string entry(std::string_view ma, std::string_view loai, std::string_view ky,
                  std::string_view tep, const std::string& bytes, int version = 0)
{
    std::string text = R"({"ma":")" + std::string(ma) +
                       R"(","maTinh":"thanh-hoa","tenTinh":"Thanh Hóa","loai":")" +
                       std::string(loai) + R"(","ky":")" + std::string(ky) +
                       R"(","vanBan":"1/SXD","ngay":"2026-07-04","tep":")" + std::string(tep) +
                       R"(","sha256":")" + sha256Hex(bytes) + R"(","soDong":1)";
    if (version > 0) {
        text += R"(,"phienBan":)" + std::to_string(version);
    }
    return text + "}";
}

// Joins the entries in the order given and adds nothing that varies, so equal arguments give equal
// bytes. The signature covers this exact text, and even one added blank makes it another
// catalogue.
std::string catalogueOf(const std::string& capNhat, const std::vector<std::string>& entries)
{
    std::string text = R"({"dinhDang":"ky-gia/1","capNhat":")" + capNhat + R"(","ky":[)";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        text += (i > 0 ? "," : "") + entries[i];
    }
    return text + "]}";
}

// Members are initialised in the order declared, so key must stay above cauHinh, which takes the
// public key from it. The clock is a function returning a fixed time, and a test can replace it to
// tell a new fetch from an old one.
struct Fixture {
    KhoaBiMat key = testKey();
    CauHinhKhoGia cauHinh{"https://kho.example/gia/", key.congKhai,
                          [] { return std::string("2027-01-02T10:00:00Z"); }};
    FakeNetwork net;
    FakeStore store;

    // Replaces both the catalogue and its signature on the fake network. Without a signer the
    // fixture's own key signs, the one cauHinh expects. The reader has to accept the newline that
    // ends the signature file.
    void publish(const std::string& catalogue, const KhoaBiMat* signer = nullptr)
    {
        net.files["danh-sach.json"] = catalogue;
        net.files["danh-sach.json.sig"] = kyNoiDung(signer ? *signer : key, catalogue) + "\n";
    }
    // Fetches the catalogue, so publish must come first, and index counts accepted entries only.
    // The fetch leaves traces in net.asked and store.written; tests that count either clear it
    // before the step they measure.
    KyGia storeEntry(std::size_t index)
    {
        return (*layDanhSachKho(cauHinh, net, store)).ky.at(index);
    }
};

// One fixture passes through four states: nothing saved, the same text again, no connection,
// another address. The later steps rely on the copy saved by the first, so their order matters.
TEST(DanhSachKho, FromTheNetworkAndItsSavedCopy)
{
    Fixture f;
    const std::string text = catalogueOf(
        "2027-01-01T08:00:00+07:00",
        {entry("thanh-hoa/nhan-cong/2026-07", "nhan-cong", "2026-07", "ky/a.json", kWage2607)});
    f.publish(text);

    Result<DanhSachTrenKho> first = layDanhSachKho(f.cauHinh, f.net, f.store);
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ(first->nguon, "mang");
    EXPECT_EQ(first->luc, "2027-01-02T10:00:00Z");
    ASSERT_EQ(first->ky.size(), 1U);
    EXPECT_EQ(first->ky[0].ma, "thanh-hoa/nhan-cong/2026-07");
    // The saved copy holds the catalogue text unchanged beside its address, time and signature.
    // One altered byte in the text would make the signature fail when the copy is used.
    const json::Value saved = parsed(f.store.files.at("kho/danh-sach-kho.json"));
    EXPECT_EQ(saved.get("goc").stringOr(), "https://kho.example/gia/");
    EXPECT_EQ(saved.get("noiDung").stringOr(), text);
    EXPECT_EQ(saved.get("luc").stringOr(), "2027-01-02T10:00:00Z");
    EXPECT_TRUE(dungChuKy(f.key.congKhai, text, saved.get("chuKy").stringOr()));

    // The same text again: no signature asked, the saved copy left as it was, the time now.
    f.net.asked.clear();
    f.store.written.clear();
    f.cauHinh.bayGio = [] { return std::string("2027-01-03T09:00:00Z"); };
    Result<DanhSachTrenKho> again = layDanhSachKho(f.cauHinh, f.net, f.store);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->nguon, "mang");
    EXPECT_EQ(again->luc, "2027-01-03T09:00:00Z");
    EXPECT_EQ(f.net.asked, std::vector<std::string>{"danh-sach.json"});
    EXPECT_TRUE(f.store.written.empty());

    // Unreachable: the saved copy with its own time and the reason.
    f.net.down = true;
    Result<DanhSachTrenKho> offline = layDanhSachKho(f.cauHinh, f.net, f.store);
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->nguon, "ban-luu");
    // The second fetch reported 2027-01-03 but wrote nothing, so the copy still carries
    // 2027-01-02.
    EXPECT_EQ(offline->luc, "2027-01-02T10:00:00Z");
    EXPECT_EQ(offline->loi, kKhongKetNoiKho);
    EXPECT_EQ(offline->ky.size(), 1U);

    // Another address does not take this address's copy.
    f.cauHinh.goc = "https://kho-khac.example/";
    Result<DanhSachTrenKho> moved = layDanhSachKho(f.cauHinh, f.net, f.store);
    ASSERT_FALSE(moved);
    EXPECT_EQ(moved.error().message, kKhongKetNoiKho);
}

// Each case first saves a good catalogue, then lets serve change what the network offers. An empty
// error means the new catalogue must be accepted; otherwise the saved copy must come back with
// that error.
TEST(DanhSachKho, RefusedCataloguesFallBackToTheVerifiedCopy)
{
    const std::string good = catalogueOf(
        "2027-01-01T08:00:00Z",
        {entry("thanh-hoa/nhan-cong/2026-07", "nhan-cong", "2026-07", "ky/a.json", kWage2607)});
    const KhoaBiMat other = testKey();
    struct Case {
        const char* name;
        std::function<void(Fixture&)> serve;
        std::string error;
    };
    const Case cases[] = {
        {"tampered catalogue",
         [&](Fixture& f) {
             f.publish(good);
             // Swaps the first 2026-07, the one in the entry's code, for text of equal length. The
             // JSON stays well-formed, so only the old signature can give the change away.
             f.net.files["danh-sach.json"].replace(good.find("2026-07"), 7, "2026-08");
         },
         kChuKyKhoSai},
        {"signed by another key", [&](Fixture& f) { f.publish(good + " ", &other); }, kChuKyKhoSai},
        {"signature missing",
         [&](Fixture& f) {
             f.publish(good + " ");
             f.net.files.erase("danh-sach.json.sig");
         },
         "Kho giá trả lỗi 404 khi tải danh-sach.json.sig"},
        {"older catalogue replayed",
         [&](Fixture& f) { f.publish(catalogueOf("2026-12-31T23:59:59Z", {})); },
         "Danh sách trên kho giá cũ hơn bản đã lưu trên máy (cập nhật 2026-12-31T23:59:59Z, bản "
         "lưu 2027-01-01T08:00:00Z)"},
        {"same instant in another zone is not older",
         [&](Fixture& f) { f.publish(catalogueOf("2027-01-01T15:00:00+07:00", {})); }, ""},
        {"not UTF-8",
         [&](Fixture& f) {
             // C3 opens a two-byte UTF-8 sequence, and 28 is not a valid second byte. The text is
             // signed with the right key, so the refusal does not come from the signature.
             f.publish(R"({"dinhDang":"ky-gia/1","ky":[],"x":")" + std::string("\xC3\x28") + "\"}");
         },
         "Danh sách trên kho giá không đúng định dạng ky-gia/1"},
        {"wrong form", [&](Fixture& f) { f.publish(R"({"dinhDang":"ky-gia/2","ky":[]})"); },
         "Danh sách trên kho giá không đúng định dạng ky-gia/1"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.publish(good);
        ASSERT_TRUE(layDanhSachKho(f.cauHinh, f.net, f.store)) << c.name;
        const std::string savedBefore = f.store.files.at("kho/danh-sach-kho.json");
        c.serve(f);
        Result<DanhSachTrenKho> got = layDanhSachKho(f.cauHinh, f.net, f.store);
        ASSERT_TRUE(got) << c.name;
        if (c.error.empty()) {
            EXPECT_EQ(got->nguon, "mang") << c.name;
            EXPECT_TRUE(got->ky.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(got->nguon, "ban-luu") << c.name;
        EXPECT_EQ(got->loi, c.error) << c.name;
        EXPECT_EQ(got->ky.size(), 1U) << c.name;
        EXPECT_EQ(f.store.files.at("kho/danh-sach-kho.json"), savedBefore) << c.name;

        // Without a saved copy the same answer is the failure.
        f.store.files.clear();
        Result<DanhSachTrenKho> fresh = layDanhSachKho(f.cauHinh, f.net, f.store);
        // Matched by its beginning because the full message holds both times. The age check needs
        // a saved catalogue to compare with, so with an empty store this one is accepted.
        if (c.error.starts_with("Danh sách trên kho giá cũ")) {
            EXPECT_TRUE(fresh) << c.name;  // nothing to be older than
            continue;
        }
        ASSERT_FALSE(fresh) << c.name;
        EXPECT_EQ(fresh.error().message, c.error) << c.name;
        EXPECT_FALSE(f.store.files.contains("kho/danh-sach-kho.json")) << c.name;
    }
}

// Editing one month inside the saved text keeps the JSON valid but breaks the signature. With the
// network down the result is then the connection error, just as if nothing had been saved.
TEST(DanhSachKho, ASavedCopyThatNoLongerVerifiesIsNoCopy)
{
    Fixture f;
    const std::string text = catalogueOf(
        "2027-01-01T08:00:00Z",
        {entry("thanh-hoa/nhan-cong/2026-07", "nhan-cong", "2026-07", "ky/a.json", kWage2607)});
    f.publish(text);
    ASSERT_TRUE(layDanhSachKho(f.cauHinh, f.net, f.store));
    std::string& saved = f.store.files.at("kho/danh-sach-kho.json");
    saved.replace(saved.find("2026-07"), 7, "2026-09");
    f.net.down = true;
    Result<DanhSachTrenKho> got = layDanhSachKho(f.cauHinh, f.net, f.store);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().message, kKhongKetNoiKho);
}

TEST(DanhSachKho, EntriesOutsideThePeriodFolderAreSkipped)
{
    Fixture f;
    // The names cover a step up, files outside the period folder, a missing file name and a
    // leading slash. ky/con.json is in the right folder, but con is a reserved device name on
    // Windows.
    const std::string names[] = {
        "../x",       "danh-sach.json", "kho/danh-sach-kho.json", "ky/con.json", "ky/",
        "/ky/a.json", "khac/a.json"};
    std::vector<std::string> entries;
    for (const std::string& name : names) {
        // The code is numbered by the entries added so far, 0 to 6, so entry i belongs to names[i]
        // and the expected warning below can be built from the index.
        entries.push_back(entry("thanh-hoa/nhan-cong/" + std::to_string(entries.size()),
                                "nhan-cong", "2026-07", name, kWage2607));
    }
    entries.push_back(
        entry("thanh-hoa/nhan-cong/ok", "nhan-cong", "2026-07", "ky/ok.json", kWage2607));
    f.publish(catalogueOf("2027-01-01T08:00:00Z", entries));
    Result<DanhSachTrenKho> got = layDanhSachKho(f.cauHinh, f.net, f.store);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->ky.size(), 1U);
    EXPECT_EQ(got->ky[0].tep, "ky/ok.json");
    // Those the path rule refuses and those outside the period folder alike, each named.
    ASSERT_EQ(got->canhBao.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const std::string warning = "Bỏ qua kỳ thanh-hoa/nhan-cong/" + std::to_string(i) +
                                    ": tên file không hợp lệ \"" + names[i] + "\"";
        EXPECT_NE(std::find(got->canhBao.begin(), got->canhBao.end(), warning), got->canhBao.end())
            << warning;
    }

    // A download asked for such an entry directly is refused before any request.
    for (const std::string& name : names) {
        KyGia ky = got->ky[0];
        ky.tep = name;
        f.net.asked.clear();
        Result<std::vector<std::string>> done = taiMotKy(f.net, f.store, ky);
        ASSERT_FALSE(done) << name;
        EXPECT_EQ(done.error().message, "Tên file kỳ giá không hợp lệ: " + name);
        EXPECT_TRUE(f.net.asked.empty()) << name;
    }
}

TEST(TaiKy, KeptUnderItsHashByteForByte)
{
    Fixture f;
    f.net.files["ky/vl.json"] = kMaterial;
    f.publish(catalogueOf("2027-01-01T08:00:00Z", {entry("thanh-hoa/vat-lieu/2026-07", "vat-lieu",
                                                         "2026-07", "ky/vl.json", kMaterial)}));
    const KyGia ky = f.storeEntry(0);
    const KetQuaTaiKy done = taiCacKy(f.net, f.store, std::span(&ky, 1), f.cauHinh.bayGio);
    ASSERT_FALSE(done.loi) << *done.loi;
    EXPECT_EQ(done.daTai, 1U);
    const std::string kept = "ky/" + sha256Hex(kMaterial) + ".json";
    EXPECT_EQ(f.store.files.at(kept), kMaterial);  // the byte-order mark too
    const Result<std::vector<KyGia>> local =
        kiemTraDanhSach(parsed(f.store.files.at("danh-sach.json")));
    ASSERT_TRUE(local);
    ASSERT_EQ(local->size(), 1U);
    EXPECT_EQ((*local)[0].tep, kept);
    EXPECT_EQ((*local)[0].sha256, ky.sha256);
    EXPECT_EQ(parsed(f.store.files.at("danh-sach.json")).get("capNhat").stringOr(),
              "2027-01-02T10:00:00Z");
    // Indented with one blank.
    EXPECT_TRUE(f.store.files.at("danh-sach.json").starts_with("{\n \"dinhDang\": \"ky-gia/1\""));

    // Present with its hash: checked again, the network not asked.
    f.net.asked.clear();
    const Result<std::vector<std::string>> again = taiMotKy(f.net, f.store, ky);
    ASSERT_TRUE(again);
    EXPECT_TRUE(f.net.asked.empty());
}

TEST(TaiKy, RefusedFilesAreNeverKept)
{
    struct Case {
        const char* name;
        std::string served;
        std::string listedBytes;  // what the catalogue's hash is of
        std::string error;
    };
    // The first case serves one blank more than was hashed and fails the hash check. The second
    // serves exactly what was hashed, so it gets past that check and is refused for its content.
    const Case cases[] = {
        {"tampered", kWage2607 + " ", kWage2607,
         "File thanh-hoa/nhan-cong/2026-07 tải về không khớp mã kiểm tra, đã bỏ"},
        {"no usable price", kNoLines, kNoLines,
         "File kỳ thanh-hoa/nhan-cong/2026-07 không đúng dạng bảng giá nhân công"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.net.files["ky/a.json"] = c.served;
        f.publish(
            catalogueOf("2027-01-01T08:00:00Z", {entry("thanh-hoa/nhan-cong/2026-07", "nhan-cong",
                                                       "2026-07", "ky/a.json", c.listedBytes)}));
        const KyGia ky = f.storeEntry(0);
        // storeEntry has just saved the catalogue copy. Once that is cleared, an empty written
        // shows that a refused file leaves neither a period file nor a local catalogue behind.
        f.store.written.clear();
        const KetQuaTaiKy done = taiCacKy(f.net, f.store, std::span(&ky, 1), f.cauHinh.bayGio);
        ASSERT_TRUE(done.loi) << c.name;
        EXPECT_EQ(*done.loi, c.error) << c.name;
        EXPECT_EQ(done.daTai, 0U);
        EXPECT_TRUE(f.store.written.empty()) << c.name;
    }
}

TEST(TaiKy, TwoVersionsStayAndAListStopsAtTheFirstFailure)
{
    Fixture f;
    f.net.files["ky/v1.json"] = kWage2607;
    f.net.files["ky/v2.json"] = kWage2607v2;
    f.net.files["ky/vl.json"] = kMaterial;
    const std::string ma = "thanh-hoa/nhan-cong/2026-07";
    // Version 2 is listed before version 1 under the same code, so the sorted order expected later
    // cannot come from the listing order by chance.
    f.publish(catalogueOf(
        "2027-01-01T08:00:00Z",
        {entry(ma, "nhan-cong", "2026-07", "ky/v2.json", kWage2607v2, 2),
         entry(ma, "nhan-cong", "2026-07", "ky/v1.json", kWage2607, 1),
         entry("thanh-hoa/vat-lieu/2026-07", "vat-lieu", "2026-07", "ky/vl.json", kMaterial)}));
    const std::vector<KyGia> store = (*layDanhSachKho(f.cauHinh, f.net, f.store)).ky;

    // The server goes away after the first period file.
    f.net.answersLeft = 1;
    std::vector<std::pair<std::size_t, std::size_t>> told;
    KetQuaTaiKy done =
        taiCacKy(f.net, f.store, store, f.cauHinh.bayGio,
                 [&](std::size_t n, std::size_t total) { told.emplace_back(n, total); });
    // The one answer went to ky/v2.json; the request for ky/v1.json failed and ended the list.
    // Progress was told only for the finished file, 1 of 3, and that file is already in the local
    // catalogue.
    EXPECT_EQ(done.daTai, 1U);
    EXPECT_EQ(done.loi, std::optional<std::string>(kKhongKetNoiKho));
    EXPECT_EQ(told, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}}));
    EXPECT_EQ(kiemTraDanhSach(parsed(f.store.files.at("danh-sach.json")))->size(), 1U);

    f.net.answersLeft.reset();
    done = taiCacKy(f.net, f.store, store, f.cauHinh.bayGio);
    ASSERT_FALSE(done.loi) << *done.loi;
    EXPECT_EQ(done.canhBao, std::vector<std::string>{
                                "Thanh Hóa, kỳ 2026-07: Bỏ giá Vùng II, nhóm lạ \"nhom-9\""});
    const Result<std::vector<KyGia>> local =
        kiemTraDanhSach(parsed(f.store.files.at("danh-sach.json")));
    ASSERT_TRUE(local);
    // Sorted by code, then version; both versions stay, each readable under its own hash.
    std::vector<std::string> order;
    for (const KyGia& ky : *local) {
        order.push_back(ky.ma + "#" + std::to_string(ky.phienBan.value_or(0)));
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{ma + "#1", ma + "#2", "thanh-hoa/vat-lieu/2026-07#0"}));
    test::NguonGiaThu source;
    source.nhung["danh-sach.json"] = R"({"dinhDang":"ky-gia/1","ky":[]})";
    source.kho = {f.store.files.begin(), f.store.files.end()};
    const Result<std::vector<KyGia>> listed = lietKeKyGia(source);
    ASSERT_TRUE(listed);
    // Province, kind and period are the same for both versions, so the hash alone picks the one
    // wanted. The older prices stay readable after version 2 has arrived.
    const Result<DuLieuKy> older = docKyGia(
        source, *timKyGia(*listed, "thanh-hoa", "nhan-cong", "2026-07", sha256Hex(kWage2607)));
    ASSERT_TRUE(older) << older.error().message;
    EXPECT_EQ(older->duLieu.get("vung")[0].get("gia").get("nhom-1").stringOr(), "250000");
    const Result<DuLieuKy> newer = docKyGia(
        source, *timKyGia(*listed, "thanh-hoa", "nhan-cong", "2026-07", sha256Hex(kWage2607v2)));
    ASSERT_TRUE(newer);
    EXPECT_EQ(newer->duLieu.get("vung")[0].get("gia").get("nhom-1").stringOr(), "260000");
}

using test::kyGia;

TEST(TrangThaiKy, AgainstTheListedPeriods)
{
    const std::vector<KyGia> have = {kyGia("th/nc/07", "thanh-hoa", "nhan-cong", "2026-07", 'a'),
                                     kyGia("th/vl/07", "thanh-hoa", "vat-lieu", "2026-07", 'b', 1)};
    // An unlisted code is kKyChuaTai and another hash is kKyCoBanMoi. With equal hashes the
    // versions decide, but only if both sides have one: 2 against 1 is newer, while 3 against none
    // is still the latest.
    const std::pair<KyGia, std::string_view> cases[] = {
        {kyGia("th/nc/08", "thanh-hoa", "nhan-cong", "2026-08", 'c'), kKyChuaTai},
        {kyGia("th/nc/07", "thanh-hoa", "nhan-cong", "2026-07", 'a'), kKyMoiNhat},
        {kyGia("th/nc/07", "thanh-hoa", "nhan-cong", "2026-07", 'a', 3),
         kKyMoiNhat},  // none listed
        {kyGia("th/nc/07", "thanh-hoa", "nhan-cong", "2026-07", 'd'), kKyCoBanMoi},
        {kyGia("th/vl/07", "thanh-hoa", "vat-lieu", "2026-07", 'b', 1), kKyMoiNhat},
        {kyGia("th/vl/07", "thanh-hoa", "vat-lieu", "2026-07", 'b', 2), kKyCoBanMoi},
    };
    for (const auto& [ky, status] : cases) {
        EXPECT_EQ(trangThaiKyKho(ky, have), status) << ky.ma << " " << ky.sha256[0];
    }
    EXPECT_EQ(nhanTrangThaiKyKho(kKyMoiNhat), "Đã tải, bản mới nhất");
    EXPECT_EQ(nhanTrangThaiKyKho(kKyCoBanMoi), "Có bản mới");
    EXPECT_EQ(nhanTrangThaiKyKho(kKyChuaTai), "Chưa tải");
}

// Appends the first character of the hash, because th/nc/07 has the same code in both lists and
// only the hash tells which one was returned.
std::vector<std::string> codes(const std::vector<KyGia>& ky)
{
    std::vector<std::string> out;
    for (const KyGia& entry : ky) {
        out.push_back(entry.ma + "@" + entry.sha256.substr(0, 1));
    }
    return out;
}

TEST(TrangThaiKy, WhatTheBannerAndTheProvinceBoxOffer)
{
    const std::vector<KyGia> have = {
        kyGia("th/nc/07", "thanh-hoa", "nhan-cong", "2026-07", 'a'),
        kyGia("tq/xd/1", "toan-quoc", "xang-dau", "2026-12-01-1500", 'x', {}, false),
        kyGia("hn/vl/06", "ha-noi", "vat-lieu", "2026-06", 'h', {}, true),
    };
    const std::vector<KyGia> store = {
        kyGia("th/nc/07", "thanh-hoa", "nhan-cong", "2026-07", 'b'),  // a newer version
        kyGia("th/nc/08", "thanh-hoa", "nhan-cong", "2026-08", 'c'),  // newer, project's
        kyGia("th/nc/06", "thanh-hoa", "nhan-cong", "2026-06", 'd'),  // older than listed
        kyGia("th/vl/07", "thanh-hoa", "vat-lieu", "2026-07", 'e'),   // beaten by 08
        kyGia("th/vl/08", "thanh-hoa", "vat-lieu", "2026-08", 'f'),
        kyGia("hn/vl/07", "ha-noi", "vat-lieu", "2026-07", 'g'),   // user has Hà Nội VL
        kyGia("hn/nc/07", "ha-noi", "nhan-cong", "2026-07", 'i'),  // neither
        kyGia("tq/xd/2", "toan-quoc", "xang-dau", "2026-12-15-1500", 'y'),
        kyGia("tq/xd/0", "toan-quoc", "xang-dau", "2026-11-01-1500", 'z'),  // older fuel
        kyGia("dn/vl/07", "da-nang", "vat-lieu", "2026-07", 'j'),
    };
    // The banner covers the given province, the Hà Nội materials the user already holds, and
    // nationwide fuel. Hà Nội wages and Đà Nẵng are left out. Of the two Thanh Hóa material
    // periods only the newer, 08, is offered, though neither is on the machine.
    EXPECT_EQ(codes(kyMoiChoThongBao(store, have, {"thanh-hoa"})),
              (std::vector<std::string>{"th/nc/07@b", "th/nc/08@c", "th/vl/08@f", "hn/vl/07@g",
                                        "tq/xd/2@y"}));
    // The province box puts materials before wages, unlike the store's order. It also offers kinds
    // not held yet, such as hn/nc/07, which the banner omits, and leaves fuel out.
    EXPECT_EQ(codes(kyNenTaiCuaTinh(store, have, "thanh-hoa")),
              (std::vector<std::string>{"th/vl/08@f", "th/nc/07@b", "th/nc/08@c"}));
    EXPECT_EQ(codes(kyNenTaiCuaTinh(store, have, "ha-noi")),
              (std::vector<std::string>{"hn/vl/07@g", "hn/nc/07@i"}));
    EXPECT_TRUE(kyNenTaiCuaTinh(store, have, "ca-mau").empty());
}

TEST(DiaChiKho, OnlyHttpsWithAFinalSlash)
{
    // A missing final slash is added and outer blanks are removed; the scheme may be in capitals
    // and is kept as typed. An empty or absent address is a success with empty text, not an error.
    const std::pair<std::string, std::string> good[] = {
        {R"({"duongDan":"https://kho.example/gia"})", "https://kho.example/gia/"},
        {R"({"duongDan":" HTTPS://kho.example/ "})", "HTTPS://kho.example/"},
        {R"({"duongDan":""})", ""},
        {R"({"ghiChu":"x"})", ""},
    };
    for (const auto& [text, address] : good) {
        const Result<std::string> got = diaChiKhoGia(text);
        ASSERT_TRUE(got) << text;
        EXPECT_EQ(*got, address);
    }
    for (const std::string address :
         {"http://kho.example/", "ftp://kho.example/", "kho.example", "file:///etc/", "https://"}) {
        const Result<std::string> got = chuanHoaDiaChiKho(address);
        ASSERT_FALSE(got) << address;
        EXPECT_EQ(got.error().message,
                  "Địa chỉ kho giá phải bắt đầu bằng https:// (" + address + ")");
    }
    Fixture f;
    f.cauHinh.goc.clear();
    EXPECT_EQ(layDanhSachKho(f.cauHinh, f.net, f.store).error().message, kChuaKhaiKho);
}

}  // namespace
}  // namespace velor
