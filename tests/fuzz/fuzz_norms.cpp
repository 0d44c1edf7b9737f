// A damaged norms file must load or fail with a message, never crash; a loaded library must answer
// lookups and searches over whatever it holds.
#include "core/norms/thu_vien.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const velor::NotesSource notes = [bytes] {
        return velor::NotesFetch{velor::NotesFetch::Outcome::Served, std::string(bytes)};
    };
    const auto loaded = velor::taiThuVien(bytes, notes);
    if (loaded.thuVien) {
        const auto& library = *loaded.thuVien;
        for (const auto& entry : library.ds()) {
            (void)library.layMa(entry.ma);
            (void)library.thuyetMinh(entry.ma);
        }
        (void)library.tim("bê tông");
        (void)library.tim("AB.1");
        (void)library.tim(bytes.substr(0, 40));
        (void)library.tim(bytes.substr(0, 40), true, 5);
    }
    return 0;
}
