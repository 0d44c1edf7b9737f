/*
 * Lists the computer's printers and prints worksheets from the command line. `in` reads the
 * printer options itself, then has chuanBiBoIn take the sheet options and build the sheets, and
 * last hands both to output::chayIn. Both commands create the Qt application object first and hold
 * it to their end.
 */
#include <charconv>
#include <ostream>

#include "cli/print_support.h"
#include "core/document/json.h"
#include "output/render_run.h"

namespace velor::cli {

// The printers of this computer as JSON: [{"ten", "macDinh"}...].
int mayIn(Invocation& call)
{
    if (!call.args.empty()) {
        return fail(call, "Cách dùng: velor may-in");
    }
    const auto app = guiApplication();
    std::vector<json::Value> printers;
    for (const output::MayIn& may : output::dsMayIn()) {
        printers.emplace_back(
            json::Object{{"ten", may.ten.toStdString()}, {"macDinh", may.macDinh}});
    }
    call.out << json::write(json::Array(std::move(printers))) << '\n';
    return 0;
}

// Prints the worksheets of an estimate file (or of the built-in sample) to a printer.
int in(Invocation& call)
{
    constexpr std::string_view usage =
        "Cách dùng: velor in [FILE] --may TÊN [--so-ban N] [--hai-mat] [--den-trang] "
        "[--sheet KHÓA ...] [--trang \"2-3; 5\"] [--so-trang duoi-giua|duoi-phai|tren-giua] "
        "[--kho THƯ_MỤC] [--du-lieu THƯ_MỤC]";
    output::TuyChonIn options;
    std::string printer;
    std::string copies;
    if (!takeOption(call.args, "--may", printer) || printer.empty()) {
        return fail(call, usage);
    }
    options.may = QString::fromStdString(printer);
    if (takeOption(call.args, "--so-ban", copies)) {
        int value = 0;
        // The whole text must be a number: for "2x" the parse stops before the "x", so `end`
        // differs from `last` and the usage is shown. Empty or too large values give an error
        // code.
        const char* last = copies.data() + copies.size();
        const auto [end, error] = std::from_chars(copies.data(), last, value);
        if (error != std::errc() || end != last) {
            return fail(call, usage);
        }
        options.soBan = value;
    }
    // The flags and "--trang" must be taken out before chuanBiBoIn runs, because it refuses a
    // leftover argument that starts with "-".
    options.haiMat = takeFlag(call.args, "--hai-mat");
    options.denTrang = takeFlag(call.args, "--den-trang");
    takeOption(call.args, "--trang", options.trang);
    const auto app = guiApplication();
    BoInDong bo;
    if (!chuanBiBoIn(call, bo)) {
        return 1;
    }
    output::MoiTruongIn env;
    env.soSheet = bo.sheets.size();
    // The callback refers to `bo`, which must outlive the run, and returns a copy, so the prepared
    // sheets stay in place if one is asked for again.
    env.dungSheet = [&](std::size_t i) { return bo.sheets[i]; };
    const output::KetQuaIn result = output::chayIn(env, options, bo.soTrang, bo.le, bo.tenDuAn);
    if (result.trangThai != output::KetQuaIn::TrangThai::Xong) {
        return fail(call, result.loi);
    }
    call.out << result.thongBao << " · " << result.het << '\n';
    return 0;
}

}  // namespace velor::cli
