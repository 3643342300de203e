#!/usr/bin/env python3
"""Loopback FTP server for the FTP client tests, and the simulated
instrument's files for scripts/run.sh --simulator.

pyftpdlib serving one user from a root folder, with the odd behaviours the
tests need switched on by options. It prints "PORT <n>" once it listens and
appends every command it receives to the log file (passwords masked).
"""
import argparse
import json
import logging
import os
import socket
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def parse_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password",
                        help="the user's password; without it, the one in ZENTO_FTP_PASSWORD (none when unset)")
    parser.add_argument("--port", type=int, default=0, help="the port to listen on; 0 lets the system pick")
    parser.add_argument("--keep-running", action="store_true",
                        help="serve until stopped, not only while standard input stays open")
    parser.add_argument("--log", required=True)
    parser.add_argument("--silent", action="store_true",
                        help="accept connections and never send a byte")
    parser.add_argument("--listings",
                        help="JSON file: remote folder -> raw LIST lines sent for it")
    parser.add_argument("--masquerade", help="address named in PASV replies")
    parser.add_argument("--hang-path", help="CWD or LIST of this folder is never answered")
    parser.add_argument("--drop-on-list", help="LIST of this folder drops the connection")
    parser.add_argument("--refuse-delete", help="DELE of a file of this name is refused")
    parser.add_argument("--hang-retr", help="RETR of a file of this name is never answered")
    parser.add_argument("--pwd-reply", help="the whole reply line sent for PWD")
    parser.add_argument("--throttle", type=int, default=0, help="bytes per second for transfers")
    parser.add_argument("--cut-after", type=int, default=0,
                        help="a download is cut (connection dropped) after this many bytes")
    return parser.parse_args()


def end_with_the_test():
    """The test holds this process's standard input: when the test ends, even
    by a crash, the input closes and the server goes too."""
    def watch():
        while sys.stdin.buffer.read(4096):
            pass
        os._exit(0)
    threading.Thread(target=watch, daemon=True).start()


def announce(port):
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()


def serve_silently(host, port):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind((host, port))
    listener.listen(8)
    announce(listener.getsockname()[1])
    held = []
    while True:
        connection, _ = listener.accept()
        held.append(connection)


def main():
    options = parse_arguments()
    if options.password is None:
        # Read from the environment so that it appears in no process list.
        options.password = os.environ.get("ZENTO_FTP_PASSWORD", "")
    if not options.keep_running:
        end_with_the_test()
    if options.silent:
        serve_silently(options.host, options.port)
        return

    overrides = {}
    if options.listings:
        with open(options.listings, "r", encoding="utf-8") as source:
            overrides = json.load(source)

    # The server's own log would only fill the test's pipe.
    logging.basicConfig(level=logging.ERROR)
    log = open(options.log, "a", encoding="utf-8", errors="surrogateescape")

    class CuttingDTPHandler(DTPHandler):
        # Sent through send() so that it can be counted and cut.
        use_sendfile = False
        sent = 0

        def send(self, data):
            if self.sent + len(data) > options.cut_after:
                self.cmd_channel.close()
                return 0
            count = DTPHandler.send(self, data)
            self.sent += count
            return count

    class TestHandler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            logged = "PASS ***" if cmd == "PASS" else line
            log.write(logged + "\n")
            log.flush()
            if self.fs is None:
                FTPHandler.pre_process_command(self, line, cmd, arg)
                return
            wanted = self.fs.ftpnorm(arg) if arg else self.fs.cwd
            if options.hang_path and cmd in ("CWD", "LIST") and wanted == options.hang_path:
                return
            if options.drop_on_list and cmd == "LIST" and wanted == options.drop_on_list:
                self.close()
                return
            if options.refuse_delete and cmd == "DELE" and wanted.endswith("/" + options.refuse_delete):
                self.respond("550 Deleting this file is not allowed.")
                return
            if options.hang_retr and cmd == "RETR" and wanted.endswith("/" + options.hang_retr):
                return
            if options.pwd_reply and cmd == "PWD":
                self.respond(options.pwd_reply)
                return
            if cmd == "LIST" and wanted in overrides:
                lines = overrides[wanted]
                data = "".join(entry + "\r\n" for entry in lines).encode("utf-8", "surrogateescape")
                self.push_dtp_data(data, isproducer=False, cmd="LIST")
                return
            FTPHandler.pre_process_command(self, line, cmd, arg)

    authorizer = DummyAuthorizer()
    authorizer.add_user(options.user, options.password, options.root, perm="elradfmwMT")
    TestHandler.authorizer = authorizer
    TestHandler.banner = "Zento test FTP server ready."
    TestHandler.permit_foreign_addresses = False
    if options.masquerade:
        TestHandler.masquerade_address = options.masquerade
    if options.throttle:
        class Throttled(ThrottledDTPHandler):
            read_limit = options.throttle
            write_limit = options.throttle
        TestHandler.dtp_handler = Throttled
    elif options.cut_after:
        TestHandler.dtp_handler = CuttingDTPHandler

    server = FTPServer((options.host, options.port), TestHandler)
    announce(server.socket.getsockname()[1])
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
