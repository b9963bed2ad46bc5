"""A web platform for the web data device's tests, on a free loopback port.

Prints "port <n>" once it listens, then one line per event: "open" for a connection and
"recv <text>" for each received message. To every connection it sends a login reply and a
subscription to "data"; a task request is answered with a task addition (create true) for
the sender id given on the command line. Ends when its input closes.
"""

import argparse
import asyncio
import json

import websockets

from serving import end_with_input, say


def text(message):
    return json.dumps(message, ensure_ascii=False, separators=(",", ":"))


async def serve(connection, sender):
    say("open")
    await connection.send(text({"request": "login", "result": 0}))
    await connection.send(text({"subscribe": {"subject": "data"}}))
    async for message in connection:
        if isinstance(message, bytes):
            message = message.decode("utf-8", "replace")
        say("recv " + message)
        try:
            task = json.loads(message).get("task")
        except (ValueError, AttributeError):
            continue
        if isinstance(task, dict) and task.get("create") is True:
            addition = {"sender": {"id": sender}, "syncPath": task.get("syncPath", ""),
                        "create": True}
            await connection.send(text({"task": {"id": task.get("id", ""),
                                                 "addition": addition}}))


async def main(sender):
    async def handler(connection, path=None):
        await serve(connection, sender)

    async with websockets.serve(handler, "127.0.0.1", 0) as server:
        say("port %d" % server.sockets[0].getsockname()[1])
        await asyncio.Future()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--sender", required=True)
    arguments = parser.parse_args()
    end_with_input()
    asyncio.run(main(arguments.sender))
