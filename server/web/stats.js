// The statistics page: signs in with the account API, asks the server for the figures of the
// last cloud save, and shows them. The access token lives only in this module (no cookie, no
// storage), so no other site can act with it and a closed tab forgets it. Every text from the
// save is set as text, never as markup.
import { drawRoom } from "./room.js";

const $ = (id) => document.getElementById(id);
let token = null;
let uid = null;
let selected = new Date();
let roomsLoaded = false; // the rooms are fetched once a sign-in; moving between weeks keeps them

function el(tag, { className, text, scope } = {}, children = []) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (scope) node.scope = scope;
  if (text !== undefined) node.textContent = text;
  node.append(...children);
  return node;
}

// The browser's own calendar day: the app saves local times, so the week is the user's week.
function dayText(date) {
  const pad = (n) => String(n).padStart(2, "0");
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

function say(text) {
  $("message").textContent = text;
  $("message").hidden = !text;
}

async function api(path, options = {}) {
  const headers = { ...(options.headers || {}) };
  if (token) headers.Authorization = `Bearer ${token}`;
  if (options.body) headers["Content-Type"] = "application/json";
  try {
    const res = await fetch(path, { ...options, headers, cache: "no-store" });
    const body = res.status === 204 ? null : await res.json().catch(() => null);
    return { status: res.status, body };
  } catch {
    return { status: 0, body: null };
  }
}

function errorText(status, body) {
  if (status === 401 && token) return "Your session has ended. Please sign in again.";
  if (status === 429) return "Too many attempts. Please wait a little and try again.";
  return body?.error?.message || "The server could not be reached. Please try again.";
}

function showSignedIn(signedIn) {
  $("signin").hidden = signedIn;
  $("stats").hidden = !signedIn;
  $("signout").hidden = !signedIn;
}

async function signIn(event) {
  event.preventDefault();
  say("");
  const { status, body } = await api("/v1/accounts/signin", {
    method: "POST",
    body: JSON.stringify({ email: $("email").value, password: $("password").value }),
  });
  if (status !== 200) return say(status === 401 ? "The address or the password is wrong." : errorText(status, body));
  token = body.accessToken;
  uid = body.uid;
  roomsLoaded = false;
  $("password").value = "";
  showSignedIn(true);
  await load();
}

async function signOut() {
  if (token) await api("/v1/accounts/signout", { method: "POST" }).catch(() => {});
  token = uid = null;
  roomsLoaded = false;
  showSignedIn(false);
  $("rooms").hidden = true;
  for (const id of ["week", "month", "room-list"]) $(id).replaceChildren();
  $("subjects").tBodies[0].replaceChildren();
  say("");
}

async function load() {
  const query = `date=${dayText(selected)}&today=${dayText(new Date())}`;
  const { status, body } = await api(`/v1/stats/${encodeURIComponent(uid)}?${query}`);
  if (status !== 200) {
    if (status === 401) {
      token = uid = null;
      showSignedIn(false);
    }
    return say(errorText(status, body));
  }
  say("");
  render(body);
  if (!roomsLoaded) {
    roomsLoaded = true;
    await showRooms(body.friends);
  }
}

function render(report) {
  $("nosave").hidden = report.saved;
  const first = new Date(`${report.week.first}T00:00:00`);
  $("week-title").textContent = `Week of ${first.toLocaleDateString(undefined, { day: "numeric", month: "long", year: "numeric" })}`;
  $("total-today").textContent = report.todayTotal.text;
  $("total-week").textContent = report.week.total.text;
  $("total-month").textContent = report.month.total.text;
  $("total-lifetime").textContent = report.lifetime.text;
  const monthName = new Date(report.month.year, report.month.month - 1, 1)
    .toLocaleDateString(undefined, { month: "long", year: "numeric" });
  $("month-name").textContent = monthName;
  $("month-heading").textContent = monthName;
  renderWeek(report.week);
  renderMonth(report.month);
  renderSubjects(report.subjects);
}

function renderWeek(week) {
  const today = dayText(new Date());
  const columns = week.days.map((day) => {
    const date = new Date(`${day.date}T00:00:00`);
    const grid = el("div", { className: "grid" });
    for (const b of day.blocks) {
      const bar = el("div", { className: "block" });
      bar.style.top = `${(b.from / 24) * 100}%`;
      bar.style.height = `max(2px, ${((b.to - b.from) / 24) * 100}%)`;
      bar.style.background = b.hex;
      bar.title = `${b.start}–${b.end}`;
      bar.setAttribute("role", "img");
      bar.setAttribute("aria-label", `${b.start} to ${b.end}`);
      grid.append(bar);
    }
    const name = date.toLocaleDateString(undefined, { weekday: "short" });
    const column = el("div", { className: day.date === today ? "day today" : "day" }, [
      el("div", { className: "dayname" }, [el("span", { text: name }), el("span", { text: day.label })]),
      grid,
      el("div", { className: "daytotal", text: day.blocks.length ? day.total : "" }),
    ]);
    column.dataset.date = day.date;
    return column;
  });
  const hours = el("div", { className: "hours" }, [0, 6, 12, 18, 24].map((h) => {
    const label = el("span", { text: `${h}:00` });
    label.style.top = `${(h / 24) * 100}%`;
    return label;
  }));
  $("week").replaceChildren(hours, ...columns);
}

function renderMonth(month) {
  // The longest day fills the row; at least 8 hours, as the app's month view shows it.
  const longest = Math.max(480, ...month.days.map((d) => d.minutes));
  $("month").replaceChildren(...month.days.map((d) => {
    const bar = el("span", { className: "bar" });
    bar.style.width = `${Math.max(0, (d.minutes / longest) * 100)}%`;
    return el("li", {}, [
      el("span", { className: "date", text: String(d.day) }),
      el("span", { className: "track" }, [bar]),
      el("span", { className: "amount", text: d.minutes > 0 ? d.text : "" }),
    ]);
  }));
}

function renderSubjects(subjects) {
  const rows = subjects.map((s) => {
    const swatch = el("span", { className: "swatch" });
    swatch.style.background = s.hex;
    return el("tr", {}, [
      el("th", { scope: "row" }, [el("span", { className: "subject" }, [swatch, el("span", { text: s.subject || s.colorName })])]),
      el("td", { text: s.today }),
      el("td", { text: s.week }),
      el("td", { text: s.month }),
    ]);
  });
  $("subjects").tBodies[0].replaceChildren(...rows);
  $("subjects").hidden = rows.length === 0;
  $("nosubjects").hidden = rows.length !== 0;
}

// A friend's room as its owner last published it; the section shows only when there is one.
async function showRooms(friends) {
  const list = $("room-list");
  list.replaceChildren();
  $("rooms-note").hidden = true;
  let shown = 0;
  for (const friend of friends) {
    const { status, body } = await api(`/v1/db/multiplayer/${encodeURIComponent(friend.room)}`);
    if (status === 403) {
      $("rooms-note").textContent = "Verify your address in the app to see your friends' rooms.";
      $("rooms-note").hidden = false;
      break;
    }
    if (status !== 200 || !body || !Array.isArray(body.ownedItems)) continue;
    const canvas = el("canvas");
    const name = body.bunnyName ? `${body.bunnyName} (${friend.email})` : friend.email;
    canvas.setAttribute("role", "img");
    canvas.setAttribute("aria-label", `The room of ${name}`);
    list.append(el("figure", {}, [canvas, el("figcaption", { text: name })]));
    shown++;
    await drawRoom(canvas, body);
  }
  $("rooms").hidden = shown === 0 && $("rooms-note").hidden;
}

function move(days) {
  selected = new Date(selected.getFullYear(), selected.getMonth(), selected.getDate() + days);
  load();
}

$("signin-form").addEventListener("submit", signIn);
$("signout").addEventListener("click", signOut);
$("prev").addEventListener("click", () => move(-7));
$("next").addEventListener("click", () => move(7));
