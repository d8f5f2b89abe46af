#!/usr/bin/env python3
"""Kill soak: the programs are killed with SIGKILL at random moments of their saves, started
again, and their files are checked after every round.

Planner: a synthetic tree of projects whose last seven days hold open items, so that the
start-up rescheduling writes thousands of pages. Each trial starts from the fresh tree, kills
the planner at a random moment (most of them while it moves items), starts it again and lets
it run until idle, closes it, and checks that every page is whole (decodes, ends its last line)
and that every item of the tree is on exactly one page (none lost, none duplicated).

Health tracker: each trial starts it on a fresh home, kills it at a random moment of its first
start (settings written, the food table copied), starts it again to idle, closes it, and
checks that the settings read whole with every key, the food table is the shipped one, and
the other settings files are as they were.

Usage: bench/kill_soak.py [--trials N] [--projects N] [--only planner|fitness] [--build DIR]
Run by hand (./dev soak); the figures are printed at the end.
"""

import argparse
import collections
import datetime
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
DAYS_BACK = 7
OPEN_PER_PAGE = 4


def day_file(day):
    return "%s-%02d-%04d.txt" % (MONTHS[day.month - 1], day.day, day.year)


def decode_line(raw):
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return raw.decode("cp1252", errors="replace")


def cpu_ticks(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    except (OSError, IndexError, ValueError):
        return None


def program_env(home):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("XDG_") and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(HOME=home, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8",
               XDG_RUNTIME_DIR=os.path.join(home, ".run"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    return env


def start(program, home):
    return subprocess.Popen([program], env=program_env(home), stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def run_to_idle(program, home, settle=1.3, quiet=0.3, limit=60.0, ready=None):
    """Starts the program, waits until ready() holds and it has used no CPU for `quiet` seconds
    after `settle`, closes it with SIGTERM and waits for its end. Returns the seconds until
    idle."""
    proc = start(program, home)
    began = time.monotonic()
    time.sleep(settle)
    last, still = cpu_ticks(proc.pid), 0.0
    while (still < quiet or (ready and not ready())) and time.monotonic() - began < limit:
        time.sleep(0.05)
        now = cpu_ticks(proc.pid)
        still = still + 0.05 if now == last else 0.0
        last = now
    idle = time.monotonic() - began - quiet
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        raise RuntimeError("the program did not end on SIGTERM")
    return idle


def kill_at(program, home, seconds):
    proc = start(program, home)
    time.sleep(seconds)
    proc.send_signal(signal.SIGKILL)
    proc.wait()


def copy_tree(source, target):
    if os.path.exists(target):
        shutil.rmtree(target)
    subprocess.run(["cp", "-a", source, target], check=True)


# --- planner ----------------------------------------------------------------------------------

def build_planner_tree(program, home, projects, today):
    """The first start makes the settings and folders; then the project list and the pages.
    Returns {project: Counter of its item lines}."""
    run_to_idle(program, home)
    config = os.path.join(home, ".local/share/Quorvane/Taldrin/Config")
    docs = os.path.join(home, "Documents/@Planner")
    names = ["Soak%03d" % i for i in range(projects)]
    with open(os.path.join(config, "Projects.txt"), "wb") as f:
        f.write(b"@Soak\r\n" + b"".join(n.encode() + b"\r\n" for n in names) + b"\r\n")
    items = {}
    for p, name in enumerate(names):
        calendar = os.path.join(docs, name, "calendar")
        os.makedirs(calendar, exist_ok=True)
        for sub in ("data", "collect"):
            os.makedirs(os.path.join(docs, name, sub), exist_ok=True)
        lines = collections.Counter()
        for back in range(1, DAYS_BACK + 1):
            day = today - datetime.timedelta(days=back)
            page = []
            for n in range(OPEN_PER_PAGE):
                # Every third page is an old Windows-1252 page.
                text = "%s %s item %d caf\u00e9" % (name, day.isoformat(), n)
                page.append(text)
            page.append("//%s %s done" % (name, day.isoformat()))
            encoding = "cp1252" if (p + back) % 3 == 0 else "utf-8"
            with open(os.path.join(calendar, day_file(day)), "wb") as f:
                f.write(b"".join(l.encode(encoding) + b"\r\n" for l in page))
            lines.update(page)
        if p % 2 == 0:
            page = ["%s today item %d" % (name, n) for n in range(2)]
            with open(os.path.join(calendar, day_file(today)), "wb") as f:
                f.write(b"".join(l.encode() + b"\r\n" for l in page))
            lines.update(page)
        items[name] = lines
    return items


def check_planner(home, items):
    """Returns (pages checked, torn, lost, duplicated, notes)."""
    docs = os.path.join(home, "Documents/@Planner")
    pages = torn = lost = duplicated = 0
    notes = []
    for name, expected in items.items():
        calendar = os.path.join(docs, name, "calendar")
        found = collections.Counter()
        for entry in sorted(os.listdir(calendar)):
            path = os.path.join(calendar, entry)
            if not entry.endswith(".txt") or not os.path.isfile(path):
                continue
            pages += 1
            with open(path, "rb") as f:
                data = f.read()
            lines = data.split(b"\r\n")
            whole = data == b"" or data.endswith(b"\r\n")
            page_lines = [decode_line(l).strip() for l in lines[:-1 if whole else None]]
            page_lines = [l for l in page_lines if l]
            if not whole or any(l not in expected for l in page_lines):
                torn += 1
                notes.append("torn: " + path)
            found.update(page_lines)
        for line, count in expected.items():
            have = found.get(line, 0)
            if have < count:
                lost += count - have
                notes.append("lost from %s: %s" % (name, line))
            elif have > count:
                duplicated += have - count
                notes.append("duplicated in %s: %s" % (name, line))
    return pages, torn, lost, duplicated, notes


def soak_planner(program, trials, projects, work, rng):
    template = os.path.join(work, "planner-template")
    os.makedirs(template)
    today = datetime.date.today()
    items = build_planner_tree(program, template, projects, today)
    page_count = sum(1 for _ in items) * DAYS_BACK + (projects + 1) // 2
    # One uninterrupted run tells how long the start-up with its moves takes.
    trial_home = os.path.join(work, "planner")
    copy_tree(template, trial_home)
    full = run_to_idle(program, trial_home)
    pages, torn, lost, dup, notes = check_planner(trial_home, items)
    if torn or lost or dup:
        print("the uninterrupted run already fails:", *notes[:10], sep="\n  ")
        return 1
    print("planner: %d projects, %d pages with %d items; an uninterrupted start takes %.2f s"
          % (projects, page_count, sum(sum(c.values()) for c in items.values()), full))
    totals = collections.Counter()
    for trial in range(1, trials + 1):
        if datetime.date.today() != today:
            print("the date changed during the soak; stopped")
            break
        copy_tree(template, trial_home)
        # Most kills fall while start-up moves items (it begins about a second in).
        moment = rng.uniform(0.0, full) if rng.random() < 0.2 else rng.uniform(0.9, full)
        kill_at(program, trial_home, moment)
        # The restart has finished any move the kill cut short.
        record = os.path.join(trial_home, ".local/share/Quorvane/Taldrin/Moving.json")
        run_to_idle(program, trial_home, ready=lambda: not os.path.exists(record))
        pages, torn, lost, dup, notes = check_planner(trial_home, items)
        totals.update(trials=1, pages=pages, torn=torn, lost=lost, duplicated=dup)
        if notes:
            print("trial %d (killed at %.3f s):" % (trial, moment), *notes[:5], sep="\n  ")
            keep = os.path.join(work, "failed-planner-%d" % trial)
            shutil.copytree(trial_home, keep, symlinks=True)
            print("  kept in", keep)
        if trial % 50 == 0:
            print("  %d trials, %d pages checked, torn %d, lost %d, duplicated %d"
                  % (totals["trials"], totals["pages"], totals["torn"], totals["lost"],
                     totals["duplicated"]), flush=True)
    print("planner: trials %d, pages checked %d, torn %d, lost %d, duplicated %d"
          % (totals["trials"], totals["pages"], totals["torn"], totals["lost"],
             totals["duplicated"]))
    return 1 if totals["torn"] or totals["lost"] or totals["duplicated"] else 0


# --- health tracker ---------------------------------------------------------------------------

def read_ini(path):
    """Sections and keys of an INI file; None when it is not whole."""
    with open(path, "rb") as f:
        data = f.read()
    if data and not data.endswith(b"\n"):
        return None
    sections = {}
    current = None
    for raw in data.splitlines():
        line = decode_line(raw).strip()
        if not line:
            continue
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif "=" in line and current is not None:
            key, value = line.split("=", 1)
            current[key] = value
        else:
            return None
    return sections


def food_rows(path):
    if not os.path.isfile(path):
        return None
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
            return None
        tables = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type='table'")]
        return {t: db.execute('SELECT COUNT(*) FROM "%s"' % t).fetchone()[0] for t in tables}
    except sqlite3.DatabaseError:
        return None
    finally:
        db.close()


def snapshot(folder):
    files = {}
    for root, _, names in os.walk(folder):
        for n in names:
            path = os.path.join(root, n)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
    return files


def soak_fitness(program, trials, work, rng):
    shipped_db = os.path.join(os.path.dirname(program), "DB", "food.db")
    expected_rows = food_rows(shipped_db)
    if expected_rows is None:
        print("no shipped food table at", shipped_db)
        return 1
    # A first start makes the settings; each trial starts from them without the food table.
    template = os.path.join(work, "fitness-template")
    os.makedirs(template)
    run_to_idle(program, template)
    data = os.path.join(template, ".local/share/Quorvane/Sorrelin")
    os.remove(os.path.join(data, "DB", "food.db"))
    config = os.path.join(data, "Config", "application.ini")
    reference = read_ini(config)
    planted = snapshot(os.path.join(data, "Config"))
    trial_home = os.path.join(work, "fitness")
    copy_tree(template, trial_home)
    full = run_to_idle(program, trial_home)
    print("health tracker: an uninterrupted first start takes %.2f s" % full)
    totals = collections.Counter()
    for trial in range(1, trials + 1):
        copy_tree(template, trial_home)
        moment = rng.uniform(0.0, full)
        kill_at(program, trial_home, moment)
        home_data = os.path.join(trial_home, ".local/share/Quorvane/Sorrelin")
        # The restart's start-up ends with the food table's copy.
        run_to_idle(program, trial_home, settle=0.8,
                    ready=lambda: os.path.exists(os.path.join(home_data, "DB", "food.db")))
        notes = []
        torn = lost = 0
        ini = read_ini(os.path.join(home_data, "Config", "application.ini"))
        if ini is None:
            torn += 1
            notes.append("settings torn")
        else:
            for section, keys in reference.items():
                missing = [k for k in keys if k not in ini.get(section, {})]
                lost += len(missing)
                if missing:
                    notes.append("settings lost [%s] %s" % (section, ", ".join(missing)))
        rows = food_rows(os.path.join(home_data, "DB", "food.db"))
        if rows != expected_rows:
            torn += 1
            notes.append("food table not whole: %r" % (rows,))
        now = snapshot(os.path.join(home_data, "Config"))
        for name, content in planted.items():
            if name == "application.ini":
                continue
            if now.get(name) != content:
                lost += 1
                notes.append("changed or lost: " + name)
        totals.update(trials=1, files=2 + len(planted), torn=torn, lost=lost)
        if notes:
            print("trial %d (killed at %.3f s):" % (trial, moment), *notes[:5], sep="\n  ")
            keep = os.path.join(work, "failed-fitness-%d" % trial)
            shutil.copytree(trial_home, keep, symlinks=True)
            print("  kept in", keep)
        if trial % 50 == 0:
            print("  %d trials, torn %d, lost %d" % (totals["trials"], totals["torn"],
                                                     totals["lost"]), flush=True)
    print("health tracker: trials %d, files checked %d, torn %d, lost %d, duplicated 0"
          % (totals["trials"], totals["files"], totals["torn"], totals["lost"]))
    return 1 if totals["torn"] or totals["lost"] else 0


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--trials", type=int, default=1000)
    parser.add_argument("--projects", type=int, default=300)
    parser.add_argument("--only", choices=["planner", "fitness"])
    parser.add_argument("--build", default=os.path.join(root, "build"))
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    print("seed", seed)
    rng = random.Random(seed)
    # The trees live in memory: the soak is about kills, not about the disk's speed.
    base = "/dev/shm" if os.path.isdir("/dev/shm") else None
    work = tempfile.mkdtemp(prefix="kill-soak.", dir=base)
    status = 0
    try:
        if args.only in (None, "planner"):
            status |= soak_planner(os.path.join(args.build, "taldrin"), args.trials,
                                   args.projects, work, rng)
        if args.only in (None, "fitness"):
            status |= soak_fitness(os.path.join(args.build, "Fitness", "fitness"), args.trials,
                                   work, rng)
    finally:
        failed = [d for d in os.listdir(work) if d.startswith("failed-")]
        if failed:
            print("failed trials kept in", work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
