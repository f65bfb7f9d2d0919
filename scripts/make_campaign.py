#!/usr/bin/env python3
"""Writes the campaign's roads 5-8, levels 14-40, their item groups, the endless
tracks, the designed win-rate bands and the star rewards of every level into
assets/Data/, keeping every other row and cell as it stands. The tables stay
CR LF, as the table reader needs.

    scripts/make_campaign.py [ASSETS_FOLDER]     (default: assets)

Then check with `mechakart tables check` and measure with `mechakart balance`.
"""
import math
import os
import sys

# ---- Roads ---------------------------------------------------------------

# Control points about this far apart along the loop.
POINT_SPACING = 40.0


def resample(points, spacing=POINT_SPACING):
    """Evenly spaced points along a closed polyline (the first not repeated)."""
    closed = points + [points[0]]
    lengths = [0.0]
    for a, b in zip(closed, closed[1:]):
        lengths.append(lengths[-1] + math.dist(a, b))
    total = lengths[-1]
    count = max(8, round(total / spacing))
    out = []
    segment = 0
    for i in range(count):
        at = total * i / count
        while lengths[segment + 1] < at:
            segment += 1
        a, b = closed[segment], closed[segment + 1]
        span = lengths[segment + 1] - lengths[segment]
        t = 0.0 if span == 0 else (at - lengths[segment]) / span
        out.append(tuple(a[k] + (b[k] - a[k]) * t for k in range(3)))
    return out


def curve(fn, steps=2000):
    return [fn(2.0 * math.pi * i / steps) for i in range(steps)]


def figure_eight(t):
    # Crosses itself at the middle; the loop rises over the far half so that
    # the second pass runs over the first on a bridge 14 units up.
    x = 330.0 * math.sin(t)
    z = 260.0 * math.sin(t) * math.cos(t)
    y = 7.0 * (1.0 + math.cos(t))
    return (x, y, z)


def canyon(t):
    # A long loop with tight bends folded into its sides (no bend tighter
    # than about 100 units, so the walls stay a road's width apart).
    r = 320.0 + 50.0 * math.cos(4.0 * t)
    x = r * math.cos(t)
    z = 0.6 * r * math.sin(t) + 40.0 * math.sin(3.0 * t)
    return (x, 0.0, z)


def speedway(t):
    # A rounded triangle: three long straights and three quick turns.
    r = 420.0 / (1.0 + 0.16 * math.cos(3.0 * t))
    return (r * math.cos(t), 0.0, r * math.sin(t))


def valley(t):
    # A wide ellipse that dips into three hollows and climbs the crests between.
    x = 380.0 * math.cos(t)
    z = 260.0 * math.sin(t)
    y = 16.0 * math.sin(3.0 * t) + 6.0 * math.sin(7.0 * t)
    return (x, y, z)


NEW_ROADS = [
    # id, note, type, shape, model name, scene name
    (5, "Figure eight: crosses over itself on a bridge", "Bridge", figure_eight, "Road5", "Park"),
    (6, "Canyon: tight bends folded into a long loop", "Hairpins", canyon, "Road6", "Canyon"),
    (7, "Speedway: three long straights and quick turns", "Straights", speedway, "Road7", "Airfield"),
    (8, "Valley: three hollows and the crests between", "Dips", valley, "Road8", "Valley"),
]


