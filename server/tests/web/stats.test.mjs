// The statistics page in a real browser, its clock set to Wednesday 11 March 2026: a person signs
// in and sees the week of a seeded cloud save, its months and subjects and a friend's room; the
// page refuses another account's data; nothing breaks the page's content-security policy.
// Usage: node stats.test.mjs path/to/vantorel-cloud path/to/assets
// With VT_STATS_SCREENSHOTS=dir it leaves signin.png, phone.png and desktop.png there.
import assert from "node:assert/strict";
import { join } from "node:path";
import { run } from "./harness.mjs";

const [binary, assets] = process.argv.slice(2);

// Ticks of a local wall-clock time (100 ns since 0001-01-01, no time zone), as the app saves them.
const EPOCH_TICKS = 621355968000000000n;
const ticks = (m, d, h, min) => String(EPOCH_TICKS + BigInt(Date.UTC(2026, m - 1, d, h, min)) * 10000n);
const block = (color, m, d, h1, m1, h2, m2) =>
  `{"color":${color},"sessionStarted":${ticks(m, d, h1, m1)},"sessionEnded":${ticks(m, d, h2, m2)}}`;

const ann = { email: "ann@example.org", password: "secret1" };
const bob = { email: "b.ob@example.org", password: "secret2" };
const evil = "<img src=x id=injected>";
const save = `{"coins":12,"stats":{"sessionBlocks":[${[
  block(4, 3, 9, 9, 0, 10, 30), block(7, 3, 11, 14, 0, 14, 45), block(4, 3, 7, 20, 0, 21, 0),
  block(4, 2, 20, 10, 0, 12, 0),
].join(",")}],"monthLegends":[{"monthYear":${ticks(3, 1, 0, 0)},"colorsAndSubjectsOfThisMonth":` +
  `[{"color":4,"subject":"Math"},{"color":7,"subject":${JSON.stringify(evil)}}]}]},` +
  `"friendList":[{"email":"${bob.email}"}]}`;
const room = {
  bunnyName: "Pip", bunnyOrientation: { name: "", x: 0, y: -23.6, scaleX: 1, scaleY: 1, rotation: 0 },
  ownedItems: [
    { name: "river", category: "wallpaper", x: 0, y: 0, scaleX: 1, scaleY: 1, rotation: 0, visible: true },
    { name: "flowerwreath", category: "cosmetics", x: 150, y: 300, scaleX: 1, scaleY: 1, rotation: 20, visible: true },
    { name: "goldBun", category: "buncolor", x: 0, y: 0, scaleX: 1, scaleY: 1, rotation: 0, visible: true },
  ],
  publicToggle: true, studyHours: 5.25,
};

const texts = (page, selector) => page.locator(selector).allTextContents();

