#!/usr/bin/env python3
"""An HTTPS routing and map tile server on 127.0.0.1 for the route tests, on a free port it prints.

    route_peer.py FOLDER CERT KEY

It speaks the part of the Valhalla routing API the program uses, over the road network of
road_network.json beside this file: POST <mode>/route snaps both locations to the nearest junction
and finds the shortest path by the edges' lengths (Dijkstra), answering the first leg's shape as a
precision-6 polyline; POST <mode>/trace_attributes walks such a shape edge by edge and answers the
edges' names, lengths, road classes, surfaces and shape indexes. The mode (the first part of the
path) makes it misbehave:
  valhalla      answers as Valhalla does
  treo          never answers
  treo-sau      answers the route, never the trace
  hong          answers 500 with a plain text
  hong-sau      answers the route, the trace with a Valhalla error
  rong          a route without legs
  khong-canh    a trace without edges
Map tiles are drawn by the server itself (the network's roads over a plain ground, Web Mercator):
  GET /o/Z/X/Y.png              a tile
  GET /esri/tile/Z/Y/X          a tile of another colour, in the other service's order
  GET /o-chu/...                an HTML page instead of a picture
  GET /o-lon/...                a picture of 3 MiB
  GET /o-hong/...               500
  GET /o-mot-lan-hong/...       503 the first time a path is asked, a tile after that
  GET /o-cham/...               a tile after a second
  GET /o-cat/...                a tile's length announced, half of it sent, the connection closed
Every request's path is appended to FOLDER/requests.log, and its user agent and referer as one
JSON line to FOLDER/headers.log.
"""
import heapq
import http.server
import json
import math
import os
import struct
import sys
import threading
import time
import zlib

from tls_serve import serve

folder, cert, key = sys.argv[1:4]
log_lock = threading.Lock()
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "road_network.json"), encoding="utf-8") as f:
    network = json.load(f)
nodes = {name: tuple(at) for name, at in network["nodes"].items()}
edges = network["edges"]
failed_once = set()


def encode(points):
    out = []
    last = (0, 0)
    for lat, lon in points:
        now = (int(round(lat * 1e6)), int(round(lon * 1e6)))
        for value in (now[0] - last[0], now[1] - last[1]):
            value = ~(value << 1) if value < 0 else value << 1
            while value >= 0x20:
                out.append(chr((0x20 | (value & 0x1F)) + 63))
                value >>= 5
            out.append(chr(value + 63))
        last = now
    return "".join(out)


def decode(text):
    points, index, lat, lon = [], 0, 0, 0
    while index < len(text):
        deltas = []
        for _ in range(2):
            shift = result = 0
            while True:
                b = ord(text[index]) - 63
                index += 1
                result |= (b & 0x1F) << shift
                shift += 5
                if b < 0x20:
                    break
            deltas.append(~(result >> 1) if result & 1 else result >> 1)
        lat += deltas[0]
        lon += deltas[1]
        points.append((lat / 1e6, lon / 1e6))
    return points


def edge_points(edge, forward):
    points = [nodes[edge["from"]]] + [tuple(p) for p in edge.get("via", [])] + [nodes[edge["to"]]]
    return points if forward else points[::-1]


def nearest(lat, lon):
    def km(name):
        nlat, nlon = nodes[name]
        dx = (nlon - lon) * 111.32 * math.cos(math.radians(lat))
        dy = (nlat - lat) * 110.57
        return math.hypot(dx, dy)
    name = min(nodes, key=km)
    return name if km(name) <= 3 else None


def shortest(start, goal):
    best = {start: 0.0}
    came = {}
    queue = [(0.0, start)]
    while queue:
        dist, here = heapq.heappop(queue)
        if here == goal:
            break
        if dist > best[here]:
            continue
        for index, edge in enumerate(edges):
            for a, b, forward in ((edge["from"], edge["to"], True), (edge["to"], edge["from"], False)):
                if a == here and dist + edge["km"] < best.get(b, math.inf):
                    best[b] = dist + edge["km"]
                    came[b] = (here, index, forward)
                    heapq.heappush(queue, (best[b], b))
    if goal not in best:
        return None
    steps = []
    at = goal
    while at != start:
        here, index, forward = came[at]
        steps.append((index, forward))
        at = here
    return steps[::-1]


def valhalla_error(code, text):
    return 400, {"error_code": code, "error": text, "status_code": 400, "status": "Bad Request"}


def route(body, mode):
    if mode == "rong":
        return 200, {"trip": {"legs": [], "status": 0}}
    locations = body.get("locations", [])
    if len(locations) != 2 or body.get("costing") != "auto":
        return valhalla_error(106, "Try any of:'auto'")
    ends = [nearest(float(l["lat"]), float(l["lon"])) for l in locations]
    if None in ends:
        return valhalla_error(171, "No suitable edges near location")
    steps = shortest(ends[0], ends[1]) if ends[0] != ends[1] else []
    if not steps:
        return valhalla_error(442, "No path could be found for input")
    points = [nodes[ends[0]]]
    length = 0.0
    for index, forward in steps:
        points += edge_points(edges[index], forward)[1:]
        length += edges[index]["km"]
    return 200, {"trip": {"legs": [{"shape": encode(points), "summary": {"length": round(length, 3)}}],
                          "summary": {"length": round(length, 3)}, "units": "kilometers", "status": 0}}


