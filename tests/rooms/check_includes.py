#!/usr/bin/env python3
"""The rooms of src/ and which way their arrows go.

Fails (exit status 1, one line per fault) when a file includes a header of a
room above its own, when a file outside platform/ includes a POSIX header, or
when units (a header and its sources, by file name) include each other in a
circle. Run as: check_includes.py SRC_DIR
"""
import os
import re
import sys

# Each room with the rooms below it that it may include; a room may always
# include its own headers.
BELOW = {
    "platform": set(),
    "services": {"platform"},
    "table": {"services", "platform"},
    "listing": {"table", "services", "platform"},
    "drawing": {"listing", "table", "services", "platform"},
    "sheets": {"listing", "table", "services", "platform"},
    "conversion": {"sheets", "drawing", "listing", "table", "services", "platform"},
    "form": {"conversion", "sheets", "drawing", "listing", "table", "services", "platform"},
    "commandline": {"conversion", "sheets", "drawing", "listing", "table", "services", "platform"},
}
# The program's entry picks a face and may see every room.
ENTRY = "main.cpp"

# The operating system's own headers: only platform/ talks to the system.
POSIX_HEADERS = re.compile(
    r"^(unistd|fcntl|termios|dlfcn|dirent|poll|pthread|pwd|grp|sched|spawn|signal|sys/.*|arpa/.*|netinet/.*)\.h$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def includes_of(path):
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1) == '"', match.group(2)


def unit_of(relative):
    return os.path.splitext(relative)[0]


def find_circles(graph):
    """Every strongly connected group of more than one unit (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph.get(node, ())):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def main():
    if len(sys.argv) != 2:
        print("usage: check_includes.py SRC_DIR", file=sys.stderr)
        return 2
    root = sys.argv[1]
    faults = []
    graph = {}
    files = 0
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            files += 1
            room = relative.split("/")[0] if "/" in relative else None
            if room is None and relative != ENTRY:
                faults.append(f"{relative}: a file outside every room")
                continue
            if room is not None and room not in BELOW:
                faults.append(f"{relative}: '{room}' is no room of the house")
                continue
            for number, quoted, header in includes_of(path):
                if not quoted:
                    if room != "platform" and POSIX_HEADERS.match(header):
                        faults.append(f"{relative}:{number}: <{header}> outside platform/")
                    continue
                target_room = header.split("/")[0] if "/" in header else None
                if room is not None and target_room != room and target_room not in BELOW[room]:
                    faults.append(f"{relative}:{number}: includes {header}, from a room above or beside {room}/")
                if os.path.exists(os.path.join(root, header)):
                    source, target = unit_of(relative), unit_of(header)
                    if source != target:
                        graph.setdefault(source, set()).add(target)
    for group in find_circles(graph):
        faults.append("a circle of units: " + " -> ".join(group))
    for fault in faults:
        print(fault)
    print(f"{files} files in {len(BELOW)} rooms: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
