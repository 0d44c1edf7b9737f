#include <benchmark/benchmark.h>

#include "bench/run_benchmarks.h"
#include "core/document/json.h"
#include "core/prices/doc_ky_gia.h"
#include "core/prices/khop_gia_vl.h"
#include "core/prices/xa_phuong.h"
#include "data/embedded.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

// Reading a price period as the price tools do (parse, check every line, tidy the texts) and the
// location picker's suggestions for each keystroke of a commune name.

namespace {

using namespace velor;

// A local store holding one generated material period, besides the carried files.
class Store final : public NguonGia {
public:
    std::map<std::string, std::string, std::less<>> files;

    Result<std::string> docNhung(std::string_view tep) const override
    {
        if (const auto bytes = embedded::bangGia(tep)) {
            return std::string(*bytes);
        }
        return EvalError{std::string(kThuMucBangGia) + std::string(tep) + ": 404"};
    }
    Result<std::optional<std::string>> docKho(std::string_view tep) const override
    {
        const auto it = files.find(tep);
        return it == files.end() ? std::optional<std::string>()
                                 : std::optional<std::string>(it->second);
    }
};

// A province's material price table of `lines` lines in the shape published tables take: names
// with sizes and grades, units, prices with decimals, areas, suppliers, notes and page numbers.
std::string materialPeriod(int lines)
{
    static constexpr std::array<std::string_view, 8> names = {"Xi măng PCB40 bao",
                                                              "Cát vàng hạt to",
                                                              "Đá dăm 1x2",
                                                              "Thép cuộn CB240-T",
                                                              "Gạch đặc không nung 220x105x60",
                                                              "Ống nhựa uPVC",
                                                              "Sơn nước ngoại thất",
                                                              "Bê tông thương phẩm"};
    static constexpr std::array<std::string_view, 8> units = {"tấn",  "m³", "m³", "kg",
                                                              "viên", "m",  "kg", "m³"};
    json::ObjectBuilder header;
    header.add("maTinh", "thanh-hoa").add("ky", "2026-07").add("vanBan", "7425/SXD-KTVL");
    std::vector<json::Value> areas;
    for (int k = 1; k <= 5; ++k) {
        areas.emplace_back(json::Object{{"ma", "KV" + std::to_string(k)},
                                        {"ten", "Khu vực " + std::to_string(k)}});
    }
    std::vector<json::Value> rows;
    rows.reserve(static_cast<std::size_t>(lines));
    for (int k = 0; k < lines; ++k) {
        const auto i = static_cast<std::size_t>(k) % names.size();
        json::ObjectBuilder row;
        row.add("id", k + 1)
            .add("ma", "VL." + std::to_string(10000 + k))
            .add("ten", std::string(names[i]) + "  loại " + std::to_string(k % 37))
            .add("donVi", units[i])
            .add("quyCach", "Φ" + std::to_string(10 + k % 90) + " mm")
            .add("giaTruocThue",
                 std::to_string(1000 + (k * 7919) % 2000000) + "." + std::to_string(k % 100))
            .add("khuVuc", "KV" + std::to_string(1 + k % 5))
            .add("noiCungCap", " Công ty  cung ứng vật tư số " + std::to_string(k % 60) + " ")
            .add("ghiChu", k % 3 == 0 ? "Giá đến chân công trình" : "")
            .add("trang", 1 + k / 40);
        rows.emplace_back(row.build());
    }
    json::ObjectBuilder file;
    file.add("thongTin", header.build())
        .add("khuVuc", json::Array(std::move(areas)))
        .add("gia", json::Array(std::move(rows)));
    return json::write(file.build(), 1);
}

void BM_DocKyVatLieu(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    Store store;
    store.files["ky/vl.json"] = materialPeriod(lines);
    KyGia ky;
    ky.ma = "thanh-hoa/vat-lieu/2026-07";
    ky.maTinh = "thanh-hoa";
    ky.loai = "vat-lieu";
    ky.ky = "2026-07";
    ky.tep = "ky/vl.json";
    ky.daTai = true;
    for (auto _ : state) {
        const Result<DuLieuKy> read = docKyGia(store, ky);
        if (!read || read->duLieu.get("gia").asArray()->size() != static_cast<std::size_t>(lines)) {
            state.SkipWithError("the generated period did not read whole");
            return;
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = static_cast<double>(store.files["ky/vl.json"].size());
}
BENCHMARK(BM_DocKyVatLieu)->Arg(5000)->Unit(benchmark::kMillisecond);

// Matching the project's materials against a read table: the rows of the "Lắp giá" dialog (token
// search from the rarest token, name variants, shortened names, the sure match) for 300
// materials, half of them named as the table names its lines. Building the table's index is
// measured apart.
void BM_KhopVatLieu(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    KyGia ky;
    ky.ma = "thanh-hoa/vat-lieu/2026-07";
    ky.maTinh = "thanh-hoa";
    ky.loai = "vat-lieu";
    ky.ky = "2026-07";
    const Result<DuLieuKy> checked =
        kiemTraKyVatLieu(ky, *json::parse(materialPeriod(lines)).value);
    if (!checked) {
        state.SkipWithError("the generated period did not read");
        return;
    }
    const BangGiaVatLieu table(checked->duLieu);
    static constexpr std::array<std::string_view, 6> others = {
        "Đá dăm 4x6", "Cát san lấp", "Gạch chỉ đỏ", "Dây thép buộc", "Đinh 5cm", "Que hàn N46"};
    std::vector<VatLieuCanGia> materials;
    for (int k = 0; k < 300; ++k) {
        const json::Value& line = table.line(static_cast<std::uint32_t>(k * 13 % lines));
        if (k % 2 == 0) {
            materials.push_back({"M" + std::to_string(k), std::string(line.get("ten").stringOr()),
                                 std::string(line.get("donVi").stringOr())});
        } else {
            materials.push_back({"M" + std::to_string(k),
                                 std::string(others[static_cast<std::size_t>(k) % others.size()]) +
                                     " loại " + std::to_string(k % 41),
                                 "m³"});
        }
    }
    const json::Value project = json::Object{};
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<DongLapGia> rows =
            dongLapGia(project, table, materials, "KV2", json::Value());
        found = 0;
        for (const DongLapGia& row : rows) {
            found += row.soUngVien > 0 ? 1U : 0U;
        }
        benchmark::DoNotOptimize(rows);
    }
    // The generated names repeat with other packings and prices, so few matches are sure.
    state.counters["withCandidates"] = static_cast<double>(found);
}
BENCHMARK(BM_KhopVatLieu)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ChiMucBangGiaVatLieu(benchmark::State& state)
{
    KyGia ky;
    ky.maTinh = "thanh-hoa";
    ky.loai = "vat-lieu";
    ky.ky = "2026-07";
    ky.ma = "thanh-hoa/vat-lieu/2026-07";
    const Result<DuLieuKy> checked =
        kiemTraKyVatLieu(ky, *json::parse(materialPeriod(static_cast<int>(state.range(0)))).value);
    if (!checked) {
        state.SkipWithError("the generated period did not read");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(BangGiaVatLieu(checked->duLieu));
    }
}
BENCHMARK(BM_ChiMucBangGiaVatLieu)->Arg(5000)->Unit(benchmark::kMillisecond);

// The picker over the carried Thanh Hóa list, typing "hoằng hóa" one character at a time (the
// figure is per keystroke), and over a list of 3 300 communes, as many as the whole country has.
std::vector<XaVung> thanhHoa()
{
    Store store;
    const std::vector<KyGia> listed = *lietKeKyGia(store);
    const KyGia* wage = timKyGia(listed, "thanh-hoa", "nhan-cong", "2026-07");
    const Result<DuLieuKy> read = docKyGia(store, *wage);
    return dsXaKyLuong(read->duLieu, docXaCuaTinh(store, "thanh-hoa"));
}

void suggestEachKeystroke(benchmark::State& state, const GoiYXa& picker)
{
    static constexpr std::string_view typed = "xã hoằng hóa";
    std::vector<std::string> prefixes;
    for (std::size_t end = 1; end <= typed.size(); ++end) {
        if (end == typed.size() || (static_cast<unsigned char>(typed[end]) & 0xC0u) != 0x80u) {
            prefixes.emplace_back(typed.substr(0, end));
        }
    }
    for (auto _ : state) {
        for (const std::string& prefix : prefixes) {
            benchmark::DoNotOptimize(picker.goiY(prefix));
        }
    }
    // The whole name is a commune of the list: no suggestion would time the empty answer.
    const std::size_t found = picker.goiY(typed).xa.size();
    state.counters["suggested"] = static_cast<double>(found);
    if (found == 0) {
        state.SkipWithError("the typed commune is not suggested");
    }
    const auto keystrokes =
        state.iterations() * static_cast<benchmark::IterationCount>(prefixes.size());
    state.SetItemsProcessed(keystrokes);
    state.counters["perKeystroke_us"] = benchmark::Counter(
        static_cast<double>(keystrokes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}

void BM_GoiYXa_ThanhHoa(benchmark::State& state)
{
    const GoiYXa picker(thanhHoa(), true, "IV");
    suggestEachKeystroke(state, picker);
}
BENCHMARK(BM_GoiYXa_ThanhHoa)->Unit(benchmark::kMicrosecond);

void BM_GoiYXa_CaNuoc(benchmark::State& state)
{
    const std::vector<XaVung> base = thanhHoa();
    std::vector<XaVung> country;
    for (int copy = 0; copy < 20; ++copy) {
        for (const XaVung& xa : base) {
            country.push_back(
                {xa.ten + (copy == 0 ? "" : " " + std::to_string(copy)), xa.loai, xa.maVung});
        }
    }
    const GoiYXa picker(std::move(country), true, "IV");
    suggestEachKeystroke(state, picker);
}
BENCHMARK(BM_GoiYXa_CaNuoc)->Unit(benchmark::kMicrosecond);

}  // namespace

VELOR_BENCHMARK_MAIN()
