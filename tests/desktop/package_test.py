#!/usr/bin/env python3
"""The program as a desktop citizen: its desktop files and its Debian package.

    package_test.py SOURCE_DIR BUILD_DIR

- the menu entry passes desktop-file-validate and the AppStream description appstreamcli validate;
- the estimate file type, compiled by update-mime-database, gives *.dutoan.json to the program's
  type, which the menu entry opens (Exec=velor-pro %f);
- `cpack -G DEB` (into a temporary folder) builds the package; dpkg-deb -x unpacks it into a
  temporary root holding both programs, the desktop files and every icon size (PNGs of their
  stated size); its dependencies were computed from the binaries; the unpacked `velor --version`
  and `velor-pro --version` name the version and the unpacked `velor tong-hop` gives the same
  summary of the packaged sample as the built tool.
"""

import configparser
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

APP_ID = "vn.velor.VelorPro"
MIME = "application/x-velor-du-toan+json"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


class Failure(Exception):
    pass


def run(*command, env=None, cwd=None):
    done = subprocess.run(command, capture_output=True, text=True, env=env, cwd=cwd, timeout=240)
    if done.returncode != 0:
        raise Failure(f"{' '.join(command)} failed ({done.returncode}):\n{done.stdout}{done.stderr}")
    return done.stdout


def project_version(build):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_PROJECT_VERSION:"):
                return line.split("=", 1)[1].strip()
    raise Failure("no project version in the build's cache")


def png_size(path):
    with open(path, "rb") as picture:
        head = picture.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{path} is no PNG")
    return struct.unpack(">II", head[16:24])


def check_desktop_entry(path):
    run("desktop-file-validate", path)
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    group = entry["Desktop Entry"]
    expected = {"Exec": "velor-pro %f", "Icon": APP_ID, "Type": "Application"}
    for key, value in expected.items():
        if group.get(key) != value:
            raise Failure(f"{path}: {key}={group.get(key)!r}, expected {value!r}")
    if "Office" not in group.get("Categories", "").split(";"):
        raise Failure(f"{path}: not in the Office category")
    if MIME not in group.get("MimeType", "").split(";"):
        raise Failure(f"{path}: does not open {MIME}")
    if not re.search(r"[à-ỹ]", group.get("GenericName", "") + group.get("Comment", "")):
        raise Failure(f"{path}: name and comment are not Vietnamese")


def check_mime(source_xml, top):
    share = os.path.join(top, "mime-share")
    packages = os.path.join(share, "mime", "packages")
    os.makedirs(packages)
    shutil.copy(source_xml, os.path.join(packages, APP_ID + ".xml"))
    run("update-mime-database", os.path.join(share, "mime"))
    with open(os.path.join(share, "mime", "globs2"), encoding="utf-8") as globs:
        found = [line.strip() for line in globs if line.strip().endswith(":*.dutoan.json")]
    if not any(line.split(":")[1] == MIME for line in found):
        raise Failure(f"*.dutoan.json is not given to {MIME}: {found}")


def main():
    source, build = (os.path.abspath(folder) for folder in sys.argv[1:3])
    version = project_version(build)
    top = tempfile.mkdtemp(prefix="velor-package-")
    try:
        check_desktop_entry(os.path.join(source, "desktop", APP_ID + ".desktop"))
        run("appstreamcli", "validate", "--no-net",
            os.path.join(build, "desktop", APP_ID + ".metainfo.xml"))
        check_mime(os.path.join(source, "desktop", APP_ID + ".mime.xml"), top)

        out = os.path.join(top, "out")
        run("cpack", "-G", "DEB", "-B", out, "--config", os.path.join(build, "CPackConfig.cmake"),
            cwd=build)
        packages = [name for name in os.listdir(out) if name.endswith(".deb")]
        if packages != [f"velor-pro_{version}_amd64.deb"]:
            raise Failure(f"unexpected packages: {packages}")
        package = os.path.join(out, packages[0])
        depends = run("dpkg-deb", "-f", package, "Depends")
        for library in ("libqt6widgets6", "libqt6core6", "libc6"):
            if library not in depends:
                raise Failure(f"{library} missing from the computed dependencies: {depends}")
        root = os.path.join(top, "root")
        run("dpkg-deb", "-x", package, root)

        usr = os.path.join(root, "usr")
        share = os.path.join(usr, "share")
        expected = [os.path.join(usr, "bin", "velor"), os.path.join(usr, "bin", "velor-pro"),
                    os.path.join(share, "applications", APP_ID + ".desktop"),
                    os.path.join(share, "metainfo", APP_ID + ".metainfo.xml"),
                    os.path.join(share, "mime", "packages", APP_ID + ".xml"),
                    os.path.join(share, "icons", "hicolor", "scalable", "apps", APP_ID + ".svg"),
                    os.path.join(share, "doc", "velor-pro", "copyright"),
                    os.path.join(share, "man", "man1", "velor.1.gz"),
                    os.path.join(share, "man", "man1", "velor-pro.1.gz"),
                    os.path.join(share, "velor-pro", "mau", "du-an-mau.dutoan.json")]
        missing = [path for path in expected if not os.path.isfile(path)]
        if missing:
            raise Failure(f"missing from the package: {missing}")
        for size in ICON_SIZES:
            icon = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", APP_ID + ".png")
            if png_size(icon) != (size, size):
                raise Failure(f"{icon} is {png_size(icon)}, not {size}x{size}")
        check_desktop_entry(os.path.join(share, "applications", APP_ID + ".desktop"))

        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=os.path.join(top, "home"),
                   XDG_RUNTIME_DIR=os.path.join(top, "run"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        velor = os.path.join(usr, "bin", "velor")
        for program, name in ((velor, "velor"), (os.path.join(usr, "bin", "velor-pro"), "velor-pro")):
            said = run(program, "--version", env=env).strip()
            if said != f"{name} {version}":
                raise Failure(f"{program} --version says {said!r}")
        sample = os.path.join(share, "velor-pro", "mau", "du-an-mau.dutoan.json")
        packaged = run(velor, "tong-hop", sample, env=env)
        built = run(os.path.join(build, "cli", "velor"), "tong-hop", sample, env=env)
        if packaged != built or '"hangMuc"' not in packaged:
            raise Failure(f"the packaged velor tong-hop differs:\n{packaged[:400]}\n{built[:400]}")
        print("desktop files and package: ok")
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
