#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

// One explanatory note of the norms book.
struct ThuyetMinh {
    std::string ma;  // the note key ("PL1-khao-sat", "CA.21100", "nhom:CC.21600")
    std::string ten;
    std::string noiDung;  // lines separated by "\n"
    std::int64_t trang = 0;
    std::string loai;                 // "phu-luc", "chuong" or "nhom"; empty for a section note
    std::vector<std::string> phamVi;  // code prefixes; empty for a section note

    bool operator==(const ThuyetMinh&) const = default;
};

// The explanations file, read. A body that is not JSON of the file's shape reads as no notes;
// malformed notes are left out one by one.
class BangThuyetMinh {
public:
    BangThuyetMinh() = default;
    static BangThuyetMinh doc(std::string_view bytes);

    // The notes that apply to a code, broadest first: appendix, chapter, then groups and sections
    // by the length of the matched prefix (a group before a section of the same length).
    std::vector<ThuyetMinh> choMa(std::string_view code) const;

    std::size_t size() const { return notes_.size(); }

private:
    struct Note {
        ThuyetMinh note;
        std::vector<std::string> prefixes;  // phamVi, or the section key without trailing zeros
        int base = 0;                       // rank before adding the matched prefix length
        bool byPrefix = false;              // the rank grows with the matched prefix
    };
    std::vector<Note> notes_;
};

// What asking for the explanations file gave.
struct NotesFetch {
    enum class Outcome {
        Served,     // bytes hold the file
        NotServed,  // an answer that is not a success: no notes at all
        NoAnswer,   // the request failed: try again on the next call
    };
    Outcome outcome = Outcome::NoAnswer;
    std::string bytes;
};

// Supplies the explanations file when a note is first asked for.
using NotesSource = std::function<NotesFetch()>;

// A source that always serves the given bytes (a file read by the caller).
NotesSource notesFromBytes(std::string bytes);

}  // namespace velor
