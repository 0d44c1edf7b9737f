// "velor thong-tin": the project information of an estimate, shown or set from a script as the
// dialog "Thông tin công trình" sets it.

#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/library.h"
#include "core/costs/can_cu_thuyet_minh.h"
#include "core/costs/thong_tin.h"
#include "core/document/estimate_file.h"
#include "core/document/json.h"

namespace velor::cli {
namespace {

constexpr std::string_view kUsage =
    "Cách dùng: velor thong-tin [FILE] [--dat KHÓA=GIÁ_TRỊ …] [-o RA.dutoan.json]";

// Builds the answer for both the reading and the writing path. The first three members are copied
// as the document has them, while "diaBan" is worked out from the whole document by diaBanDuAn.
json::Value shown(const json::Value& document)
{
    json::ObjectBuilder out;
    out.add("ten", document.get("ten"));
    out.add("diaDiem", document.get("diaDiem"));
    out.add("thongTin", document.get("thongTin"));
    out.add("diaBan", diaBanDuAn(document));
    return out.build();
}

}  // namespace

int thongTin(Invocation& call)
{
    std::vector<std::string> settings;
    // Takes one --dat per pass until none is left, so the settings keep their command-line order
    // and are applied in that order.
    for (std::string setting; takeOption(call.args, "--dat", setting);) {
        settings.push_back(setting);
    }
    std::string target;
    const bool hasTarget = takeOption(call.args, "-o", target);
    // Settings without -o are refused, as the reading path would drop them unseen. A leftover
    // argument starting with "-" is an unknown option, not a file name.
    if ((hasTarget && target.empty()) || (!settings.empty() && !hasTarget) ||
        call.args.size() > 1 || (!call.args.empty() && call.args[0].starts_with("-"))) {
        return fail(call, kUsage);
    }
    // Checked before the document is opened, so an unusable target ends the command early.
    if (hasTarget && !checkOutputFile(call, target, inputFile(call), "")) {
        return 1;
    }
    const std::optional<json::Value> opened = openDocument(call);
    if (!opened) {
        return 1;
    }
    if (!hasTarget) {
        call.out << json::write(shown(*opened), 1) << '\n';
        return 0;
    }
    ThongTinNhap form = thongTinNhap(*opened);
    for (const std::string& setting : settings) {
        // Splits at the first '=', so a value may hold more of them: "ten=A=B" gives the key "ten"
        // and the value "A=B". "=A" has no key and is refused, while "ten=" passes on an empty
        // value.
        const std::size_t equals = setting.find('=');
        if (equals == std::string::npos || equals == 0) {
            return fail(call, "Cần KHÓA=GIÁ_TRỊ: " + setting);
        }
        const std::string error = datTruongNhap(form, std::string_view(setting).substr(0, equals),
                                                std::string_view(setting).substr(equals + 1));
        if (!error.empty()) {
            return fail(call, error);
        }
    }
    // Reached only when every setting was accepted, so one bad setting leaves the target
    // unwritten.
    const json::Value changed = ghiThongTin(*opened, form);
    std::string error;
    if (!writeAtomically(target, saveFile(changed) + "\n", error)) {
        return fail(call, error);
    }
    call.out << json::write(shown(changed), 1) << '\n';
    return 0;
}

}  // namespace velor::cli
