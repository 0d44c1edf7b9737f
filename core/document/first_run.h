#pragma once

// The built-in sample project is a JSON text of this form (fields other than these are ignored):
//
//   {
//     "ten": "Nhà làm việc 2 tầng",                   project name
//     "hangMuc": [                                    work items, in order
//       {
//         "ten": "PHẦN MÓNG",                         work item name (shown in sentence case)
//         "nhom": [                                   groups, in order; each becomes a heading
//           {
//             "ten": "CÔNG TÁC ĐẤT",                  group name (shown in sentence case)
//             "congTac": [                            tasks, in order
//               {
//                 "ma": "AB.11111",                   norm code (may be empty)
//                 "ten": "Đào móng  băng",            name; runs of blanks become one blank
//                 "donVi": "m3",                      unit
//                 "khoiLuong": 12.5,                  quantity: a JSON number or a canonical
//                                                     text such as "12.5"
//                 "dienGiai": [                       measurement texts, may be absent or empty
//                   {"text": "2x3 = 6", "kl": 6},     the text as written, its result after "="
//                   {"text": "6,5 = 6,5", "kl": 6.5}  (dropped); kl as khoiLuong
//                 ]
//               }
//             ]
//           }
//         ]
//       }
//     ],
//     "thietBi": {...},                               equipment, price escalation, prices,
//     "truotGia": {...},                              applied wages and machine prices, project
//     "thongTin": {...}, "tmdt": {...}, ...           information and total investment choices,
//                                                     taken over as they are
//   }
//
// A task keeps its quantity as a typed quantity (`klNhap`, "," decimals) unless it has measurement
// texts whose kl add up to it (within 0.0001); a task without a readable quantity gets none.

#include <string_view>

#include "core/document/json.h"

namespace velor {

// The document shown when nothing has been saved yet: newDocument() with the sample's name, the
// price table label "Thanh Hóa – chưa chọn tháng" and the sample's work items (new ids), each
// group a heading without numbering (no subtotal rows yet), each task a task row followed by its
// measurement rows. A sample without work items keeps the one empty work item; a sample that
// cannot be read gives newDocument().
json::Value firstRunDocument(std::string_view sampleJson);

}  // namespace velor
