#!/usr/bin/env python3
"""HTTPS server for the update-notice tests, on 127.0.0.1 only.

    https_test_server.py --make-authority CA_DIR
    https_test_server.py [--authority CA_DIR | --plain-http] DIR

The first form makes a certificate authority in CA_DIR (CA_DIR/ca.pem is what the client must
trust) and writes CA_DIR/ready when it is complete. The second makes a server certificate for
127.0.0.1 in DIR, signed by CA_DIR's authority or, without --authority, by one of its own made in
DIR that nobody trusts (--plain-http: no TLS at all), listens on a free port and writes it to
DIR/port. Each request is answered as DIR/response says at that moment ("status N", "mode M",
"rate N" lines) with DIR/body; its path is appended to DIR/requests.log. Modes:

    normal       the status and the body, with Content-Length
    silent       accepts the request and never answers
    trickle      status 200, then the body repeated endlessly at "rate" bytes a second
    endless      status 200, then the body repeated endlessly as fast as the client reads
    huge-length  announces a Content-Length of 10^12, then sends the body
    redirect     the status with the body as its Location header and no body
    slow-headers the status line, then one header that never ends, at "rate" bytes a second
    stall        as trickle for STALL_AFTER seconds, then silence with the connection open

The server stops by itself when its parent goes away, when DIR is deleted (under Wine it is not
the test's child) or after MAX_LIFETIME seconds.
"""

import argparse
import http.server
import os
import socketserver
import ssl
import subprocess
import sys
import threading
import time

MAX_LIFETIME = 300
STALL_AFTER = 4.5


EC_KEY = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
# Authorities sign with RSA: Wine's certificate check rejects about one ECDSA signature in a
# thousand as invalid (CNG_VerifySignature), which failed a random test now and then.
RSA_KEY = ["-newkey", "rsa:2048", "-nodes"]


def openssl(folder, *args):
    subprocess.run(["openssl", *args], check=True, cwd=folder,
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_authority(folder):
    openssl(folder, "req", "-x509", *RSA_KEY, "-keyout", "ca-key.pem", "-out", "ca.pem",
            "-days", "2", "-subj", "/CN=Velmora update test CA",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")


def make_server_certificate(folder, authority):
    ca = os.path.join(authority, "ca.pem")
    ca_key = os.path.join(authority, "ca-key.pem")
    openssl(folder, "req", *EC_KEY, "-keyout", "server-key.pem", "-out", "server.csr",
            "-subj", "/CN=127.0.0.1")
    # Wine's certificate check matches the host against DNS names only, so the address is
    # listed as both kinds.
    with open(os.path.join(folder, "server.ext"), "w") as ext:
        ext.write("basicConstraints=CA:FALSE\n"
                  "subjectAltName=IP:127.0.0.1,DNS:127.0.0.1\n"
                  "extendedKeyUsage=serverAuth\n")
    openssl(folder, "x509", "-req", "-in", "server.csr", "-CA", ca, "-CAkey", ca_key,
            "-set_serial", str(int.from_bytes(os.urandom(8), "big")),
            "-out", "server.pem", "-days", "2", "-extfile", "server.ext")


def detach_standard_streams(log_path):
    # Inherited output descriptors would keep the test runner waiting on this server.
    log = os.open(log_path, os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o644)
    null = os.open(os.devnull, os.O_RDWR)
    os.dup2(null, 0)
    os.dup2(null, 1)
    os.dup2(log, 2)
    os.close(null)
    os.close(log)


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

            if mode == "slow-headers":
                interval = 1.0 / max(1, int(settings["rate"]))
                try:
                    self.wfile.write(b"HTTP/1.1 200 OK\r\nX-Wait: ")
                    self.wfile.flush()
                    while time.time() < deadline:
                        time.sleep(interval)
                        self.wfile.write(b"a")
                        self.wfile.flush()
                except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
                    pass
                self.close_connection = True
                return

            self.send_response(int(settings["status"]))
            if mode == "redirect":
                self.send_header("Location", body.decode("utf-8").strip())
                self.send_header("Content-Length", "0")
                self.end_headers()
                return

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
            stall_at = time.time() + STALL_AFTER if mode == "stall" else deadline
            try:
                while time.time() < deadline:
                    if time.time() >= stall_at:
                        time.sleep(0.2)
                    elif mode == "endless":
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
        if self.context is None:
            return sock, address
        # The handshake runs on the request's thread, so a stuck client blocks nobody else.
        return self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address

    def handle_error(self, request, client_address):
        pass


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("--make-authority", metavar="CA_DIR")
    arguments.add_argument("--authority", metavar="CA_DIR")
    arguments.add_argument("--plain-http", action="store_true")
    arguments.add_argument("folder", nargs="?")
    options = arguments.parse_args()

    if options.make_authority:
        folder = os.path.abspath(options.make_authority)
        detach_standard_streams(os.path.join(folder, "authority.log"))
        make_authority(folder)
        open(os.path.join(folder, "ready"), "w").close()
        return

    folder = os.path.abspath(options.folder)
    detach_standard_streams(os.path.join(folder, "server.log"))
    sys.stderr = open(os.path.join(folder, "server.log"), "a", buffering=1)

    context = None
    if not options.plain_http:
        authority = os.path.abspath(options.authority) if options.authority else folder
        if not options.authority:
            make_authority(folder)
        make_server_certificate(folder, authority)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(os.path.join(folder, "server.pem"), os.path.join(folder, "server-key.pem"))

    deadline = time.time() + MAX_LIFETIME
    server = Server(handler_for(folder, deadline), context)

    parent = os.getppid()

    def watch():
        while os.getppid() == parent and os.path.isdir(folder) and time.time() < deadline:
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
