#!/usr/bin/env python3
"""Writes the five maps under assets/maps/ from the city layouts below.

Run it after changing a layout; the game reads only the JSON it writes, and
checks it at start-up (MapLoader). Same input, same files: no randomness
except a fixed-seed generator for building heights and props.
"""
import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "maps")

CLEAR = 1.6  # nodes stay this far from any wall, a bit more than the agent radius
# The camera looks down from behind the user at a slant, so anything a unit
# taller than a character (2) hides one standing just behind it: such
# buildings go on the see-through layer. Lower things (ponds, stalls, wrecks)
# never cover a whole character.
SEE_THROUGH_FROM = 3.0


def r2(v):
    return round(v, 2)


def box(cx, cz, sx, sz, yaw=0.0):
    return {"center": [r2(cx), r2(cz)], "size": [r2(sx), r2(sz)], "yaw": r2(yaw)}


def to_local(b, p):
    a = math.radians(b["yaw"])
    c, s = math.cos(a), math.sin(a)
    dx, dz = p[0] - b["center"][0], p[1] - b["center"][1]
    return dx * c - dz * s, dx * s + dz * c


def from_local(b, x, z):
    a = math.radians(b["yaw"])
    c, s = math.cos(a), math.sin(a)
    return (b["center"][0] + x * c + z * s, b["center"][1] - x * s + z * c)


def inside(b, p, margin):
    lx, lz = to_local(b, p)
    return abs(lx) < b["size"][0] / 2 + margin and abs(lz) < b["size"][1] / 2 + margin


