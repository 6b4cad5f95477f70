#!/usr/bin/env python3
"""Writes assets/lang/labels.pot: one entry per fixed caption of the main scene's screens.

msgctxt is the label's path under Canvas/UIContainer, msgid its English text as the layout builds
it. Labels whose text the code writes while the app runs (counts, dates, names, messages) and
captions that read the same in every language (numbers, symbols, the app's name) are left out by
the lists below. After a layout change: run this, then `msgmerge --update --no-fuzzy-matching`
each language file against the new template and translate what it marks untranslated.
With --check it only says whether labels.pot is up to date (exit 1 when it is not).
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
LAYOUT = ROOT / "assets" / "layout"

# The screens in the order their labels are applied: the study screens first, then the others.
SCREEN_ORDER = [
    "Study Settings UI", "Store UI", "Break UI", "BreakIsOver UI", "Stop Studying UI", "Study UI",
    "StatColor UI", "Todo UI", "Flashcard UI", "AdpageUI", "Music UI", "AccountUI", "Cloud",
    "Settings UI", "Study Accm UI", "Newstats UI", "HappyMeterPromptUI", "BunnyNamePromptUI",
    "MochletPromo",
]
# Labels written at run time (their built text is only a stand-in) and labels that no language
# changes, by path; a trailing "/" leaves out everything below.
LEFT_OUT = [
    "Newstats UI/AddOrEditSession UI/bg/genericText", "Newstats UI/EditLegend UI/bg/genericText",
    "Newstats UI/EditLegend UI/SubjectInput/Placeholder", "HouseAdUI/", "Study Settings UI/studySettingsTimerText",
    "Store UI/Transaction UI/Card/genericPopup/AWARDS_COINCOST",
    "Store UI/Transaction UI/Card/genericPopup/AWARDS_BILLCOST",
    "Store UI/Transaction UI/Card/genericPopup/ANIMATED_CoinCost",
    "Store UI/Transaction UI/Card/genericPopup/ANIMATED_COINBILLCOST",
    "Store UI/StoreItemButtonTemplate/locked/Hint",
    "Study Accm UI/AdContainer/AdAvailable/WatchDoubleCoinButton/adstatusCaption", "Flashcard UI/QuizPage/Quiz pagination",
    "Flashcard UI/QuizPage/CurrentFlashcard/BackToggleText", "DailyCheckinUI/Message",
    "DamagedStateNotice/Panel/Message", "SaveNotice/Panel/Message", "Menu UI/VantorelText",
    "Newstats UI/WeekView/scrollable/content/gridsystem/", "Tutorial/Steps/Step4/studyui/",
    "Newstats UI/MonthView/Hamburger/content/8hr16hrToggle/Text",
    "Newstats UI/WeekView/Hamburger/content/timeFormatToggle/Text",
    "Newstats UI/WeekView/Hamburger/content/monthDayFormatToggle/Text",
    "LanguageSelectionUI/Panel/Languages/", "Flashcard UI/SelectedProjectPage/ReviewDueButton/Label",
    "Flashcard UI/ReviewPage/ReviewCard/SideText", "Flashcard UI/TransferPanel/Panel/Title",
    "Flashcard UI/TransferPanel/Panel/CloseTransfer/Label", "Flashcard UI/TransferPanel/Panel/ConfirmImport/Label",
    "Store UI/MultiplayerUI/PrivacyDescription", "Store UI/MultiplayerUI/Message",
    "Store UI/MultiplayerUI/Prefabs/FriendRow/EmailText", "Store UI/MultiplayerUI/Prefabs/FriendRow/StudyHoursText",
    "Store UI/MultiplayerUI/Prefabs/FriendRow/BunnyNameText",
]
# Texts with no word to translate: numbers, times, arrows, signs.
NO_WORDS = re.compile(r"^[\d\s:/+\-–‹›?.,%()h]*$|^HH:mm$|^M/D$")


def load(name):
    return json.loads((LAYOUT / name).read_text(encoding="utf-8"))


def text_of(node):
    t = node.get("text")
    if isinstance(t, str):
        return t
    if isinstance(t, dict):
        return t.get("text")
    return None


def walk(node, base, path, out):
    while "include" in node:
        inc = node["include"]
        node = {**load((base / inc).relative_to(LAYOUT) if (base / inc).exists() else inc),
                **{k: v for k, v in node.items() if k != "include"}}
        base = (LAYOUT / inc).parent
    name = node.get("name", "")
    here = f"{path}/{name}" if path else name
    if "label" in node:
        out.append((f"{here}/Label", node["label"]))
    text = text_of(node)
    if text is not None:
        out.append((here, text))
    for child in node.get("children", []):
        walk(child, base, here, out)


def labels():
    scene = load("main_scene.json")
    canvas = next(c for c in scene["children"] if c.get("name") == "Canvas")
    ui = next(c for c in canvas["children"] if c.get("name") == "UIContainer")
    found = []
    for child in ui["children"]:
        walk(child, LAYOUT, "", found)
    kept = [(p, t) for p, t in found
            if t and not NO_WORDS.match(t)
            and not any(p == x or (x.endswith("/") and p.startswith(x)) for x in LEFT_OUT)]
    rank = {s: i for i, s in enumerate(SCREEN_ORDER)}
    # "Start" and the store's title lead, as they are the first rows of the table.
    lead = {"Study Settings UI/startButton/Label": 0, "Store UI/Title": 1}
    return sorted(kept, key=lambda pt: (lead.get(pt[0], 2), rank.get(pt[0].split("/")[0], len(rank))))


def po_string(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"')
    if "\n" not in s:
        return f'"{s}"'
    parts = s.split("\n")
    lines = [p + "\\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
    return '""\n' + "\n".join(f'"{x}"' for x in lines)


def main():
    check = "--check" in sys.argv[1:]
    out = ['# Vantorel: the fixed captions of the screens, one entry per label (written by', '# tools/lang/extract_labels.py from the layouts).',
           'msgid ""', 'msgstr ""', '"Project-Id-Version: Vantorel\\n"', '"Language: en\\n"', '"MIME-Version: 1.0\\n"',
           '"Content-Type: text/plain; charset=UTF-8\\n"', '"Content-Transfer-Encoding: 8bit\\n"', ""]
    for path, text in labels():
        out += [f"msgctxt {po_string(path)}", f"msgid {po_string(text)}", 'msgstr ""', ""]
    target = ROOT / "assets" / "lang" / "labels.pot"
    text = "\n".join(out)
    if check:
        # The test suite's guard: a caption added or changed in a layout reaches the translations.
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            print(f"{target} is not what the layouts hold: run {sys.argv[0]}, then msgmerge and translate "
                  "(docs/languages.md)", file=sys.stderr)
            sys.exit(1)
        return
    target.parent.mkdir(exist_ok=True)
    target.write_text(text, encoding="utf-8")
    print(f"{target}: {len(labels())} labels", file=sys.stderr)


if __name__ == "__main__":
    main()
