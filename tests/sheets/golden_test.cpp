// The printed worksheet of every work item of the built-in sample, measured at 7 pixels per
// character, against tests/sheets/golden/cong-trinh-mau.txt.
//
// After a deliberate change, regenerate the file and read the difference before keeping it:
//   VELOR_UPDATE_GOLDEN=1 build-sheets/tests/test_sheets --gtest_filter='Golden*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/document/first_run.h"
#include "core/document/json.h"
#include "core/norms/thu_vien.h"
#include "sheets/prepared_sheet.h"

namespace velor::sheets {
namespace {

const std::string kSource = VELOR_SOURCE_DIR;
const std::string kGolden = kSource + "/tests/sheets/golden/cong-trinh-mau.txt";

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "missing " << path;
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The sample with ids that stay the same from run to run: "hm1"... and "d001"... per item.
json::Value stableIds(const json::Value& document)
{
    std::vector<json::Value> items;
    std::size_t itemNumber = 0;
    for (const json::Value& item : *document.get("hangMuc").asArray()) {
        std::map<std::string, std::string> renamed;
        std::vector<json::Value> rows;
        for (const json::Value& row : *item.get("dong").asArray()) {
            char id[16];
            std::snprintf(id, sizeof id, "d%03zu", rows.size() + 1);
            renamed[std::string(row.get("id").stringOr())] = id;
            rows.emplace_back(row.asObject()->set("id", std::string(id)));
        }
        for (json::Value& row : rows) {
            if (const std::string_view heading = row.get("dauMuc").stringOr(); !heading.empty()) {
                row = row.asObject()->set("dauMuc", renamed[std::string(heading)]);
            }
        }
        json::Object changed = item.asObject()->set("id", "hm" + std::to_string(++itemNumber));
        items.emplace_back(changed.set("dong", json::Array(std::move(rows))));
    }
    return document.asObject()->set("hangMuc", json::Array(std::move(items)));
}

// One line per member of the page, one line per row.
std::string lines(const json::Value& page)
{
    std::ostringstream out;
    for (const auto& [key, value] : *page.asObject()) {
        if (key == "dong") {
            out << "dong:\n";
            for (const json::Value& row : *value.asArray()) {
                out << "  " << json::write(row) << '\n';
            }
        } else {
            out << key << ": " << json::write(value) << '\n';
        }
    }
    return out.str();
}

TEST(Golden, WorksheetPagesOfTheBuiltInSample)
{
    const KetQuaTaiDinhMuc loaded =
        taiThuVien(readFile(kSource + "/data/du-lieu/tt38-chot/tt38-dinh-muc.json"));
    ASSERT_TRUE(loaded.thuVien) << loaded.loi;
    const json::Value document =
        stableIds(firstRunDocument(readFile(kSource + "/data/du-lieu/mau/du-an-mau.json")));
    const DoTheoKyTu measure(7);
    std::string actual;
    for (const json::Value& item : *document.get("hangMuc").asArray()) {
        const std::string_view id = item.get("id").stringOr();
        const auto sheet =
            inCongTrinh(document, id, TraMa(*loaded.thuVien), TrangThaiCot{}, measure);
        ASSERT_TRUE(sheet);
        actual += "== cong-trinh:" + std::string(id) + "\n" + lines(sheetSangJson(*sheet));
    }
    if (std::getenv("VELOR_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(kGolden, std::ios::binary) << actual;
        GTEST_SKIP() << "wrote " << kGolden;
    }
    EXPECT_EQ(actual, readFile(kGolden));
}

}  // namespace
}  // namespace velor::sheets
