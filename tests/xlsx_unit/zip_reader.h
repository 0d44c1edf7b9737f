/*
 * readZip walks the archive from its first byte, decoding header fields with read and unpacking
 * with inflateRaw; partsByName turns its result into a lookup. A broken structure throws, whereas
 * a checksum mismatch is only recorded in crcMatches, which partsByName drops.
 */
#pragma once

// Reads back the parts of a written package: the local headers in order, each part inflated and
// its CRC-32 checked.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <zlib.h>

namespace velor::xlsx::test {

struct ZipPart {
    std::string name;
    std::string bytes;
    std::uint16_t version = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t time = 0;
    std::uint16_t date = 0;
    bool crcMatches = false;
};

// Little-endian: the highest byte is taken first and shifted up, so 50 4b 03 04 gives 0x04034b50.
// At most four bytes fit, and reading past the end throws std::out_of_range.
inline std::uint32_t read(const std::string& data, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value =
            (value << 8) | static_cast<unsigned char>(data.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

inline std::string inflateRaw(const std::string& packed, std::size_t size)
{
    std::string out(size, '\0');
    z_stream stream{};
    // Negative window bits select raw deflate, since zip parts carry no zlib header or checksum.
    inflateInit2(&stream, -15);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // The output buffer has exactly the declared size, so a stream that holds more never reaches
    // Z_STREAM_END and throws below.
    const int status = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        throw std::runtime_error("inflate");
    }
    return out;
}

inline std::vector<ZipPart> readZip(const std::string& data)
{
    std::vector<ZipPart> parts;
    std::size_t at = 0;
    while (read(data, at, 4) == 0x04034b50) {
        ZipPart part;
        part.version = static_cast<std::uint16_t>(read(data, at + 4, 2));
        part.flags = static_cast<std::uint16_t>(read(data, at + 6, 2));
        part.method = static_cast<std::uint16_t>(read(data, at + 8, 2));
        part.time = static_cast<std::uint16_t>(read(data, at + 10, 2));
        part.date = static_cast<std::uint16_t>(read(data, at + 12, 2));
        const std::uint32_t crc = read(data, at + 14, 4);
        const std::uint32_t packed = read(data, at + 18, 4);
        const std::uint32_t size = read(data, at + 22, 4);
        const std::uint32_t nameLength = read(data, at + 26, 2);
        const std::uint32_t extra = read(data, at + 28, 2);
        part.name = data.substr(at + 30, nameLength);
        // With at = 0, an 8-byte name and no extra field, the data starts at 38; 100 packed bytes
        // put the next header at 138.
        const std::size_t start = at + 30 + nameLength + extra;
        part.bytes = inflateRaw(data.substr(start, packed), size);
        part.crcMatches = crc32(0, reinterpret_cast<const Bytef*>(part.bytes.data()),
                                static_cast<uInt>(part.bytes.size())) == crc;
        parts.push_back(std::move(part));
        at = start + packed;
    }
    // The end record is 22 bytes when it has no comment, so it must be the very tail.
    if (read(data, data.size() - 22, 4) != 0x06054b50) {
        throw std::runtime_error("no end record");
    }
    return parts;
}

inline std::map<std::string, std::string> partsByName(const std::string& data)
{
    std::map<std::string, std::string> out;
    for (ZipPart& part : readZip(data)) {
        // If a name occurs twice, the later part wins.
        out[part.name] = std::move(part.bytes);
    }
    return out;
}

}  // namespace velor::xlsx::test
