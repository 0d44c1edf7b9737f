#pragma once

#include "core/norms/dinh_muc.h"
#include "core/norms/search_index.h"
#include "core/norms/thuyet_minh.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velor {

struct KetQuaTaiDinhMuc;

// The loaded norms set: entries in file order, lookup by code, search, explanatory notes. Built
// once from the bytes of the norms file and never changed; copies share the same data and may be
// used from several threads. A default-constructed library is the library not (yet) loaded: every
// lookup and search finds nothing.
class ThuVien {
public:
    ThuVien() = default;

    bool daTai() const { return data_ != nullptr; }
    std::string_view bo() const;
    std::span<const DinhMuc> ds() const;
    std::size_t soMa() const { return ds().size(); }

    // The entry whose code equals the trimmed, upper-cased text; nullptr otherwise.
    const DinhMuc* layMa(std::string_view ma) const;
    // layMa as a function value that keeps the library alive.
    LayDinhMuc lay() const;

    // The search over names and codes; codes in `uuTien` (those already used in the document)
    // rank first among equal scores.
    std::vector<const DinhMuc*> tim(std::string_view query, bool chinhXac = false,
                                    std::size_t gioiHan = 300,
                                    std::span<const std::string> uuTien = {}) const;

    // The explanatory notes of a code, broadest first. The explanations file is asked for on the
    // first call only; nothing when that request got no answer (the next call asks again).
    std::optional<std::vector<ThuyetMinh>> thuyetMinh(std::string_view ma) const;

    const SearchIndex& chiMuc() const;
    // Bytes held by the library (texts, entries, lines, index), without the notes.
    std::size_t memoryBytes() const;

    // The shared inside, defined where the library is built and queried.
    struct Data;

private:
    friend KetQuaTaiDinhMuc taiThuVien(std::string_view, NotesSource);
    explicit ThuVien(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

    std::shared_ptr<const Data> data_;
};

// The outcome of loading: the library, or the message to show.
struct KetQuaTaiDinhMuc {
    std::optional<ThuVien> thuVien;
    std::string loi;
};

// Builds the library from the bytes of the norms file. A body that is not JSON, or whose top level
// is not an object with a list of norm rows, fails with the parser's message; damaged rows and
// lines inside an otherwise sound file are left out or read with empty values. `thuyetMinh`
// supplies the explanations file on first use; without it there are no notes.
KetQuaTaiDinhMuc taiThuVien(std::string_view bytes, NotesSource thuyetMinh = {});

// The message of a norms file that was not served: "Không đọc được dữ liệu định mức (404)".
std::string loiTaiDinhMuc(int status);

// The address of the explanations file beside the norms file at the given address.
std::string diaChiThuyetMinh(std::string_view diaChiDinhMuc);

// The sort rank of an appendix: PL2, PL3, PL4, PL1, PL5, PL6, then anything else.
std::int32_t hangPhuLuc(std::string_view phuLuc);

}  // namespace velor
