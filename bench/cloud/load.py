#!/usr/bin/env python3
"""Load run of vantorel-cloud with wrk, beside nginx serving the same JSON as a static file.

Measures, on loopback with 64 connections: reads of a published room node (and of the same JSON
from nginx, in the same run), replaces of a 200 KB saved state, sign-ins at the configured hashing
cost, and the server's resident memory over a long mixed run (SOAK seconds, default 600).

Usage: bench/cloud/load.py [--soak SECONDS] [--duration SECONDS]   (needs wrk and nginx:
scripts/install-deps.sh --cloud-bench). A benchmark, not a CI step.
"""
import argparse, json, os, re, shutil, signal, socket, subprocess, sys, tempfile, time, urllib.request

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BINARY = os.path.join(ROOT, "build", "bin", "vantorel-cloud")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def call(base, method, path, body=None, token=None, form=False):
    data = None if body is None else (body if isinstance(body, bytes) else json.dumps(body).encode())
    req = urllib.request.Request(base + path, data=data, method=method)
    req.add_header("Content-Type", "application/x-www-form-urlencoded" if form else "application/json")
    if token:
        req.add_header("Authorization", "Bearer " + token)
    try:
        with urllib.request.urlopen(req) as r:
            return r.status, r.read().decode()
    except urllib.error.HTTPError as e:
        return e.code, e.read().decode()


def wrk(url, duration, script=None, headers=(), threads=4, connections=64):
    cmd = ["wrk", "-t", str(threads), "-c", str(connections), "-d", f"{duration}s", "--latency"]
    for h in headers:
        cmd += ["-H", h]
    if script:
        cmd += ["-s", script]
    out = subprocess.run(cmd + [url], capture_output=True, text=True, check=True).stdout
    rps = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    def pct(p):
        m = re.search(rf"\s{p}%\s+([\d.]+)(us|ms|s)\b", out)
        v = float(m.group(1))
        return v / 1000 if m.group(2) == "us" else v * 1000 if m.group(2) == "s" else v
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    return {"rps": rps, "p50_ms": pct(50), "p99_ms": pct(99), "non2xx": int(errors.group(1)) if errors else 0,
            "seconds": duration}


def cpu_seconds(pids):
    """User plus system CPU time of the processes, in seconds."""
    total = 0
    for pid in pids:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        total += int(fields[11]) + int(fields[12])
    return total / os.sysconf("SC_CLK_TCK")


def with_cpu(pids, run):
    """Runs the wrk call and adds the CPU microseconds the measured processes spent per request."""
    before = cpu_seconds(pids)
    result = run()
    spent = cpu_seconds(pids) - before
    result["cpu_us_per_request"] = round(spent * 1e6 / (result["rps"] * result["seconds"]), 1)
    return result


def pg_tool(name):
    for version in ("17", "16", "15"):
        path = f"/usr/lib/postgresql/{version}/bin/{name}"
        if os.path.exists(path):
            return path
    return name


