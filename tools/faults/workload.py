"""The saving work the faults strike: purchases in the store, settings changed, study sessions ended, each
through the driver as a person does them. A recording runs it once, one command at a time, and keeps each
command with its answer and the preferences on disk after it; the app is deterministic (its clock and its
random draws are set), so every later run of the same commands passes through exactly these states."""
import json
import random

from app import ROOT, App, Broken, command

RICH = {"coins": 10_000_000, "carrots": 10_000, "hmTutorialCompleted": True, "bunnyName": "Pip"}
BOUGHT_PER_ROUND = 6
# Items owned from the start, so that every save writes a state of a real user's size (some 30 kB, eight
# pages) and the store's log fills up and is folded back into the database within a run.
OWNED_AT_START = 200

MENU = "Menu UI/Hamburger"
MENU_LIST = "Menu UI/Hamburger/Content"
ITEM = "Store UI/StoreScroll/StoreScrollContainerOfElements/StoreItemButtons/%sButton"
BUY = "Store UI/Transaction UI/Card/genericPopupButtons/BuywithcoinButton"
NOT_OWNED = "Store UI/FilterOwnedItems/FilterScrollableList(notowned)"
TABS = {"bunny": "bunnyCtgButton", "wallpapers": "WallpaperCtgButton", "office": "OfficeCtgButton",
        "food": "FoodCtgButton", "pets": "PetsCtgButton"}
SETTINGS = ["Settings UI/Panel/PowerSaveToggle", "Settings UI/Panel/bunnyToggle",
            "Settings UI/Panel/happyToggle"]
# A countdown of the slider's shortest length, run in three long frames: the third one ends it.
SESSION_MINUTES = 5
SESSION_FRAME = 100.0


def coin_items():
    """The installed store's items that one press of "Buy for N coins" buys."""
    catalogue = json.loads((ROOT / "assets/data/catalogue.json").read_text())
    return [i for i in catalogue["items"]
            if i["tab"] in TABS and i["category"] != "buncolor" and "availability" not in i
            and not i.get("carrotOnly") and i.get("coins")]


def plan(rounds, seed):
    """The items a run buys, and the ones it owns from the start."""
    items = coin_items()
    random.Random(seed).shuffle(items)
    bought = rounds * BOUGHT_PER_ROUND
    return items[:bought], items[bought:bought + OWNED_AT_START]


def starting_state(rounds, seed):
    owned = [{"name": i["name"], "category": i["category"]} for i in plan(rounds, seed)[1]]
    return dict(RICH, ownedItems=owned)


class Recording:
    """The commands of a run and, for each, its answer and the stored preferences right after it."""

    def __init__(self, app, events=None):
        self.app = app
        self.commands = []
        self.answers = []
        self.before = app.prefs()
        self.after = []
        self.kinds = {}  # command index -> the operation it is ("purchase", "setting", ...)
        # With the shim counting: how many writes and syncs the store's files had seen after each command.
        self.events = events
        self.events_after = []

    def do(self, name, **args):
        line = command(name, **args)
        answer = self.app.send(line)
        if not answer["ok"]:
            raise Broken("the saving work went wrong at %s: %s" % (line, answer.get("error")))
        self.commands.append(line)
        self.answers.append(answer)
        self.after.append(self.app.prefs())
        if self.events:
            self.events_after.append(self.events())
        return answer

    def mark(self, kind):
        """The command just done was an operation of this kind, if it saved something."""
        i = len(self.commands) - 1
        if self.stored(i) != self.stored(i - 1):
            self.kinds[i] = kind

    def stored(self, i):
        """The preferences on disk after command i (-1: before the first)."""
        return self.before if i < 0 else self.after[i]

    def changes(self):
        """The commands after which the stored preferences differ from before them."""
        return [i for i in range(len(self.commands)) if self.stored(i) != self.stored(i - 1)]


def start_up(r):
    for _ in range(40):
        r.do("step")
        r.mark("start-up save")


def open_from_menu(r, button):
    if not r.app.visible(MENU_LIST):
        r.do("press", path=MENU)
    r.do("press", path=MENU_LIST + "/" + button)


def open_store(r):
    open_from_menu(r, "shopButton")


def open_item(r, item):
    r.do("press", path="Store UI/Tabs/" + TABS[item["tab"]])
    r.do("press", path=NOT_OWNED)
    r.do("press", path=ITEM % item["name"])


def buy(r, item):
    """Opens the item's popup and buys it; the press of the buy button is the operation."""
    open_item(r, item)
    r.do("press", path=BUY)
    r.mark("purchase")


def close_store(r):
    r.do("press", path="Store UI/MenuButton")


def open_settings(r):
    open_from_menu(r, "settingsButton")


def flip_setting(r, toggle):
    is_on = r.app.ok("node", path=toggle)["isOn"]
    r.do("set", path=toggle, value=not is_on)
    r.mark("setting change")


def close_settings(r):
    r.do("press", path="Settings UI/Panel/SettingsExitButton")


def start_session(r):
    open_from_menu(r, "studyButton")
    r.do("set", path="Study Settings UI/timerSlider", value=SESSION_MINUTES)
    r.do("press", path="Study Settings UI/startButton")


def run_session_to_its_last_frame(r):
    """The frames before the one that ends the session."""
    for _ in range(int(SESSION_MINUTES * 60 // SESSION_FRAME) - 1):
        r.do("step", dt=SESSION_FRAME)


def end_session(r):
    """The frame that ends the session: its coins and its block in one save."""
    r.do("step", dt=SESSION_FRAME)
    if not r.app.visible("Study Accm UI"):
        raise Broken("the study session did not end when its time was up")
    r.mark("session end")


def leave_session_page(r):
    r.do("press", path="Study Accm UI/AccmPageHomeButton")


def record_saving_work(binary, folder, rounds, seed=1, faults=None, events=None):
    """Runs `rounds` rounds of purchases, settings and a study session on a folder that holds
    starting_state(rounds, seed), recorded."""
    items = plan(rounds, seed)[0]
    app = App(binary, folder, faults=faults)
    r = Recording(app, events)
    start_up(r)
    for n in range(rounds):
        open_store(r)
        for item in items[n * BOUGHT_PER_ROUND:(n + 1) * BOUGHT_PER_ROUND]:
            buy(r, item)
        close_store(r)
        open_settings(r)
        for toggle in SETTINGS + SETTINGS:
            flip_setting(r, toggle)
        close_settings(r)
        start_session(r)
        run_session_to_its_last_frame(r)
        end_session(r)
        leave_session_page(r)
    app.quit()
    return r
