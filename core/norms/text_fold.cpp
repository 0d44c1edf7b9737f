/*
 * Folds, changes the case of and splits UTF-8 text so that differently written texts can be
 * compared. TextFolder works one character at a time and remembers what ICU gave for each
 * character beyond ASCII. When a character's result depends on its neighbours, or the bytes are
 * malformed, it discards its partial output and passes the whole text to foldFull or wordsFull, so
 * both routes have to agree. foldText, foldCode and splitWords each use a temporary TextFolder,
 * while the case functions call ICU directly unless the text is pure ASCII.
 */
#include "core/norms/text_fold.h"

#include "core/norms/utf8.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <climits>

namespace velor {

namespace {

// Unicode White_Space (a fixed set) and U+FEFF, as trimmed by the interface's own text functions.
bool isBlank(char32_t c)
{
    if (c < 0x80) {
        return c == ' ' || (c >= '\t' && c <= '\r');
    }
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Combining marks are in none of these categories, so an accent stored as a separate character is
// not a letter by itself.
bool isLetter(char32_t c)
{
    const auto type = u_charType(static_cast<UChar32>(c));
    return type == U_UPPERCASE_LETTER || type == U_LOWERCASE_LETTER || type == U_TITLECASE_LETTER ||
           type == U_MODIFIER_LETTER || type == U_OTHER_LETTER;
}

bool isWordChar(char32_t c)
{
    // Points and commas are kept so that "2.5" stays one word; endWord strips them from the ends.
    // The superscripts ² and ³ are not decimal digits in Unicode, so "m²" and "m³" need them named
    // here.
    if (c == '.' || c == ',' || c == 0xB2 || c == 0xB3) {
        return true;
    }
    return isLetter(c) || u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isAscii(std::string_view text)
{
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and the comparison would fail
        // without the cast.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

const icu::Locale& vietnamese()
{
    static const icu::Locale locale("vi");
    return locale;
}

icu::UnicodeString fromUtf8(std::string_view text)
{
    // ICU takes 32-bit lengths, so a longer text is cut at INT32_MAX bytes.
    const std::size_t size = text.size() > INT32_MAX ? INT32_MAX : text.size();
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(size)));
}

std::string toUtf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

template <typename Visit>
void eachChar(const icu::UnicodeString& text, Visit visit)
{
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        // UnicodeString counts UTF-16 units, and a character above 0xFFFF takes two of them.
        i += c > 0xFFFF ? 2 : 1;
        visit(static_cast<char32_t>(c));
    }
}

// The instance belongs to ICU and must not be deleted. Null means that ICU could not provide it,
// which normalized() accepts.
const icu::Normalizer2* nfd()
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFDInstance(status);
    return U_SUCCESS(status) ? n : nullptr;
}

const icu::Normalizer2* nfc()
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
    return U_SUCCESS(status) ? n : nullptr;
}

// Falls back to the text as it came when the form is missing or ICU fails, so callers need no
// error path.
icu::UnicodeString normalized(const icu::Normalizer2* form, const icu::UnicodeString& text)
{
    if (form == nullptr) {
        return text;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out = form->normalize(text, status);
    return U_SUCCESS(status) ? out : text;
}

bool isStrippedMark(char32_t c)
{
    // The block of combining diacritical marks, which holds the accents and tone marks that NFD
    // splits off Vietnamese vowels.
    return c >= 0x300 && c <= 0x36F;
}

// đ and Đ have no canonical decomposition, so stripping marks leaves them alone and they need a
// mapping of their own.
char32_t withoutStroke(char32_t c)
{
    return c == 0x111 ? U'd' : c == 0x110 ? U'D' : c;
}

// The reference route for folding: decompose, drop the marks, then lower-case the whole text at
// once, since the lower case of a sigma depends on its position. "Đế" becomes D, e and two marks,
// then "De", then "de".
std::string foldFull(std::string_view text)
{
    const icu::UnicodeString decomposed = normalized(nfd(), fromUtf8(text));
    icu::UnicodeString kept;
    eachChar(decomposed, [&](char32_t c) {
        if (!isStrippedMark(c)) {
            kept.append(static_cast<UChar32>(withoutStroke(c)));
        }
    });
    kept.toLower(icu::Locale::getRoot());
    return toUtf8(kept);
}

// Ends the word being written at the end of out.text: "." and "," stripped from both ends, dropped
// when nothing is left.
void endWord(WordList& out)
{
    // A word runs from the previous end to its own, so between words the text must stop exactly at
    // the last end. With "2.5" stored and ",m." being written, only "m" is left as the second
    // word.
    const std::size_t begin = out.ends.empty() ? 0 : out.ends.back();
    std::string& text = out.text;
    while (text.size() > begin && (text.back() == '.' || text.back() == ',')) {
        text.pop_back();
    }
    std::size_t lead = 0;
    while (begin + lead < text.size() && (text[begin + lead] == '.' || text[begin + lead] == ',')) {
        ++lead;
    }
    if (lead > 0) {
        text.erase(begin, lead);
    }
    // Separators in a row come here with nothing written, and a word of points alone has been
    // emptied above; neither adds an end.
    if (text.size() > begin) {
        out.ends.push_back(text.size());
    }
}

// The reference route for splitting. Composing comes before the word test, because a separate
// accent is no word character and would cut its word in two.
void wordsFull(std::string_view text, WordList& out)
{
    icu::UnicodeString lower = fromUtf8(text);
    lower.toLower(vietnamese());
    const icu::UnicodeString composed = normalized(nfc(), lower);
    eachChar(composed, [&](char32_t c) {
        if (isWordChar(c)) {
            utf8::append(out.text, c);
        } else {
            endWord(out);
        }
    });
    endWord(out);
}

}  // namespace