await run("stats", binary, { assets_dir: assets }, async ({ base, api, signUp, browser, passed }) => {
  const annSession = await signUp(ann.email, ann.password, true);
  const bobSession = await signUp(bob.email, bob.password, true);
  assert.equal((await api("PUT", `/v1/db/users/${annSession.uid}/gameData`, save, annSession.accessToken)).status, 204);
  assert.equal((await api("PUT", "/v1/db/multiplayer/b,ob@example,org", room, bobSession.accessToken)).status, 204);

  const page = await browser.newPage();
  const problems = [];
  // Refused requests are the test's own doing; anything else the console reports is a fault.
  page.on("console", (m) => {
    if (m.type() === "error" && !m.text().startsWith("Failed to load resource")) problems.push(m.text());
  });
  page.on("pageerror", (e) => problems.push(String(e)));
  await page.clock.setFixedTime(new Date(2026, 2, 11, 12, 0));

  // Signing in shows the week of the save: Monday's and Wednesday's blocks, in their colours.
  const reply = await page.goto(`${base}/stats`);
  assert.match(reply.headers()["content-security-policy"], /default-src 'none'.*script-src 'self'/);
  const shots = process.env.VT_STATS_SCREENSHOTS;
  const phone = { width: 390, height: 844 }, desktop = { width: 1280, height: 900 };
  if (shots) {
    await page.setViewportSize(phone);
    await page.screenshot({ path: join(shots, "signin.png") });
  }
  await page.fill("#email", ann.email);
  await page.fill("#password", "wrong-password");
  await page.getByRole("button", { name: "Sign in" }).click();
  await page.waitForSelector("#message:not([hidden])");
  assert.match(await page.textContent("#message"), /address or the password is wrong/);
  await page.fill("#password", ann.password);
  await page.getByRole("button", { name: "Sign in" }).click();
  await page.waitForSelector("#stats:not([hidden]) .block");
  assert.equal(await page.textContent("#total-week"), "2 h 15 m");
  assert.equal(await page.textContent("#total-today"), "0 h 45 m");
  assert.equal(await page.textContent("#total-month"), "3 h 15 m");
  assert.equal(await page.textContent("#total-lifetime"), "5 h 15 m");
  assert.deepEqual(await page.locator('.day[data-date="2026-03-09"] .block').evaluateAll((bars) =>
    bars.map((b) => [b.getAttribute("aria-label"), getComputedStyle(b).backgroundColor])),
  [["09:00 to 10:30", "rgb(159, 138, 255)"]]);
  assert.equal(await page.locator(".day.today .block").getAttribute("aria-label"), "14:00 to 14:45");
  assert.equal(await page.locator(".block").count(), 2);
  passed.count++;

  // The month's days and the subjects; a subject that looks like markup stays text.
  assert.equal(await page.textContent("#month li:nth-child(7) .amount"), "1 h 0 m");
  assert.equal(await page.locator("#month li").count(), 31);
  assert.deepEqual(await texts(page, "#subjects tbody tr"), ["Math1 h 30 m2 h 30 m", `${evil}0 h 45 m0 h 45 m0 h 45 m`]);
  assert.equal(await page.locator("#injected").count(), 0);
  passed.count++;

  // The friend's published room is drawn from the app's pictures.
  await page.waitForSelector("#rooms:not([hidden]) canvas");
  assert.equal(await page.textContent("#rooms figcaption"), `Pip (${bob.email})`);
  const drawn = await page.locator("#rooms canvas").evaluate((c) => {
    const at = (x, y) => Array.from(c.getContext("2d").getImageData(x, y, 1, 1).data.slice(0, 3));
    return { size: [c.width, c.height], sky: at(375, 100), belly: at(375, 760) };
  });
  assert.deepEqual(drawn.size, [750, 1334]);
  assert.notDeepEqual(drawn.sky, [0xf4, 0xee, 0xe6], "the wallpaper is drawn over the empty room");
  assert.ok(drawn.belly[0] - drawn.belly[2] > 60, `the gold bunny's body is gold, not ${drawn.belly}`);
  passed.count++;

  // The weeks move: last week holds Saturday's block only, next week nothing.
  await page.getByRole("button", { name: "Previous week" }).click();
  await page.waitForFunction(() => document.querySelector("#total-week").textContent === "1 h 0 m");
  assert.equal(await page.locator(".block").count(), 1);
  await page.getByRole("button", { name: "Next week" }).click();
  await page.getByRole("button", { name: "Next week" }).click();
  await page.waitForFunction(() => document.querySelector("#total-week").textContent === "0 h 0 m");
  assert.equal(await page.locator(".block").count(), 0);
  await page.getByRole("button", { name: "Previous week" }).click();
  await page.waitForSelector(".block");
  passed.count++;

  if (shots) {
    for (const [name, size] of [["phone", phone], ["desktop", desktop]]) {
      await page.setViewportSize(size);
      await page.screenshot({ path: join(shots, `${name}.png`), fullPage: true });
    }
  }

  // Another account sees its own (empty) figures; asking for Ann's is refused by the server.
  await page.getByRole("button", { name: "Sign out" }).click();
  await page.waitForSelector("#signin:not([hidden])");
  assert.equal(await page.locator(".block").count(), 0);
  await page.fill("#email", bob.email);
  await page.fill("#password", bob.password);
  await page.getByRole("button", { name: "Sign in" }).click();
  await page.waitForSelector("#nosave:not([hidden])");
  assert.equal(await page.textContent("#total-lifetime"), "0 h 0 m");
  assert.equal(await page.locator(".block").count(), 0);
  await page.route(`${base}/v1/stats/**`, (r) =>
    r.continue({ url: r.request().url().replace(bobSession.uid, annSession.uid) }));
  await page.getByRole("button", { name: "Previous week" }).click();
  await page.waitForFunction(() => /access rules do not allow/.test(document.querySelector("#message").textContent));
  assert.equal(await page.locator(".block").count(), 0);
  assert.equal((await api("GET", `/v1/stats/${annSession.uid}?date=2026-03-11`)).status, 401);
  passed.count++;

  assert.deepEqual(problems, [], "no script error and no policy violation");
});
