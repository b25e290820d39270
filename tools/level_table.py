# The level table, assets/level_table.json, as the layout generators read it: each level's facts
# (its try frame, the couple's and the watch cues' spots, its distraction) and where the heads-up
# display, the dialogs and the resting watch cue stand. The game reads the same file; edit it there, not here.
import json, os
from layout_kit import ASSETS

with open(os.path.join(ASSETS, 'level_table.json')) as f:
    TABLE = json.load(f)

def level(n):
    return TABLE['levels'][n - 1]

def extras(n):
    # Hearts, lips and the extra life; a level without them says "extras": false.
    return level(n).get('extras', True)

def cue_park():
    # The watch cue as the layout places it: where it rests between cues, off the scene.
    x, y = TABLE['cuePark']
    return {'x': x, 'y': y}

def parked(child):
    # A heads-up display child as the layout places it: above the screen, at its x in play.
    x, y = TABLE['hud'][child]
    return {'x': x, 'y': -y}

def hidden(dialog):
    # A dialog as the layout places it: below the screen until it is shown.
    x, y = TABLE['dialogs'][dialog]['hidden']
    return {'x': x, 'y': y}
