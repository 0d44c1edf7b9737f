#include <ostream>

#include <QFileInfo>

#include "cli/print_support.h"
#include "output/render_run.h"

namespace velor::cli {

// Saves the worksheets of an estimate file (or of the built-in sample) as one PDF file, A4
// landscape with the document's margins, numbered continuously when asked.
int xuatPdf(Invocation& call)
{
    constexpr std::string_view usage =
        "Cách dùng: velor xuat-pdf [FILE] -o OUT.pdf [--sheet KHÓA ...] [--trang \"2-3; 5\"] "
        "[--so-trang duoi-giua|duoi-phai|tren-giua] [--kho THƯ_MỤC] [--du-lieu THƯ_MỤC]";
    std::string target;
    std::string range;
    if (!takeOption(call.args, "-o", target) || target.empty()) {
        return fail(call, usage);
    }
    takeOption(call.args, "--trang", range);
    if (!checkOutputFile(call, target, std::nullopt, ".pdf")) {
        return 1;
    }
    const auto app = guiApplication();
    BoInDong bo;
    if (!chuanBiBoIn(call, bo) || !checkOutputFile(call, target, inputFile(call), "")) {
        return 1;
    }
    // The path named on the command line is the one this run was given leave to write.
    const QString chosen = QFileInfo(QString::fromStdString(target)).absoluteFilePath();
    output::MoiTruongIn env;
    env.soSheet = bo.sheets.size();
    env.dungSheet = [&](std::size_t i) { return bo.sheets[i]; };
    env.chonNoiLuuPdf = [&](const QString&) { return std::optional<QString>(chosen); };
    env.inRa = [&](const output::LenhIn& lenh, std::span<const output::TrangBo> pages,
                   const output::TienDoTrang& progress) {
        return output::inRaDaChon(
            lenh, pages, bo.soTrang, [&](const QString& path) { return path == chosen; }, progress);
    };
    output::TuyChonIn options;
    options.trang = range;
    const output::KetQuaIn result = output::chayIn(env, options, bo.soTrang, bo.le, bo.tenDuAn);
    if (result.trangThai != output::KetQuaIn::TrangThai::Xong) {
        return fail(call, result.loi);
    }
    call.out << result.thongBao << " · " << result.het << '\n';
    return 0;
}

}  // namespace velor::cli