def as_postgres(cmd):
    # PostgreSQL refuses to run as root.
    if os.geteuid() == 0:
        cmd = ["runuser", "-u", "postgres", "--"] + cmd
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def start_postgres(work):
    """A cluster of its own on a Unix socket in the work folder; returns the storage URL."""
    pg = os.path.join(work, "pg")
    os.makedirs(pg)
    if os.geteuid() == 0:
        shutil.chown(pg, "postgres", "postgres")
    data = os.path.join(pg, "data")
    as_postgres([pg_tool("initdb"), "-D", data, "-A", "trust", "-U", "postgres", "-E", "UTF8"])
    as_postgres([pg_tool("pg_ctl"), "-D", data, "-o", f"-c listen_addresses='' -k {pg}", "-l",
                 os.path.join(pg, "log"), "-w", "start"])
    return f"postgresql:///postgres?host={pg}&user=postgres"


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--duration", type=int, default=15)
    ap.add_argument("--soak", type=int, default=600)
    ap.add_argument("--io-threads", type=int, default=4)
    ap.add_argument("--worker-threads", type=int, default=8)
    ap.add_argument("--reads-only", action="store_true", help="only the room reads, beside nginx")
    ap.add_argument("--postgres", action="store_true", help="store in a throwaway PostgreSQL cluster")
    args = ap.parse_args()
    work = tempfile.mkdtemp(prefix="vt-load-")
    os.chmod(work, 0o755)  # nginx workers run as www-data
    port_file = os.path.join(work, "port")
    storage = []
    if args.postgres:
        storage = ["--set", "storage=" + start_postgres(work)]
    server = subprocess.Popen([BINARY, "--set", "listen=127.0.0.1:0", "--set", f"data_dir={work}",
                               "--set", f"port_file={port_file}", "--set", "access_log=false",
                               "--set", "log_level=warn", "--set", f"io_threads={args.io_threads}",
                               "--set", f"worker_threads={args.worker_threads}",
                               # The load comes from one address: lift the per-address limits.
                               "--set", "limit_per_address=100000000", "--set", "limit_per_account=100000000"]
                             + storage,
                              stderr=open(os.path.join(work, "server.log"), "w"))
    nginx = None
    try:
        while not os.path.exists(port_file):
            time.sleep(0.01)
        base = "http://" + open(port_file).read().strip()

        def account(email):
            st, body = call(base, "POST", "/v1/accounts/signup", {"email": email, "password": "secret1"})
            assert st == 201, body
            s = json.loads(body)
            outbox = os.path.join(work, "outbox")
            for _ in range(500):
                mails = [open(os.path.join(outbox, f)).read() for f in sorted(os.listdir(outbox))] if os.path.isdir(outbox) else []
                mails = [m for m in mails if f"To: <{email}>" in m]
                if mails:
                    break
                time.sleep(0.01)
            token = re.search(r"token=([\w-]+)", mails[0]).group(1)
            st, _ = call(base, "POST", "/v1/verify", f"token={token}".encode(), form=True)
            assert st == 200
            return s

        owner, reader = account("owner@example.org"), account("reader@example.org")
        items = [{"name": f"item{i}", "x": i * 1.5, "y": -23.6, "scaleX": 1, "scaleY": 1, "rotation": 0,
                  "visible": True, "category": "furniture"} for i in range(40)]
        room = json.dumps({"bunnyName": "Mo", "bunnyOrientation": items[0], "ownedItems": items,
                           "publicToggle": True, "studyHours": 1234.5}, separators=(",", ":"))
        st, _ = call(base, "PUT", "/v1/db/multiplayer/owner@example,org", room.encode(), owner["accessToken"])
        assert st == 204

        # nginx serves the very same bytes as a static file, with as many workers as we have I/O threads.
        html = os.path.join(work, "www")
        os.makedirs(html)
        open(os.path.join(html, "room.json"), "w").write(room)
        nport = free_port()
        conf = os.path.join(work, "nginx.conf")
        open(conf, "w").write(f"""worker_processes {args.io_threads}; pid {work}/nginx.pid; error_log {work}/nginx.err;
daemon off; events {{ worker_connections 1024; }}
http {{ access_log off; sendfile on; tcp_nopush on; keepalive_requests 100000;
client_body_temp_path {work}/cb; proxy_temp_path {work}/pt; fastcgi_temp_path {work}/ft; uwsgi_temp_path {work}/ut; scgi_temp_path {work}/st;
server {{ listen 127.0.0.1:{nport}; root {html}; default_type application/json; }} }}""")
        nginx = subprocess.Popen(["nginx", "-c", conf, "-p", work])
        time.sleep(0.3)

        auth = [f"Authorization: Bearer {reader['accessToken']}"]
        results = {}
        workers = [int(p) for p in open(f"/proc/{nginx.pid}/task/{nginx.pid}/children").read().split()]
        read = lambda: wrk(base + "/v1/db/multiplayer/owner@example,org", args.duration, headers=auth)
        results["room_read_server"] = with_cpu([server.pid], read)
        results["room_read_nginx"] = with_cpu([nginx.pid] + workers,
                                              lambda: wrk(f"http://127.0.0.1:{nport}/room.json", args.duration))
        results["room_read_server_again"] = with_cpu([server.pid], read)

        if args.reads_only:
            print(json.dumps(results, indent=1))
            return

        state = json.dumps({"coins": 5, "stats": {"sessionBlocks": [
            {"color": 10, "sessionStarted": 638412345678901234 + i, "sessionEnded": 638412345678991234 + i}
            for i in range(2600)]}}, separators=(",", ":"))
        state_file = os.path.join(work, "state.json")
        open(state_file, "w").write(state)
        put_lua = os.path.join(work, "put.lua")
        open(put_lua, "w").write(f"""local f = io.open("{state_file}", "rb"); local body = f:read("*a"); f:close()
wrk.method = "PUT"; wrk.body = body
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Authorization"] = "Bearer {owner['accessToken']}"
""")
        results["state_put_bytes"] = len(state)
        results["state_put"] = with_cpu([server.pid], lambda: wrk(base + f"/v1/db/users/{owner['uid']}/gameData",
                                                                  args.duration, script=put_lua))
        st, back = call(base, "GET", f"/v1/db/users/{owner['uid']}/gameData", token=owner["accessToken"])
        assert back == state

        signin_lua = os.path.join(work, "signin.lua")
        open(signin_lua, "w").write('wrk.method = "POST"; wrk.body = \'{"email":"reader@example.org","password":"secret1"}\'\n'
                                    'wrk.headers["Content-Type"] = "application/json"\n')
        results["signin"] = with_cpu([server.pid], lambda: wrk(base + "/v1/accounts/signin", args.duration,
                                                               script=signin_lua))

        # Memory under a long mixed load: reads and 200 KB writes together.
        samples = [(0, rss_kib(server.pid))]
        if args.soak > 0:
            procs = [subprocess.Popen(["wrk", "-t", "2", "-c", "32", "-d", f"{args.soak}s",
                                       "-H", auth[0], base + "/v1/db/multiplayer/owner@example,org"],
                                      stdout=subprocess.DEVNULL),
                     subprocess.Popen(["wrk", "-t", "2", "-c", "32", "-d", f"{args.soak}s", "-s", put_lua,
                                       base + f"/v1/db/users/{owner['uid']}/gameData"], stdout=subprocess.DEVNULL)]
            start = time.time()
            while any(p.poll() is None for p in procs):
                time.sleep(min(30, max(1, args.soak / 20)))
                samples.append((round(time.time() - start), rss_kib(server.pid)))
        results["rss_kib_over_time"] = samples
        results["ratio_reads_server_to_nginx"] = round(
            max(results["room_read_server"]["rps"], results["room_read_server_again"]["rps"]) /
            results["room_read_nginx"]["rps"], 3)
        print(json.dumps(results, indent=1))
    finally:
        if nginx:
            nginx.send_signal(signal.SIGQUIT)
            nginx.wait()
        server.send_signal(signal.SIGTERM)
        server.wait()
        if args.postgres:
            as_postgres([pg_tool("pg_ctl"), "-D", os.path.join(work, "pg", "data"), "-m", "fast", "stop"])
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
