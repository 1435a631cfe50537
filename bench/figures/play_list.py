#!/usr/bin/env python3
"""Writes the floor client's play list from the requests of one exchange in kbsim's packet log.

    play_list.py LOG FROM_BYTE TO_BYTE OUT

Takes the control requests ('>' lines) that LOG holds from byte FROM_BYTE to TO_BYTE, in order, as
"> HEX" lines, and puts before each EndTransfer request the pause that every client makes before
it ("wait MICROS"), so that the floor sleeps what the program has to sleep and no more.
Prints the number of requests.
"""
import sys

END_TRANSFER = 0x02         # command code, byte 3 of the packet
END_TRANSFER_PAUSE_US = 10000


def play_list(lines):
    steps = []
    for line in lines:
        parts = line.split()
        if len(parts) != 3 or parts[1] != ">" or len(parts[2]) != 128:
            continue
        if int(parts[2][6:8], 16) == END_TRANSFER:
            steps.append("wait %d" % END_TRANSFER_PAUSE_US)
        steps.append("> " + parts[2])
    return steps


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: play_list.py LOG FROM_BYTE TO_BYTE OUT")
    start, end = int(sys.argv[2]), int(sys.argv[3])
    with open(sys.argv[1], "rb") as log:
        log.seek(start)
        text = log.read(max(0, end - start)).decode("ascii", errors="replace")
    steps = play_list(text.splitlines())
    with open(sys.argv[4], "w", encoding="ascii") as out:
        out.write("".join(s + "\n" for s in steps))
    print(sum(1 for s in steps if s.startswith(">")))
