#!/usr/bin/env python3
"""Records what the device simulator sends a client that logs in and asks for its configuration, and writes it as
seeds of the receive-road fuzz target: one seed from a fresh connection (login and configuration stages) and one of
the traffic alone for a configured link. Usage: make_receive_seeds.py SIM_EXECUTABLE OUT_DIR"""
import os
import socket
import subprocess
import sys
import time


def main():
    sim, out = sys.argv[1], sys.argv[2]
    p = subprocess.Popen([sim, "--port", "0", "--quiet"], stdout=subprocess.PIPE, text=True)
    try:
        line = p.stdout.readline().split()
        port = int(line[2])
        s = socket.create_connection(("127.0.0.1", port))
        # Login: header (src 3, ch 0, dst 2, ch 0, length 52, command) + command 0x50 + 48 zero bytes.
        login = bytes([3, 0, 2, 0, 0, 52, 1, 0, 0x50, 1, 0, 0]) + bytes(48)
        s.sendall(login)
        s.settimeout(1.0)
        first = s.recv(20)
        cid = first[16]
        s.sendall(bytes([3, cid, 2, 0, 0, 4, 1, 0, 0x03, 2, 0, 0]))
        stream = bytearray(first)
        # Open the filter of every channel (command 0x4D, pass = 5) so the generated traffic flows.
        for ch in range(1, 13):
            s.sendall(bytes([3, cid, 1, ch, 0, 5, 1, 0, 0x4D, ch, 0, 0, 5, 0, 0, 0]))
        end = time.time() + 0.5
        while time.time() < end and len(stream) < 60000:
            try:
                chunk = s.recv(65536)
            except socket.timeout:
                break
            if not chunk:
                break
            stream += chunk
        s.close()
    finally:
        p.terminate()
        p.wait()
    os.makedirs(out, exist_ok=True)
    # First byte: mode (bit 0 = configured link), second: split pattern.
    with open(os.path.join(out, "fresh-login-config"), "wb") as f:
        f.write(bytes([0, 0x5A]) + bytes(stream[:8000]))
    config_len = 8 + int.from_bytes(stream[20 + 4:20 + 6], "big")
    config_len = (config_len + 3) & ~3
    with open(os.path.join(out, "configured-traffic"), "wb") as f:
        f.write(bytes([1, 0xC3]) + bytes(stream[20 + config_len:20 + config_len + 6000]))


if __name__ == "__main__":
    main()
