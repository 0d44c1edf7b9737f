/*
 * Turns a build-up symbol into the link formula for its amount: a fixed table gives the pattern,
 * and the task id replaces every "@", so the formula refers only to cells of that task.
 */
#include "sheets/don_gia_build_up.h"

#include <array>

namespace velor::sheets {
namespace {

// The amount formula of each build-up line, with <t> written as "@".
struct CongThucChiPhi {
    std::string_view kyHieu;
    std::string_view congThuc;
};

// GT has no ROUND because C and TT are already rounded to whole numbers.
constexpr std::array<CongThucChiPhi, 9> kCongThuc = {{
    {"GT", "{cp.@.C}+{cp.@.TT}"},
    {"C", "ROUND({cp.@.T}*{cp.@.tyC};0)"},
    {"TT", "ROUND({cp.@.T}*{cp.@.tyTT};0)"},
    {"TL", "ROUND(({cp.@.T}+{cp.@.GT})*{cp.@.tyTL};0)"},
    {"G", "ROUND({cp.@.T}+{cp.@.GT}+{cp.@.TL};0)"},
    {"GTGT", "ROUND({cp.@.G}*{cp.@.tyGTGT};0)"},
    {"Gxd", "ROUND({cp.@.G}+{cp.@.GTGT};0)"},
    {"LT", "ROUND({cp.@.G}*{cp.@.tyLT}*(1+{cp.@.tyGTGT});0)"},
    {"", "ROUND({cp.@.Gxd}+{cp.@.LT};0)"},
}};

void withTask(std::string_view formula, std::string_view task, std::string& out)
{
    out.clear();
    for (const char c : formula) {
        if (c == '@') {
            out += task;
        } else {
            out += c;
        }
    }
}

}  // namespace

// A symbol missing from the table leaves `out` as it was, so callers must check the result before
// using it.
bool congThucDongChiPhi(std::string_view kyHieu, std::string_view task, std::string& out)
{
    for (const CongThucChiPhi& line : kCongThuc) {
        if (line.kyHieu == kyHieu) {
            withTask(line.congThuc, task, out);
            return true;
        }
    }
    return false;
}

}  // namespace velor::sheets
