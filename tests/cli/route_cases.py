#!/usr/bin/env python3
"""velor tim-duong against the loopback routing server of tests/support (route_peer.py, over its
road network fixture), trusted through --ca with a certificate made here by openssl. The expected
segments are read off the fixture by hand: the shortest way from the sand wharf to the gravel pit
is 0,74 + 2,31 + 1,9 + 1,6 + 4,1 + 2,36 = 13,01 km."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

VELOR = sys.argv.pop(1) if len(sys.argv) > 1 else "build/cli/velor"
HERE = os.path.dirname(os.path.abspath(__file__))
PEER = os.path.join(os.path.dirname(HERE), "support", "route_peer.py")
WHARF = "19.8560,105.7920"
PIT = "19.7650,105.8200"
ISLAND = "19.9050,106.0050"


class Route(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        home = cls.folder.name
        cls.cert = os.path.join(home, "cert.pem")
        key = os.path.join(home, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                        "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", cls.cert,
                        "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                        "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True)
        served = os.path.join(home, "served")
        os.mkdir(served)
        cls.server = subprocess.Popen([sys.executable, PEER, served, cls.cert, key],
                                      stdout=subprocess.PIPE, text=True)
        cls.port = int(cls.server.stdout.readline())
        cls.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(home, "config"),
                       XDG_CACHE_HOME=os.path.join(home, "cache"), QT_QPA_PLATFORM="offscreen")

    @classmethod
    def tearDownClass(cls):
        cls.server.kill()
        cls.server.wait()
        cls.folder.cleanup()

    def run_velor(self, *args):
        done = subprocess.run([VELOR, "tim-duong", *args], capture_output=True, text=True,
                              timeout=60, env=self.env)
        return done.returncode, done.stdout, done.stderr.strip()

    def url(self, mode):
        return "https://127.0.0.1:%d/%s" % (self.port, mode)

    def test_found(self):
        code, out, err = self.run_velor(WHARF, PIT, "--may-chu", self.url("valhalla"),
                                        "--ca", self.cert)
        self.assertEqual((code, err), (0, ""))
        segments = json.loads(out)
        self.assertEqual([(s["ten"], s["dai"], s["loai"], s["uocTinh"]) for s in segments], [
            ("Đường ra bến cát", "0,7", "6", True),
            ("QL1A, AH1", "2,3", "1", True),
            ("Đường Nguyễn Trãi", "1,9", "2", True),
            ("Phố Tản Đà", "1,6", "5", True),
            ("Đường Hải Thượng Lãn Ông", "4,1", "3", True),
            ("Đường huyện", "2,4", "5", True),
        ])
        self.assertTrue(all(s["hinh"] for s in segments))

    def test_refused(self):
        plain = "http://127.0.0.1:%d/valhalla" % self.port
        cases = [
            ((WHARF, ISLAND, "--may-chu", self.url("valhalla"), "--ca", self.cert),
             "Không tìm được đường: No path could be found for input"),
            ((WHARF, PIT, "--may-chu", self.url("hong"), "--ca", self.cert),
             "Không tìm được đường: Máy chủ tìm đường báo lỗi 500"),
            ((WHARF, PIT, "--may-chu", plain, "--ca", self.cert),
             "Địa chỉ máy chủ tìm đường phải bắt đầu bằng https://"),
            # Without the certificate the server is not trusted, so nothing is asked of it.
            ((WHARF, PIT, "--may-chu", self.url("valhalla")),
             "Không kết nối được máy chủ tìm đường, kiểm tra mạng"),
            ((WHARF, "nơi nào đó", "--may-chu", self.url("valhalla"), "--ca", self.cert),
             "Chưa đọc được tọa độ: nơi nào đó"),
            ((WHARF, PIT, "--may-chu", self.url("valhalla"), "--ca", os.path.join(HERE, "none.pem")),
             "Không đọc được chứng chỉ nào trong " + os.path.join(HERE, "none.pem")),
            ((WHARF,), "Cách dùng: velor tim-duong VĨ_ĐỘ,KINH_ĐỘ VĨ_ĐỘ,KINH_ĐỘ [--may-chu ĐỊA_CHỈ] "
                       "[--ca FILE]"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                self.assertEqual(self.run_velor(*args), (1, "", message))


if __name__ == "__main__":
    unittest.main()
