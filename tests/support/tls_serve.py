"""Serving a test peer's handler over HTTPS on 127.0.0.1 with the certificate the test made.

The port the system chose is printed on the first line of standard output, so that the test
starting the peer can read where to connect."""

import http.server
import ssl


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def serve(handler, cert, key):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server = Server(("127.0.0.1", 0), handler)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()
