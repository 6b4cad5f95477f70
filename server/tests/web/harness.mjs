// What the browser tests share: a real vantorel-cloud on loopback with a store of its own, its
// outbox, the account API, and Debian's chromium driven by playwright-core.
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, openSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls for what the server does beside a request (its port file, a mail), for 10 s at most.
export async function until(what, probe, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = probe();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(10);
  }
}

function findChromium() {
  if (process.env.VT_CHROMIUM) return process.env.VT_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("chromium not found on PATH (scripts/install-deps.sh --test installs it)");
}

export const linkIn = (mail) => mail.match(/https?:\/\/\S+/)[0];

// Runs `body({ base, api, mailsTo, signUp, browser })` against a fresh server and browser, and
// reports `name: N passed` or the failure with the server's log. `settings` are extra --set pairs.
export async function run(name, binary, settings, body) {
  const dir = mkdtempSync(join(tmpdir(), `vt-${name}-`));
  const server = spawn(binary, [
    "--set", "listen=127.0.0.1:0", "--set", `data_dir=${dir}`, "--set", `port_file=${join(dir, "port")}`,
    "--set", "hash_memory_kib=64", "--set", "hash_passes=1",
    ...Object.entries(settings).flatMap(([k, v]) => ["--set", `${k}=${v}`]),
  ], { stdio: ["ignore", "ignore", openSync(join(dir, "server.log"), "w")] });

  let context;
  const passed = { count: 0 };
  try {
    const address = (await until("the server", () => existsSync(join(dir, "port")) && readFileSync(join(dir, "port"), "utf8"))).trim();
    const base = `http://${address}`;
    const api = async (method, path, body, token) => {
      const res = await fetch(base + path, {
        method,
        headers: { ...(body !== undefined ? { "Content-Type": "application/json" } : {}),
                   ...(token ? { Authorization: `Bearer ${token}` } : {}) },
        body: body === undefined ? undefined : typeof body === "string" ? body : JSON.stringify(body),
      });
      const text = await res.text();
      let json = null;
      try { json = JSON.parse(text); } catch {}
      return { status: res.status, text, json };
    };
    const mailsTo = (address) => {
      const outbox = join(dir, "outbox");
      if (!existsSync(outbox)) return [];
      return readdirSync(outbox)
        .filter((f) => f.endsWith(".eml"))
        .sort()
        .map((f) => readFileSync(join(outbox, f), "utf8"))
        .filter((m) => m.includes(`To: <${address}>\r\n`));
    };
    // An account made through the API, verified through its mail link when asked.
    const signUp = async (email, password, verified) => {
      const session = (await api("POST", "/v1/accounts/signup", { email, password })).json;
      if (verified) {
        const token = new URL(linkIn(await until(`the mail to ${email}`, () => mailsTo(email)[0]))).searchParams.get("token");
        const res = await fetch(`${base}/v1/verify`, {
          method: "POST", headers: { "Content-Type": "application/x-www-form-urlencoded" },
          body: new URLSearchParams({ token }),
        });
        if (res.status !== 200) throw new Error(`verifying ${email}: ${res.status}`);
      }
      return session;
    };
    context = await chromium.launchPersistentContext(join(dir, "browser-profile"), {
      executablePath: findChromium(),
      headless: true,
      args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync"],
    });
    await body({ base, api, mailsTo, signUp, browser: context, passed });
    console.log(`${name}: ${passed.count} passed, 0 failed`);
  } catch (e) {
    console.error(e);
    console.error(readFileSync(join(dir, "server.log"), "utf8"));
    console.log(`${name}: ${passed.count} passed, 1 failed`);
    process.exitCode = 1;
  } finally {
    if (context) await context.close();
    server.kill("SIGTERM");
    await new Promise((r) => server.once("exit", r));
    rmSync(dir, { recursive: true, force: true });
  }
}