class City:
    def __init__(self, name, kind, title, size, ground, street, seed):
        self.name, self.kind, self.title = name, kind, title
        self.size = size
        self.ground, self.street = ground, street
        self.rng = random.Random(seed)
        self.buildings, self.walls, self.deco = [], [], []
        self.blocked = []  # boxes nodes must keep clear of

    # ---- solid things ----
    def building(self, cx, cz, sx, sz, h, color, yaw=0.0, see=None, inside_grow=2.5):
        b = box(cx, cz, sx, sz, yaw)
        b["height"] = r2(h)
        b["color"] = color
        if see is None:
            see = h >= SEE_THROUGH_FROM
        b["seeThrough"] = see
        if see:
            b["inside"] = box(cx, cz, sx + 2 * inside_grow, sz + 2 * inside_grow, yaw)
        self.buildings.append(b)
        self.blocked.append(b)
        return b

    def wall(self, name, cx, cz, sx, sz, h, color, yaw=0.0):
        w = box(cx, cz, sx, sz, yaw)
        w.update({"name": name, "height": r2(h), "color": color})
        self.walls.append(w)
        self.blocked.append(w)
        return w

    def fence_around(self, color, h=1.4):
        hx, hz = self.size[0] / 2, self.size[1] / 2
        t = 1.0
        self.wall("fence_north", 0, hz - t / 2, self.size[0], t, h, color)
        self.wall("fence_south", 0, -hz + t / 2, self.size[0], t, h, color)
        self.wall("fence_east", hx - t / 2, 0, t, self.size[1] - 2 * t, h, color)
        self.wall("fence_west", -hx + t / 2, 0, t, self.size[1] - 2 * t, h, color)

    def prop(self, kind, x, z, yaw=0.0, scale=1.0, color="#ffffff"):
        self.deco.append({"type": kind, "pos": [r2(x), r2(z)], "yaw": r2(yaw),
                          "scale": scale if isinstance(scale, (int, float)) else [r2(s) for s in scale],
                          "color": color})

    def road(self, x, z, length, width, yaw=0.0):
        self.prop("road", x, z, yaw, [width, 1, length], self.street)

    # ---- open ground ----
    def free(self, p, margin=CLEAR):
        hx, hz = self.size[0] / 2 - 1.0 - margin, self.size[1] / 2 - 1.0 - margin
        if abs(p[0]) > hx or abs(p[1]) > hz:
            return False
        return not any(inside(b, p, margin) for b in self.blocked)

    def grid_points(self, step, margin=CLEAR):
        pts = []
        hx, hz = self.size[0] / 2, self.size[1] / 2
        z = -hz + step / 2
        while z < hz:
            x = -hx + step / 2
            while x < hx:
                if self.free((x, z), margin):
                    pts.append((x, z))
                x += step
            z += step
        return pts

    @staticmethod
    def spread(cands, count, start=None, keep=()):
        """Farthest-point picks: count points from cands, well apart."""
        chosen = list(keep)
        pool = list(cands)
        if start is not None and not chosen:
            first = min(pool, key=lambda p: (p[0] - start[0]) ** 2 + (p[1] - start[1]) ** 2)
            chosen.append(first)
            pool.remove(first)
        while len(chosen) < count + len(keep) and pool:
            best = max(pool, key=lambda p: min(math.dist(p, c) for c in chosen) if chosen else 0)
            chosen.append(best)
            pool.remove(best)
        return chosen[len(keep):]

    def ring(self, center, count, radii, min_gap, avoid=()):
        out = []
        for r in radii:
            steps = max(6, int(2 * math.pi * r / min_gap))
            off = self.rng.random() * 2 * math.pi
            for i in range(steps):
                a = off + 2 * math.pi * i / steps
                p = (center[0] + r * math.sin(a), center[1] + r * math.cos(a))
                if not self.free(p):
                    continue
                if any(math.dist(p, q) < min_gap for q in list(out) + list(avoid)):
                    continue
                out.append(p)
                if len(out) == count:
                    return out
        raise SystemExit(f"{self.name}: only {len(out)} of {count} free spots around {center}")

    # ---- output ----
    def write(self, move, starts, groups, energy=(), tutorial=None):
        def node(name, p, face=None):
            yaw = 0.0
            if face is not None:
                yaw = math.degrees(math.atan2(face[0] - p[0], face[1] - p[1]))
            return {"name": name, "pos": [r2(p[0]), r2(p[1])], "yaw": r2(yaw % 360)}

        doc = {
            "name": self.name,
            "kind": self.kind,
            "title": self.title,
            "ground": {"size": list(self.size), "color": self.ground, "street": self.street},
            "buildings": self.buildings,
            "walls": self.walls,
            "nodes_MoveAI": [node(f"m_{i}", p) for i, p in enumerate(move)],
            "nodes_StartGame": [node(f"s_{i}", p, (0, 0)) for i, p in enumerate(starts)],
            "nodes_Player": [],
            "energy": [node(f"energy_{i}", p) for i, p in enumerate(energy)],
            "decoration": self.deco,
        }
        for g, (player, zombies) in enumerate(groups):
            zs = []
            for k, z in enumerate(zombies):
                if isinstance(z, str):  # a start node's spot: same spot, same name
                    idx = int(z[2:])
                    zs.append(node(z, starts[idx], player))
                else:
                    zs.append(node(f"z_{g}_{k}", z, player))
            doc["nodes_Player"].append({"name": f"group_{g}", "node_Player": node(f"p_{g}", player, (0, 0)),
                                        "node_Zombie": zs})
        if tutorial:
            doc["tutorial"] = tutorial
        os.makedirs(OUT, exist_ok=True)
        with open(os.path.join(OUT, self.name + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print(f"{self.name}: {len(self.buildings)} buildings, {len(self.walls)} walls, "
              f"{len(move)} roaming, {len(starts)} start, {len(groups)} groups, {len(self.deco)} props")


# ---------------------------------------------------------------------------
# Shared pieces

def fill_block(city, x0, x1, z0, z1, palette, hmin, hmax, lots, gap=3.2, inset=1.2, jitter=0.0, rows=1):
    """Buildings along the longer side of a block, with walkable alleys between."""
    if rows > 1:
        # split the short side into rows first, each filled as a thinner block
        w, d = x1 - x0, z1 - z0
        across_z = w >= d
        span = (d if across_z else w) / rows
        for r in range(rows):
            a = (z0 if across_z else x0) + r * span
            inner0 = a + (0 if r == 0 else gap / 2)
            inner1 = a + span - (0 if r == rows - 1 else gap / 2)
            if across_z:
                fill_block(city, x0, x1, inner0, inner1, palette, hmin, hmax, lots, gap, inset, jitter)
            else:
                fill_block(city, inner0, inner1, z0, z1, palette, hmin, hmax, lots, gap, inset, jitter)
        return
    w, d = x1 - x0, z1 - z0
    along_x = w >= d
    length = w if along_x else d
    n = lots
    lot = (length - 2 * inset - gap * (n - 1)) / n
    for i in range(n):
        a0 = (x0 if along_x else z0) + inset + i * (lot + gap)
        c = a0 + lot / 2
        depth = (d if along_x else w) - 2 * inset
        h = city.rng.uniform(hmin, hmax)
        col = city.rng.choice(palette)
        yaw = city.rng.uniform(-jitter, jitter) if jitter else 0.0
        shrink = 0.82 if jitter else 1.0
        if along_x:
            city.building(c, (z0 + z1) / 2, lot * shrink, depth * shrink, h, col, yaw)
        else:
            city.building((x0 + x1) / 2, c, depth * shrink, lot * shrink, h, col, yaw)


def roads_grid(city, xs, zs, width):
    hx, hz = city.size[0] / 2, city.size[1] / 2
    for x in xs:
        city.road(x, 0, city.size[1] - 2, width)
    for z in zs:
        city.road(0, z, city.size[0] - 2, width, 90)
    for x in xs:
        for z in zs:
            city.prop("crossing", x, z, 0, [width, 1, width], "#e8e8e8")
    del hx, hz


def trees(city, x0, x1, z0, z1, count, colors=("#4f9d4a", "#3f8a44", "#67b35a")):
    placed = 0
    tries = 0
    while placed < count and tries < count * 30:
        tries += 1
        p = (city.rng.uniform(x0, x1), city.rng.uniform(z0, z1))
        if not city.free(p, 0.8):
            continue
        city.prop("tree", p[0], p[1], city.rng.uniform(0, 360), r2(city.rng.uniform(0.8, 1.4)),
                  city.rng.choice(colors))
        placed += 1


def lamps_along(city, xs, zs, width, every=16):
    hx, hz = city.size[0] / 2 - 3, city.size[1] / 2 - 3
    for x in xs:
        z = -hz
        while z < hz:
            p = (x + width / 2 + 0.6, z)
            if city.free(p, 0.3):
                city.prop("lamp", p[0], p[1], 270, 1.0, "#f2d27a")
            z += every
    for z in zs:
        x = -hx
        while x < hx:
            p = (x, z + width / 2 + 0.6)
            if city.free(p, 0.3):
                city.prop("lamp", p[0], p[1], 180, 1.0, "#f2d27a")
            x += every


def ensure_rebirth(city, starts, players, need=6):
    """Each user start needs start nodes 20..50 away for rebirths nearby."""
    cands = city.grid_points(4)
    for p in players:
        band = lambda q: 22 < math.dist(p, q) < 48
        while sum(1 for q in starts if band(q)) < need:
            pool = [q for q in cands if band(q) and q not in starts]
            starts.append(max(pool, key=lambda q: min(math.dist(q, o) for o in starts)))
    return starts


def arena_nodes(city, intersections, group_spots, start_count=16, energy_count=6):
    move = [p for p in intersections if city.free(p)]
    extra = city.spread(city.grid_points(6), max(0, 22 - len(move)), keep=move)
    move = move + extra
    starts = city.spread(city.grid_points(4), start_count)
    groups = []
    for g in group_spots:
        spot = min(city.grid_points(2), key=lambda p: math.dist(p, g))
        # Opponents start just past a first weapon's reach (about 5), so a
        # match opens with a few seconds to get going, not a crossfire.
        zombies = city.ring(spot, 10, [9, 11, 13, 15, 17], 3.0)
        groups.append((spot, zombies))
    ensure_rebirth(city, starts, [g[0] for g in groups])
    energy = city.spread(move, energy_count)
    return move, starts, groups, energy


# ---------------------------------------------------------------------------
# Decoration: small props laid last, from a generator of their own, so the
# layout above (and every building, wall and node) stays as it was.

# How much room each prop takes: kept this far from the next prop.
ROOM = {"tree": 1.8, "lamp": 0.7, "bench": 1.2, "mailbox": 0.6, "awning": 2.2, "target": 1.2,
        "fire_barrel": 1.0, "car": 2.4, "hydrant": 0.45, "bin": 0.5, "cone": 0.35, "bush": 0.9,
        "flower_bed": 1.3, "planter": 0.8}
NODE_CLEAR = 1.8  # props stay this far (plus their room) from every node


def sidewalk(width):
    return min(max(width * 0.13, 0.8), 1.4)  # as the street art draws it


class Streets:
    """The roads as the street art lays them: driving lanes between the
    sidewalks, and the squares where two roads cross."""

    def __init__(self, city):
        self.roads = [d for d in city.deco if d["type"] == "road"]
        self.road_boxes = [box(d["pos"][0], d["pos"][1], d["scale"][0], d["scale"][2], d["yaw"])
                           for d in self.roads]
        self.lanes = [box(d["pos"][0], d["pos"][1], d["scale"][0] - 2 * sidewalk(d["scale"][0]), d["scale"][2],
                          d["yaw"]) for d in self.roads]
        self.squares = [box(d["pos"][0], d["pos"][1], d["scale"][0], d["scale"][2])
                        for d in city.deco if d["type"] == "crossing"]

    def in_traffic(self, p, lane_margin=0.0, square_margin=0.0):
        return (any(inside(l, p, lane_margin) for l in self.lanes)
                or any(inside(q, p, square_margin) for q in self.squares))


# Props laid by the older passes (lamps along the streets, trees, mailboxes,
# benches) that must not stand where cars drive.
KERB_LAMP = 0.4  # a lamp's post this far onto the sidewalk from the kerb, its head over the lane
VERGE = 0.35  # anything else moved off a road stands this far past its edge, or mid-sidewalk
OFF_LANES = {"lamp": 0.3, "tree": 0.8, "mailbox": 0.3, "bench": 0.5}  # clearance from walls


def ways_out(streets, kind, p, yaw, depth=3):
    """Spots off the lanes and squares near p, nearest side first, with the yaw to stand at."""
    if not streets.in_traffic(p):
        yield p, yaw
        return
    if depth == 0:
        return
    lane = next((i for i, l in enumerate(streets.lanes) if inside(l, p, 0.0)), None)
    if lane is not None:
        road = streets.road_boxes[lane]
        hw, half_lane = road["size"][0] / 2, streets.lanes[lane]["size"][0] / 2
        x, z = to_local(road, p)
        near = 1 if x >= 0 else -1
        a = math.radians(road["yaw"])
        for side in (near, -near):
            if kind == "lamp":
                # on the sidewalk by the kerb, its arm reaching over the road
                spots = [side * (half_lane + KERB_LAMP)]
                yaw = r2(math.degrees(math.atan2(-side * math.cos(a), side * math.sin(a)))) % 360
            else:
                spots = [side * (hw + VERGE), side * (hw + half_lane) / 2]
            for x in spots:
                yield from ways_out(streets, kind, from_local(road, x, z), yaw, depth - 1)
        return
    # in a square's corner, between two lanes: out by its nearest side
    square = next(q for q in streets.squares if inside(q, p, 0.0))
    x, z = to_local(square, p)
    hx, hz = square["size"][0] / 2, square["size"][1] / 2
    step = KERB_LAMP if kind == "lamp" else VERGE
    if hx - abs(x) < hz - abs(z):
        x = math.copysign(hx + step, x)
    else:
        z = math.copysign(hz + step, z)
    yield from ways_out(streets, kind, from_local(square, x, z), yaw, depth - 1)


def off_the_lanes(city, streets):
    """Lamps, trees, mailboxes and benches standing in a lane or a crossing
    square move to the nearest free spot off it (lamps onto the sidewalk by
    the kerb, the rest just past the road or onto the sidewalk); one with no
    room near is left out. No randomness: the rest of the map stays as it was."""
    kept = []
    for i, d in enumerate(city.deco):
        kind = d["type"]
        if kind not in OFF_LANES or not streets.in_traffic(d["pos"]):
            kept.append(d)
            continue
        for p, yaw in ways_out(streets, kind, tuple(d["pos"]), d["yaw"]):
            p = (r2(p[0]), r2(p[1]))
            crowded = any(o["type"] in ROOM and math.dist(p, o["pos"]) < ROOM[kind] + ROOM[o["type"]]
                          for o in kept + city.deco[i + 1:])
            if city.free(p, OFF_LANES[kind]) and not crowded and not streets.in_traffic(p):
                d["pos"], d["yaw"] = list(p), r2(yaw)
                kept.append(d)
                break
        else:
            print(f"{city.name}: {kind} at {d['pos']} stands in the street with no room off it: left out")
    city.deco[:] = kept


class Dresser:
    """Places props off the roads' lanes, clear of nodes, walls and each other."""

    def __init__(self, city, nodes, seed):
        self.c = city
        self.rng = random.Random(seed)
        self.nodes = list(nodes)
        streets = Streets(city)
        self.streets = streets
        self.roads, self.road_boxes = streets.roads, streets.road_boxes
        # what the older passes laid in the street moves before anything is laid around it
        off_the_lanes(city, streets)
        self.taken = [(tuple(d["pos"]), ROOM[d["type"]]) for d in city.deco if d["type"] in ROOM]

    def fits(self, kind, p, on_street):
        room = ROOM[kind]
        if not self.c.free(p, room * 0.6):
            return False
        if self.streets.in_traffic(p, room, room + 0.3):
            return False
        streets = sum(1 for b in self.road_boxes if inside(b, p, 0.0 if on_street else room))
        if streets != (1 if on_street else 0):
            return False
        if any(math.dist(p, n) < NODE_CLEAR + room for n in self.nodes):
            return False
        return all(math.dist(p, q) >= room + r + 0.3 for q, r in self.taken)

    def place(self, kind, p, yaw, color, on_street=False):
        if not self.fits(kind, p, on_street):
            return False
        self.c.prop(kind, p[0], p[1], yaw % 360, 1.0, color)
        self.taken.append(((r2(p[0]), r2(p[1])), ROOM[kind]))
        return True

    def along_sidewalks(self, kinds, every):
        """Hydrants and bins on the sidewalks, a few metres apart, facing the road."""
        for d, road in zip(self.roads, self.road_boxes):
            w, length = d["scale"][0], d["scale"][2]
            x = w / 2 - sidewalk(w) / 2
            z = -length / 2 + 3 + self.rng.uniform(0, every)
            while z < length / 2 - 3:
                side = self.rng.choice((-1, 1))
                kind, color = self.rng.choice(kinds)
                p = from_local(road, side * x, z)
                self.place(kind, p, d["yaw"] + (270 if side > 0 else 90), color, on_street=True)
                z += every * self.rng.uniform(0.7, 1.3)

    def scatter(self, kinds, x0, x1, z0, z1, count, tries=40):
        placed = 0
        for _ in range(count * tries):
            if placed == count:
                break
            kind, color = self.rng.choice(kinds)
            p = (self.rng.uniform(x0, x1), self.rng.uniform(z0, z1))
            placed += self.place(kind, p, self.rng.choice((0, 90, 180, 270)) + self.rng.uniform(-8, 8), color)
        return placed

    def ring(self, kind, center, radius, count, color, turn=0.0):
        for i in range(count):
            a = math.radians(turn + 360.0 * i / count)
            p = (center[0] + radius * math.sin(a), center[1] + radius * math.cos(a))
            self.place(kind, p, math.degrees(a) + 180, color)


def all_nodes(move, starts, groups, energy=()):
    pts = list(move) + list(starts) + list(energy)
    for player, zombies in groups:
        pts.append(player)
        pts += [starts[int(z[2:])] if isinstance(z, str) else z for z in zombies]
    return pts


BLOOMS = ("#f28ab0", "#f6d55c", "#c58af2", "#ff8a5c")
LEAVES = ("#4f9d4a", "#67b35a")
STREET_KIT = (("hydrant", "#d64545"), ("bin", "#3f7d5a"), ("bin", "#3f7d5a"))


# ---------------------------------------------------------------------------
# FormGamePlay_0: downtown grid around a big open plaza

def downtown():
    c = City("FormGamePlay_0", "arena", "Downtown: towers on a square grid around a wide central plaza",
             (96, 96), "#9ccf7a", "#4a4e5a", 100)
    c.fence_around("#d9d2c3")
    streets = [-24, 0, 24]
    sw = 10
    edges = [-47, -29, -19, -5, 5, 19, 29, 47]
    spans = [(edges[i], edges[i + 1]) for i in range(0, 8, 2)]
    palette = ["#e9a86b", "#7fb2e5", "#f0d480", "#c99ad6", "#8fd1c2", "#ef8f8f"]
    # the plaza is the central four blocks and the crossing between them
    c.prop("plaza", 0, 0, 0, [38, 1, 38], "#d8cbb0")
    c.building(0, 0, 4, 4, 1.2, "#bfd8e8", see=False)  # fountain
    c.prop("fountain", 0, 0, 0, 1.0, "#7cc4f2")
    for (x0, x1) in spans:
        for (z0, z1) in spans:
            if -19 <= x0 <= 5 and -19 <= z0 <= 5:
                continue  # plaza
            lots = 2 if max(x1 - x0, z1 - z0) >= 16 else 1
            fill_block(c, x0, x1, z0, z1, palette, 6, 14, lots)
    roads_grid(c, [-24, 24], [-24, 24], sw)
    for (x, z) in [(-12, -12), (12, -12), (-12, 12), (12, 12)]:
        c.prop("bench", x, z, 45, 1.0, "#8a5a3b")
        trees(c, x - 3, x + 3, z - 3, z + 3, 2)
    lamps_along(c, [-24, 24], [-24, 24], sw)
    inter = [(x, z) for x in streets for z in streets if (x, z) != (0, 0)]
    inter += [(x, z) for x in (-24, 24) for z in (-40, 40)] + [(x, z) for x in (-40, 40) for z in (-24, 24)]
    inter += [(-10, 0), (10, 0), (0, -10), (0, 10)]
    move, starts, groups, energy = arena_nodes(
        c, inter, [(-36, -36), (36, 36), (-36, 36), (36, -36)], start_count=16)
    dress = Dresser(c, all_nodes(move, starts, groups, energy), 200)
    dress.along_sidewalks(STREET_KIT, 8)
    # the plaza: planters round the fountain, flower beds and benches towards its corners
    dress.ring("planter", (0, 0), 6.5, 8, LEAVES[0], 22.5)
    for x, z in ((-15, -15), (15, -15), (-15, 15), (15, 15), (0, -16), (0, 16), (-16, 0), (16, 0)):
        dress.place("flower_bed", (x, z), 90 if x == 0 else 0, BLOOMS[(x + z) // 15 % 4])
    dress.scatter((("planter", LEAVES[1]), ("bench", "#8a5a3b")), -17, 17, -17, 17, 10)
    dress.scatter((("bush", LEAVES[0]), ("bush", LEAVES[1]), ("bin", "#3f7d5a")), -46, 46, -46, 46, 18)
    c.write(move, starts, groups, energy)


# ---------------------------------------------------------------------------
# FormGamePlay_1: old town with a market square, crooked houses and a park

def old_town():
    c = City("FormGamePlay_1", "arena",
             "Old town: crooked houses, a market square with stalls and a park with a pond",
             (100, 100), "#b5d68a", "#8b7d6b", 101)
    c.fence_around("#a78b6a")
    palette = ["#d98c5f", "#e6c27a", "#a9c98e", "#d7a3a3", "#b99ad1", "#e8e0cf"]
    edges = [-49, -33, -24, -6, 4, 22, 31, 49]  # streets at -28.5, -1, 26.5
    spans = [(edges[i], edges[i + 1]) for i in range(0, 8, 2)]
    market = spans[1]  # x in -24..-6, z in 4..22 -> the market square
    park = (spans[2], spans[1])
    for ix, (x0, x1) in enumerate(spans):
        for iz, (z0, z1) in enumerate(spans):
            if (x0, x1) == market and (z0, z1) == spans[2]:
                continue
            if ((x0, x1), (z0, z1)) == park:
                continue
            fill_block(c, x0, x1, z0, z1, palette, 4, 10, 2, gap=3.4, jitter=14, rows=2)
    # market square: stalls in two rows, open middle
    c.prop("plaza", -15, 13, 0, [26, 1, 26], "#d9c7a0")
    for i, x in enumerate((-21, -15, -9)):
        c.building(x, 20, 3, 2, 2.2, ["#e27d60", "#85cdca", "#e8a87c"][i], see=False)
        c.prop("awning", x, 20, 0, [3.4, 1, 2.4], ["#e27d60", "#85cdca", "#e8a87c"][i])
    c.building(-15, 8, 3, 3, 9, "#c9b79c", see=True)  # clock tower
    c.prop("clock", -15, 8, 0, 1.0, "#f4efe4")
    # park with a pond
    c.prop("park", 13, -15, 0, [22, 1, 22], "#8cc66d")
    c.building(13, -15, 8, 5, 0.6, "#6fb6e8", see=False)  # pond with a stone rim
    trees(c, 4, 22, -24, -6, 14)
    for p in [(6, -8), (20, -22)]:
        c.prop("bench", p[0], p[1], 30, 1.0, "#8a5a3b")
    roads_grid(c, [-28.5, -1, 26.5], [-28.5, -1, 26.5], 9)
    lamps_along(c, [-28.5, 26.5], [-28.5, 26.5], 9, every=18)
    xs = [-28.5, -1, 26.5]
    inter = [(x, z) for x in xs for z in xs]
    inter += [(-41, -1), (40, -1), (-1, -41), (-1, 40), (-41, 40), (40, -41)]
    inter += [(-15, 14), (13, -9), (13, -21)]
    move, starts, groups, energy = arena_nodes(
        c, inter, [(-40, -40), (40, 40), (-40, 28), (36, -40)], start_count=16)
    dress = Dresser(c, all_nodes(move, starts, groups, energy), 201)
    dress.along_sidewalks((("hydrant", "#d64545"), ("bin", "#5a6b3f")), 10)
    # the market: planters and flower beds round the square, benches by the clock
    dress.scatter((("planter", LEAVES[0]), ("flower_bed", BLOOMS[0]), ("flower_bed", BLOOMS[1])),
                  -26, -4, 2, 24, 8)
    dress.scatter((("bench", "#8a5a3b"),), -24, -6, 4, 18, 3)
    # the park: beds of flowers and bushes along its paths
    dress.scatter((("flower_bed", BLOOMS[2]), ("bush", LEAVES[1]), ("bush", LEAVES[0])), 4, 22, -24, -6, 8)
    dress.scatter((("bush", LEAVES[0]), ("bush", LEAVES[1])), -48, 48, -48, 48, 14)
    c.write(move, starts, groups, energy)


# ---------------------------------------------------------------------------
# FormGamePlay_2: suburb of low houses and yards around a big park

def suburb():
    c = City("FormGamePlay_2", "arena",
             "Suburb: low houses with fenced front yards on a ring road around a big central park",
             (110, 110), "#a7d98b", "#55595f", 102)
    c.fence_around("#f2efe6")
    roofs = ["#e07a5f", "#81b29a", "#f2cc8f", "#3d8dbf", "#c9a0dc", "#e5989b"]
    # houses in a ring of lots between the ring road (|x|,|z| ~ 24) and the edge road (~44)
    def house(x, z, facing):
        c.building(x, z, 7, 6, c.rng.uniform(3.5, 5.5), c.rng.choice(roofs))
        # a short yard fence in front, open at both ends so the yard stays walkable
        fx, fz = {"n": (0, 5), "s": (0, -5), "e": (5, 0), "w": (-5, 0)}[facing]
        if facing in "ns":
            c.wall(f"yard_{len(c.walls)}", x + fx, z + fz, 5, 0.4, 0.9, "#f7f3ea")
        else:
            c.wall(f"yard_{len(c.walls)}", x + fx, z + fz, 0.4, 5, 0.9, "#f7f3ea")
        # the mailbox out by the street, beside the yard's middle
        sx, sz = (2.8, 0) if facing in "ns" else (0, 2.8)
        c.prop("mailbox", x + fx * 1.3 + sx, z + fz * 1.3 + sz, 0, 1.0, "#d64545")
    for x in (-30, -18, -6, 6, 18, 30):
        house(x, 34, "s")
        house(x, -34, "n")
    for z in (-14, 0, 14):
        house(34, z, "w")
        house(-34, z, "e")
    # corner shops: taller, may fade
    for sx in (-1, 1):
        for sz in (-1, 1):
            c.building(sx * 40, sz * 40, 9, 9, 8.5, "#9aa5b1", see=True)
    # the park: pond, playground, trees
    c.prop("park", 0, 0, 0, [40, 1, 40], "#8fcf6f")
    c.building(-6, 6, 10, 6, 0.6, "#6fb6e8", see=False, yaw=20)  # pond with a stone rim
    c.building(9, -8, 4, 4, 2.5, "#f4a261", see=False)  # playground frame
    c.prop("slide", 9, -8, 0, 1.0, "#e76f51")
    trees(c, -18, 18, -18, 18, 22)
    for r in (-24, 24):
        c.road(r, 0, 58, 8)
        c.road(0, r, 58, 8, 90)
    for r in (-48, 48):
        c.road(r, 0, 104, 7)
        c.road(0, r, 104, 7, 90)
    lamps_along(c, [-24, 24], [-24, 24], 8, every=14)
    inter = [(x, z) for x in (-24, 24) for z in (-24, 0, 24)] + [(x, z) for x in (0,) for z in (-24, 24)]
    inter += [(x, z) for x in (-48, 48) for z in (-48, -20, 20, 48)] + [(x, z) for x in (-20, 20) for z in (-48, 48)]
    inter += [(0, 0), (-12, -12), (12, 12)]
    move, starts, groups, energy = arena_nodes(
        c, inter, [(-48, -48), (48, 48), (-48, 48), (48, -48), (0, -48)], start_count=18)
    dress = Dresser(c, all_nodes(move, starts, groups, energy), 202)
    # a car in the drive beside each house, nose to the street; a bush or bed in each front yard
    cars = ("#e05a47", "#3d8dbf", "#f2cc8f", "#f4f1ea")
    for x in (-30, -18, -6, 6, 18, 30):
        for z, yaw in ((34, 180), (-34, 0)):
            dress.place("car", (x + 6, z + (-1 if z > 0 else 1)), yaw, dress.rng.choice(cars))
            kind = dress.rng.choice(("bush", "flower_bed"))
            dress.place(kind, (x - 1.5, z + (-4 if z > 0 else 4)), 0,
                        LEAVES[0] if kind == "bush" else dress.rng.choice(BLOOMS))
    for z in (-14, 0, 14):
        for x, yaw in ((34, 270), (-34, 90)):
            dress.place("car", (x + (-1 if x > 0 else 1), z + 6), yaw, dress.rng.choice(cars))
    dress.along_sidewalks((("hydrant", "#d64545"), ("bin", "#3f7d5a")), 12)
    # the park: flower beds round the paths, bushes under the trees
    dress.scatter(tuple(("flower_bed", b) for b in BLOOMS[:3]), -18, 18, -18, 18, 8)
    dress.scatter((("bush", LEAVES[0]), ("bush", LEAVES[1]), ("bench", "#8a5a3b")), -19, 19, -19, 19, 10)
    c.write(move, starts, groups, energy)


# ---------------------------------------------------------------------------
# FormZombieCity: a dark, abandoned district of six quarters

def zombie_city():
    c = City("FormZombieCity", "zombieCity",
             "Abandoned district: dark blocks, barricades and wrecked cars in six quarters",
             (100, 100), "#6f7d5c", "#3a3c40", 103)
    c.fence_around("#6b5d4f", h=2.0)
    palette = ["#5d6b74", "#6e5f5a", "#7a7f5e", "#4f5a66", "#84725e"]
    edges = [-49, -31, -21, -5, 5, 21, 31, 49]  # streets at -26, 0, 26
    spans = [(edges[i], edges[i + 1]) for i in range(0, 8, 2)]
    for (x0, x1) in spans:
        for (z0, z1) in spans:
            if (x0, x1) == spans[1] and (z0, z1) == spans[2]:
                continue  # the burnt-out square
            lots = 2 if max(x1 - x0, z1 - z0) >= 16 else 1
            fill_block(c, x0, x1, z0, z1, palette, 5, 12, lots, gap=3.4)
    c.prop("plaza", -13, 13, 0, [16, 1, 16], "#5a5148")
    c.prop("fire_barrel", -13, 13, 0, 1.0, "#e0682f")
    # barricades that narrow the main streets without closing them
    c.wall("barricade_0", -13, 0, 7, 1.0, 1.3, "#8a6d4b", 0)
    c.wall("barricade_1", 13, 26, 7, 1.0, 1.3, "#8a6d4b", 0)
    c.wall("barricade_2", 26, -13, 1.0, 7, 1.3, "#8a6d4b", 0)
    c.wall("barricade_3", -26, 38, 1.0, 6, 1.3, "#8a6d4b", 0)
    for i, (x, z, yaw) in enumerate([(3, -40, 20), (-40, -2, 80), (40, 26, 100), (-2, 38, 160),
                                     (20, 2, 10), (-24, -26, 45)]):
        c.building(x, z, 2.2, 4.4, 1.5, "#7b2f2f", yaw=yaw, see=False)  # wrecked car
        c.prop("wreck", x, z, yaw, 1.0, "#7b2f2f")
    roads_grid(c, [-26, 0, 26], [-26, 0, 26], 10)
    trees(c, -48, 48, -48, 48, 14, colors=("#56603f", "#4b5237", "#6b6a45"))
    xs = [-26, 0, 26]
    inter = [(x, z) for x in xs for z in xs]
    inter += [(x, z) for x in xs for z in (-42, 42)] + [(x, z) for x in (-42, 42) for z in xs]
    move = [p for p in inter if c.free(p)]
    move += c.spread(c.grid_points(6), max(0, 20 - len(move)), keep=move)
    starts = c.spread(c.grid_points(4), 18)
    spots = [min(c.grid_points(2), key=lambda p: math.dist(p, g))
             for g in [(-42, -42), (42, 42), (-42, 42), (42, -42), (0, -42), (0, 42)]]
    ensure_rebirth(c, starts, spots)
    groups = []
    for spot in spots:
        near = sorted(range(len(starts)), key=lambda i: math.dist(starts[i], spot))
        near = [i for i in near if math.dist(starts[i], spot) > 5][:3]
        groups.append((spot, [f"s_{i}" for i in near]))
    dress = Dresser(c, all_nodes(move, starts, groups), 203)
    # left behind: cones round the barricades, bins on the sidewalks, weeds where gardens were
    for w in c.walls:
        if w["name"].startswith("barricade"):
            dress.ring("cone", tuple(w["center"]), 4.6, 6, "#e0782f", 15)
    dress.along_sidewalks((("bin", "#4d5a4c"), ("cone", "#e0782f"), ("hydrant", "#8a3b32")), 11)
    dress.scatter((("bush", "#56603f"), ("bush", "#6b6a45")), -48, 48, -48, 48, 14)
    c.write(move, starts, groups)


# ---------------------------------------------------------------------------
# FormTutorial: a fenced practice yard, a wall that opens, a passage and two gates

def tutorial():
    c = City("FormTutorial", "tutorial",
             "Practice yard: a fenced yard with three practice bots, a wall that opens onto a passage",
             (40, 80), "#a9dc8c", "#c9b48f", 104)
    c.fence_around("#e9dcc4")
    # the yard is z in -39..5; the wall closes its north side except where it opens
    c.wall("yard_wall_west", -12, 5, 14, 1.0, 2.0, "#d4c4a5")
    c.wall("yard_wall_east", 12, 5, 14, 1.0, 2.0, "#d4c4a5")
    # the passage, z in 5..39, between two fences
    c.wall("passage_west", -5.5, 22, 1.0, 34, 1.6, "#e9dcc4")
    c.wall("passage_east", 5.5, 22, 1.0, 34, 1.6, "#e9dcc4")
    c.prop("road", 0, 22, 0, [10, 1, 34], "#c9b48f")
    # beside the passage, never between the camera and the user
    c.building(-13, 22, 12, 30, 5, "#e6b17e", see=False)
    c.building(13, 22, 12, 30, 5, "#8fb8de", see=False)
    c.prop("target", -8, -18, 0, 1.0, "#e05a47")
    c.prop("target", 8, -18, 0, 1.0, "#e05a47")
    trees(c, -18, 18, -38, -30, 5)
    # Near the start, where the camera looks first: fixed spots, no draws
    # from the generator, so the rest of the yard stays as it was.
    for x, yaw in ((-6.5, 90), (6.5, 270)):
        c.prop("lamp", x, -27, yaw, 1.0, "#f2d27a")
        c.prop("bench", x, -35, yaw + 180, 1.0, "#8a5a3b")
    for x, z, col in ((-4.5, -37.5, "#4f9d4a"), (5, -38, "#67b35a"), (-6.5, -20, "#3f8a44"), (6.5, -21, "#4f9d4a")):
        c.prop("tree", x, z, 0, 1.0, col)
    wall = {"name": "obj_Wall_0", "center": [0, 5], "size": [10, 1.0], "yaw": 0, "height": 2.0,
            "color": "#b9a27f"}
    c.blocked.append(box(0, 5, 10, 1.0))
    tut = {
        "wall": wall,
        "passage": box(0, 22, 10, 34),
        "firstGate": dict(box(0, 9, 10, 2), color="#f6c945"),
        # well short of the far fence: past it the character runs straight on
        # while the home scene loads
        "finishGate": dict(box(0, 26, 10, 2), color="#5fd068"),
    }
    move = [(-10, -30), (10, -30), (-10, -12), (10, -12), (0, -2), (0, 14), (0, 28)]
    starts = [(0, -34), (-12, -24), (12, -24), (0, -8)]
    groups = [((0, -32), [(-7, -16), (0, -14), (7, -16)])]
    dress = Dresser(c, all_nodes(move, starts, groups), 204)
    # a garden yard: bushes and flower beds along the fences, planters by the opening,
    # cones marking a practice lane by each side
    for x in (-17.2, 17.2):
        z = -36.5
        while z < 2:
            dress.place("bush", (x + dress.rng.uniform(-0.3, 0.3), z), dress.rng.uniform(0, 360),
                        dress.rng.choice(LEAVES))
            z += dress.rng.uniform(3.2, 4.6)
    for i, x in enumerate((-15, -9.5, 9.5, 15)):
        dress.place("flower_bed", (x, 3.2), 0, BLOOMS[i])
    for x in (-6.6, 6.6):
        dress.place("planter", (x, 3.4), 0, LEAVES[0])
    for x in (-13.5, 13.5):
        for z in (-33, -30, -27, -24, -21):
            dress.place("cone", (x, z), 0, "#f08a3c")
    # a garden border either side of the way up to the wall
    for x in (-11.5, 11.5):
        for z in (-7.5, -3.5, 0.5):
            dress.place("bush", (x, z), dress.rng.uniform(0, 360), dress.rng.choice(LEAVES))
        dress.place("flower_bed", (x + (1 if x < 0 else -1) * 2.6, -5.5), 90, BLOOMS[1 if x < 0 else 2])
    # the trodden way from the start to the opening: flat, so it may pass the nodes
    c.prop("path", 0, -14, 0, [3.2, 1, 37], "#e2d3ac")
    for x, z in ((-15, -38), (15, -38), (-15.5, -11), (15.5, -11)):
        dress.place("flower_bed", (x, z), 0, BLOOMS[(int(x) + int(z)) % 4])
    dress.place("bin", (-8.6, -35), 0, "#3f7d5a")
    dress.place("bin", (8.6, -35), 0, "#3f7d5a")
    c.write(move, starts, groups, (), tut)


if __name__ == "__main__":
    downtown()
    old_town()
    suburb()
    zombie_city()
    tutorial()
