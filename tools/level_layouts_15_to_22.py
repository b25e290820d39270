#!/usr/bin/env python3
# Writes the layouts of levels 15 to 22 into assets/layout/levels/, with the busy fourth watcher
# they share in levels/scenes_15_to_22.json, and adds their include lines to
# assets/layout/levels.json. make_level_layouts.py runs it at its end; it can also be run alone.
# Scenes not drawn yet fall back to earlier ones.
import level_layouts_2_to_14 as P
from layout_kit import write_files
from level_layouts_23_to_33 import clear_spot
from level_table import level
import scene_fit

A = P.A
S = {}
# The busy fourth watcher: rests on frame 1 and looks on frame 2; played from frame 2 he runs
# through his movement (its two poses every 6 frames, two seconds in all) and comes back to rest
# on frame 1 by himself: his class stops only on frame 1 (a stop on frame 2 would hold him in the
# looking pose, where no cue could turn him). Three movements let the scenes differ.
BUSY_END = 62
MOVES = {'jump': ('watcher4_busy_a', 'watcher4_busy_b'), 'stretch': ('watcher4_stretch_a', 'watcher4_stretch_b'),
         'wave': ('watcher4_wave_a', 'watcher4_wave_b')}
for move, poses in MOVES.items():
    S['lt_watcher_busy_' + move] = {
        'class': 'BusyWatcher', 'frames': BUSY_END,
        'graphics': [P.img('watcher4_idle', P.W, 1), P.img('watcher4_look', P.W, 2)]
                    + [P.img(P.pic(poses[i % 2], 'watcher4_idle'), P.W, [f, min(f + 5, BUSY_END)])
                       for i, f in enumerate(range(3, BUSY_END + 1, 6))],
        'children': [P.HIT]}

CUES = ['lv_cue_alert', 'lv_cue_think', 'lv_cue_eye']
FALLBACK = ['bg_level1', 'bg_level6', 'bg_level8', 'bg_level9', 'bg_level10', 'bg_level12', 'bg_level13', 'bg_level14']
LEVELS = range(15, 23)

LEVEL_COMMENT = ('Level %d. Stacking, back to front: the scene, the watchers, the watch cue, the couple, the heads-up '
                 'display (the extra life is raised above everything once it moves), the input shield, the phase '
                 'panel, the home dialog and the pause overlay.')

def write(out=P.OUT):
    files = {'scenes_15_to_22': ('Scene clips of levels 15 to 22: the busy fourth watcher in his three movements.', S)}
    for i, n in enumerate(LEVELS):
        T = level(n)
        couple, cues = T['couple'], T['cues']
        move = ('jump', 'stretch', 'wave')[(n - 15) % 3]
        # Each watcher under his cue spot, clear of the couple and of the advert banner.
        stands = {w: clear_spot(cues[w - 1], couple, scene_fit.drawn_couple_box(n, T)) for w in range(1, 5)}
        L = dict(T, stands=stands, cue=CUES[i % len(CUES)],
                 bg=FALLBACK[i % len(FALLBACK)], symbols={4: 'lt_watcher_busy_' + move})
        files['level%d' % n] = (LEVEL_COMMENT % n, P.level_symbols(n, L, dict(P.KNOWN, **S)))
    write_files(out, files)

if __name__ == '__main__':
    write()
