#!/usr/bin/env python3
# Writes the levels' layouts (assets/layout/levels.json and assets/layout/levels/*.json) from the
# level table (assets/level_table.json) and the scenes below, drawn with the level art (see
# assets/art/levels/CATALOGUE.md). Edit here and run it again rather than editing the JSON: the
# kiss meter alone has a graphic per frame. `make_level_layouts.py DIR` writes them into DIR
# instead (it must hold a folder levels/), to compare them with the committed ones.
import json, sys
from layout_kit import OUT, img, fill, text
from level_table import level, cue_park
from level_hud import hud, panels
from scene_fit import COUPLE_RECT, couple_symbol, hit_symbol, watcher_symbol, fit

out = sys.argv[1] if len(sys.argv) > 1 else OUT

S = {}
# ---- heads-up display
S['lv_meter'] = {'frames': 100, 'stops': list(range(1, 101)),
                 'graphics': [img('meter_fill', [-125, -14, 3 * f, 28], f) for f in range(2, 101)]}
S['lv_loader'] = {'graphics': [img('meter_frame', [-200, -36, 400, 72])],
                  'children': [{'name': 'loder', 'symbol': 'lv_meter'}]}
S['lv_life'] = {'graphics': [img('life', [-40, -36, 80, 72])]}
S['lv_exlife'] = {'graphics': [img('exlife', [-40, -36, 80, 72])]}
S['lv_home_btn'] = {'graphics': [img('hud_home', [-45, -45, 90, 90])]}
S['lv_mute'] = {'frames': 2, 'stops': [1, 2], 'graphics': [img('hud_mute_on', [-45, -45, 90, 90], 1), img('hud_mute_off', [-45, -45, 90, 90], 2)]}
S['lv_pause_btn'] = {'graphics': [img('hud_pause', [-45, -45, 90, 90])]}
S['lv_tbox'] = {'graphics': [img('timer_box', [-75, -42, 150, 84])]}

# ---- shield, pause overlay, home dialog, phase panel
S['lv_shield'] = {'graphics': [fill([0, 0, 1280, 720], '#ffffff00')]}
S['lv_resume_btn'] = {'graphics': [img('button_resume', [-80, -80, 160, 160])]}
S['lv_pause_overlay'] = {'graphics': [img('pause_overlay', [0, 0, 1280, 720])],
                         'children': [{'name': 'pause_btngea', 'symbol': 'lv_resume_btn', 'x': 640, 'y': 360}]}
S['lv_btn_yes'] = {'graphics': [img('button_yes', [-80, -40, 160, 80])]}
S['lv_btn_no'] = {'graphics': [img('button_no', [-80, -40, 160, 80])]}
S['lv_home_dialog'] = {'graphics': [img('home_dialog', [-280, -170, 560, 340])],
                       'children': [{'name': 'sure', 'symbol': 'AreYouSureLabel', 'x': 0, 'y': -35},
                                    {'name': 'yes_btn', 'symbol': 'lv_btn_yes', 'x': -120, 'y': 100},
                                    {'name': 'no_btn', 'symbol': 'lv_btn_no', 'x': 120, 'y': 100}]}
S['lv_btn_next'] = {'graphics': [img('button_next', [-90, -40, 180, 80])]}
S['lv_phase_panel'] = {'class': 'PhasePanel', 'frames': 2,
                       'graphics': [img('phase_panel', [-300, -210, 600, 420])],
                       'children': [{'name': 'title', 'symbol': 'LevelScoreLabel', 'x': 0, 'y': -115},
                                    {'name': 'score_txt', 'text': text('0', 56, '#ff6f61', 400, 80), 'x': -200, 'y': -60},
                                    {'name': 'next_btn', 'symbol': 'lv_btn_next', 'x': 0, 'y': 130}]}

# ---- made by code
S['heart'] = {'class': 'Decoration', 'graphics': [img('heart', [-30, -27, 60, 54])]}
S['lips'] = {'class': 'Decoration', 'graphics': [img('lips', [-55, -32, 110, 64])]}
S['lips1'] = {'class': 'Decoration', 'graphics': [img('lips1', [-55, -32, 110, 64])]}

