"""An FTP server for the web data device's tests, on a free loopback port.

One account (user and password from the command line) whose home is the given root; storing a
file whose name is given with --refuse is answered 550. Prints "port <n>" once it listens.
Ends when its input closes.
"""

import argparse
import logging
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

from serving import end_with_input, say


class RefusingHandler(FTPHandler):
    refused = set()

    def ftp_STOR(self, file, mode="w"):
        if os.path.basename(file) in self.refused:
            self.respond("550 Not stored.")
            return None
        return super().ftp_STOR(file, mode)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--refuse", action="append", default=[])
    arguments = parser.parse_args()
    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user(arguments.user, arguments.password, arguments.root, perm="elradfmw")
    RefusingHandler.authorizer = authorizer
    RefusingHandler.refused = set(arguments.refuse)
    server = FTPServer(("127.0.0.1", 0), RefusingHandler)
    say("port %d" % server.socket.getsockname()[1])
    end_with_input()
    server.serve_forever()