std::string upperText(std::string_view text)
{
    if (isAscii(text)) {
        std::string out(text);
        for (char& c : out) {
            c = asciiUpper(c);
        }
        return out;
    }
    icu::UnicodeString u = fromUtf8(text);
    u.toUpper(icu::Locale::getRoot());
    return toUtf8(u);
}

// Does not compose, so a decomposed text stays decomposed; lowerComposed is the variant for
// comparing texts regardless of that.
std::string lowerText(std::string_view text)
{
    if (isAscii(text)) {
        std::string out(text);
        for (char& c : out) {
            c = asciiLower(c);
        }
        return out;
    }
    icu::UnicodeString u = fromUtf8(text);
    u.toLower(vietnamese());
    return toUtf8(u);
}

std::string lowerComposed(std::string_view text)
{
    // ASCII text is already in NFC, so there is nothing to compose.
    if (isAscii(text)) {
        return lowerText(text);
    }
    icu::UnicodeString u = fromUtf8(text);
    u.toLower(vietnamese());
    return toUtf8(normalized(nfc(), u));
}

// Unlike isWordChar, this refuses the point, the comma and the superscripts ² and ³.
bool isLetterOrDigit(char32_t c)
{
    return isLetter(c) || u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

std::string foldText(std::string_view text)
{
    // The temporary folder starts with an empty cache. Code that folds many texts does less work
    // with one TextFolder kept across them.
    return TextFolder().fold(text);
}

std::string foldCode(std::string_view text)
{
    return TextFolder().foldCode(text);
}

std::string collapseSpaces(std::string_view text)
{
    std::string out;
    appendCollapsedSpaces(text, out);
    return out;
}

void appendCollapsedSpaces(std::string_view text, std::string& out)
{
    out.reserve(out.size() + text.size());
    // Runs are tracked within this text only, and those at its ends shrink to one space instead of
    // vanishing: "  a \t b " becomes " a b ".
    bool inBlanks = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        bool blank = false;
        std::size_t next = pos;
        if (byte < 0x80) {
            blank = byte == ' ' || (byte >= '\t' && byte <= '\r');
            ++next;
        } else {
            blank = isBlank(utf8::next(text, next));
        }
        if (blank) {
            if (!inBlanks) {
                out.push_back(' ');
            }
        } else if (next == pos + 1) {
            out.push_back(text[pos]);
        } else {
            out.append(text.substr(pos, next - pos));
        }
        inBlanks = blank;
        pos = next;
    }
}

std::vector<std::string> splitWords(std::string_view text)
{
    WordList list;
    TextFolder().appendWords(text, list);
    std::vector<std::string> out;
    out.reserve(list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        out.emplace_back(list[k]);
    }
    return out;
}

bool hasLetter(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = utf8::next(text, pos);
        // Malformed bytes are skipped, so a letter after them is still found.
        if (c != utf8::kMalformed && isLetter(c)) {
            return true;
        }
    }
    return false;
}

bool hasDiacritics(std::string_view word)
{
    // Both sides are lower-cased, so only marks and strokes make them differ: "Bê" gives "be"
    // against "bê", while "Be" gives "be" twice. A đ counts as well.
    return foldText(word) != lowerText(word);
}

std::string TextFolder::fold(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendFold(text, out);
    return out;
}

// Folds first and then drops points and blanks, so "AB.12 3" and "ab123" give the same code.
std::string TextFolder::foldCode(std::string_view text)
{
    const std::string folded = fold(text);
    std::string out;
    out.reserve(folded.size());
    std::size_t pos = 0;
    while (pos < folded.size()) {
        const std::size_t start = pos;
        const char32_t c = utf8::next(folded, pos);
        if (c != '.' && !isBlank(c)) {
            out.append(folded, start, pos - start);
        }
    }
    return out;
}

