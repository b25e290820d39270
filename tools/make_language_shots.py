#!/usr/bin/env python3
# Writes the review scripts tests/game/languages/pictures/<language>.shot: for each language of a
# hard script, pick it on the title's language picker, then visit every screen that shows text;
# for a few languages whose marks or long names test the title's language box and the level
# select's heading, only the screens up to the level select.
# Level 1 is played with the recorded route of tests/game/shell/pictures/reward_scene.shot (read
# from there, so that one recording serves both), with the phase panel taken before its button is
# pressed, and after the level-failed panel the level is tried again for the pause overlay and
# the home dialog. Run it again after changing that route or this list.
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.join(HERE, '..', 'tests', 'game')
ROUTE = os.path.join(TESTS, 'shell', 'pictures', 'reward_scene.shot')
OUT = os.path.join(TESTS, 'languages', 'pictures')
LANGUAGE_LIST = os.path.join(HERE, '..', 'assets', 'lang', 'languages.json')

# Script name, the language's row in the picker (its table number), the language in English.
LANGUAGES = [
    ('arabic', 10, 'Arabic'),
    ('hebrew', 20, 'Hebrew'),
    ('persian', 29, 'Persian'),
    ('hindi', 13, 'Hindi'),
    ('thai', 32, 'Thai'),
    ('japanese', 7, 'Japanese'),
    ('korean', 15, 'Korean'),
    ('chinese', 9, 'Chinese'),
]

# The same for the screens up to the level select: marks above and below the line (Swedish,
# Vietnamese) and the longest language name (Ukrainian).
SHELL_LANGUAGES = [
    ('swedish', 18, 'Swedish'),
    ('vietnamese', 22, 'Vietnamese'),
    ('ukrainian', 33, 'Ukrainian'),
]

TITLE = '''tick 140
press 1100 45
release
press langbox.lb{row}
release
tick 2
shot title.png
key back
tick 2
shot quit_dialog.png
press gamesClose_mc.no_btn
release
wait 800
press play_btn
release
tick 5
shot instructions.png
press play_btn1
release
tick 5
shot level_select.png
'''

AFTER = '''press levelfail.try_btn
release
tick 210
press cont_mc.level1.pause_mc
release
tick 2
shot pause.png
press cont_mc.level1.pauseBg_mc.pause_btngea
release
press cont_mc.level1.home_mc
release
tick 35
shot home_dialog.png
'''


def route():
    # The level played from the level select on: the route's commands after its own way there.
    lines = [l.strip() for l in open(ROUTE, encoding='utf-8') if l.strip() and not l.startswith('#')]
    start = lines.index('press comm.comlevel.leve1')
    out, panel_shot = [], False
    for l in lines[start:]:
        if l == 'press cont_mc.level1.level_pan.next_btn' and not panel_shot:
            out.append('shot phase_panel.png')
            panel_shot = True
        out.append(l)
    return '\n'.join(out) + '\n'


def check_rows():
    # Each row must be its language's in the game's list, or a script would show another language.
    with open(LANGUAGE_LIST, encoding='utf-8') as f:
        rows = {l['name']: l['n'] for l in json.load(f)}
    for name, row, language in LANGUAGES:
        if rows.get(language) != row:
            sys.exit('%s: row %d is not %s\'s, which is row %s in %s' % (name, row, language, rows.get(language), LANGUAGE_LIST))


def main():
    check_rows()
    os.makedirs(OUT, exist_ok=True)
    body = route()
    for name, row, language in LANGUAGES:
        with open(os.path.join(OUT, name + '.shot'), 'w', encoding='utf-8') as f:
            f.write('# Every screen with text in %s, picked on the title\'s language picker: the title, the\n' % language)
            f.write('# quit dialog, the instructions, the level select, level 1 with its phase panel, level-complete\n')
            f.write('# panel, both forms of the reward scene, time-up banner, level-failed panel, pause overlay and\n')
            f.write('# home dialog. Written by tools/make_language_shots.py: edit that and run it again.\n')
            f.write(TITLE.format(row=row))
            f.write(body)
            f.write(AFTER)
    for name, row, language in SHELL_LANGUAGES:
        with open(os.path.join(OUT, name + '.shot'), 'w', encoding='utf-8') as f:
            f.write('# The screens up to the level select in %s, picked on the title\'s language picker: the\n' % language)
            f.write('# title with its language box, the quit dialog, the instructions and the level select with\n')
            f.write('# its heading. Written by tools/make_language_shots.py: edit that and run it again.\n')
            f.write(TITLE.format(row=row))


if __name__ == '__main__':
    main()
