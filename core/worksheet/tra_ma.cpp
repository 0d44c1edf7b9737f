#include "core/worksheet/tra_ma.h"

#include <utility>

namespace velor {

TraMa::TraMa(LayDinhMuc lay, const void* identity)
    : lay_(identity != nullptr ? std::move(lay) : LayDinhMuc()),
      identity_(lay_ ? identity : nullptr)
{
}

// The entries of a loaded library sit in one array for the library's whole life: its address names
// the library.
TraMa::TraMa(const ThuVien& thuVien) : TraMa(thuVien.lay(), thuVien.ds().data()) {}

const DinhMuc* TraMa::operator()(std::string_view ma) const
{
    return lay_ ? lay_(ma) : nullptr;
}

}  // namespace velor
