#!/usr/bin/env python3
"""scripts/release-update: the feed it writes, and what it refuses (writing no feed then)."""
import base64
import json
import os
import subprocess
import sys
import tempfile

script = sys.argv[1]
failures = []


def run(*arguments):
    return subprocess.run([sys.executable, script, *arguments], capture_output=True, text=True)


def check(name, condition, detail=""):
    if not condition:
        failures.append("%s %s" % (name, detail))


with tempfile.TemporaryDirectory() as folder:
    def path(name):
        return os.path.join(folder, name)

    for key in ("release", "other"):
        subprocess.run(["minisign", "-G", "-W", "-f", "-p", path(key + ".pub"), "-s", path(key + ".sec")],
                       check=True, capture_output=True)
    with open(path("velor-pro.deb"), "wb") as f:
        f.write(bytes(range(256)) * 300)
    with open(path("notes.txt"), "w", encoding="utf-8") as f:
        f.write("- Sửa lỗi in\n- Thêm bảng giá\n\n")
    url = "https://127.0.0.1:8443/velor-pro.deb"

    def release(*extra, key="release", public="release", out="latest.json"):
        return run("--secret-key", path(key + ".sec"), "--public-key", path(public + ".pub"),
                   "--no-password", "--notes", path("notes.txt"), "--date", "2027-01-02T08:00:00Z",
                   "--out", path(out), *extra)

    good = release("--version", "0.3.0", "--installer", "linux-x86_64-deb=%s=%s" % (path("velor-pro.deb"), url))
    check("good release", good.returncode == 0, good.stderr)
    with open(path("latest.json"), encoding="utf-8") as f:
        feed = json.load(f)
    check("version", feed["version"] == "0.3.0")
    check("notes", feed["notes"] == "- Sửa lỗi in\n- Thêm bảng giá", repr(feed["notes"]))
    check("date", feed["pub_date"] == "2027-01-02T08:00:00Z")
    entry = feed["platforms"]["linux-x86_64-deb"]
    check("url", entry["url"] == url)
    with open(path("velor-pro.deb.minisig"), "rb") as f:
        check("signature is the .minisig file", base64.b64decode(entry["signature"]) == f.read())
    verified = subprocess.run(["minisign", "-V", "-q", "-p", path("release.pub"), "-m", path("velor-pro.deb")])
    check("minisign verifies the signature", verified.returncode == 0)
    check("no scratch file left", [n for n in os.listdir(folder) if n.endswith(".tam")] == [])

    packed = run("--packed-key", path("release.pub"))
    with open(path("release.pub"), "rb") as f:
        check("packed key", packed.stdout.strip() == base64.b64encode(f.read()).decode(), packed.stderr)
    check("packed key of something else", run("--packed-key", path("notes.txt")).returncode == 1)

    installer = "linux-x86_64-deb=%s=%s" % (path("velor-pro.deb"), url)
    refused = {
        "installer over http": release("--version", "0.3.0", "--installer",
                                       "linux-x86_64-deb=%s=http://127.0.0.1/velor-pro.deb" % path("velor-pro.deb"),
                                       out="refused.json"),
        "version not of the form": release("--version", "bản mới", "--installer", installer, out="refused.json"),
        "no installer": release("--version", "0.3.0", out="refused.json"),
        "missing installer file": release("--version", "0.3.0", "--installer",
                                          "linux-x86_64=%s=%s" % (path("none.deb"), url), out="refused.json"),
        "platform given twice": release("--version", "0.3.0", "--installer", installer, "--installer", installer,
                                        out="refused.json"),
        "signed with another key than checked": release("--version", "0.3.0", "--installer", installer,
                                                        key="other", out="refused.json"),
    }
    for name, result in refused.items():
        check(name, result.returncode == 1, "exit %d %s" % (result.returncode, result.stderr))
    check("nothing written when refused", not os.path.exists(path("refused.json")))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("release-update: all cases pass")
