#!/usr/bin/env python3
"""Checks the 33 language tables in assets/lang and their list languages.json,
which says which table is which (the game reads the same list).

Usage: check_lang_tables.py [LANG_DIR]   (default: <repo>/assets/lang)

Prints every violation found and exits 1 if there is any, 0 otherwise.
"""
import json
import os
import re
import sys
import unicodedata

LANGUAGE_COUNT = 33

# Keys the game looks up, with their English texts (table 1 must match exactly).
LOOKED_UP = {
    "IDS_TR_ARE_YOU_SURE": "are you sure",
    "IDS_TR_YES": "yes",
    "IDS_TR_NO": "no",
    "IDS_TR_GAME_Title": "Lagoonette",
    "IDS_TR_TRY_AGAIN": "Try Again",
    "IDS_TR_LEVELFAILL": "level failed",
    "IDS_TR_INS": "Instructions",
    "IDS_TR_INS_1": "Tap to Kiss",
    "IDS_TR_INS_2": "Fill the kiss Meter before time runs out",
    "IDS_TR_INS_3": "Don't kiss when someone is watch",
    "IDS_TR_INS_4": "Pick a hidden life if you lose one",
    "IDS_TR_SELECT": "select",
    "IDS_TR_LEVEL_SCORE": "Level Score",
    "IDS_TR_NEXT": "next",
    "IDS_TR_COMING_SOON": "coming soon",
    "IDS_TR_SKIP": "skip",
    "IDS_TR_STAGECOM": "stage Completed",
    "IDS_TR_LEVELUP": "Level Up",
    "IDS_TR_TIMEUP": "Time Up",
    "IDS_TR_NEXTLEVEL": "Next Level",
    "IDS_TR_TEXT1": "I\u2019m Happy!",
    "IDS_TR_TEXT2": "More Stages to Play",
    "IDS_TR_TEXT3": "Rate the Game",
    "IDS_TR_TEXT4": "Pleasant Day!",
}
TITLE_KEY = "IDS_TR_GAME_Title"
TITLE = "Lagoonette"

# Keys that nothing looks up but that a table may carry. Anything else (a store
# description, another product's title) does not belong in the tables.
EXTRA_KEYS = {"IDS_TR_" + k for k in (
    "PLAY MORE_GAMES PLAY_AGAIN BACK OPTION MENU LEVEL_SELECT WALKTHROUGH "
    "SOUND_ON SOUND_OFF RATE_THIS_GAME OVER_ALL_TIME OVER_ALL_SCORE GAME_SCORE "
    "NEW_LEVEL_COMING_SOON REPLAY CONGRATULATION HELP WELL_DONE LEVEL "
    "LEVEL_COMPLETED RESET DONE STAGEV").split()}
EXTRA_KEYS |= {"IDS_TR_LEVEL_%d" % i for i in range(1, 16)}
EXTRA_KEYS |= {"IDS_TR_LEVELCOM_%d" % i for i in range(1, 11)}
EXTRA_KEYS |= {"IDS_TR_STAGE_%d" % i for i in range(1, 5)}
EXTRA_COUNT = (10, 20)

FIRST_LINE_NEXT = ("JP", "IT")
INSTRUCTION_KEYS = {"IDS_TR_INS_1", "IDS_TR_INS_2", "IDS_TR_INS_3", "IDS_TR_INS_4"}
SPEECH_KEYS = {"IDS_TR_TEXT1", "IDS_TR_TEXT2", "IDS_TR_TEXT3", "IDS_TR_TEXT4"}
MAX_LEN_INSTRUCTION = 60
MAX_LEN_SPEECH = 32
MAX_LEN_LABEL = 24
# A few short words are legitimately the same as in English ("No", "Menu").
MAX_SAME_AS_ENGLISH = 3

