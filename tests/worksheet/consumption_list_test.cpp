/*
 * Checks the flat list of what each task consumes, made from the rows, the computed result and the
 * code lookup. Under a task come its resource groups, under a group its resources, and under a mix
 * its components. Each item is flattened to one line of text, so the test compares order, ids and
 * amounts in a single step.
 */
#include "core/worksheet/consumption_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace velor {
namespace {

std::string describe(const MucHaoPhi& item)
{
    // The names are picked by the numeric value of loai, so their order must match that of
    // LoaiMucHaoPhi; a new kind needs an entry here and a case below.
    static const char* kinds[] = {"nhom", "congtac", "nhomVT", "vattu", "capphoi"};
    std::string text = std::string(kinds[static_cast<int>(item.loai)]) + " " + item.id;
    switch (item.loai) {
    case LoaiMucHaoPhi::Nhom:
        text += " stt=" + item.stt + " ma=" + item.ma;
        break;
    case LoaiMucHaoPhi::CongTac:
        text += " stt=" + item.stt + " ma=" + item.ma + " dv=" + item.donVi +
                " kl=" + fixture::text(item.kl) + (item.khongCoMa ? " khongCoMa" : "");
        break;
    case LoaiMucHaoPhi::NhomVT:
        text += " " + item.nhom;
        break;
    case LoaiMucHaoPhi::VatTu:
        text += " " + item.nhom + " " + item.ma + " muc=" + item.muc +
                " hp=" + fixture::text(item.klHaoPhi) + (item.phanTram ? " %" : "") +
                (item.coCapPhoi ? " mix" : "") + " heSo=" + item.heSo.toString();
        break;
    case LoaiMucHaoPhi::CapPhoi:
        text += " " + item.nhom + " " + item.maVua + "/" + item.ma + " muc=" + item.muc +
                " hp=" + fixture::text(item.klHaoPhi);
        break;
    }
    return text;
}

TEST(ConsumptionList, ListsHeadingsTasksGroupsLinesAndMixComponents)
{
    const json::Value doc = fixture::document(R"([
        {"id": "h", "loai": "nhom", "ten": "Hoàn thiện", "sttNhap": "A", "ma": "HT"},
        {"id": "t", "loai": "congtac", "ten": "Trát", "ma": "AK.21120", "klNhap": "12,5",
         "haoPhiSua": {"MTR#2": "0.004", "NC1": "0,3"}},
        {"id": "l", "loai": "diengiai", "ten": "12,5"},
        {"id": "p", "loai": "nhomnhanh", "ten": "Phụ"},
        {"id": "u", "loai": "congtac", "ten": "Cửa", "ma": "TT01", "donVi": "bộ", "sttNhap": "9",
         "vatTuTT": {"vl": "TT.VL001"}},
        {"id": "v", "loai": "congtac", "ten": "Lạ", "ma": "XX.1"},
        {"id": "s", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h"}])");
    const auto result = fixture::compute(doc);
    std::vector<std::string> described;
    for (const MucHaoPhi& item :
         consumptionList(fixture::rowsOf(doc), *result, fixture::lookup())) {
        described.push_back(describe(item));
    }
    // Amounts multiply down the list: 12.5 x 0.02 gives 0.25 of VUA, and 0.25 x 0.25 gives 0.0625
    // of XM. The key MTR#2 edits the second MTR line alone, while the edit "0,3" for NC1 has no
    // effect and 0.2 stays. The percent line MK has no amount of its own. Measurement lines and
    // subtotals are left out. The task u shows its typed 9 but still counts as the second, so v
    // gets 3.
    const std::vector<std::string> expected = {
        "nhom h stt=A ma=HT",
        "congtac t stt=1 ma=AK.21120 dv=1 m² kl=12.5",
        "nhomVT t:VL VL",
        "vattu t:VUA VL VUA muc=0.02 hp=0.25 mix heSo=1",
        "capphoi t:VUA:XM VL VUA/XM muc=0.25 hp=0.0625",
        "capphoi t:VUA:CAT VL VUA/CAT muc=1.1 hp=0.275",
        "nhomVT t:NC NC",
        "vattu t:NC1 NC NC1 muc=0.2 hp=2.5 heSo=1",
        "nhomVT t:M M",
        "vattu t:MTR M MTR muc=0.01 hp=0.125 heSo=1",
        "vattu t:MTR#2 M MTR muc=0.004 hp=0.05 heSo=1",
        "vattu t:MK M MK muc=2 hp=none % heSo=1",
        "nhom p stt= ma=",
        "congtac u stt=9 ma=TT01 dv=bộ kl=none",
        "nhomVT u:VL VL",
        "vattu u:TT.VL001 VL TT.VL001 muc=1 hp=none heSo=1",
        "congtac v stt=3 ma=XX.1 dv= kl=none khongCoMa",
    };
    EXPECT_EQ(described, expected);
}

}  // namespace
}  // namespace velor
