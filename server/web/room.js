// A published room drawn as a picture: the wallpaper, the items behind the bunny, the bunny, then
// the other items, each at its saved place, size and angle, from the app's own pictures. Without
// the app's assets on the server (no catalogue), items are drawn as labelled places instead.
const ROOM = { width: 750, height: 1334 }; // the app's room canvas, y up from its centre
const ITEM_SIDE = 180; // an item's usual longer side in the room
const BUNNY = { width: 400, height: 440 };
const BUNNY_PARTS = ["body_fill", "ears_inner", "body_outline", "cheeks", "eyes_open", "mouth_happy"];

let catalogue; // a promise of name -> item, or of null when the server has no assets

function loadCatalogue() {
  catalogue ??= fetch("/stats/catalogue.json")
    .then((res) => (res.ok ? res.json() : null))
    .then((data) => {
      if (!data) return null;
      const items = new Map(data.items.map((i) => [i.name, i]));
      const behind = new Set(data.drawnBehindBunny || []);
      return { items, behind };
    })
    .catch(() => null);
  return catalogue;
}

const pictures = new Map();
function picture(name) {
  if (!pictures.has(name)) {
    pictures.set(name, new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = () => resolve(null);
      img.src = `/stats/pictures/${name.split("/").map(encodeURIComponent).join("/")}.svg`;
    }));
  }
  return pictures.get(name);
}

const number = (v, fallback) => (Number.isFinite(v) ? v : fallback);

// Draws `draw` in a box of `w` by `h` room units centred on the item's place.
function placed(ctx, item, w, h, draw) {
  ctx.save();
  ctx.translate(ROOM.width / 2 + number(item.x, 0), ROOM.height / 2 - number(item.y, 0));
  ctx.rotate((-number(item.rotation, 0) * Math.PI) / 180);
  ctx.scale(number(item.scaleX, 1), number(item.scaleY, 1));
  draw(-w / 2, -h / 2, w, h);
  ctx.restore();
}

async function drawItem(ctx, item, entry) {
  const side = entry?.roomSize > 0 ? entry.roomSize : ITEM_SIDE;
  const pic = entry?.picture || "";
  if (pic.startsWith("emoji:")) {
    const glyph = String.fromCodePoint(...pic.slice(6).split("-").map((h) => parseInt(h, 16)));
    placed(ctx, item, side, side, (x, y, w, h) => {
      ctx.font = `${Math.round(h * 0.8)}px sans-serif`;
      ctx.textAlign = "center";
      ctx.textBaseline = "middle";
      ctx.fillText(glyph, x + w / 2, y + h / 2);
    });
    return;
  }
  const img = pic ? await picture(pic) : null;
  placed(ctx, item, side, side, (x, y, w, h) => {
    if (img) {
      // Kept square-fitted, as the app keeps a picture's aspect.
      const k = Math.min(w / img.naturalWidth, h / img.naturalHeight);
      const iw = img.naturalWidth * k, ih = img.naturalHeight * k;
      ctx.drawImage(img, x + (w - iw) / 2, y + (h - ih) / 2, iw, ih);
    } else {
      ctx.fillStyle = "rgba(255, 255, 255, 0.7)";
      ctx.strokeStyle = "#8a7f8f";
      ctx.lineWidth = 4;
      ctx.fillRect(x, y, w, h);
      ctx.strokeRect(x, y, w, h);
      ctx.fillStyle = "#3d3440";
      ctx.font = "28px sans-serif";
      ctx.textAlign = "center";
      ctx.fillText(String(item.name || "?").slice(0, 14), x + w / 2, y + h / 2 + 10);
    }
  });
}

// The body's fill in the bunny colour's tint: the picture multiplied by the colour, kept to its shape.
function tinted(img, tint) {
  const c = document.createElement("canvas");
  c.width = BUNNY.width;
  c.height = BUNNY.height;
  const g = c.getContext("2d");
  g.drawImage(img, 0, 0, c.width, c.height);
  g.globalCompositeOperation = "multiply";
  g.fillStyle = tint;
  g.fillRect(0, 0, c.width, c.height);
  g.globalCompositeOperation = "destination-in";
  g.drawImage(img, 0, 0, c.width, c.height);
  return c;
}

// The bunny in its plain look, in the colour of a bunny colour among the room's items.
async function drawBunny(ctx, place, color) {
  const parts = await Promise.all(BUNNY_PARTS.map((p) => picture(`bunny/${p}`)));
  const overlay = color?.overlay ? await picture(color.overlay) : null;
  const tint = /^#[0-9A-Fa-f]{6}$/.test(color?.tint || "") ? color.tint : null;
  placed(ctx, place, BUNNY.width, BUNNY.height, (x, y, w, h) => {
    parts.forEach((img, i) => {
      if (!img) return;
      ctx.drawImage(BUNNY_PARTS[i] === "body_fill" && tint ? tinted(img, tint) : img, x, y, w, h);
      if (BUNNY_PARTS[i] === "body_fill" && overlay) ctx.drawImage(overlay, x, y, w, h);
    });
  });
}

export async function drawRoom(canvas, room) {
  canvas.width = ROOM.width;
  canvas.height = ROOM.height;
  const ctx = canvas.getContext("2d");
  ctx.fillStyle = "#f4eee6";
  ctx.fillRect(0, 0, ROOM.width, ROOM.height);
  const cat = await loadCatalogue();
  const items = room.ownedItems.filter((i) => i && typeof i.name === "string");
  const entry = (i) => cat?.items.get(i.name);
  const category = (i) => entry(i)?.category || i.category;

  const wallpaper = items.find((i) => category(i) === "wallpaper");
  const wallImg = wallpaper && entry(wallpaper)?.picture ? await picture(entry(wallpaper).picture) : null;
  if (wallImg) ctx.drawImage(wallImg, 0, 0, ROOM.width, ROOM.height);

  const rest = items.filter((i) => !["wallpaper", "buncolor"].includes(category(i)));
  for (const i of rest.filter((i) => cat?.behind.has(i.name))) await drawItem(ctx, i, entry(i));
  const color = items.map(entry).find((e) => e?.category === "buncolor");
  if (cat) await drawBunny(ctx, room.bunnyOrientation || { y: -23.6 }, color);
  for (const i of rest.filter((i) => !cat?.behind.has(i.name))) await drawItem(ctx, i, entry(i));
}
