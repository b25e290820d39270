# The children every level's layout shares, placed where the level table says: the couple with the
# kiss meter and the lives in front of the scene, then the buttons, the countdown, the input shield,
# the phase panel, the home dialog and the pause overlay on top.
from layout_kit import text
from level_table import extras, parked, hidden

def hud(n, couple_x):
    # Level n's extra life only where the level table gives it extras.
    kids = [{'name': 'char_mc', 'symbol': 'lv_couple', 'x': couple_x, 'y': 960},
            {'name': 'Loader_Mc', 'symbol': 'lv_loader', **parked('Loader_Mc')},
            {'name': 'life1', 'symbol': 'lv_life', **parked('life1'), 'scale': 0.9},
            {'name': 'life2', 'symbol': 'lv_life', **parked('life2'), 'scale': 0.9},
            {'name': 'life3', 'symbol': 'lv_life', **parked('life3'), 'scale': 0.9}]
    if extras(n):
        kids.append({'name': 'exlife', 'symbol': 'lv_exlife', 'x': 740, 'y': 160, 'scale': 0.9, 'visible': False})
    return kids

def panels(timer_y=None, over_shield=()):
    # timer_y: where the countdown waits before the first phase, when not at its parked spot.
    # over_shield: children stacked between the input shield and the phase panel (a distraction).
    timer = {'name': 'timer_txt', 'text': text('60', 40, '#fffaf0', 120, 75.5), **parked('timer_txt')}
    if timer_y is not None: timer['y'] = timer_y
    return ([{'name': 'home_mc', 'symbol': 'lv_home_btn', **parked('home_mc')},
             {'name': 'mute_mc', 'symbol': 'lv_mute', **parked('mute_mc')},
             {'name': 'pause_mc', 'symbol': 'lv_pause_btn', **parked('pause_mc')},
             {'name': 'tbox', 'symbol': 'lv_tbox', **parked('tbox')},
             # The countdown's box is centred on the face of the timer box (its shadow below).
             timer,
             {'name': 'action_mc', 'symbol': 'lv_shield'}]
            + list(over_shield)
            + [{'name': 'level_pan', 'symbol': 'lv_phase_panel', **hidden('level_pan')},
               {'name': 'home_p', 'symbol': 'lv_home_dialog', **hidden('home_p')},
               {'name': 'pauseBg_mc', 'symbol': 'lv_pause_overlay', 'visible': False}])
