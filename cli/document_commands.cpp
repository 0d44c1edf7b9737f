/*
 * Commands that write an estimate out in the program's own file form. One starts from the built-in
 * sample, the other from a file that it reads, opens and saves again.
 */
#include "cli/command.h"
#include "core/document/estimate_file.h"
#include "core/document/first_run.h"
#include "data/embedded.h"

#include <ostream>
#include <string>

namespace velor::cli {

int mau(Invocation& call)
{
    if (!call.args.empty()) {
        return fail(call, "Cách dùng: velor mau");
    }
    call.out << saveFile(firstRunDocument(embedded::duAnMau())) << '\n';
    return 0;
}

int mo(Invocation& call)
{
    if (call.args.size() != 1) {
        return fail(call, "Cách dùng: velor mo FILE");
    }
    std::string bytes;
    std::string error;
    if (!readFile(std::string(call.args[0]), bytes, error)) {
        return fail(call, error);
    }
    const auto opened = openFile(bytes);
    if (!opened.document) {
        return fail(call, opened.error);
    }
    // Written from the opened document, not from the bytes read, so the output shows what opening
    // made of the file.
    call.out << saveFile(*opened.document) << '\n';
    return 0;
}

}  // namespace velor::cli
