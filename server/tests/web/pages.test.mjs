// The mail-link pages in a real browser: a person opens the verification link from the outbox
// and presses its button, then asks for a new password, fills the reset form and sees the result.
// Usage: node pages.test.mjs path/to/vantorel-cloud
import assert from "node:assert/strict";
import { linkIn, run, until } from "./harness.mjs";

await run("pages", process.argv[2], {}, async ({ base, mailsTo, signUp, browser, passed }) => {
  const post = (path, body) => fetch(base + path, {
    method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body),
  });
  const email = "pia@example.org";
  const session = await signUp(email, "secret1", false);
  const page = await browser.newPage();

  // Verification: the link shows a button; pressing it verifies the address, once.
  const verifyLink = linkIn(await until("the verification mail", () => mailsTo(email)[0]));
  await page.goto(verifyLink);
  await page.getByRole("button", { name: "Verify my address" }).click();
  await page.waitForSelector("#result");
  assert.match(await page.textContent("#result"), /Your address is verified\./);
  const me = await (await fetch(base + "/v1/accounts/me", { headers: { Authorization: `Bearer ${session.accessToken}` } })).json();
  assert.equal(me.emailVerified, true);
  await page.goto(verifyLink);
  assert.match(await page.textContent("#result"), /invalid or has expired/);
  passed.count++;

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
  passed.count++;
});