# ---- the couple and the watchers (see scene_fit.py for how they are fitted to each scene)
S['lv_couple'] = couple_symbol(COUPLE_RECT)
S['lv_hit'] = hit_symbol()
for w in range(1, 5):
    S['lv_watcher_%d' % w] = watcher_symbol(w)

# ---- watch cues, one of each class
S['lv_cue_eye'] = {'class': 'WatchCue', 'frames': 42,
                   'graphics': [img('cue_eye_closed', [-50, -35, 100, 70], [2, 14]), img('cue_eye_half', [-50, -35, 100, 70], [15, 27]),
                                img('cue_eye_open', [-50, -35, 100, 70], [28, 42])]}
S['lv_cue_ring'] = {'graphics': [img('cue_alert_ring', [-60, -60, 120, 120])]}
S['lv_cue_badge'] = {'graphics': [img('cue_alert', [-40, -40, 80, 80])]}
S['lv_cue_alert'] = {'class': 'WatchCueInLevel', 'frames': 28,
                     'children': [{'name': 'ring', 'symbol': 'lv_cue_ring', 'frames': [2, 28],
                                   'keys': [{'frame': 2, 'scale': 0.5, 'alpha': 1}, {'frame': 28, 'scale': 1.2, 'alpha': 0}]},
                                  {'name': 'badge', 'symbol': 'lv_cue_badge', 'frames': [2, 28],
                                   'keys': [{'frame': 2, 'scale': 0.6}, {'frame': 8, 'scale': 1.1}, {'frame': 12, 'scale': 1}]}]}
S['lv_cue_think'] = {'class': 'WatchCue', 'frames': 28,
                     'graphics': [img('cue_think_1', [-55, -50, 110, 100], [2, 10]), img('cue_think_2', [-55, -50, 110, 100], [11, 19]),
                                  img('cue_think_3', [-55, -50, 110, 100], [20, 28])]}

# ---- distractions (flights in level units)
def looping(name, pics, every, r):
    S[name] = {'frames': every * len(pics),
               'graphics': [img(p, r, [i * every + 1, (i + 1) * every]) for i, p in enumerate(pics)]}
looping('lv_gull_fly', ['gull_wings_up', 'gull_wings_down'], 3, [-70, -45, 140, 90])
looping('lv_ball_spin', ['ball_a', 'ball_b'], 2, [-45, -45, 90, 90])
looping('lv_frisbee_spin', ['frisbee_a', 'frisbee_b'], 3, [-50, -25, 100, 50])
S['lv_gull_arrival'] = {'class': 'GullArrival', 'frames': 8, 'stops': [8],
                        'graphics': [img('gull_squawk', [-50, -100, 100, 100], [1, 7]), img('gull_stand', [-50, -100, 100, 100], 8)]}

def keys(points):
    return [{'frame': f, 'x': x, 'y': y} for f, x, y in points]

# Each flight's fly-off starts on the level's fly-off frame.
FLY_OFF = {n: level(n)['distraction']['flyOff'] for n in (1, 8, 9)}
S['lv_distraction_1'] = {'class': 'FlyingGull', 'frames': 87, 'children': [
    {'name': 'flyin', 'symbol': 'lv_gull_fly', 'frames': [1, 58],
     'keys': keys([(1, 1400, 180), (3, 1400, 180), (30, 1000, 330), (58, 712, 400)])},
    {'name': 'arrival', 'symbol': 'lv_gull_arrival', 'frames': [59, 60], 'x': 712, 'y': 432},
    {'name': 'flyoff', 'symbol': 'lv_gull_fly', 'frames': [FLY_OFF[1], 87],
     'keys': keys([(FLY_OFF[1], 712, 400), (75, 300, 220), (87, -160, 120)])}]}
S['lv_distraction_6'] = {'class': 'WatchingPelican', 'frames': 3,
                         'graphics': [img(n, [-70, -200, 140, 200], f) for f, n in enumerate(['pelican_rest', 'pelican_watch', 'pelican_spot'], 1)]}
