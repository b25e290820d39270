# What the level layout generators share: where the assets are, the graphic and text builders, and
# writing layout files with their include lines in assets/layout/levels.json.
import json, os
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets')
OUT = os.path.join(ASSETS, 'layout')
A = 'art/levels/'

def have(name):
    return os.path.exists(os.path.join(ASSETS, A + name + '.svg'))
def pic(name, *fallbacks):
    # The first picture drawn of `name` and its fallbacks; the last fallback when none is.
    for n in (name,) + fallbacks:
        if have(n): return n
    return fallbacks[-1] if fallbacks else name
def img(name, r, frames=None):
    g = {'rect': r, 'image': A + name + '.svg'}
    if frames is not None: g['frames'] = frames
    return g
def fill(r, color, frames=None):
    g = {'rect': r, 'fill': color}
    if frames is not None: g['frames'] = frames
    return g
def text(value, size, color, w, h, align='center', bold=True):
    return {'value': value, 'size': size, 'color': color, 'align': align, 'bold': bold, 'width': w, 'height': h}

def write_files(out, files):
    # files: name -> (comment, symbols); each becomes levels/<name>.json, included once by levels.json.
    for name, (comment, syms) in files.items():
        with open(out + '/levels/%s.json' % name, 'w') as f:
            json.dump({'comment': comment, 'symbols': syms}, f, indent=1)
            f.write('\n')
    index_path = out + '/levels.json'
    with open(index_path) as f:
        index = json.load(f)
    for name in files:
        entry = 'levels/%s.json' % name
        if entry not in index['include']:
            index['include'].append(entry)
    with open(index_path, 'w') as f:
        json.dump(index, f, indent=2)
        f.write('\n')
