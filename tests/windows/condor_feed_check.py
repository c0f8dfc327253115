#!/usr/bin/env python3
"""The Windows panel under Wine follows Condor: a Linux sender plays Condor,
twenty datagrams a second to `panel.exe live --headless --feed condor:PORT
--record REC --trace TRACE`, which Ctrl-C ends as a user would after a few
seconds of data. The panel must end cleanly with its files written, its
recording must hold what was sent, its trace must show the last airspeed
sent, and the Linux panel playing the recording must give the same trace:
each of the Windows session's rows, byte for byte, before the rows of the
recording's end. Only the name of the source in the "no data from ..." of
the rows before the first datagram differs: Condor's port, the recording.

usage: condor_feed_check.py WINE NATIVE_PANEL WINDOWS_PANEL WORK_DIR
"""
import csv
import os
import re
import signal
import socket
import subprocess
import sys
import threading
import time

SECONDS_OF_DATA = 4.0
SEND_INTERVAL_S = 0.05
NO_DATA_FROM = re.compile(rb'"no data from [^"]*"')


def datagram(index):
    # Condor's UDP output: key=value lines, metres and metres per second.
    return (f"time={12 + index * SEND_INTERVAL_S:.3f}\nairspeed={25 + index * 0.1:.2f}\naltitude={1000 + index:.1f}\n"
            f"vario={(index % 40) / 10 - 2:.2f}\nwheelheight=200\n").encode()


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def read_recording(file):
    with open(file, "rb") as recording:
        lines = recording.read().split(b"\n")
    assert lines[0] == b"# glider-panel feed recording 1: condor", lines[0]
    datagrams = []
    for line in lines[2:]:
        if line:
            arrival, escaped = line.split(b" ", 1)
            datagrams.append(escaped.decode().encode().decode("unicode_escape").encode("latin-1"))
    return datagrams


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    wine, native, windows, work = sys.argv[1:]
    os.makedirs(work, exist_ok=True)
    recording, wine_trace, linux_trace = (os.path.join(work, name) for name in ("condor.rec", "wine.csv", "linux.csv"))
    for file in (recording, wine_trace, linux_trace):
        if os.path.exists(file):
            os.remove(file)
    port = free_udp_port()
    environment = {**os.environ, "SDL_AUDIODRIVER": "dummy"}
    panel = subprocess.Popen([wine, windows, "live", "--headless", "--feed", f"condor:{port}", "--record", recording,
                              "--trace", wine_trace], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=environment)
    output = []
    reader = threading.Thread(target=lambda: output.append(panel.stdout.read().decode(errors="replace")))
    reader.start()
    sent = []
    received_at = None
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as condor:
        giveup = time.monotonic() + 120
        # Wine takes a while to start: send until the recording shows the panel listens, then the seconds of data.
        while time.monotonic() < giveup and panel.poll() is None:
            if received_at is None and os.path.exists(recording) and os.path.getsize(recording) > 120:
                received_at = time.monotonic()
            if received_at is not None and time.monotonic() - received_at > SECONDS_OF_DATA:
                break
            sent.append(datagram(len(sent)))
            condor.sendto(sent[-1], ("127.0.0.1", port))
            time.sleep(SEND_INTERVAL_S)
        panel.send_signal(signal.SIGINT)
        try:
            code = panel.wait(timeout=60)
        except subprocess.TimeoutExpired:
            panel.kill()
            code = panel.wait()
    reader.join()
    said = "".join(output)
    problems = []
    if received_at is None:
        problems.append("the panel recorded no datagram in two minutes")
    if code != 0 or "ended by Ctrl-C" not in said:
        problems.append(f"exit code {code} on Ctrl-C, or no word of it:\n{said}")
    recorded = read_recording(recording) if os.path.exists(recording) else []
    if len(recorded) < SECONDS_OF_DATA / SEND_INTERVAL_S / 2 or any(d not in sent for d in recorded):
        problems.append(f"{len(recorded)} datagrams recorded, not all of them sent")
    elif recorded != sent[sent.index(recorded[0]):sent.index(recorded[0]) + len(recorded)]:
        problems.append("the recording lost or reordered datagrams")
    if not os.path.exists(wine_trace):
        problems.append("no trace written")
    if problems:
        sys.exit("\n".join(problems))

    with open(wine_trace, newline="") as file:
        wine_rows = list(csv.DictReader(file))
    last_airspeed_kmh = float(recorded[-1].split(b"airspeed=")[1].split(b"\n")[0]) * 3.6
    if abs(float(wine_rows[-1]["airspeed_kmh"]) - last_airspeed_kmh) > 0.01:
        problems.append(f"the trace ends at {wine_rows[-1]['airspeed_kmh']} km/h, Condor sent {last_airspeed_kmh:.2f}")

    replay = subprocess.run([native, "live", "--headless", "--feed", f"file:{recording}", "--trace", linux_trace],
                            capture_output=True, env=environment, timeout=120)
    if replay.returncode != 0:
        problems.append(f"the Linux panel cannot play the recording:\n{replay.stderr.decode(errors='replace')}")
    else:
        with open(wine_trace, "rb") as a, open(linux_trace, "rb") as b:
            wine_lines, linux_lines = a.read().split(b"\n"), b.read().split(b"\n")
        wine_lines = [NO_DATA_FROM.sub(b"no data from SOURCE", line) for line in wine_lines if line]
        linux_lines = [NO_DATA_FROM.sub(b"no data from SOURCE", line) for line in linux_lines]
        for number, line in enumerate(wine_lines, 1):
            if number > len(linux_lines) or linux_lines[number - 1] != line:
                problems.append(f"the Linux replay's trace differs at line {number}:\n  Wine:  {line[:200]!r}\n"
                                f"  Linux: {linux_lines[number - 1][:200] if number <= len(linux_lines) else b''!r}")
                break
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print(f"{len(recorded)} datagrams followed and recorded under Wine; the Linux replay gives the same "
          f"{len(wine_lines)} trace lines")


if __name__ == "__main__":
    main()