BOM = b"\xef\xbb\xbf"
KEY_RE = re.compile(r"IDS_TR_[A-Za-z0-9_]+\Z")
SCRIPTS = {  # script -> prefixes of the Unicode names of its letters
    "Latin": ("LATIN",),
    "Cyrillic": ("CYRILLIC",),
    "Greek": ("GREEK",),
    "Arabic": ("ARABIC",),
    "Hebrew": ("HEBREW",),
    "Devanagari": ("DEVANAGARI",),
    "Thai": ("THAI",),
    "Han": ("CJK UNIFIED",),
    "Japanese": ("HIRAGANA", "KATAKANA", "CJK UNIFIED"),
    "Hangul": ("HANGUL",),
}
RTL_SCRIPTS = ("Arabic", "Hebrew")
LANG_FIELDS = ("n", "code", "name", "native", "picker", "flag", "rtl", "script")
CODE_RE = re.compile(r"[A-Z]{2}\Z")
FLAG_RE = re.compile(r"[a-z]{2}\Z")


def lookup(lines, key):
    """The game's lookup of one key (with its '='): first line whose part before
    '|' starts with the key and holds it nowhere later; else the last line."""
    result = ""
    for line in lines:
        part = line.split("|", 1)[0]
        result = part[len(key):]
        if part.startswith(key) and part.rfind(key) == 0:
            return result
    return result


def check_languages(path, errors):
    """Checks languages.json; returns [(code, script)] in table order (None for
    an entry whose script is unknown), or [] when the list cannot be used."""
    try:
        with open(path, encoding="utf-8") as f:
            langs = json.load(f)
    except (OSError, ValueError) as e:
        errors.append("%s: cannot read: %s" % (path, e))
        return []
    if not isinstance(langs, list) or len(langs) != LANGUAGE_COUNT:
        errors.append("%s: must be an array of %d objects" % (path, LANGUAGE_COUNT))
        return []
    tables, seen = [], {"code": {}, "picker": {}, "flag": {}}
    for i, obj in enumerate(langs, 1):
        where = "%s: entry %d" % (path, i)
        if not isinstance(obj, dict) or tuple(sorted(obj)) != tuple(sorted(LANG_FIELDS)):
            errors.append("%s: must have exactly the fields %s" % (where, ", ".join(LANG_FIELDS)))
            return []
        if obj["n"] != i or isinstance(obj["n"], bool):
            errors.append("%s: n is %r, expected %d" % (where, obj["n"], i))
        for field in ("code", "name", "native", "picker", "flag", "script"):
            if not isinstance(obj[field], str) or not obj[field].strip():
                errors.append("%s: %s must be a non-empty text" % (where, field))
                return []
        if not CODE_RE.match(obj["code"]):
            errors.append("%s: code %r is not two capital letters" % (where, obj["code"]))
            return []
        if not FLAG_RE.match(obj["flag"]):
            errors.append("%s: flag %r is not two small letters" % (where, obj["flag"]))
        for field, earlier in seen.items():
            if obj[field] in earlier:
                errors.append("%s: %s %r is entry %d's too" % (where, field, obj[field], earlier[obj[field]]))
            earlier.setdefault(obj[field], i)
        script = obj["script"]
        if script not in SCRIPTS:
            errors.append("%s: script %r is not one of %s" % (where, script, ", ".join(SCRIPTS)))
            script = None
        elif obj["rtl"] is not (script in RTL_SCRIPTS):
            errors.append("%s: rtl is %r but script is %s" % (where, obj["rtl"], script))
        tables.append((obj["code"], script))
    return tables


def foreign_letters(text, script):
    prefixes = SCRIPTS[script]
    return sorted({ch for ch in text if unicodedata.category(ch).startswith("L")
                   and not unicodedata.name(ch, "").startswith(prefixes)})


