#pragma once

#include <string_view>

#include "core/norms/dinh_muc.h"
#include "core/norms/thu_vien.h"

namespace velor {

// The norm-code lookup that computations receive, with an identity so that results can be
// memoised on it: two lookups with the same identity find the same entries. The lookup of a library
// that is not loaded finds nothing and has the null identity.
class TraMa {
public:
    TraMa() = default;
    // `identity` must stay unique to what `lay` finds for as long as any copy lives, e.g. the
    // address of the library's data; a null identity makes a lookup that finds nothing.
    TraMa(LayDinhMuc lay, const void* identity);
    explicit TraMa(const ThuVien& thuVien);

    const DinhMuc* operator()(std::string_view ma) const;
    const void* identity() const { return identity_; }
    bool sameAs(const TraMa& other) const { return identity_ == other.identity_; }

private:
    LayDinhMuc lay_;
    const void* identity_ = nullptr;
};

}  // namespace velor
