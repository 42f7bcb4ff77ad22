#!/usr/bin/env python3
"""Prints every child process that ran on as a copy of its parent, without starting a program of its own.

Reads the log of `strace -f -e trace=clone,clone3,fork,vfork,execve,execveat -o LOG PROGRAM`: a child is made by
one of the clone or fork calls (a thread, made with CLONE_THREAD, is no child) and starts a program of its own with
execve (a start that fails, say for a program that is not installed, counts: the copy did nothing else). Prints
"PID (made by PARENT): the call that made it" per child that never called execve; exits 1 when there is one.
"""
import re
import sys

LINE = re.compile(r"^(\d+)\s+(.*)$")
RESUMED = re.compile(r"^<\.\.\. \w+ resumed>(.*)$")
CALL = re.compile(r"^(\w+)\((.*)\)\s+=\s+(-?\d+)")


def calls(log):
    """Yields (pid, name, text, result) for each whole call, joining a call that strace split around others."""
    pending = {}
    for line in log:
        match = LINE.match(line.rstrip("\n"))
        if not match:
            continue
        pid, rest = match.group(1), match.group(2)
        if rest.endswith("<unfinished ...>"):
            pending[pid] = rest[: -len("<unfinished ...>")]
            continue
        resumed = RESUMED.match(rest)
        if resumed:
            rest = pending.pop(pid, "") + resumed.group(1)
        call = CALL.match(rest)
        if call:
            yield pid, call.group(1), call.group(2), int(call.group(3))


def main():
    children = {}
    ran_a_program = set()
    with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
        for pid, name, text, result in calls(log):
            if name in ("clone", "clone3", "fork", "vfork") and result > 0 and "CLONE_THREAD" not in text:
                children[str(result)] = "(made by " + pid + "): " + name + "(" + text + ")"
            elif name in ("execve", "execveat"):
                ran_a_program.add(pid)
    copies = {pid: call for pid, call in children.items() if pid not in ran_a_program}
    for pid, call in sorted(copies.items()):
        print(pid + " " + call)
    return 1 if copies else 0


if __name__ == "__main__":
    sys.exit(main())
