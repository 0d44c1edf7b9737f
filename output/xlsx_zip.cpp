/*
 * Builds a ZIP archive in memory in two passes over the parts. The first compresses each part,
 * writes its local record and remembers checksum, sizes and position in an Entry; the second
 * writes the central directory from those entries, and the end record then points to the
 * directory. Both passes share one function for their common fields, so the two records of a part
 * agree.
 */
#include "output/xlsx_zip.h"

#include <cstdint>
#include <stdexcept>

#include <zlib.h>

namespace velor::xlsx {
namespace {

constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kUtf8Names = 0x0800;
constexpr std::uint16_t kDeflate = 8;
// Years since 1980, month and day are packed together: 46 * 512 + 1 * 32 + 1 = 23585.
constexpr std::uint16_t kDate = 23585;  // 2026-01-01 in the DOS form

// Writes the low byte first whatever the machine's own byte order, and drops bits above the lowest
// 16: 0x0800 becomes the bytes 00 08.
void put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xffu);
    out += static_cast<char>((value >> 8) & 0xffu);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xffffu);
    put16(out, value >> 16);
}

std::string deflateRaw(const std::string& bytes)
{
    z_stream stream{};
    // Negative window bits make zlib leave out its own header and checksum trailer, since a ZIP
    // entry holds bare deflate data.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // The bound leaves enough room for the single Z_FINISH call below to complete; the string is
    // cut to the real length afterwards.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    // zlib's interface takes a non-const input pointer but never writes through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // The zlib state is freed before the status is tested, so the throw below does not leak it.
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        throw std::runtime_error("deflate");
    }
    return out;
}

struct Entry {
    std::uint32_t crc = 0;
    std::uint32_t packed = 0;
    std::uint32_t size = 0;
    // Counted from the start of the archive to the part's local signature.
    std::uint32_t offset = 0;
};

// Writes only the run of fields that local and central records have in common. The name itself is
// left to the caller, because the central record puts more fields before it.
void header(std::string& out, const std::string& name, const Entry& entry)
{
    put16(out, kVersion);
    put16(out, kUtf8Names);
    put16(out, kDeflate);
    put16(out, 0);  // time
    put16(out, kDate);
    put32(out, entry.crc);
    put32(out, entry.packed);
    put32(out, entry.size);
    put16(out, static_cast<std::uint32_t>(name.size()));
    put16(out, 0);  // extra field length
}

}  // namespace

std::string dongGoiZip(const std::vector<PhanGoi>& parts)
{
    std::string out;
    std::vector<Entry> entries;
    entries.reserve(parts.size());
    for (const PhanGoi& part : parts) {
        const std::string packed = deflateRaw(part.noiDung);
        Entry entry;
        // The checksum covers the original bytes, not the compressed ones.
        entry.crc =
            static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(part.noiDung.data()),
                                             static_cast<uInt>(part.noiDung.size())));
        entry.packed = static_cast<std::uint32_t>(packed.size());
        entry.size = static_cast<std::uint32_t>(part.noiDung.size());
        // Taken before the signature is appended, so that it points at the start of the local
        // record.
        entry.offset = static_cast<std::uint32_t>(out.size());
        put32(out, 0x04034b50);
        header(out, part.ten, entry);
        out += part.ten;
        out += packed;
        entries.push_back(entry);
    }
    const auto directory = static_cast<std::uint32_t>(out.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        put32(out, 0x02014b50);
        put16(out, kVersion);  // made by
        // Entries were pushed in part order, so the same index finds the matching name and values.
        header(out, parts[i].ten, entries[i]);
        put16(out, 0);  // comment length
        put16(out, 0);  // disk
        put16(out, 0);  // internal attributes
        put32(out, 0);  // external attributes
        put32(out, entries[i].offset);
        out += parts[i].ten;
    }
    // Has to be measured before the end record is appended, or its bytes would count as directory.
    const auto directorySize = static_cast<std::uint32_t>(out.size()) - directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The count appears twice, for this disk and for the whole archive, which are the same in a
    // single-disk archive.
    put16(out, static_cast<std::uint32_t>(parts.size()));
    put16(out, static_cast<std::uint32_t>(parts.size()));
    put32(out, directorySize);
    put32(out, directory);
    put16(out, 0);
    return out;
}

}  // namespace velor::xlsx
