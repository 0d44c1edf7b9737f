#!/usr/bin/env python3
"""A static HTTPS server on 127.0.0.1 for the network tests, on a free port that it prints.

    https_peer.py FOLDER CERT KEY

Serves the files of FOLDER, and a few misbehaving answers by the first part of the path:
  /khong-co/...   204 No Content
  /treo/...       never answers
  /cut/NAME       announces NAME's whole length, sends half of it and closes
  /sang-http/...  redirects to the same path over plain http
Every request's path is appended to FOLDER/requests.log, so a test can tell what was asked.
"""
import http.server
import os
import sys
import threading

from tls_serve import serve

folder, cert, key = sys.argv[1:4]
log_lock = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=folder, **kwargs)

    def log_message(self, *args):
        pass

    def do_GET(self):
        with log_lock, open(os.path.join(folder, "requests.log"), "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        first = self.path.lstrip("/").split("/", 1)[0]
        if first == "khong-co":
            self.send_response(204)
            self.end_headers()
        elif first == "treo":
            threading.Event().wait()
        elif first == "cut":
            name = self.path.split("/", 2)[2]
            with open(os.path.join(folder, name), "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
        elif first == "sang-http":
            rest = self.path.split("/", 2)[2] if self.path.count("/") > 1 else ""
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:%d/%s" % (self.server.server_address[1], rest))
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            super().do_GET()


serve(Handler, cert, key)
