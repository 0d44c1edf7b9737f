/*
 * Writes a ZIP package front to back into a NoiGhi sink. Each part gets a local header with zeroed
 * CRC and sizes, then its compressed blocks, then an overwrite of those header fields once the
 * totals are known. Bytes gather in pending_ until a block is full, pass through submit to the
 * compressor, either directly or by way of the inFlight_ queue, and reach the sink in submission
 * order through writeBlock. That method also keeps the totals of the open part, which is the last
 * of entries_. written_ counts the bytes appended so far and supplies the offsets, so whatever is
 * appended must be added to it.
 */
#include "output/xlsx_zip.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <thread>

#include <zlib.h>

namespace velor::xlsx {
namespace {

constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kUtf8Names = 0x0800;
constexpr std::uint16_t kDeflate = 8;
// Years since 1980 in the top bits, then month and day: 46 * 512 + 1 * 32 + 1 = 23585.
constexpr std::uint16_t kDate = 23585;  // 2026-01-01 in the DOS form

// Low byte first, as ZIP stores its numbers; bits above the lowest 16 are dropped.
void put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xffu);
    out += static_cast<char>((value >> 8) & 0xffu);
}

// Low half first, so the signature 0x04034b50 lands as the bytes 50 4b 03 04.
void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xffffu);
    put16(out, value >> 16);
}

std::uint32_t narrow(std::uint64_t value)
{
    // Parts and packages past 4 GiB would need ZIP64, which no sheet comes near.
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("workbook part too large");
    }
    return static_cast<std::uint32_t>(value);
}

// One block as a piece of a raw DEFLATE stream: the last one ends the stream, the others end on
// a byte boundary (a sync flush) without the final bit, so that the pieces join.
GoiZip::Khoi compress(const std::string& bytes, bool last)
{
    z_stream stream{};
    // The negative window size asks zlib for raw DEFLATE without its own header and checksum,
    // which is what ZIP method 8 holds.
    const int started = deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    if (started == Z_MEM_ERROR) {
        throw std::bad_alloc();
    }
    if (started != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    GoiZip::Khoi out;
    // The whole block is compressed in one deflate call, so the buffer must hold the largest
    // result; the extra bytes leave room for the marker of a sync flush.
    out.nen.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 16);
    // zlib's interface takes a non-const input pointer but never writes through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.nen.data());
    stream.avail_out = static_cast<uInt>(out.nen.size());
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    // Z_FINISH is done only at Z_STREAM_END, while a sync flush reports Z_OK and must have
    // consumed the whole input.
    const bool complete = last ? status == Z_STREAM_END : status == Z_OK && stream.avail_in == 0;
    out.nen.resize(stream.total_out);
    // Released before the check below, so the zlib state is freed on the failing path too.
    deflateEnd(&stream);
    if (!complete) {
        throw std::runtime_error("deflate");
    }
    out.crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    out.co = bytes.size();
    return out;
}

// The run of fields that local headers and central directory entries share; the caller puts the
// signature before it and the name after it.
std::string header(const std::string& name, std::uint32_t crc, std::uint32_t packed,
                   std::uint32_t size)
{
    std::string out;
    put16(out, kVersion);
    put16(out, kUtf8Names);
    put16(out, kDeflate);
    put16(out, 0);  // time
    put16(out, kDate);
    put32(out, crc);
    put32(out, packed);
    put32(out, size);
    put16(out, static_cast<std::uint32_t>(name.size()));
    put16(out, 0);  // extra field length
    return out;
}

// Where the CRC in a local header starts.
constexpr std::uint64_t kCrcAt = 14;

}  // namespace

GoiZip::GoiZip(NoiGhi& out, unsigned luong, Nen nen)
    : out_(out), threads_(luong == 0 ? 1 : luong), nen_(nen != nullptr ? nen : compress)
{
}

GoiZip::~GoiZip()
{
    // Blocks still compressing are waited for by their futures; their bytes are dropped.
    inFlight_.clear();
}

void GoiZip::moPhan(std::string ten)
{
    if (open_) {
        dongPhan();
    }
    Entry entry;
    entry.name = std::move(ten);
    // Taken before the header is written, so it points at the signature; the directory entry and
    // the overwrite in dongPhan both count from there.
    entry.offset = written_;
    std::string local;
    put32(local, 0x04034b50);
    local += header(entry.name, 0, 0, 0);
    local += entry.name;
    out_.ghi(local);
    written_ += local.size();
    entries_.push_back(std::move(entry));
    open_ = true;
}

