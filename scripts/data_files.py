"""Writing the carried data files the same way from every generator.

The programs check each file against the SHA-256 in its folder's seal, so the bytes must not
depend on which script wrote them: one JSON layout, UTF-8, and a scratch file renamed over the
target so that an interrupted run never leaves half a file behind.
"""

import hashlib
import json
import os


def pretty(value):
    return json.dumps(value, ensure_ascii=False, indent=1) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = text.encode("utf-8")
    with open(path + ".tam", "wb") as f:
        f.write(data)
    os.replace(path + ".tam", path)
    return data


def write_sealed(folder, name, value, format_name, note):
    """Writes one data file and the seal ban-chot.json that names its hash."""
    data = write(os.path.join(folder, name), pretty(value))
    seal = {
        "dinhDang": format_name,
        "tep": {name: hashlib.sha256(data).hexdigest()},
        "ghiChu": note,
    }
    write(os.path.join(folder, "ban-chot.json"), pretty(seal))
