"""Independent re-implementations of the rules the program applies to the norms data: code and
word search with its ranking, explanatory notes for a code, worker groups of labour names, and
the value of a measurement text. The data check uses them to prove the carried files behave."""

import re
import unicodedata
from decimal import Decimal

ABBREVIATIONS = {"btct": "bê tông cốt thép", "bt": "bê tông", "vk": "ván khuôn", "ct": "cốt thép"}
APPENDIX_RANK = {"PL2": 1, "PL3": 2, "PL4": 3, "PL1": 4, "PL5": 5, "PL6": 6}


def fold(text):
    text = unicodedata.normalize("NFD", text)
    text = "".join(ch for ch in text if not 0x300 <= ord(ch) <= 0x36F)
    return text.replace("đ", "d").replace("Đ", "D").lower()


def words(text):
    text = unicodedata.normalize("NFC", text.lower())
    out, piece = [], ""
    for ch in text + " ":
        if ch.isalpha() or ch.isdecimal() or ch in "²³.,":
            piece += ch
        else:
            piece = piece.strip(".,")
            if piece:
                out.append(piece)
            piece = ""
    return out


def folded_code(code):
    return fold(code).replace(".", "").replace(" ", "")


def within_one_edit(a, b):
    if abs(len(a) - len(b)) > 1:
        return False
    if len(a) == len(b):
        return sum(x != y for x, y in zip(a, b)) <= 1
    short, long_ = (a, b) if len(a) < len(b) else (b, a)
    for i in range(len(long_)):
        if long_[:i] + long_[i + 1:] == short:
            return True
    return False


class Index:
    def __init__(self, rows):
        self.rows = rows
        self.items = []
        for row in rows:
            ws = words(row[1])
            self.items.append((ws, [fold(w) for w in ws], folded_code(row[0]),
                               APPENDIX_RANK.get(row[3], 9), " ".join(fold(row[1]).split())))

    def query_words(self, query):
        out = []
        for w in words(query):
            out += words(ABBREVIATIONS[fold(w)]) if fold(w) in ABBREVIATIONS else [w]
        return out

    @staticmethod
    def score(item, qws, loose):
        ws, fws = item[0], item[1]
        total, positions = 0, []
        for q in qws:
            fq = fold(q)
            plain = fq != q.lower() and q not in loose
            target, probe = (ws, q.lower()) if plain else (fws, fq)
            best, at = 0, -1
            for i, w in enumerate(target):
                grade = 0
                if w == probe:
                    grade = 3
                elif w.startswith(probe):
                    grade = 2
                elif q in loose and len(probe) >= 3 and (
                        within_one_edit(w, probe) or within_one_edit(w[:len(probe)], probe)):
                    grade = 1
                if grade > best:
                    best, at = grade, i
                    if grade == 3:
                        break
            if best == 0:
                return 0
            total += {3: 30, 2: 18, 1: 6}[best]
            positions.append(at)
        if len(positions) >= 2 and all(b == a + 1 for a, b in zip(positions, positions[1:])):
            total += 40
        if positions[0] == 0:
            total += 25
        return total + max(0, 12 - 2 * min(positions))

    def tim(self, query, limit=300):
        query = query.strip()
        if not query:
            return []
        code = folded_code(query)
        if re.fullmatch(r"[a-z]{2}\d*|[a-z]\d+", code):
            found = [r for r, it in zip(self.rows, self.items) if it[2].startswith(code)]
            if found:
                return found[:limit]
        elif re.fullmatch(r"\d{3,}", code):
            found = [r for r, it in zip(self.rows, self.items) if code in it[2]]
            if found:
                return found[:limit]
        qws = self.query_words(query)
        scored = [(self.score(it, qws, set()), n) for n, it in enumerate(self.items)]
        if not any(s for s, _ in scored):
            lost = {q for q in qws if not any(self.score(it, [q], set()) for it in self.items)}
            if lost:
                scored = [(self.score(it, qws, lost), n) for n, it in enumerate(self.items)]
        hits = [(s, n) for s, n in scored if s]
        hits.sort(key=lambda h: (-h[0], self.items[h[1]][3], len(self.items[h[1]][0]),
                                 self.items[h[1]][2], h[1]))
        return [self.rows[n] for _, n in hits[:limit]]


def notes_for(nhom, code):
    """Keys of the notes that apply to a code, in display order."""
    code = code.strip().upper()
    kept = []
    for order, (key, value) in enumerate(nhom.items()):
        if not value[1]:
            continue
        prefixes = value[4] if len(value) == 5 else [key.rstrip("0")]
        matched = [p for p in prefixes if code.startswith(p)]
        if not matched:
            continue
        longest = max(len(p) for p in matched)
        kind = value[3] if len(value) == 5 else "muc"
        rank = {"phu-luc": 0, "chuong": 100}.get(kind)
        if rank is None:
            rank = 200 + 2 * longest + (1 if kind == "muc" else 0)
        kept.append((rank, order, key))
    return [key for _, _, key in sorted(kept)]


def worker_group(name):
    n = unicodedata.normalize("NFC", name).lower()
    m = re.search(r"nhóm\s*([1-4])(?!\w)", n)
    if m and "nhân công" in n:
        return "nhom-" + m.group(1)
    tests = [("cơ điện mỏ", "co-dien-mo"), ("hầm lò", "ham-lo"), ("thợ lặn", "tho-lan"),
             ("nghệ nhân", "nghe-nhan"), ("kỹ sư", "ky-su-khao-sat"), ("thuyền phó", "thuyen-pho"),
             ("thuyền trưởng", "thuyen-truong")]
    for needle, group in tests:
        if needle in n:
            return group
    if any(s in n for s in ("máy trưởng", "điện trưởng", "kỹ thuật viên cuốc")) or \
            re.search(r"(?<!\w)máy (i|ii)(?!\w)", n):
        return "may-truong-bien" if "biển" in n else "may-truong-song"
    if any(s in n for s in ("thủy thủ", "thuỷ thủ", "thợ máy", "thợ điện")):
        return "thuy-thu"
    if "lái xe" in n:
        return "lai-xe"
    if "vận hành máy" in n or "điều khiển máy" in n:
        return "van-hanh-may"
    return None


def measure_value(text):
    """Value of a measurement text (label before the last ":", result after "="), or None."""
    if ":" in text:
        text = text[text.rindex(":") + 1:]
    depth = 0
    for i, ch in enumerate(text):
        depth += ch == "("
        depth -= ch == ")"
        if ch == "=" and depth == 0 and (i == 0 or text[i - 1] not in "<>"):
            text = text[:i]
            break
    tokens = re.findall(r"\d+(?:\.\d{3})*(?:,\d+)?|[-+*/()^]|[xX×]|\S", text)
    values = []
    for tok in tokens:
        if tok[0].isdigit():
            values.append("Decimal('%s')" % tok.replace(".", "").replace(",", "."))
        elif tok in "xX×":
            values.append("*")
        elif tok in "+-*/()":
            values.append(tok)
        else:
            return None
    if not values:
        return None
    return eval("".join(values), {"__builtins__": {}}, {"Decimal": Decimal})  # digits and signs only
