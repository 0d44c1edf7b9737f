#include "ui/sheet_catalog.h"

#include <array>

namespace velor::ui {

namespace {

constexpr bool kItem = true;

constexpr std::array kProject = {
    SheetEntry{"bia-ngoai", "Bìa ngoài"},
    SheetEntry{"bia-trong", "Bìa trong"},
    SheetEntry{"thuyet-minh", "Thuyết minh"},
    SheetEntry{"tmdt", "Tổng mức đầu tư"},
    SheetEntry{"th-vl-nc-m", "Tổng hợp vật liệu, nhân công, máy"},
    SheetEntry{"hang-muc-chung", "Tổng hợp chi phí hạng mục chung"},
    SheetEntry{"chi-phi-tb", "Tổng hợp chi phí thiết bị"},
    SheetEntry{"dp-truot-gia", "Dự phòng trượt giá"},
    SheetEntry{"goi-thau-xd", "Gói thầu thi công xây dựng"},
    SheetEntry{"goi-thau-tb", "Gói thầu mua sắm vật tư, thiết bị"},
    SheetEntry{"th-gia-du-thau", "Tổng hợp giá dự thầu"},
};
constexpr std::array kItemSummary = {
    SheetEntry{"thdt-hang-muc", "Tổng hợp dự toán hạng mục", true, kItem},
};
constexpr std::array kBidding = {
    SheetEntry{"du-thau", "Bảng giá dự thầu", true, kItem},
};
constexpr std::array kEstimate = {
    SheetEntry{"cong-trinh", "Công trình (đo bóc – dự toán)", true, kItem},
    SheetEntry{"hao-phi-vt", "Hao phí vật tư", true, kItem},
    SheetEntry{"don-gia-chi-tiet", "Đơn giá chi tiết", true, kItem},
    SheetEntry{"phu-luc-vua", "Tổng hợp phụ lục vữa", true, kItem},
};
constexpr std::array kMaterials = {
    SheetEntry{"vat-lieu", "Vật liệu", true, kItem},
    SheetEntry{"cuoc-oto", "Cước ô tô"},
    SheetEntry{"cuoc-bo", "Cước bộ"},
    SheetEntry{"boc-xep", "Bốc xếp"},
    SheetEntry{"vl-len-cao", "Vật liệu vận chuyển lên cao"},
};
constexpr std::array kLabourMachines = {
    SheetEntry{"nhan-cong", "Nhân công", true, kItem},
    SheetEntry{"luong-nc", "Lương nhân công"},
    SheetEntry{"may-thi-cong", "Máy thi công", true, kItem},
    SheetEntry{"tinh-gia-ca-may", "Tính giá ca máy"},
    SheetEntry{"nhien-lieu", "Tổng hợp nhiên liệu"},
};

const std::array kGroups = {
    SheetGroup{kProjectGroup, kProject},        SheetGroup{"Tổng hợp hạng mục", kItemSummary},
    SheetGroup{"Đấu thầu", kBidding},           SheetGroup{"Dự toán", kEstimate},
    SheetGroup{"Vật liệu và cước", kMaterials}, SheetGroup{"Nhân công và máy", kLabourMachines},
};

}  // namespace

std::span<const SheetGroup> sheetGroups()
{
    return kGroups;
}

const SheetEntry* findSheet(const QString& id)
{
    for (const SheetGroup& group : kGroups) {
        for (const SheetEntry& entry : group.sheets) {
            if (id == QLatin1String(entry.id)) {
                return &entry;
            }
        }
    }
    return nullptr;
}

QString sheetTitle(const QString& id)
{
    const SheetEntry* entry = findSheet(id);
    return entry != nullptr ? QString::fromUtf8(entry->tieuDe) : id;
}

}  // namespace velor::ui
