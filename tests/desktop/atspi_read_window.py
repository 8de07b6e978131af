#!/usr/bin/python3
"""Reads the player's window over AT-SPI as a screen reader does and checks
what it is told: the title grid a table of the 50 slots, under its column
headers, whose cells read the list's text, and Play and Pause check boxes,
checked while down.

atspi_read_window.py TITLE PATH    (the list's slot 1, a playable file; its
slot 2 is empty)
Waits up to 60 s for the player to show up on the accessibility bus."""

import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# PyGObject marks libatspi's interface getters deprecated; they are the ones
# that work.
warnings.simplefilter("ignore", DeprecationWarning)

title, path = sys.argv[1], sys.argv[2]
failures = []


def check(what, seen, expected):
    if seen != expected:
        failures.append(f"{what}: {seen!r}, expected {expected!r}")


def descendants(node, depth=0):
    yield node
    if depth > 8:
        return
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        # The table's cells are found through its table interface.
        if child is not None and child.get_role() not in (Atspi.Role.TABLE_CELL, Atspi.Role.COLUMN_HEADER,
                                                          Atspi.Role.ROW_HEADER):
            yield from descendants(child, depth + 1)


def find_player():
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app is None:
                continue
            for node in descendants(app):
                if node.get_role() == Atspi.Role.TABLE and node.get_name() == "Title list":
                    return app, node
        time.sleep(0.2)
    sys.exit("no table named 'Title list' on the accessibility bus within 60 s")


app, grid = find_player()
table = grid.get_table_iface()
check("rows", table.get_n_rows(), 50)
check("columns", table.get_n_columns(), 2)
check("title column header", table.get_column_header(0).get_name(), "曲名")
check("path column header", table.get_column_header(1).get_name(), "ファイル名")
check("slot 1 title", table.get_accessible_at(0, 0).get_name(), title)
check("slot 1 path", table.get_accessible_at(0, 1).get_name(), path)
check("slot 1 row header", table.get_row_header(0).get_name(), "1")
check("slot 2 title", table.get_accessible_at(1, 0).get_name(), "")
check("selected rows", list(table.get_selected_rows()), [0])
check("cell role", table.get_accessible_at(0, 0).get_role(), Atspi.Role.TABLE_CELL)



def states_of(node):
    return set(node.get_state_set().get_states())


def press(node, action):
    actions = node.get_action_iface()
    names = [actions.get_action_name(index) for index in range(actions.get_n_actions())]
    if action not in names:
        failures.append(f"{node.get_name()}: no action {action}, only {names}")
        return
    actions.do_action(names.index(action))


def wait_until(what, condition):
    deadline = time.monotonic() + 30
    while not condition():
        if time.monotonic() > deadline:
            failures.append(f"{what} within 30 s")
            return
        time.sleep(0.1)


# Play and Pause latch: check boxes, checked while down.
buttons = {node.get_name(): node for node in descendants(app) if node.get_role() == Atspi.Role.CHECK_BOX}
play, pause = buttons.get("Play"), buttons.get("Pause")
if play is None or pause is None:
    failures.append(f"Play and Pause are not check boxes: {sorted(buttons)}")
else:
    check("Play checked at start", Atspi.StateType.CHECKED in states_of(play), False)
    press(play, "Press")
    wait_until("Play checked", lambda: Atspi.StateType.CHECKED in states_of(play))
    press(pause, "Toggle")
    wait_until("Pause checked", lambda: Atspi.StateType.CHECKED in states_of(pause))
    check("Play checked while paused", Atspi.StateType.CHECKED in states_of(play), False)

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
