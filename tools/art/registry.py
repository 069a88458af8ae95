"""Which function draws which picture name."""

_DRAWINGS = {}


def drawing(*names):
    """Decorator: the function draws these names; it gets the name and returns an svgkit.Svg."""

    def wrap(fn):
        for n in names:
            if n in _DRAWINGS:
                raise ValueError(f"{n} is drawn twice")
            _DRAWINGS[n] = fn
        return fn

    return wrap


def family(prefix, keys, fn):
    """Registers prefix + key for each key, drawn by fn(key)."""
    for k in keys:
        name = prefix + k
        if name in _DRAWINGS:
            raise ValueError(f"{name} is drawn twice")
        _DRAWINGS[name] = (lambda key: (lambda _name: fn(key)))(k)


def button_pair(name, draw):
    """Registers name + "-up" and name + "-down", drawn by draw(down)."""
    drawing(name + "-up")(lambda _n: draw(False))
    drawing(name + "-down")(lambda _n: draw(True))


def names():
    return set(_DRAWINGS)


def draw(name):
    return _DRAWINGS[name](name).render()
