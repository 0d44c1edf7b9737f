/*
 * Commands that look up the norms: search, one entry as JSON, and the notes that apply to a code.
 * They share one order of work: take the command's own options, load the library, which also
 * removes the folder option, and then check that exactly one argument remains. A library that
 * fails to load is therefore reported before a wrong argument count.
 */
#include "cli/command.h"
#include "cli/library.h"
#include "core/document/json.h"

#include <charconv>
#include <ostream>
#include <string>

namespace velor::cli {

namespace {

// Calls itself for the parts in capPhoi, so nested parts come out as nested objects of the same
// shape.
json::Value lineJson(const HaoPhi& line)
{
    json::ObjectBuilder out;
    out.add("maVatTu", line.maVatTu)
        .add("nhom", line.nhom)
        .add("ten", line.ten)
        .add("donVi", line.donVi)
        .add("muc", line.muc)
        .add("phanTram", line.phanTram);
    // The keys khoa and capPhoi are left out when empty, so a reader of the JSON must treat them
    // as optional.
    if (!line.khoa.empty()) {
        out.add("khoa", line.khoa);
    }
    if (!line.capPhoi.empty()) {
        std::vector<json::Value> parts;
        parts.reserve(line.capPhoi.size());
        for (const auto& part : line.capPhoi) {
            parts.push_back(lineJson(part));
        }
        out.add("capPhoi", json::Array(std::move(parts)));
    }
    return out.build();
}

json::Value entryJson(const DinhMuc& entry)
{
    std::vector<json::Value> lines;
    lines.reserve(entry.haoPhi.size());
    for (const auto& line : entry.haoPhi) {
        lines.push_back(lineJson(line));
    }
    json::ObjectBuilder out;
    out.add("ma", entry.ma)
        .add("ten", entry.ten)
        .add("donVi", entry.donVi)
        .add("phuLuc", entry.phuLuc)
        .add("chuong", entry.chuong)
        .add("muc", entry.muc)
        .add("trangPdf", entry.trangPdf)
        .add("ok", entry.ok)
        .add("haoPhi", json::Array(std::move(lines)));
    return out.build();
}

}  // namespace

int traMa(Invocation& call)
{
    const bool exact = takeFlag(call.args, "--chinh-xac");
    // The default is kept as text so that it goes through the same parsing as a limit typed by the
    // user.
    std::string limitText = "300";
    takeOption(call.args, "--gioi-han", limitText);
    std::size_t limit = 0;
    const auto* end = limitText.data() + limitText.size();
    const auto parsed = std::from_chars(limitText.data(), end, limit);
    const auto library = loadLibrary(call);
    if (!library) {
        return 1;
    }
    // The limit is checked here, after loading, together with the argument count. "12a" fails
    // because parsing stops before the a, and "-5" fails because an unsigned number takes no minus
    // sign.
    if (call.args.size() != 1 || parsed.ec != std::errc() || parsed.ptr != end) {
        return fail(call, "Cách dùng: velor tra-ma CÂU_TÌM [--chinh-xac] [--gioi-han N]"
                          " [--du-lieu THƯ_MỤC]");
    }
    for (const DinhMuc* entry : library->tim(call.args[0], exact, limit)) {
        call.out << entry->ma << '\t' << entry->ten << '\t' << entry->donVi << '\t' << entry->phuLuc
                 << '\n';
    }
    return 0;
}

int dinhMuc(Invocation& call)
{
    const auto library = loadLibrary(call);
    if (!library) {
        return 1;
    }
    if (call.args.size() != 1) {
        return fail(call, "Cách dùng: velor dinh-muc MÃ [--du-lieu THƯ_MỤC]");
    }
    // A null pointer means the code is not in the library, which is an error here, whereas a
    // search without matches prints nothing and returns 0.
    const DinhMuc* entry = library->layMa(call.args[0]);
    if (entry == nullptr) {
        return fail(call, "Không có mã định mức " + std::string(call.args[0]));
    }
    call.out << json::write(entryJson(*entry), 1) << '\n';
    return 0;
}

int thuyetMinh(Invocation& call)
{
    const auto library = loadLibrary(call);
    if (!library) {
        return 1;
    }
    if (call.args.size() != 1) {
        return fail(call, "Cách dùng: velor thuyet-minh MÃ [--du-lieu THƯ_MỤC]");
    }
    const auto notes = library->thuyetMinh(call.args[0]);
    // Notes that cannot be read differ from a code without notes: the first is an error, the
    // second prints an empty array.
    if (!notes) {
        return fail(call, "Không đọc được thuyết minh định mức");
    }
    std::vector<json::Value> list;
    for (const auto& note : *notes) {
        json::ObjectBuilder out;
        out.add("ma", note.ma)
            .add("ten", note.ten)
            .add("noiDung", note.noiDung)
            .add("trang", note.trang);
        // loai and phamVi are written together or not at all, so finding one in the output means
        // the other is there too.
        if (!note.loai.empty()) {
            std::vector<json::Value> prefixes(note.phamVi.begin(), note.phamVi.end());
            out.add("loai", note.loai).add("phamVi", json::Array(std::move(prefixes)));
        }
        list.emplace_back(out.build());
    }
    call.out << json::write(json::Array(std::move(list)), 1) << '\n';
    return 0;
}

}  // namespace velor::cli