// Needs an open part. With 1,000,000 bytes pending and 100,000 arriving, 48,576 complete a block
// of 1,048,576 and the other 51,424 stay pending.
void GoiZip::them(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t room = kKhoiNen - pending_.size();
        const std::size_t take = std::min(room, bytes.size());
        pending_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (pending_.size() == kKhoiNen) {
            std::string block;
            block.reserve(kKhoiNen);
            // The swap leaves pending_ with the newly reserved buffer, so the next block fills
            // without reallocating.
            block.swap(pending_);
            submit(std::move(block), false);
        }
    }
}

void GoiZip::submit(std::string block, bool last)
{
    if (threads_ <= 1) {
        writeBlock(nen_(block, last));
        return;
    }
    // Holds the queue to threads_ blocks, which bounds memory when compression is slower than the
    // input.
    while (inFlight_.size() >= threads_) {
        writeOldest();
    }
    // What the worker throws, its future throws in writeOldest.
    inFlight_.push_back(std::async(std::launch::async, [nen = nen_, block = std::move(block),
                                                        last] { return nen(block, last); }));
}

void GoiZip::writeOldest()
{
    std::future<Khoi> oldest = std::move(inFlight_.front());
    // Removed before get, so a block whose compression threw does not stay in the queue.
    inFlight_.pop_front();
    writeBlock(oldest.get());
}

void GoiZip::writeBlock(const Khoi& block)
{
    Entry& entry = entries_.back();
    // Blocks are checksummed separately; combining them in order with their uncompressed lengths
    // gives the CRC of the whole part.
    entry.crc = static_cast<std::uint32_t>(
        crc32_combine(entry.crc, block.crc, static_cast<z_off_t>(block.co)));
    entry.size += block.co;
    entry.packed += block.nen.size();
    out_.ghi(block.nen);
    written_ += block.nen.size();
}

void GoiZip::dongPhan()
{
    if (!open_) {
        return;
    }
    // Sent even when nothing is pending: an empty part, or one of exactly 1 MiB, still needs a
    // block that ends the stream.
    submit(std::move(pending_), true);
    pending_.clear();
    // The totals are complete only after the last queued block is written.
    while (!inFlight_.empty()) {
        writeOldest();
    }
    const Entry& entry = entries_.back();
    std::string sizes;
    put32(sizes, entry.crc);
    put32(sizes, narrow(entry.packed));
    put32(sizes, narrow(entry.size));
    // The CRC follows a 4-byte signature and five 2-byte fields, 4 + 10 = 14, and the two sizes
    // come right after it, so one 12-byte overwrite fills all three.
    out_.ghiLai(entry.offset + kCrcAt, sizes);
    open_ = false;
}

void GoiZip::phan(std::string ten, std::string_view bytes)
{
    moPhan(std::move(ten));
    them(bytes);
    dongPhan();
}

void GoiZip::ketThuc()
{
    dongPhan();
    const std::uint64_t directory = written_;
    std::string out;
    for (const Entry& entry : entries_) {
        put32(out, 0x02014b50);
        put16(out, kVersion);  // made by
        out += header(entry.name, entry.crc, narrow(entry.packed), narrow(entry.size));
        put16(out, 0);  // comment length
        put16(out, 0);  // disk
        put16(out, 0);  // internal attributes
        put32(out, 0);  // external attributes
        put32(out, narrow(entry.offset));
        out += entry.name;
    }
    // Measured before the end record is added to the same string, because that record states the
    // size of the directory alone.
    const std::uint64_t directorySize = out.size();
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries_.size()));
    put16(out, static_cast<std::uint32_t>(entries_.size()));
    put32(out, narrow(directorySize));
    put32(out, narrow(directory));
    put16(out, 0);
    out_.ghi(out);
    written_ += out.size();
}

unsigned soLuongNen()
{
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; 16
    // becomes 4.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

std::string dongGoiZip(const std::vector<PhanGoi>& parts)
{
    std::string out;
    NoiGhiChuoi sink(out);
    GoiZip zip(sink);
    for (const PhanGoi& part : parts) {
        zip.phan(part.ten, part.noiDung);
    }
    zip.ketThuc();
    return out;
}

}  // namespace velor::xlsx
