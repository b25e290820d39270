# How the level generators fit the art about the spots the level table gives, on the default
# 1280x720 window: the couple drawn clear of the advert banner and in proportion with its scene,
# each standing watcher on the screen, and tap areas that never overlap, so a tap meant for one
# watcher never reaches another. The spots themselves never move: only the pictures and the tap
# areas drawn about them do.
from layout_kit import img, fill

SCREEN_W = 1280
BANNER = (480, 670, 800, 720)         # the 320x50 advert banner at the bottom centre: left, top, right, bottom
COUPLE_RECT = [-96, -190, 252, 270]   # the couple's pictures about its spot, full size
COUPLE_LIPS_Y = -125                  # where the couple's lips meet, about its spot, full size
COUPLE_POSES = ['couple_idle', 'couple_kiss', 'couple_caught', 'couple_look_up', 'couple_dazed']
WATCHER_HIT = [-60, -240, 120, 240]   # a watcher's tap area (lv_hit) about his feet, in his own units

# Levels whose couple is drawn smaller than full size: where a full-size couple standing on its
# spot would have its feet on or under the banner (13, 16, 21), and where it would stand as tall as
# the scene's buildings (17's lighthouse, 26's fort, whose gate frames it).
COUPLE_SCALE = {13: 0.9, 16: 0.85, 17: 0.85, 21: 0.75, 26: 0.8}


def tidy(v):
    # A number as the layout files write it: two decimals at most, whole numbers without.
    v = round(v, 2)
    return int(v) if v == int(v) else v


def couple_symbol(rect):
    # The couple: one picture per frame (idle, kissing, caught, and the two distraction poses).
    return {'frames': 5, 'stops': [1, 2, 3, 4, 5], 'graphics': [img(n, rect, f) for f, n in enumerate(COUPLE_POSES, 1)]}


def hit_symbol():
    return {'graphics': [fill(WATCHER_HIT, '#ffffff00')]}


def watcher_symbol(w):
    # A standing watcher: idle on frame 1, looking from frame 2.
    return {'class': 'StandingWatcher', 'frames': 12,
            'graphics': [img('watcher%d_idle' % w, WATCHER_HIT, 1), img('watcher%d_look' % w, WATCHER_HIT, [2, 12])],
            'children': [{'name': 'hit', 'symbol': 'lv_hit'}]}


def couple_rect(spot, heart, scale=1.0):
    # The couple's graphic rect about its spot. Drawn smaller, it is raised so its lips meet the
    # heart spot, where the hearts of the kiss rise from. Either way its feet end above the banner.
    x, y, w, h = COUPLE_RECT
    dy = 0.0 if scale == 1 else heart[1] - spot[1] - COUPLE_LIPS_Y * scale
    left, right = spot[0] + x * scale, spot[0] + (x + w) * scale
    if left < BANNER[2] and right > BANNER[0]:
        dy = min(dy, BANNER[1] - spot[1] - (y + h) * scale)
    return [tidy(v) for v in (x * scale, y * scale + dy, w * scale, h * scale)]


def on_screen_x(x, half_width):
    # A standing watcher's x: under his cue spot, moved in just far enough to stay on the screen.
    return x if half_width <= x <= SCREEN_W - half_width else tidy(min(max(x, half_width), SCREEN_W - half_width))


def _stage_hit(x, feet, scale):
    r = WATCHER_HIT
    return [x + r[0] * scale, feet + r[1] * scale, x + (r[0] + r[2]) * scale, feet + (r[1] + r[3]) * scale]


def apart_taps(placed):
    # placed: (number, x, feet, scale) of each standing watcher. Returns the tap area, in his own
    # units, of each watcher whose area had to give way: where two areas overlap, a watcher standing
    # above the other (the overlap shallower than it is wide) gives up the strip over his feet and
    # the other keeps his head; side by side, the overlap is split down its middle.
    boxes = {w: _stage_hit(x, feet, s) for w, x, feet, s in placed}
    for i, (a, *_) in enumerate(placed):
        for b, *_ in placed[i + 1:]:
            A, B = boxes[a], boxes[b]
            ow, oh = min(A[2], B[2]) - max(A[0], B[0]), min(A[3], B[3]) - max(A[1], B[1])
            if ow <= 0 or oh <= 0:
                continue
            if oh < ow:
                upper, lower = (A, B) if A[1] < B[1] else (B, A)
                upper[3] = lower[1]
            else:
                left, right = (A, B) if A[0] < B[0] else (B, A)
                left[2] = right[0] = (right[0] + left[2]) / 2
    out = {}
    for w, x, feet, s in placed:
        box = boxes[w]
        if box != _stage_hit(x, feet, s):
            out[w] = [tidy((box[0] - x) / s), tidy((box[1] - feet) / s), tidy((box[2] - box[0]) / s), tidy((box[3] - box[1]) / s)]
    return out


def hit_placement(rect):
    # The `hit` child that stretches lv_hit over `rect` (in the watcher's units).
    sx, sy = rect[2] / WATCHER_HIT[2], rect[3] / WATCHER_HIT[3]
    return {'name': 'hit', 'symbol': 'lv_hit', 'x': round(rect[0] - WATCHER_HIT[0] * sx, 3),
            'y': round(rect[1] - WATCHER_HIT[1] * sy, 3), 'scaleX': round(sx, 5), 'scaleY': round(sy, 5)}


def with_hit(symbol, rect):
    # A copy of a watcher's symbol whose tap area covers `rect`.
    copy = dict(symbol)
    copy['children'] = [hit_placement(rect) if c.get('name') == 'hit' else c for c in symbol.get('children', [])]
    return copy


def fit(n, table_row, kids, known, shown=4):
    # Fits level n's scene: `kids` are its children as placed (changed here), `known` the symbols
    # its watchers may use, `shown` the watchers its phases show. Returns the symbols of its own it
    # needs besides: the couple drawn at another size, watchers with a tap area that gave way.
    own = {}
    rect = couple_rect(table_row['couple'], table_row.get('heart', [0, 0]), COUPLE_SCALE.get(n, 1.0))
    if rect != COUPLE_RECT:
        couple = next(k for k in kids if k['name'] == 'char_mc')
        couple['symbol'] = 'lv_couple_level%d' % n
        own[couple['symbol']] = couple_symbol(rect)
    standing = []
    for w in range(1, shown + 1):
        m = next(k for k in kids if k['name'] == 'man%d' % w)
        if any(c.get('name') == 'ind_mc' for c in known[m['symbol']].get('children', [])):
            continue  # a walker crosses the scene from beyond its edges
        m['x'] = on_screen_x(m['x'], -WATCHER_HIT[0] * m['scale'])
        standing.append((w, m))
    for w, area in apart_taps([(w, m['x'], m['y'], m['scale']) for w, m in standing]).items():
        m = dict(standing)[w]
        name = '%s_level%d' % (m['symbol'], n)
        own[name] = with_hit(known[m['symbol']], area)
        m['symbol'] = name
    return own


def drawn_couple_box(n, table_row):
    # The couple's box about its spot as fit() draws it: left, top, right, bottom.
    x, y, w, h = couple_rect(table_row['couple'], table_row.get('heart', [0, 0]), COUPLE_SCALE.get(n, 1.0))
    return (x, y, x + w, y + h)
