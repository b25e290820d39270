#!/usr/bin/env python3
# Writes the layouts of the plain four-phase levels (2 to 5, 7 and 10 to 14) into
# assets/layout/levels/, with the scene clips only they use in levels/scenes_2_to_14.json, and adds
# their include lines to assets/layout/levels.json. make_level_layouts.py runs it at its end; it
# can also be run alone. Pictures not drawn yet fall back to the nearest existing ones.
from layout_kit import OUT, A, have, pic, img, fill, write_files
from level_table import level, cue_park
from level_hud import hud, panels
import scene_fit

W = [-60, -240, 120, 240]  # a watcher's rect: origin at his feet
HIT = {'name': 'hit', 'symbol': 'lv_hit'}

S = {}
# Level 10's fourth watcher: rests on frame 1; played from frame 2 his jumping jack (a child that
# loops by itself) runs through frames 2 to 19 and on, the clip standing on 19; frame 20 is his
# frozen look, reached only when the code stops him there. His hit spans every frame.
S['pl_watcher4_jump'] = {'frames': 12,
                         'graphics': [img(n, W, [3 * i + 1, 3 * i + 3])
                                      for i, n in enumerate(['watcher4_idle', pic('watcher4_busy_b', 'watcher4_idle'),
                                                             pic('watcher4_busy_a', 'watcher4_idle'),
                                                             pic('watcher4_busy_b', 'watcher4_idle')])]}
S['pl_watcher_busy'] = {'class': 'BusyWatcher', 'frames': 20, 'stops': [19],
                        'graphics': [img('watcher4_idle', W, 1), img(pic('watcher4_frozen', 'watcher4_look'), W, 20)],
                        'children': [{'name': 'body', 'symbol': 'pl_watcher4_jump', 'frames': [2, 19]}, HIT]}
# Level 11's phone: rests on frame 1, rings from frame 2 and comes back to rest when it wraps.
CELL = [-45, -60, 90, 60]
S['pl_cell'] = {'frames': 30, 'stops': [1],
                'graphics': [img(pic('cell_rest', 'cue_alert'), CELL, 1)]
                            + [img(pic('cell_ring_' + 'ab'[((f - 2) // 3) % 2], 'cue_alert'), CELL, f) for f in range(2, 31)]}
# Level 13's self-turning watchers: idle on frame 1, turning from frame 2, looking on the end frame
# (their last, where the turn tells the level).
for sym, end, w in (('pl_self_turn_2', 28, 2), ('pl_self_turn_4', 29, 4)):
    idle = 'watcher%d_idle' % w
    S[sym] = {'class': 'SelfTurningWatcher', 'frames': end,
              'graphics': [img(idle, W, [1, 10]), img(pic('watcher%d_turn_a' % w, idle), W, [11, 19]),
                           img(pic('watcher%d_turn_b' % w, idle), W, [20, end - 1]), img('watcher%d_look' % w, W, end)],
              'children': [HIT]}
# Level 12's first watcher: the standing watcher with his end pose, cheering, on frame 9.
S['pl_watcher_12_1'] = {'class': 'StandingWatcher', 'frames': 12,
                        'graphics': [img('watcher1_idle', W, 1), img('watcher1_look', W, [2, 8]),
                                     img(pic('watcher1_cheer', 'watcher1_look'), W, 9), img('watcher1_look', W, [10, 12])],
                        'children': [HIT]}

SCALE = 0.8  # watchers stand 192 units tall
WATCHER_HALF = 60 * SCALE
BANNER = (480, 800, 670)  # the advert banner's left, right and top (320x50 at the bottom centre)
# Per level, besides its try frame, couple spot and cue spots in the level table: its watch cue
# clip and scene; where a watcher stands when his cue spot is not over his head (level 11's first
# cue plays off the stage, level 13's watchers 2 and 4 have no cue); the symbols of watchers that
# are not the standing ones; extra children.
LEVELS = {
    2: dict(cue='lv_cue_think', bg='bg_level8'),
    3: dict(cue='lv_cue_eye', bg='bg_level9'),
    4: dict(cue='lv_cue_alert', bg='bg_level6'),
    5: dict(cue='lv_cue_think', bg='bg_level1'),
    7: dict(cue='lv_cue_eye', bg='bg_level8'),
    10: dict(cue='lv_cue_alert', bg='bg_level9', symbols={4: 'pl_watcher_busy'}),
    11: dict(cue='lv_cue_think', bg='bg_level6',
             stands={1: (120, 650)}, extra=[{'name': 'cell', 'symbol': 'pl_cell', 'x': 222, 'y': 662}]),
    12: dict(cue='lv_cue_eye', bg='bg_level1', symbols={1: 'pl_watcher_12_1'}),
    13: dict(cue='lv_cue_alert', bg='bg_level8',
             stands={2: (1000, 665), 4: (1150, 430)}, symbols={2: 'pl_self_turn_2', 4: 'pl_self_turn_4'}),
    14: dict(cue='lv_cue_think', bg='bg_level9'),
}

def level_symbol(n, L):
    # L: the scene, with the level table's 'try', 'couple' and 'cues'.
    c = L['couple']
    kids = []
    for w in range(1, 5):
        if w in L.get('stands', {}):
            x, feet = L['stands'][w]
        else:
            cx, cy = L['cues'][w - 1]
            # His head just under his cue; on the ground at the front, never below the screen, and
            # never with his feet under the advert banner at the bottom centre.
            x, feet = cx, min(cy + 30 + 240 * SCALE, 712)
            if BANNER[0] < x + WATCHER_HALF and x - WATCHER_HALF < BANNER[1]:
                feet = min(feet, BANNER[2] - 2)
        sym = L.get('symbols', {}).get(w, 'lv_watcher_%d' % w)
        kids.append({'name': 'man%d' % w, 'symbol': sym, 'x': x, 'y': feet, 'scale': SCALE})
    kids += L.get('extra', [])
    kids.append({'name': 'indicator_mc', 'symbol': L['cue'], **cue_park()})
    kids += hud(n, c[0]) + panels()
    bg = pic('bg_level%d' % n, L['bg'])
    return {'class': 'Level%d' % n, 'frames': L['try'], 'labels': {'play': 1, 'try': L['try']},
            'graphics': [img(bg, [0, 0, 1280, 720])], 'children': kids}

# The watcher symbols a plain or later level may place, by name.
KNOWN = dict({'lv_watcher_%d' % w: scene_fit.watcher_symbol(w) for w in range(1, 5)}, **S)

def level_symbols(n, L, known=KNOWN):
    # The level's clip and the symbols of its own that fitting its scene needs (scene_fit.py).
    clip = level_symbol(n, L)
    own = scene_fit.fit(n, level(n), clip['children'], known)
    return dict({'level%d' % n: clip}, **own)

LEVEL_COMMENT = ('Level %d. Stacking, back to front: the scene, the watchers, the watch cue, the couple, the heads-up '
                 'display, the input shield, the phase panel, the home dialog and the pause overlay.')

def write(out=OUT):
    files = {'scenes_2_to_14': ('Scene clips of the plain four-phase levels: level 10\'s busy fourth watcher, level 11\'s '
                              'phone, level 12\'s first watcher with his end pose and level 13\'s self-turning watchers.', S)}
    for n, L in LEVELS.items():
        T = level(n)
        L = dict(L, **{k: T[k] for k in ('try', 'couple', 'cues')})
        files['level%d' % n] = (LEVEL_COMMENT % n, level_symbols(n, L))
    write_files(out, files)

if __name__ == '__main__':
    write()
