import re, os, glob
HERE = os.path.dirname(os.path.abspath(__file__))
R = os.environ.get("VT_PICTURES", os.path.join(HERE, "..", "..", "assets", "pictures"))
def vb(p):
    t = open(os.path.join(R, p)).read(400)
    return re.search(r'viewBox="([^"]+)"', t).group(1)
D = {
"bunny/body_fill.svg": "Front pose body fill: ears, head, body, feet in white with faint grey shading; no outline. Tint by multiplying with the worn colour.",
"bunny/ears_inner.svg": "Optional pink inner ears for the front pose (not tinted). Goes between the fill and the outline.",
"bunny/body_outline.svg": "Front pose dark outline only (hidden edges removed, toe lines, transparent inside).",
"bunny/cheeks.svg": "Pink blush ovals for the front pose.",
"bunny/eyes_open.svg": "Open eyes with white highlights (idle, happy, neutral).",
"bunny/eyes_open_shine.svg": "Only the white highlights of eyes_open; put it above eyes_open when the eyes are colour-modulated (modulating to black would otherwise erase the highlights).",
"bunny/eyes_closed.svg": "Blink: gently curved closed lids with a small lash.",
"bunny/eyes_happy.svg": "Super-happy / munching ^ ^ eyes.",
"bunny/eyes_sad.svg": "Sad eyes looking down, glossy, with worried brows.",
"bunny/eyes_crying.svg": "Crying: squeezed > < eyes with tear streams and drops (tears included).",
"bunny/tears.svg": "The same tears alone, for showing tears over other eyes. Do not combine with eyes_crying (it already has them).",
"bunny/mouth_happy.svg": "Nose + small w-shaped smile (every mouth file includes the pink nose).",
"bunny/mouth_superhappy.svg": "Nose + open smile with tongue.",
"bunny/mouth_neutral.svg": "Nose + small calm mouth.",
"bunny/mouth_sad.svg": "Nose + frown.",
"bunny/mouth_munch1.svg": "Chewing frame 1: mouth open on a carrot bite, puffed-cheek marks.",
"bunny/mouth_munch2.svg": "Chewing frame 2: closed wobbly mouth, wiggled nose, crumbs, puffed-cheek marks.",
"bunny/hand_left.svg": "Resting paw on the viewer's left (x < 200): outline plus 4% black shading, so it works over any body colour without tint.",
"bunny/hand_right.svg": "Resting paw on the viewer's right (x > 200), same style. Hide it while waving.",
"bunny/hand_wave.svg": "Raised waving arm on the viewer's right, white fill + outline + pink pads + motion marks. Tint it like the body fill.",
"bunny/hand_wave_b.svg": "Second waving frame: hand_wave rotated 12 degrees clockwise about the shoulder pivot (288, 350).",
"bunny/sparkles.svg": "Gold/pink sparkles and dots around the bunny for full happiness. Draw above or behind the bunny.",
"bunny/study_fill.svg": "Study pose body fill: turned three-quarters to the viewer's left, head lowered, tail visible. Tint like body_fill.",
"bunny/study_ears_inner.svg": "Optional pink inner ears for the study pose.",
"bunny/study_outline.svg": "Study pose outline only.",
"bunny/study_book.svg": "Open book lying on the lap (teal cover, pink bookmark). Nearly symmetric about x = 198.",
"bunny/study_paws.svg": "Two paws holding the book's outer corners (white fill + outline; tint like the body fill). Goes above the book.",
"bunny/study_eyes_open.svg": "Study pose eyes looking down at the book.",
"bunny/study_eyes_closed.svg": "Study pose calm closed eyes.",
"bunny/study_mouth_happy.svg": "Study pose nose + small smile.",
"bunny/study_cheeks.svg": "Study pose blush.",
"ui/hamburger.svg": "Menu: three rounded bars (teal, pink, teal).",
"ui/study.svg": "Study: open book with a pencil.",
"ui/shop.svg": "Shop: little storefront with a striped awning.",
"ui/stats.svg": "Statistics: three-bar chart.",
"ui/reward.svg": "Free reward: pink gift box with gold bow.",
"ui/settings.svg": "Settings: teal gear.",
"ui/account.svg": "Account: person badge with a small cloud.",
"ui/announcement.svg": "Announcements: megaphone with sound waves.",
"ui/checkin.svg": "Daily check-in: calendar with a tick.",
"ui/todo.svg": "To-do list: clipboard checklist.",
"ui/flashcard.svg": "Flashcards: two overlapping cards.",
"ui/music.svg": "Music: double note.",
"ui/share.svg": "Share: arrow rising out of a tray.",
"ui/coin.svg": "Gold coin with a star.",
"ui/carrot.svg": "Carrot.",
"ui/heart.svg": "Pink heart (happy meter).",
"ui/close.svg": "Round pink button with a white X.",
"ui/back.svg": "Round teal button with a white left arrow.",
"ui/play.svg": "Round teal play button.",
"ui/pause.svg": "Round gold pause button.",
"ui/stop.svg": "Round pink stop button.",
"ui/check.svg": "Round teal button with a white tick.",
"ui/radio_on.svg": "Radio button, selected (teal dot).",
"ui/swatch_ring.svg": "Selection ring drawn around a colour swatch; open in the middle.",
"ui/radio_off.svg": "Radio button, not selected.",
"ui/checkbox_on.svg": "Checkbox, ticked.",
"ui/checkbox_off.svg": "Checkbox, empty.",
"ui/toggle_on.svg": "Switch on: teal track, knob right (knob centre 92,36, r 23).",
"ui/toggle_off.svg": "Switch off: grey track, knob left (knob centre 36,36, r 23).",
"ui/slider_handle.svg": "Slider knob: white disc with teal centre (centre 32,32, r 26, soft shadow below).",
"ui/drag_hand.svg": "A white paw pointing up with one finger, with a tap's ripples: where to drag the carrot.",
"ui/lock.svg": "Gold padlock over a locked trophy.",
"ui/tab_bunny.svg": "Store tab Bunny: the bunny's head.",
"ui/tab_wallpapers.svg": "Store tab Walls: a framed landscape.",
"ui/tab_office.svg": "Store tab Office: books on a shelf, one leaning.",
"ui/tab_food.svg": "Store tab Food: a cupcake with a cherry.",
"ui/tab_pets.svg": "Store tab Pets: a pink paw print.",
"ui/tab_limited.svg": "Store tab Limited: three sparkles.",
"ui/tab_trophies.svg": "Store tab Trophies: a gold cup with a star.",
"ui/tab_friends.svg": "Store tab Friends, and the friends page: two buddy heads under a heart.",
"ui/honesty_wheel.svg": "Honesty mode's penalty wheel: four sectors (one coin, ad, two coins, ad) read clockwise from the top (400 x 400).",
"ui/wheel_pointer.svg": "The pointer over the penalty wheel.",
"room/wallpaper_default.svg": "Default room: cream wall with faint hearts and dots, mint wainscot, white baseboard, wooden floor from y = 900, soft mint rug centred at (375, 1142).",
"room/splash.svg": "Splash: pink-to-lavender-to-blue gradient, big happy bunny head centred at (375, 560) (spans about y 245-720), sparkles, clouds along the bottom (from y of about 1170). The band y 780-1150 is kept clear for the app name.",
"room/panel.svg": "Dialog card: white rounded rectangle with a soft shadow (card x 10-590, y 8-380). Plain enough to scale non-uniformly; for strong stretching use 9-slice with 48-unit borders.",
"room/button.svg": "Primary pill button, teal with a darker lower lip (top face y 9-83; centre text at y of about 46).",
"room/button_secondary.svg": "Secondary pill button, light grey, same shape.",
"room/breakbun_1.svg": "Break bunny: sleeping under a blanket on a pillow, moon and Zzz.",
"room/breakbun_2.svg": "Break bunny: sipping tea from a cup and saucer, hearts.",
"room/breakbun_3.svg": "Break bunny: jumping-jack frame A (arms down, feet together). Alternates with breakbun_4 every 0.5 s.",
"room/breakbun_4.svg": "Break bunny: jumping-jack frame B (arms up, feet apart, lifted a little).",
"room/breakbun_5.svg": "Break bunny: reading a blue book.",
"room/breakbun_6.svg": "Break bunny: meditating on a cushion with a soft halo.",
"room/exercise_a.svg": "Exercise frame A (same drawing as breakbun_3).",
"room/exercise_b.svg": "Exercise frame B (same drawing as breakbun_4).",
"room/breakover_0.svg": "Break is over: cheerful bunny holding a book.",
"room/breakover_1.svg": "Break is over: winking bunny holding a giant pencil.",
"room/breakover_2.svg": "Break is over: waving bunny.",
"room/breakover_3.svg": "Break is over: jumping bunny with stars.",
"room/breakover_4.svg": "Break is over: bunny with a coffee mug.",
}
import sys
sys.path.insert(0, HERE)
from posters import POSTERS
for i, p in enumerate(POSTERS, 1):
    D["room/poster_%d.svg" % i] = "Break poster %d: %s." % (i, p[4])
files = sorted(glob.glob(R + "/*/*.svg"))
rel = [os.path.relpath(f, R) for f in files]
missing = [r for r in rel if r not in D]
assert not missing, missing
def key(r):
    m = re.search(r'_(\d+)\.svg$', r)
    return (r.split('/')[0], re.sub(r'_\d+\.svg$', '', r), int(m.group(1)) if m else -1, r)
order = {"bunny": 0, "ui": 1, "room": 2}
rel.sort(key=lambda r: (order[r.split('/')[0]],) + key(r)[1:])
def table(prefix):
    out = ["| file | viewBox | description |", "|---|---|---|"]
    for r in rel:
        if r.startswith(prefix + "/"):
            out.append("| `%s` | %s | %s |" % (r, vb(r), D[r]))
    return "\n".join(out)
T = open(os.path.join(HERE, "readme_template.md")).read()
T = T.replace("{{BUNNY}}", table("bunny")).replace("{{UI}}", table("ui")).replace("{{ROOM}}", table("room"))
T = T.replace("{{COUNT}}", str(len(rel)))
open(R + "/README.md", "w").write(T)
print(len(rel))
