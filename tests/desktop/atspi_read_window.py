#!/usr/bin/python3
"""Reads the player's window over AT-SPI as a screen reader does and checks
what it is told: the window a frame; the title grid a table of the 50 slots,
under its column headers, whose cells read the list's text; Play and Pause
check boxes, checked while down, and Stop a button that releases them.

It is a caching client, as Orca is: it listens for events and runs libatspi's
main loop, under which libatspi keeps what it has read of each object (names,
states) and renews it only when an event says it changed. So what it reads
after a change is right only when the change was told: the time, track and
title labels' names, and the focus leaving the first cell.

atspi_read_window.py TITLE PATH    (the list's slot 1, a playable file of
30 s; its slot 2 is empty)
Starts after the player, as a screen reader started later, and waits up to
60 s for the player to show up on the accessibility bus."""

import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# PyGObject marks libatspi's interface getters deprecated; they are the ones
# that work.
warnings.simplefilter("ignore", DeprecationWarning)

title, path = sys.argv[1], sys.argv[2]
failures = []

# Every event heard: (type, source, detail1, the source's name then), in order.
heard = []


def hear(event):
    heard.append((event.type, event.source, event.detail1, event.source.get_name()))


listener = Atspi.EventListener.new(hear)
for kind in ("object:property-change:accessible-name", "object:state-changed:focused",
             "object:state-changed:checked"):
    listener.register(kind)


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
check("window role", app.get_child_at_index(0).get_role(), Atspi.Role.FRAME)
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


def named(role, name):
    for node in descendants(app):
        if node.get_role() == role and node.get_name() == name:
            return node
    failures.append(f"no {role.value_nick} named {name!r}")
    return None


def label(prefix):
    for node in descendants(app):
        if node.get_role() == Atspi.Role.LABEL and node.get_name().startswith(prefix):
            return node
    failures.append(f"no label whose name starts {prefix!r}")
    return None


def names_heard(node):
    """The names a label was told to have, in order."""
    return [name for kind, source, _, name in heard
            if kind == "object:property-change:accessible-name" and source == node]


def told_focus(node, focused):
    return any(kind == "object:state-changed:focused" and source == node and detail == int(focused)
               for kind, source, detail, _ in heard)


def fresh_name(node):
    """What the label shows now, read past the cache."""
    node.clear_cache()
    return node.get_name()


def script():
    """The steps, each yielding (what, condition) to wait for before the next."""
    play, pause = named(Atspi.Role.CHECK_BOX, "Play"), named(Atspi.Role.CHECK_BOX, "Pause")
    stop = named(Atspi.Role.PUSH_BUTTON, "Stop")
    repeat = named(Atspi.Role.CHECK_BOX, "Repeat")
    time_label, track, selected = label("Time"), label("Current track"), label("Selected title")
    if None in (play, pause, stop, repeat, time_label, track, selected):
        return
    first_cell = table.get_accessible_at(0, 0)

    # The focus in the first cell since the window came up, maybe before this
    # client listened: read afresh until the window has it, and so cached;
    # then moved away, asked for until it is told, which also shows that the
    # player knows of the listener.
    def first_cell_focused():
        first_cell.clear_cache()
        return Atspi.StateType.FOCUSED in states_of(first_cell)

    yield "the first cell focused", first_cell_focused

    # The player learns of this client's listener a little after it starts,
    # and a move made before that is told to nobody; a second grab of the
    # control that has the focus moves nothing. So while nothing is told, the
    # focus goes back to the grid and on to Repeat again, once a second.
    last_grab = [0.0]

    def focus_on_repeat():
        if told_focus(repeat, True):
            return True
        if time.monotonic() - last_grab[0] >= 1:
            last_grab[0] = time.monotonic()
            grid.get_component_iface().grab_focus()
            repeat.get_component_iface().grab_focus()
        return False

    yield "Repeat focused", focus_on_repeat
    check("first cell focused after the focus left", Atspi.StateType.FOCUSED in states_of(first_cell), False)

    # Each label read once, so cached; then changed by playing.
    check("track label at start", track.get_name(), "Current track: Track no: 1")
    check("title label at start", selected.get_name(), f"Selected title: 1:{title}")
    check("Play checked at start", Atspi.StateType.CHECKED in states_of(play), False)
    time_label.get_name()
    told_before = {node: len(names_heard(node)) for node in (time_label, track, selected)}

    def told_since(node):
        return names_heard(node)[told_before[node]:]

    press(play, "Press")
    yield "Play checked", lambda: Atspi.StateType.CHECKED in states_of(play)
    yield "the time counting to 00:00:02", lambda: time_label.get_name().endswith("00:00:02")
    press(pause, "Toggle")
    yield "Pause checked", lambda: Atspi.StateType.CHECKED in states_of(pause)
    check("Play checked while paused", Atspi.StateType.CHECKED in states_of(play), False)
    check("time label read while paused", time_label.get_name(), fresh_name(time_label))
    # One change told for each second counted ("00:00:00" to "00:00:02" at
    # least), none for the ticks between that leave the time as it was.
    times = told_since(time_label)
    if len(times) < 3 or any(a == b for a, b in zip(times, times[1:])):
        failures.append(f"time label's changes told: {times}")
    check("track label while playing", track.get_name(), "Current track: Playing: 1")
    check("title label while playing", selected.get_name(), f"Selected title: 1:{title}")
    check("title label's changes told while playing", told_since(selected), [])

    press(stop, "Press")
    yield "Pause released by Stop", lambda: Atspi.StateType.CHECKED not in states_of(pause)
    check("Play checked after Stop", Atspi.StateType.CHECKED in states_of(play), False)
    yield "the track label after Stop", lambda: track.get_name() == "Current track: Track no: 1"
    check("track label read after Stop", track.get_name(), fresh_name(track))
    check("track label's changes told", told_since(track),
          ["Current track: Playing: 1", "Current track: Track no: 1"])


def run(steps):
    """Runs the steps under libatspi's main loop, each condition polled."""
    waiting = {}

    def advance():
        try:
            waiting["what"], waiting["condition"] = next(steps)
        except StopIteration:
            Atspi.event_quit()
            return False
        waiting["deadline"] = time.monotonic() + 30
        return True

    def poll():
        if waiting["condition"]():
            return advance()
        if time.monotonic() > waiting["deadline"]:
            failures.append(f"{waiting['what']} within 30 s")
            Atspi.event_quit()
            return False
        return True

    def start():
        if advance():
            GLib.timeout_add(100, poll)
        return False

    GLib.idle_add(start)
    Atspi.event_main()


run(script())
if failures:
    print("heard:", [(kind, source.get_role_name(), detail, name) for kind, source, detail, name in heard],
          file=sys.stderr)
for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
