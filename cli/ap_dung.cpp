// "velor ap-dung TOOL ...": the apply button of a price tool, by the tool's sheet name.

#include <array>
#include <utility>

#include "cli/command.h"

namespace velor::cli {

int apDungLuongNc(Invocation& call);
int apDungGiaCaMay(Invocation& call);
int apDungCuocOto(Invocation& call);
int apDungCuocBo(Invocation& call);
int apDungBocXep(Invocation& call);
int apDungLenCao(Invocation& call);

// Looks the first argument up in the table and removes it before handing over the same call, so a
// tool sees only its own arguments: "cuoc-bo a.json" reaches apDungCuocBo as "a.json". No argument
// or an unknown name falls through to the usage line and exit code 1.
int apDung(Invocation& call)
{
    static constexpr std::array<std::pair<std::string_view, CommandFunction>, 6> kTools = {{
        {"luong-nc", apDungLuongNc},
        {"gia-ca-may", apDungGiaCaMay},
        {"cuoc-oto", apDungCuocOto},
        {"cuoc-bo", apDungCuocBo},
        {"boc-xep", apDungBocXep},
        {"len-cao", apDungLenCao},
    }};
    for (const auto& [name, run] : kTools) {
        // The emptiness test must come first, since args[0] does not exist on a bare command.
        if (!call.args.empty() && call.args[0] == name) {
            call.args.erase(call.args.begin());
            return run(call);
        }
    }
    return fail(
        call,
        "Cách dùng: velor ap-dung luong-nc|gia-ca-may|cuoc-oto|cuoc-bo|boc-xep|len-cao [FILE] "
        "… -o RA.dutoan.json");
}

}  // namespace velor::cli