def number(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def road_content(points):
    return "^".join("*".join(number(v) for v in p) for p in points)


def loop_length(points):
    return sum(math.dist(points[i], points[(i + 1) % len(points)]) for i in range(len(points)))


# ---- Tables ----------------------------------------------------------------


def read_table(path):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8")
    lines = [line for line in text.split("\r\n") if line]
    return lines[0], {line.split(",", 1)[0]: line for line in lines[1:]}


def write_table(path, header, rows):
    def key(row_id):
        return (0, int(row_id)) if row_id.lstrip("-").isdigit() else (1, row_id)

    body = [header] + [rows[k] for k in sorted(rows, key=key)]
    with open(path, "wb") as f:
        f.write(("\r\n".join(body) + "\r\n").encode("utf-8"))


# Item groups for the new roads' characters.
NEW_GROUPS = {
    8: ("Hairpin: coins on the inside line and a peel at the apex",
        "CoinSmall^-12*0*20|CoinSmall^-12*0*28|CoinSmall^-12*0*36|CoinSmall^-12*0*44|BananaPeelBehaviour^0*0*60"
        "|RandomProp^12*0*90^^^0&0|RandomProp^-12*0*90^^^0&0|CoinSmall^12*0*120|CoinSmall^12*0*128"
        "|CoinSmall^12*0*136|NormalCar1^0*0*170|CoinBig^-6*0*200"),
    9: ("Straightaway: speed pads; traffic in two lanes and big coins",
        "SpeedUpProp^0*0*20|NormalCar2^-12*0*60|NormalNPCCar3^12*0*90|CoinBig^0*0*110|CoinBig^0*0*118"
        "|SpeedUpProp^-12*0*150|SpeedUpProp^12*0*150|RandomProp^0*0*190^^^0&0|NormalCar4^0*0*230"
        "|CoinSmall^-9*0*250|CoinSmall^-9*0*258|CoinSmall^-9*0*266"),
    10: ("Bridge: a mine on the deck; boxes on both sides and coins down the middle",
         "RandomProp^-12*0*20^^^0&0|RandomProp^12*0*20^^^0&0|CoinSmall^0*0*40|CoinSmall^0*0*48|CoinSmall^0*0*56"
         "|MineBehaviour^-9*0*80|CoinSmall^0*0*100|CoinSmall^0*0*108|NormalNPCCar1^9*0*140"
         "|CommonProp^0*0*170^^^15&0|BananaPeelBehaviour^12*0*200|CoinSmall^-6*0*220"),
    11: ("Hollow: traffic climbing out of a dip with coins over the crest",
         "NormalCar3^-9*0*30|NormalNPCCar2^9*0*60|CoinSmall^0*0*80|CoinSmall^0*0*88|CoinSmall^0*0*96"
         "|RandomProp^0*0*120^^^0&0|SpeedUpProp^-12*0*150|MineBehaviour^12*0*170|CoinBig^0*0*200"
         "|CoinBig^0*0*208|RandomProp^-12*0*240^^^0&0|RandomProp^12*0*240^^^0&0"),
}

# The road of each level from 14 on and its rule; together with levels 1-13
# every road is raced under all four rules.
LEVEL_PLAN = [
    (14, 4, "Rank"), (15, 5, "DualMeet"), (16, 6, "Rank"), (17, 3, "Weedout"),
    (18, 7, "LimitTime"), (19, 4, "DualMeet"), (20, 5, "Rank"), (21, 8, "DualMeet"),
    (22, 6, "LimitTime"), (23, 7, "Rank"), (24, 4, "Weedout"), (25, 8, "Rank"),
    (26, 5, "LimitTime"), (27, 6, "DualMeet"), (28, 7, "Weedout"), (29, 4, "LimitTime"),
    (30, 8, "Weedout"), (31, 5, "Weedout"), (32, 6, "Weedout"), (33, 7, "DualMeet"),
    (34, 8, "LimitTime"), (35, 1, "Rank"), (36, 2, "LimitTime"), (37, 3, "Rank"),
    (38, 5, "Rank"), (39, 6, "Rank"), (40, 7, "Rank"),
]

ROAD_NAMES = {1: ("Road1", "City"), 2: ("Road2", "Desert"), 3: ("Road3", "Harbor"), 4: ("Road4", "Coast")}
ROAD_GROUPS = {1: [1, 2, 3], 2: [2, 3, 6], 3: [3, 5, 7], 4: [9, 11, 6], 5: [10, 2, 8],
               6: [8, 6, 3], 7: [9, 4, 9], 8: [11, 7, 11]}
# Units a car covers in a second, roughly, to turn a lap into a race time.
CAR_SPEED = 33.0
# The pace of a fast lap, for the clock of the timed levels.
LIMIT_SPEED = 50.0
# Coins a good driver picks up per unit of road, less a third.
COINS_PER_UNIT = 0.02


def opponents(level, rule):
    # The rivals get stronger through the campaign: they start at hero level
    # 3, about the pace of the top Blaze; from level 20 one of a full field
    # of four comes a level higher, faster than any Blaze; from level 32, when a campaign
    # player races Titan, one of every field does, and from level 37 every
    # rival is a level higher again. A dual meet's one rival steps up from
    # level 28 and again from level 37.
    count = 2 if rule == "DualMeet" else (4 if rule == "Weedout" else 3 + (level % 2))
    types = [2, 3, 4, 5, 1]
    start = level % 5
    # The player's own kind never races the player: a field is named
    # without it, so that it stays whole.
    own = design_hero(level) // 100
    chosen = [kind for kind in (types[(start + i) % 5] for i in range(5)) if kind != own][:count]
    base = 4 if level >= 37 else 3
    tiers = [base] * count
    if rule == "DualMeet":
        # The first rival of a dual meet is the one raced.
        tiers[0] = 3 + (level >= 28) + (level >= 37)
    elif (level >= 20 and count == 4) or 32 <= level < 37:
        tiers[-1] = base + 1
    return "|".join(str(kind * 100 + tier) for kind, tier in zip(chosen, tiers))


def star_awards(level):
    # The three star rewards of a level: coins that grow along the campaign,
    # jewels for the second and third star and a stocked prop for the third.
    # About what the next Blaze upgrade costs is earned over the levels
    # before the one it is designed for.
    base = 100 + 25 * (level - 1)
    return (f"1={base},1={base + 100}|2={2 + level // 8},"
            f"1={base + 200}|2={4 + level // 8}|{5 + level % 3}=1")


def level_rows(road_lengths):
    game_levels, level_data = {}, {}
    for level, road, rule in LEVEL_PLAN:
        model, scene = ROAD_NAMES[road]
        length = road_lengths[road]
        laps = max(1, min(4, round(110.0 * CAR_SPEED / length)))
        race_seconds = laps * length / CAR_SPEED
        t = (level - 14) / 26.0
        if rule == "LimitTime":
            # The clock asks for a good pace, and more of it later on.
            use_time = round(laps * length / LIMIT_SPEED * (1.2 - 0.1 * t))
        elif rule == "Weedout":
            use_time = round(28 - 4 * t)
        else:
            use_time = 0
        groups = ROAD_GROUPS[road]
        content = "|".join(str(g) for g in [1] + groups + [4 if level % 2 else 5])
        note = f"{rule} on {model}"
        game_levels[str(level)] = (f"{level},{note},{content},{use_time},{laps if rule != 'Weedout' else 5},"
                                   f"{opponents(level, rule)},{rule},{scene},{model},{road}")
        # Coins along the race: about what a good driver picks up on the
        # lap's length, less a third; an elimination race of the same length
        # pays half as many.
        coins = max(30, 5 * round(COINS_PER_UNIT * laps * length / 5))
        rivals = opponents(level, rule).split("|")
        if rule == "Rank":
            # Among four rivals the first three win; among three, the first two
            # (the player's own hero kind never races against the player).
            real = sum(1 for rival in rivals if int(rival) // 100 != design_hero(level) // 100)
            missions, targets = [2, 3, 5 + level % 3], [3 if real >= 4 else 2, coins, 2 + level % 3]
        elif rule == "DualMeet":
            missions, targets = [3, 7, 8], [coins, 2 + level % 2, 1 + level % 2]
        elif rule == "Weedout":
            missions, targets = [5, 6, 3], [2 + level % 3, 3, coins // 2]
        else:
            missions, targets = [1, 4, 5], [0, 4 - level % 2, 3]
        drops = f"1|{10 + level % 6}|{5 + level % 3}"
        drop_counts = f"{50 + 10 * (level % 10)}|{3 + level // 10}|2"
        level_data[str(level)] = (
            f"{level},{drops},{drop_counts},{'|'.join(map(str, missions))},{'|'.join(map(str, targets))},"
            f"{star_awards(level)},"
            f"LevelIcon{level},{round(140 + 20 * t)},{round(120 - 30 * t)},0,0,{1 if level % 3 == 0 else 0}")
    return game_levels, level_data


# The hero a campaign player drives at each level: the starter, upgraded with
# what the first levels pay (`mechakart campaign` shows when).
def design_hero(level):
    if level <= 1:
        return 101
    if level <= 6:
        return 102
    if level <= 11:
        return 103
    if level <= 17:
        return 104
    if level <= 31:
        return 105
    # Saved up for with the coins once Blaze is at the top: Titan passes the
    # top Blaze at level 4.
    if level <= 36:
        return 204
    return 205


def band_row(level):
    hero = design_hero(level)
    if level <= 5:
        return f"{level},Opening: an average player wins nearly always,{hero},50-100,90-100,80-100"
    if level <= 12:
        return f"{level},Early: the rules and rivals get tougher,{hero},40-100,70-100,80-100"
    if level <= 26:
        return f"{level},Middle: the rivals' heroes level up,{hero},30-100,65-100,80-100"
    return f"{level},Finale: a fast rival in every full field,{hero},20-100,55-100,80-100"


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    data = os.path.join(assets, "Data")

    header, roads = read_table(os.path.join(data, "RoadData.csv"))
    lengths = {}
    for row_id, row in roads.items():
        points = [tuple(map(float, p.split("*"))) for p in row.split(",", 3)[3].split("^")]
        lengths[int(row_id)] = loop_length(points)
    for road, note, kind, shape, model, scene in NEW_ROADS:
        points = resample(curve(shape))
        roads[str(road)] = f"{road},{note},{kind},{road_content(points)}"
        lengths[road] = loop_length(points)
        ROAD_NAMES[road] = (model, scene)
    write_table(os.path.join(data, "RoadData.csv"), header, roads)

    header, groups = read_table(os.path.join(data, "ItemGroupData.csv"))
    for group, (note, content) in NEW_GROUPS.items():
        groups[str(group)] = f"{group},{note},{content}"
    write_table(os.path.join(data, "ItemGroupData.csv"), header, groups)

    game_levels, level_data = level_rows(lengths)
    header, rows = read_table(os.path.join(data, "GameLevelData.csv"))
    rows.update(game_levels)
    write_table(os.path.join(data, "GameLevelData.csv"), header, rows)
    header, rows = read_table(os.path.join(data, "LevelData.csv"))
    rows.update(level_data)
    for level in range(1, 14):
        # The first levels keep their missions and drops; their star rewards
        # follow the campaign's one curve.
        cells = rows[str(level)].split(",")
        cells[5:8] = star_awards(level).split(",")
        rows[str(level)] = ",".join(cells)
    write_table(os.path.join(data, "LevelData.csv"), header, rows)

    header, tracks = read_table(os.path.join(data, "WuJingScenepathData.csv"))
    for track, road in ((5, 7), (6, 8), (7, 5)):
        model, scene = ROAD_NAMES[road]
        lap = lengths[road] / CAR_SPEED
        tracks[str(track)] = (f"{track},{scene},{model},{road},{round(lap * 1.5)},{max(1, round(lap / 25))},"
                              f"{round(lap * 1.1)}")
    write_table(os.path.join(data, "WuJingScenepathData.csv"), header, tracks)

    rows = {str(level): band_row(level) for level in range(1, 41)}
    write_table(os.path.join(data, "BalanceBandData.csv"), "Id,Note,Hero,NoviceWinRate,AverageWinRate,ExpertWinRate",
                rows)
    for road in sorted(lengths):
        print(f"road {road}: {lengths[road]:.0f} units")


if __name__ == "__main__":
    main()
