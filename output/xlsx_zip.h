#pragma once

// The ZIP container of the package: every part deflated (raw DEFLATE), in the order written.
// Parts are streamed: a large part is cut into blocks of kKhoiNen bytes, each compressed on its
// own (optionally on worker threads) and joined into one DEFLATE stream, so that no part is ever
// held whole. The cut depends only on the bytes, never on the thread count, so the file is the
// same on every machine.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velor::xlsx {

struct PhanGoi {
    std::string ten;      // the part's name inside the package
    std::string noiDung;  // its bytes
};

// Where the package's bytes go: appended in order, a local header filled in once its part is done.
class NoiGhi {
public:
    NoiGhi() = default;
    NoiGhi(const NoiGhi&) = delete;
    NoiGhi& operator=(const NoiGhi&) = delete;
    virtual ~NoiGhi() = default;
    virtual void ghi(std::string_view bytes) = 0;
    // Overwrites bytes written earlier, at an offset from the start.
    virtual void ghiLai(std::uint64_t at, std::string_view bytes) = 0;
};

class NoiGhiChuoi final : public NoiGhi {
public:
    explicit NoiGhiChuoi(std::string& out) : out_(out) {}
    void ghi(std::string_view bytes) override { out_ += bytes; }
    void ghiLai(std::uint64_t at, std::string_view bytes) override
    {
        out_.replace(static_cast<std::size_t>(at), bytes.size(), bytes);
    }

private:
    std::string& out_;
};

// Uncompressed bytes per independently compressed block of a part.
inline constexpr std::size_t kKhoiNen = std::size_t{1} << 20;

// Local header and data per part, then the central directory and the end record: version 20,
// UTF-8 names, method 8, time 0, date 2026-01-01, no extra fields, comments or attributes.
class GoiZip {
public:
    struct Khoi;
    // Compresses one block; the last one ends the part's stream.
    using Nen = Khoi (*)(const std::string& bytes, bool last);

    // `luong`: blocks compressed at once on worker threads; 1 compresses on the caller's thread.
    // A failure while compressing (out of memory) is thrown on the caller's thread by the call
    // that writes that block. `nen`: zlib's deflate unless given.
    explicit GoiZip(NoiGhi& out, unsigned luong = 1, Nen nen = nullptr);
    ~GoiZip();
    GoiZip(const GoiZip&) = delete;
    GoiZip& operator=(const GoiZip&) = delete;

    void moPhan(std::string ten);
    void them(std::string_view bytes);
    void dongPhan();
    void phan(std::string ten, std::string_view bytes);
    // The central directory and the end record; nothing may be added after it.
    void ketThuc();

    struct Khoi {
        std::string nen;  // compressed
        std::uint32_t crc = 0;
        std::size_t co = 0;  // uncompressed size
    };

private:
    struct Entry {
        std::string name;
        std::uint32_t crc = 0;
        std::uint64_t packed = 0;
        std::uint64_t size = 0;
        std::uint64_t offset = 0;
    };

    void submit(std::string block, bool last);
    void writeOldest();
    void writeBlock(const Khoi& block);

    NoiGhi& out_;
    unsigned threads_;
    Nen nen_;
    std::uint64_t written_ = 0;
    std::vector<Entry> entries_;
    bool open_ = false;
    std::string pending_;
    std::deque<std::future<Khoi>> inFlight_;
};

// Threads worth compressing on here: a few, leaving the rest of the machine to others.
unsigned soLuongNen();

std::string dongGoiZip(const std::vector<PhanGoi>& parts);

}  // namespace velor::xlsx