def check_table(path, code, script, errors):
    """Checks one table file; returns its keys in file order (None if unreadable)."""
    name = os.path.basename(path)
    def err(msg, lineno=None):
        errors.append("%s%s: %s" % (name, "" if lineno is None else ":%d" % lineno, msg))

    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        err("cannot read: %s" % e)
        return None
    if not raw.startswith(BOM):
        err("does not begin with the UTF-8 byte-order mark EF BB BF")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        err("not valid UTF-8: %s" % e)
        return None
    if text.startswith("\ufeff"):
        text = text[1:]
    if "\ufeff" in text:
        err("holds a byte-order mark after the start")
    if "\r" in text:
        err("holds a carriage return (line ends must be LF only)")
    if "|" in text:
        err('holds a "|"')
    if not text.endswith("\n"):
        err("does not end with a line feed")

    lines = text.split("\n")
    if text.endswith("\n"):
        lines = lines[:-1]
    texts, order = {}, []
    for lineno, line in enumerate(lines, 1):
        if line.count("IDS_TR_") > 1:
            err("line holds more than one key", lineno)
        if line == "" or line.startswith("//"):
            continue
        key, eq, value = line.partition("=")
        if not eq or not KEY_RE.match(key):
            err("neither a KEY=text line, a // comment nor blank: %r" % line, lineno)
            continue
        if key in texts:
            err("key %s appears again" % key, lineno)
            continue
        if key not in LOOKED_UP and key not in EXTRA_KEYS:
            err("unexpected key %s" % key, lineno)
        if not value.strip():
            err("key %s has an empty text" % key, lineno)
        texts[key] = value
        order.append(key)

    for key in LOOKED_UP:
        if key not in texts:
            err("missing key %s" % key)
        elif lookup(lines, key + "=") != texts[key]:
            err("lookup of %s= does not give its own line's text" % key)
    extras = len([k for k in texts if k not in LOOKED_UP])
    if not EXTRA_COUNT[0] <= extras <= EXTRA_COUNT[1]:
        err("holds %d keys that are not looked up, expected %d to %d" % ((extras,) + EXTRA_COUNT))

    if code in FIRST_LINE_NEXT and not (lines and lines[0].startswith("IDS_TR_NEXT=")):
        err("first line must be the text line of IDS_TR_NEXT")

    if texts.get(TITLE_KEY, TITLE) != TITLE:
        err("%s is %r, must be %r" % (TITLE_KEY, texts[TITLE_KEY], TITLE))
    if code == "EN":
        for key, english in LOOKED_UP.items():
            if key in texts and texts[key] != english:
                err("%s is %r, expected %r" % (key, texts[key], english))
    else:
        same = [k for k in LOOKED_UP if k != TITLE_KEY and k in texts
                and texts[k].strip().casefold() == LOOKED_UP[k].casefold()]
        if len(same) > MAX_SAME_AS_ENGLISH:
            err("%d texts are left in English: %s" % (len(same), ", ".join(same)))

    for key, value in texts.items():
        limit = (MAX_LEN_INSTRUCTION if key in INSTRUCTION_KEYS else
                 MAX_LEN_SPEECH if key in SPEECH_KEYS else MAX_LEN_LABEL)
        if len(value) > limit:
            err("%s is %d characters long, at most %d fit its label" % (key, len(value), limit))
        if script and key != TITLE_KEY:
            bad = foreign_letters(value, script)
            if bad:
                err("%s holds letters outside the %s script: %s" % (key, script, "".join(bad)))
    return order


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    lang_dir = argv[1] if len(argv) > 1 else os.path.normpath(os.path.join(here, "..", "assets", "lang"))
    errors = []
    tables = check_languages(os.path.join(lang_dir, "languages.json"), errors)
    orders = {}
    for code, script in tables:
        order = check_table(os.path.join(lang_dir, "main_%s.txt" % code), code, script, errors)
        if order is not None:
            orders.setdefault(tuple(order), []).append(code)
    for codes in orders.values():
        if len(codes) > 1:
            errors.append("tables %s have their lines in the same order" % ", ".join(codes))
    if errors:
        for e in errors:
            print("error: " + e, file=sys.stderr)
        print("%d problem(s) in %s" % (len(errors), lang_dir), file=sys.stderr)
        return 1
    print("ok: %d language tables and languages.json in %s" % (len(tables), lang_dir))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