S['lv_distraction_8'] = {'class': 'FlyingBall', 'frames': 90, 'children': [
    {'name': 'ball', 'symbol': 'lv_ball_spin',
     'keys': keys([(1, 1400, 640), (3, 1400, 640), (36, 1050, 200), (68, 700, 430), (FLY_OFF[8], 700, 430), (80, 350, 250), (90, -120, 300)])}]}
S['lv_distraction_9'] = {'class': 'FlyingFrisbee', 'frames': 119, 'children': [
    {'name': 'frisbee', 'symbol': 'lv_frisbee_spin',
     'keys': keys([(1, -140, 300), (3, -140, 300), (45, 250, 340), (84, 560, 420), (FLY_OFF[9], 560, 420), (100, 950, 300), (119, 1420, 160)])}]}

# ---- the four scenes: each level's watch cue clip and where its distraction is placed
LEVELS = {
    1: dict(cue='lv_cue_eye', bird=(0, 0)),
    6: dict(cue='lv_cue_alert', bird=(550, 600)),
    8: dict(cue='lv_cue_think', bird=(0, 0)),
    9: dict(cue='lv_cue_eye', bird=(0, 0)),
}
SCALE = 0.8  # watchers stand 192 units tall

files = {'common': S}
for n, L in LEVELS.items():
    T = level(n)
    c = T['couple']
    kids = []
    for w in range(1, 5):
        cx, cy = T['cues'][w - 1]
        # His head just under his cue; on the ground at the front, never below the screen.
        feet = min(cy + 30 + 240 * SCALE, 712)
        p = {'name': 'man%d' % w, 'symbol': 'lv_watcher_%d' % w, 'x': cx, 'y': feet, 'scale': SCALE}
        if n == 1 and w == 4: p['visible'] = False
        kids.append(p)
    kids.append({'name': 'indicator_mc', 'symbol': L['cue'], **cue_park()})
    # The countdown text waits above the screen, out of sight, until the chain brings it in.
    kids += hud(n, c[0]) + panels(timer_y=-80, over_shield=[
        {'name': 'bird_mc', 'symbol': 'lv_distraction_%d' % n, 'x': L['bird'][0], 'y': L['bird'][1]}])
    own = fit(n, T, kids, S, shown=3 if n == 1 else 4)
    files['level%d' % n] = dict({'level%d' % n: {
        'class': 'Level%d' % n, 'frames': T['try'], 'labels': {'play': 1, 'try': T['try']},
        'graphics': [img('bg_level%d' % n, [0, 0, 1280, 720])], 'children': kids}}, **own)

COMMENTS = {
    'common': 'What the level scenes share: the heads-up display, the shield, the panels and dialogs, the couple, '
              'the watchers, the watch cues, hearts and lips, and the distractions with their flights.',
}
LEVEL_COMMENT = ('Level %d. Stacking, back to front: the scene, the watchers, the watch cue, the couple, the heads-up '
                 'display, the input shield, the distraction (above the shield, so it can be tapped away until it '
                 'flies off), the phase panel, the home dialog and the pause overlay.')
for name, syms in files.items():
    comment = COMMENTS.get(name) or LEVEL_COMMENT % int(name[5:])
    with open(out + '/levels/%s.json' % name, 'w') as f:
        json.dump({'comment': comment, 'symbols': syms}, f, indent=1)
        f.write('\n')
with open(out + '/levels.json', 'w') as f:
    json.dump({'comment': "The levels' layouts and scene clips.", 'include': ['levels/%s.json' % n for n in files], 'symbols': {}}, f, indent=2)
    f.write('\n')

# The plain four-phase levels have their own module, which adds its files to the index above.
import level_layouts_2_to_14
level_layouts_2_to_14.write(out)

# Levels 15 to 22 likewise.
import level_layouts_15_to_22
level_layouts_15_to_22.write(out)

# Levels 23 to 33 have their own module as well.
import level_layouts_23_to_33
level_layouts_23_to_33.write(out)
