#!/usr/bin/env python3
"""HTTPS server for the update-notice tests, on 127.0.0.1 only.

    https_test_server.py DIR

Makes a certificate authority and a server certificate for 127.0.0.1 in DIR (DIR/ca.pem is what
the client must trust), listens on a free port and writes it to DIR/port. Each request is
answered as DIR/response says at that moment ("status N", "mode M", "rate N" lines) with DIR/body;
its path is appended to DIR/requests.log. Modes:

    normal       the status and the body, with Content-Length
    silent       accepts the request and never answers
    trickle      status 200, then the body repeated endlessly at "rate" bytes a second
    endless      status 200, then the body repeated endlessly as fast as the client reads
    huge-length  announces a Content-Length of 10^12, then sends the body

The server stops by itself when its parent goes away or after MAX_LIFETIME seconds.
"""

import http.server
import os
import socketserver
import ssl
import subprocess
import sys
import threading
import time

MAX_LIFETIME = 300


def make_certificates(folder):
    def openssl(*args):
        subprocess.run(["openssl", *args], check=True, cwd=folder,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl("req", "-x509", *ec, "-keyout", "ca-key.pem", "-out", "ca.pem", "-days", "2",
            "-subj", "/CN=Velmora update test CA",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("req", *ec, "-keyout", "server-key.pem", "-out", "server.csr",
            "-subj", "/CN=127.0.0.1")
    with open(os.path.join(folder, "server.ext"), "w") as ext:
        ext.write("basicConstraints=CA:FALSE\n"
                  "subjectAltName=IP:127.0.0.1\n"
                  "extendedKeyUsage=serverAuth\n")
    openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca-key.pem",
            "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext")


def read_response(folder):
    settings = {"status": "200", "mode": "normal", "rate": "300"}
    try:
        with open(os.path.join(folder, "response")) as f:
            for line in f:
                key, _, value = line.strip().partition(" ")
                if key:
                    settings[key] = value
    except FileNotFoundError:
        pass
    try:
        with open(os.path.join(folder, "body"), "rb") as f:
            body = f.read()
    except FileNotFoundError:
        body = b""
    return settings, body


def handler_for(folder, deadline):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_GET(self):
            with open(os.path.join(folder, "requests.log"), "a") as log:
                log.write(self.path + "\n")
            settings, body = read_response(folder)
            mode = settings["mode"]

            if mode == "silent":
                while time.time() < deadline:
                    time.sleep(0.2)
                return

            self.send_response(int(settings["status"]))
            self.send_header("Content-Type", "text/xml")
            if mode == "normal":
                self.send_header("Content-Length", str(len(body)))
            elif mode == "huge-length":
                self.send_header("Content-Length", str(10 ** 12))
            else:
                self.send_header("Connection", "close")
            self.end_headers()

            if mode in ("normal", "huge-length"):
                self.wfile.write(body)
                if mode == "huge-length":
                    self.close_connection = True
                return

            chunk = body or b"<a>"
            interval = 0.1
            per_tick = max(1, int(settings["rate"]) // 10)
            position = 0
            try:
                while time.time() < deadline:
                    if mode == "endless":
                        self.wfile.write(chunk)
                    else:
                        piece = bytes(chunk[(position + i) % len(chunk)] for i in range(per_tick))
                        position += per_tick
                        self.wfile.write(piece)
                        self.wfile.flush()
                        time.sleep(interval)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
                pass
            self.close_connection = True

    return Handler


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = False

    def __init__(self, handler, context):
        super().__init__(("127.0.0.1", 0), handler)
        self.context = context

    def get_request(self):
        sock, address = self.socket.accept()
        # The handshake runs on the request's thread, so a stuck client blocks nobody else.
        return self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address

    def handle_error(self, request, client_address):
        pass


def main():
    folder = os.path.abspath(sys.argv[1])
    sys.stderr = open(os.path.join(folder, "server.log"), "a", buffering=1)
    make_certificates(folder)

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, "server.pem"), os.path.join(folder, "server-key.pem"))

    deadline = time.time() + MAX_LIFETIME
    server = Server(handler_for(folder, deadline), context)

    parent = os.getppid()

    def watch():
        while os.getppid() == parent and time.time() < deadline:
            time.sleep(0.5)
        server.shutdown()

    threading.Thread(target=watch, daemon=True).start()

    port_file = os.path.join(folder, "port")
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)

    server.serve_forever(poll_interval=0.2)


if __name__ == "__main__":
    main()
