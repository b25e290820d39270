#!/usr/bin/env python3
# Writes the layouts of levels 23 to 33 into assets/layout/levels/, with the scene clips only they
# use in levels/scenes_23_to_33.json, and adds their include lines to assets/layout/levels.json.
# make_level_layouts.py runs it at its end; it can also be run alone. Pictures not drawn yet fall
# back to the nearest existing ones.
import collections
from layout_kit import OUT, A, have, pic, img, fill, write_files
from level_table import level, cue_park
from level_hud import hud, panels
import scene_fit

W = [-60, -240, 120, 240]  # a watcher's rect: origin at his feet
HIT = {'name': 'hit', 'symbol': 'lv_hit'}
SCALE = 0.8                # watchers stand 192 units tall
BUSY_FRAMES = 60           # the busy watcher's run: two seconds, then he rests on frame 1 again

S = {}
# The busy fourth watcher of levels 23 to 30: frame 1 idle, frame 2 looking; played from frame 2
# he runs through his busy poses and comes back to rest on frame 1 when the clip wraps.
busy = [pic('watcher4_busy_a', 'watcher4_idle'), pic('watcher4_busy_b', 'watcher4_idle')]
S['lb_watcher_busy'] = {'class': 'BusyWatcher', 'frames': BUSY_FRAMES,
                        'graphics': [img('watcher4_idle', W, 1), img('watcher4_look', W, 2)]
                                    + [img(busy[(i // 6) % 2], W, [3 + i * 6, min(8 + i * 6, BUSY_FRAMES)])
                                       for i in range((BUSY_FRAMES - 2 + 5) // 6)],
                        'children': [HIT]}
# The standing watchers of levels 31 (man1) and 32 (man4): frame 1 idle, frame 2 looking.
for sym, w in (('lb_stand1', 1), ('lb_stand2', 4)):
    S[sym] = {'class': 'StandingWatcher', 'frames': 12,
              'graphics': [img('watcher%d_idle' % w, W, 1), img('watcher%d_look' % w, W, [2, 12])],
              'children': [HIT]}
# A walker's own cue: rests on frame 1 (drawing nothing); played from frame 2 it runs over his
# head and, on its last frame, tells the current level that his turn has come. It stays on that
# frame and moves with him, so the last frame draws nothing either: no bubble over his look or
# his walk back.
CUE = [-50, -40, 100, 80]
S['lb_walker_cue'] = {'class': 'WatchCue', 'frames': 28,
                      'graphics': [img(pic('cue_walk_1', 'cue_think_1'), CUE, [2, 10]),
                                   img(pic('cue_walk_2', 'cue_think_2'), CUE, [11, 19]),
                                   img(pic('cue_walk_3', 'cue_think_3'), CUE, [20, 27])]}
# The walking watchers: frame 1 on his way (or waiting), frame 2 looking; the walk moves the whole
# clip. He is not mirrored, so each has the pose of the way he always walks; the one who goes
# against the last walker is drawn front-on.
def walker(w, way):
    pose = {'left': 'watcher%d_walk_left_a', 'right': 'watcher%d_walk_right_a', 'step': 'watcher%d_step_a'}[way] % w
    sym = 'lb_walker_%d_%s' % (w, way)
    S[sym] = {'class': 'WalkingWatcher', 'frames': 2,
              'graphics': [img(pic(pose, 'watcher%d_idle' % w), W, 1), img('watcher%d_look' % w, W, 2)],
              'children': [HIT, {'name': 'ind_mc', 'symbol': 'lb_walker_cue', 'x': 0, 'y': -278}]}
    return sym
# The exit marks: out of sight beyond each edge, across every walker's path.
S['lb_exit_mark'] = {'class': 'Decoration', 'graphics': [fill([0, 0, 200, 720], '#ffffff00')]}
# Level 32's placed scene pieces, which no code touches.
S['lb_scene_piece'] = {'class': 'Decoration', 'graphics': []}

# Levels 23 to 30 and 32: the revised template (with the busy fourth watcher up to level 30), each
# with its own scene; their spots are in the level table.
LEVELS = {23: 'bg_level1', 24: 'bg_level6', 25: 'bg_level8', 26: 'bg_level9', 27: 'bg_level1', 28: 'bg_level6',
          29: 'bg_level8', 30: 'bg_level9', 32: 'bg_level1'}
# Levels 31 and 33: the walkers' placed spots (where they wait until their first cue); the way each
# walks is in the level table. Level 31's walkers cross the raised walkway behind the couple; level
# 33's couple stands on a high jetty, and its walkers pass in front of it on the beach, drawn above
# it, their feet just above the advert banner that they pass at the bottom centre.
WALKERS = {
    31: dict(bg='bg_level6', walkers={2: (980, 330), 3: (330, 330), 4: (1160, 330)}),
    33: dict(bg='bg_level9', walkers={1: (130, 668), 2: (1150, 668), 3: (380, 668), 4: (990, 668)}),
}
# A walker's pose for the way he walks: the one who goes against the last walker steps front-on.
POSE = {'left': 'left', 'right': 'right', 'against': 'step'}

def under_cue(cx, cy):
    # His head just under his cue; on the ground at the front, never below the screen.
    return cx, min(cy + 30 + 240 * SCALE, 712)

BANNER = (480, 670, 800, 720)        # the advert banner at the bottom centre: left, top, right, bottom
COUPLE = (-96, -190, 156, 80)        # the full-size couple's box around its spot: left, top, right, bottom
HALF, TALL = 60 * SCALE, 240 * SCALE

def clear_spot(cue, couple, box=COUPLE):
    # Where a standing watcher goes for his cue spot: under it, but never with his feet under the
    # advert banner, and never behind the couple (its box about its spot as drawn), which is drawn
    # above him. A graze at the couple's top lifts him a little; more moves him aside to the
    # nearer edge of the couple.
    x, feet = under_cue(*cue)
    if x + HALF > BANNER[0] and x - HALF < BANNER[2] and feet > BANNER[1]:
        feet = BANNER[1] - 2
    l, t, r, b = couple[0] + box[0], couple[1] + box[1], couple[0] + box[2], couple[1] + box[3]
    if x + HALF > l and x - HALF < r and feet > t and feet - TALL < b:
        if feet - t <= 20:
            feet = t
        else:
            x = l - HALF - 2 if x - l < r - x else r + HALF + 2
    return x, feet

def level_clip(n, bg, kids):
    t = level(n)['try']
    return {'class': 'Level%d' % n, 'frames': t, 'labels': {'play': 1, 'try': t},
            'graphics': [img(pic('bg_level%d' % n, bg), [0, 0, 1280, 720])], 'children': kids}

def standing_level(n, bg):
    L = level(n)
    kids = []
    if n == 32:
        kids += [{'name': 'bg_mc', 'symbol': 'lb_scene_piece'},
                 {'name': 'con_mc', 'symbol': 'lb_scene_piece', 'x': 200, 'y': 600},
                 {'name': 'con1_mc', 'symbol': 'lb_scene_piece', 'x': 1000, 'y': 600}]
    for w in range(1, 5):
        x, feet = clear_spot(L['cues'][w - 1], L['couple'], scene_fit.drawn_couple_box(n, L))
        sym = 'lv_watcher_%d' % w
        if w == 4: sym = 'lb_stand2' if n == 32 else 'lb_watcher_busy'
        kids.append({'name': 'man%d' % w, 'symbol': sym, 'x': x, 'y': feet, 'scale': SCALE})
    kids.append({'name': 'indicator_mc', 'symbol': 'lv_cue_think' if n % 2 else 'lv_cue_eye', **cue_park()})
    body = hud(n, L['couple'][0])
    return level_clip(n, bg, kids + body + panels())

def walking_level(n, L):
    T = level(n)
    kids, front = [], []
    if T['walks'][0] == 'stands':
        # The standing watcher under the level's watch cue.
        x, feet = under_cue(*T['cues'][0])
        kids.append({'name': 'man1', 'symbol': 'lb_stand1', 'x': x, 'y': feet, 'scale': SCALE})
    walkers = [{'name': 'man%d' % w, 'symbol': walker(w, POSE[T['walks'][w - 1]]), 'x': x, 'y': y, 'scale': SCALE}
               for w, (x, y) in sorted(L['walkers'].items())]
    in_front = n == 33
    if not in_front: kids += walkers
    kids += [{'name': 'bl1', 'symbol': 'lb_exit_mark', 'x': 1390, 'y': 0},
             {'name': 'bl2', 'symbol': 'lb_exit_mark', 'x': -310, 'y': 0},
             {'name': 'indicator_mc', 'symbol': 'lv_cue_think', **cue_park()}]
    body = hud(n, T['couple'][0])
    kids += body[:1]
    if in_front: kids += walkers
    return level_clip(n, L['bg'], kids + body[1:] + panels())

COMMENT = ('Level %d. Stacking, back to front: the scene, the watchers, the watch cue, the couple, the heads-up '
           'display, the input shield, the phase panel, the home dialog and the pause overlay.')
WALK_COMMENT = ('Level %d. Stacking, back to front: the scene, %s, the exit marks bl1 (right) and bl2 (left) beyond '
                'the edges, the watch cue, the couple, %sthe heads-up display, the input shield, the phase panel, '
                'the home dialog and the pause overlay.')

# The watcher symbols these levels place, by name (S gains the walkers as their levels are made).
KNOWN = collections.ChainMap(S, {'lv_watcher_%d' % w: scene_fit.watcher_symbol(w) for w in range(1, 5)})

def write(out=OUT):
    files = {'scenes_23_to_33': ('Scene clips of levels 23 to 33: the busy fourth watcher, the standing watchers '
                               'of levels 31 and 32, the walking watchers with their own cues, the exit marks.', S)}
    for n in range(23, 34):
        if n in WALKERS:
            if n == 31:
                comment = WALK_COMMENT % (n, 'the standing watcher man1 and the walkers man2 to man4', '')
            else:
                comment = WALK_COMMENT % (n, 'nothing else', 'the walkers man1 to man4, ')
            clip = walking_level(n, WALKERS[n])
        else:
            comment, clip = COMMENT % n, standing_level(n, LEVELS[n])
        own = scene_fit.fit(n, level(n), clip['children'], KNOWN)
        files['level%d' % n] = (comment, dict({'level%d' % n: clip}, **own))
    write_files(out, files)

if __name__ == '__main__':
    write()