void TextFolder::appendFold(std::string_view text, std::string& out)
{
    // Where this text's output begins. The fallback cuts back to here, which preserves what the
    // caller already had in out.
    const std::size_t start = out.size();
    std::size_t pos = 0;
    while (pos < text.size()) {
        // ASCII has no marks to strip, so lower-casing is the whole fold and needs no look-up.
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            out.push_back(asciiLower(text[pos]));
            ++pos;
            continue;
        }
        const char32_t c = utf8::next(text, pos);
        const CharInfo* ci = c == utf8::kMalformed ? nullptr : &info(c);
        // One such character spoils the text already folded, not just its own place, so the whole
        // text is done again.
        if (ci == nullptr || !ci->foldAlone) {
            out.resize(start);
            out += foldFull(text);
            return;
        }
        out += ci->folded;
    }
}

void TextFolder::appendWords(std::string_view text, WordList& out)
{
    // Both sizes are needed for the fallback, since words already ended have added to ends as well
    // as to text.
    const std::size_t textStart = out.text.size();
    const std::size_t endsStart = out.ends.size();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char byte = text[pos];
        if (static_cast<unsigned char>(byte) < 0x80) {
            ++pos;
            // Must accept the same ASCII characters as isWordChar, or the two routes would split
            // differently.
            const bool keep = (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
                              (byte >= 'A' && byte <= 'Z') || byte == '.' || byte == ',';
            if (keep) {
                out.text.push_back(asciiLower(byte));
            } else {
                endWord(out);
            }
            continue;
        }
        const char32_t c = utf8::next(text, pos);
        const CharInfo* ci = c == utf8::kMalformed ? nullptr : &info(c);
        // An "e" followed by a separate U+0301 ends up here: the mark composes with the letter
        // before it, which has already been written.
        if (ci == nullptr || !ci->wordAlone) {
            out.text.resize(textStart);
            out.ends.resize(endsStart);
            wordsFull(text, out);
            return;
        }
        if (ci->wordChar) {
            out.text += ci->lower;
        } else {
            endWord(out);
        }
    }
    endWord(out);
}

// Looks a character up and computes it on first use. This writes to the caches, so one TextFolder
// must not be used from several threads at once without a lock.
const TextFolder::CharInfo& TextFolder::info(char32_t c)
{
    if (c < kNear) {
        // c / 256 picks the page and c % 256 the slot, so 0x111 is slot 17 of page 1. Pages are
        // created on first use, so scripts that do not occur take no page.
        std::unique_ptr<Page>& page = near_[c / 256];
        if (!page) {
            page = std::make_unique<Page>();
        }
        const CharInfo*& slot = (*page)[c % 256];
        if (slot == nullptr) {
            slot = &compute(c);
        }
        return *slot;
    }
    if (const auto found = far_.find(c); found != far_.end()) {
        return *found->second;
    }
    const CharInfo& computed = compute(c);
    far_.emplace(c, &computed);
    return computed;
}

// Works out both answers for one character, the fold and the word form, along with whether each
// may be used without looking at the neighbours.
const TextFolder::CharInfo& TextFolder::compute(char32_t c)
{
    CharInfo ci;
    const icu::UnicodeString one(static_cast<UChar32>(c));

    // Folding one character alone equals folding it inside any text unless its decomposition keeps
    // a combining mark (canonical reordering would mix it with its neighbours) or it is a sigma
    // (lower-cased by position).
    ci.foldAlone = true;
    icu::UnicodeString kept;
    eachChar(normalized(nfd(), one), [&](char32_t d) {
        // A stripped mark folds to nothing and leaves foldAlone set, so decomposed Vietnamese text
        // stays on the quick route in appendFold.
        if (isStrippedMark(d)) {
            return;
        }
        if (d == 0x3A3 || u_getCombiningClass(static_cast<UChar32>(d)) != 0) {
            ci.foldAlone = false;
        }
        kept.append(static_cast<UChar32>(withoutStroke(d)));
    });
    kept.toLower(icu::Locale::getRoot());
    ci.folded = toUtf8(kept);

    // Likewise for words: the lower-case form must be one character that composes with nothing
    // before it, so that composing the whole text leaves it as it is.
    icu::UnicodeString lower = one;
    lower.toLower(vietnamese());
    const icu::Normalizer2* composer = nfc();
    // A capital such as İ lower-cases to two characters and is refused, as is the capital sigma.
    // Without a composer nothing can be checked, so the character is not cleared for use alone.
    if (lower.countChar32() == 1 && c != 0x3A3 && composer != nullptr) {
        const UChar32 l = lower.char32At(0);
        UErrorCode status = U_ZERO_ERROR;
        const bool composed = composer->isNormalized(lower, status) && U_SUCCESS(status);
        ci.wordAlone = composed && composer->hasBoundaryBefore(l);
        ci.wordChar = isWordChar(static_cast<char32_t>(l));
    }
    ci.lower = toUtf8(lower);
    // near_ and far_ keep the address of this entry, so infos_ must never move its elements as it
    // grows.
    infos_.push_back(std::move(ci));
    return infos_.back();
}

}  // namespace velor
