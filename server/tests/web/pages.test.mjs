// The mail-link pages in a real browser: a person opens the verification link from the outbox
// and presses its button, then asks for a new password, fills the reset form and sees the result.
// Usage: node pages.test.mjs path/to/vantorel-cloud
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, openSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import assert from "node:assert/strict";
import { chromium } from "playwright-core";

const binary = process.argv[2];
const dir = mkdtempSync(join(tmpdir(), "vt-pages-"));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, probe, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = probe();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(10);
  }
}

function mailsTo(address) {
  const outbox = join(dir, "outbox");
  if (!existsSync(outbox)) return [];
  return readdirSync(outbox)
    .filter((f) => f.endsWith(".eml"))
    .sort()
    .map((f) => readFileSync(join(outbox, f), "utf8"))
    .filter((m) => m.includes(`To: <${address}>\r\n`));
}
const linkIn = (mail) => mail.match(/https?:\/\/\S+/)[0];

function findChromium() {
  if (process.env.VT_CHROMIUM) return process.env.VT_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("chromium not found on PATH (scripts/install-deps.sh --test installs it)");
}

const server = spawn(binary, [
  "--set", "listen=127.0.0.1:0", "--set", `data_dir=${dir}`, "--set", `port_file=${join(dir, "port")}`,
  "--set", "hash_memory_kib=64", "--set", "hash_passes=1",
], { stdio: ["ignore", "ignore", openSync(join(dir, "server.log"), "w")] });

let context;
let passed = 0;
try {
  const address = (await until("the server", () => existsSync(join(dir, "port")) && readFileSync(join(dir, "port"), "utf8"))).trim();
  const base = `http://${address}`;
  const post = (path, body, token) => fetch(base + path, {
    method: "POST",
    headers: { "Content-Type": "application/json", ...(token ? { Authorization: `Bearer ${token}` } : {}) },
    body: JSON.stringify(body),
  });
  const email = "pia@example.org";
  const session = await (await post("/v1/accounts/signup", { email, password: "secret1" })).json();

  context = await chromium.launchPersistentContext(join(dir, "browser-profile"), {
    executablePath: findChromium(),
    headless: true,
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  const page = await context.newPage();

  // Verification: the link shows a button; pressing it verifies the address, once.
  const verifyLink = linkIn((await until("the verification mail", () => mailsTo(email)[0])));
  await page.goto(verifyLink);
  await page.getByRole("button", { name: "Verify my address" }).click();
  await page.waitForSelector("#result");
  assert.match(await page.textContent("#result"), /Your address is verified\./);
  const me = await (await fetch(base + "/v1/accounts/me", { headers: { Authorization: `Bearer ${session.accessToken}` } })).json();
  assert.equal(me.emailVerified, true);
  await page.goto(verifyLink);
  assert.match(await page.textContent("#result"), /invalid or has expired/);
  passed++;

  // Reset: a mismatch shows the form again with the reason; a good pair changes the password.
  assert.equal((await post("/v1/accounts/password-reset", { email })).status, 202);
  const resetLink = linkIn(await until("the reset mail", () => mailsTo(email)[1]));
  await page.goto(resetLink);
  await page.fill("#password", "carrots1");
  await page.fill("#confirm", "carrots2");
  await page.getByRole("button", { name: "Change password" }).click();
  await page.waitForSelector("#error");
  assert.match(await page.textContent("#error"), /do not match/);
  await page.fill("#password", "carrots1");
  await page.fill("#confirm", "carrots1");
  await page.getByRole("button", { name: "Change password" }).click();
  await page.waitForSelector("#result");
  assert.match(await page.textContent("#result"), /Your password has been changed\./);
  if (process.env.VT_PAGES_SCREENSHOT) await page.screenshot({ path: process.env.VT_PAGES_SCREENSHOT });
  assert.equal((await post("/v1/accounts/signin", { email, password: "carrots1" })).status, 200);
  assert.equal((await post("/v1/accounts/signin", { email, password: "secret1" })).status, 401);
  assert.equal((await fetch(base + "/v1/accounts/me", { headers: { Authorization: `Bearer ${session.accessToken}` } })).status, 401);
  await page.goto(resetLink);
  assert.match(await page.textContent("#result"), /invalid or has expired/);
  passed++;
  console.log(`pages: ${passed} passed, 0 failed`);
} catch (e) {
  console.error(e);
  console.error(readFileSync(join(dir, "server.log"), "utf8"));
  console.log(`pages: ${passed} passed, 1 failed`);
  process.exitCode = 1;
} finally {
  if (context) await context.close();
  server.kill("SIGTERM");
  await new Promise((r) => server.once("exit", r));
  rmSync(dir, { recursive: true, force: true });
}