def same(a, b):
    return abs(a[0] - b[0]) < 1e-6 and abs(a[1] - b[1]) < 1e-6


def trace(body, mode):
    if mode == "hong-sau":
        return valhalla_error(443, "Exact route match algorithm failed to find path")
    wanted = body.get("filters", {}).get("attributes", [])
    points = decode(body.get("encoded_polyline", ""))
    if mode == "khong-canh":
        return 200, {"edges": [], "shape": encode(points), "units": "kilometers"}
    if body.get("shape_match") != "edge_walk" or len(points) < 2:
        return valhalla_error(443, "Exact route match algorithm failed to find path")
    answer = []
    at = 0
    while at < len(points) - 1:
        found = None
        for edge in edges:
            for forward in (True, False):
                shape = edge_points(edge, forward)
                end = at + len(shape) - 1
                if end < len(points) and all(same(points[at + i], p) for i, p in enumerate(shape)):
                    found = (edge, end)
                    break
            if found:
                break
        if not found:
            return valhalla_error(443, "Exact route match algorithm failed to find path")
        edge, end = found
        record = {"names": edge["names"], "length": edge["km"], "road_class": edge["road_class"],
                  "surface": edge["surface"], "begin_shape_index": at, "end_shape_index": end}
        if not edge["names"]:
            del record["names"]  # Valhalla leaves out the names of a road without any
        answer.append({k: v for k, v in record.items() if "edge." + k in wanted})
        at = end
    result = {"edges": answer, "units": "kilometers"}
    if "shape" in wanted:
        result["shape"] = encode(points)
    return 200, result


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def pixel_of(lat, lon, z):
    n = 256 * 2 ** z
    x = (lon + 180) / 360 * n
    s = math.sin(math.radians(lat))
    y = (0.5 - math.log((1 + s) / (1 - s)) / (4 * math.pi)) * n
    return x, y


def tile(z, x, y, ground):
    rows = [bytearray(ground * 256) for _ in range(256)]
    for j in range(256):  # a faint grid, so that the tiles' joins show
        for i in (0, 255):
            rows[j][3 * i:3 * i + 3] = bytes((200, 200, 190))
    road = (235, 150, 60)
    for edge in edges:
        pts = [pixel_of(lat, lon, z) for lat, lon in edge_points(edge, True)]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
            for s in range(steps + 1):
                px = x0 + (x1 - x0) * s / steps - x * 256
                py = y0 + (y1 - y0) * s / steps - y * 256
                for dx in (-1, 0, 1):
                    for dy in (-1, 0, 1):
                        i, j = int(px) + dx, int(py) + dy
                        if 0 <= i < 256 and 0 <= j < 256:
                            rows[j][3 * i:3 * i + 3] = bytes(road)
    return png(256, 256, rows)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self):
        with log_lock:
            with open(os.path.join(folder, "requests.log"), "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
            with open(os.path.join(folder, "headers.log"), "a", encoding="utf-8") as log:
                log.write(json.dumps({"path": self.path, "user-agent": self.headers.get("User-Agent", ""),
                                      "referer": self.headers.get("Referer", "")}, ensure_ascii=False) + "\n")

    def send(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        self.record()
        parts = self.path.strip("/").split("/")
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if len(parts) != 2:
            return self.send(404, b"not found", "text/plain")
        mode, call = parts
        if mode == "treo" or (mode == "treo-sau" and call == "trace_attributes"):
            threading.Event().wait()
        if mode == "hong":
            return self.send(500, "lỗi máy chủ".encode(), "text/plain; charset=utf-8")
        try:
            request = json.loads(body)
        except ValueError:
            request = None
        if not isinstance(request, dict):
            status, answer = valhalla_error(100, "Failed to parse json request")
        elif call == "route":
            status, answer = route(request, mode)
        elif call == "trace_attributes":
            status, answer = trace(request, mode)
        else:
            return self.send(404, b"not found", "text/plain")
        self.send(status, json.dumps(answer, ensure_ascii=False).encode(), "application/json")

    def do_GET(self):
        self.record()
        parts = self.path.strip("/").split("/")
        mode = parts[0]
        try:
            if mode == "esri":
                z, y, x = (int(p) for p in parts[2:5])
                return self.send(200, tile(z, x, y, (225, 232, 240)), "image/png")
            z, x, y = int(parts[1]), int(parts[2]), int(parts[3].split(".")[0])
        except (ValueError, IndexError):
            return self.send(404, b"not found", "text/plain")
        if mode == "o-chu":
            return self.send(200, b"<html><body>Too many requests</body></html>", "text/html; charset=utf-8")
        if mode == "o-lon":
            return self.send(200, b"\x89PNG" + b"\x00" * (3 << 20), "image/png")
        if mode == "o-hong":
            return self.send(500, b"down", "text/plain")
        if mode == "o-mot-lan-hong":
            with log_lock:
                first = self.path not in failed_once
                failed_once.add(self.path)
            if first:
                return self.send(503, b"busy", "text/plain")
        if mode == "o-cham":
            time.sleep(1)
        if mode == "o-cat":
            body = tile(z, x, y, (242, 239, 233))
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if mode in ("o", "o-mot-lan-hong", "o-cham"):
            return self.send(200, tile(z, x, y, (242, 239, 233)), "image/png")
        self.send(404, b"not found", "text/plain")


serve(Handler, cert, key)
