// "velor ap-dung TOOL ...": the apply button of a price tool, by the tool's sheet name.

#include <array>
#include <utility>

#include "cli/command.h"

namespace velor::cli {

int apDungLuongNc(Invocation& call);
int apDungGiaCaMay(Invocation& call);

int apDung(Invocation& call)
{
    static constexpr std::array<std::pair<std::string_view, CommandFunction>, 2> kTools = {{
        {"luong-nc", apDungLuongNc},
        {"gia-ca-may", apDungGiaCaMay},
    }};
    for (const auto& [name, run] : kTools) {
        if (!call.args.empty() && call.args[0] == name) {
            call.args.erase(call.args.begin());
            return run(call);
        }
    }
    return fail(call, "Cách dùng: velor ap-dung luong-nc|gia-ca-may [FILE] … -o RA.dutoan.json");
}

}  // namespace velor::cli
