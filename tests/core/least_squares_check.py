"""An independent least-squares adjustment of traverse networks with NumPy.

Reads networks from the file named by the first argument, one block each:
    network ID
    point NAME X Y FIXED          (FIXED 1 for a known point, 0 for a new one)
    angle STATION BACKSIGHT FORESIGHT DEGREES SIGMA_SECONDS   (point indexes)
    distance FROM TO METRES SIGMA_METRES
    end
and writes for each network "m0 ID VALUE", then "point ID INDEX X Y MX MY" per new
point. The angle is the clockwise one from the backsight to the foresight. The
Jacobian is taken by central differences, so that no partial derivative is shared with
the program; the unit-weight deviation scales the cofactors, as in the program.
"""

import math
import sys

import numpy as np


def observations(network, coords):
    values = []
    for station, back, fore, _, _ in network["angles"]:
        bearing_fore = math.atan2(coords[fore][1] - coords[station][1],
                                  coords[fore][0] - coords[station][0])
        bearing_back = math.atan2(coords[back][1] - coords[station][1],
                                  coords[back][0] - coords[station][0])
        values.append(bearing_fore - bearing_back)
    for start, end, _, _ in network["distances"]:
        values.append(math.hypot(coords[end][0] - coords[start][0],
                                 coords[end][1] - coords[start][1]))
    return np.array(values)


def adjust(network):
    points = network["points"]
    free = [k for k, p in enumerate(points) if not p[3]]
    coords = {k: [p[1], p[2]] for k, p in enumerate(points)}
    measured = np.array([math.radians(a[3]) for a in network["angles"]] +
                        [d[2] for d in network["distances"]])
    sigmas = np.array([math.radians(a[4] / 3600.0) for a in network["angles"]] +
                      [d[3] for d in network["distances"]])
    weights = np.diag(1.0 / sigmas ** 2)
    angles = len(network["angles"])
    step = 1e-3
    normal = np.zeros((0, 0))
    for _ in range(50 if free else 0):
        computed = observations(network, coords)
        misclosure = measured - computed
        misclosure[:angles] = (misclosure[:angles] + math.pi) % (2 * math.pi) - math.pi
        jacobian = np.zeros((len(measured), 2 * len(free)))
        for column, (k, axis) in enumerate((k, a) for k in free for a in (0, 1)):
            coords[k][axis] += step
            ahead = observations(network, coords)
            coords[k][axis] -= 2 * step
            behind = observations(network, coords)
            coords[k][axis] += step
            difference = ahead - behind
            difference[:angles] = (difference[:angles] + math.pi) % (2 * math.pi) - math.pi
            jacobian[:, column] = difference / (2 * step)
        normal = jacobian.T @ weights @ jacobian
        correction = np.linalg.solve(normal, jacobian.T @ weights @ misclosure)
        for column, (k, axis) in enumerate((k, a) for k in free for a in (0, 1)):
            coords[k][axis] += correction[column]
        if np.max(np.abs(correction)) < 1e-8:
            break
    residual = observations(network, coords) - measured
    residual[:angles] = (residual[:angles] + math.pi) % (2 * math.pi) - math.pi
    redundancy = len(measured) - 2 * len(free)
    m0 = math.sqrt(residual @ weights @ residual / redundancy)
    cofactors = np.linalg.inv(normal) if free else normal
    rows = []
    for column, k in enumerate(free):
        rows.append((k, coords[k][0], coords[k][1],
                     m0 * math.sqrt(cofactors[2 * column, 2 * column]),
                     m0 * math.sqrt(cofactors[2 * column + 1, 2 * column + 1])))
    return m0, rows


def main():
    network = None
    out = []
    with open(sys.argv[1], encoding="utf-8") as source:
        for line in source:
            words = line.split()
            if not words:
                continue
            if words[0] == "network":
                name = words[1]
                network = {"points": [], "angles": [], "distances": []}
            elif words[0] == "point":
                network["points"].append((words[1], float(words[2]), float(words[3]),
                                          words[4] == "1"))
            elif words[0] == "angle":
                network["angles"].append((int(words[1]), int(words[2]), int(words[3]),
                                          float(words[4]), float(words[5])))
            elif words[0] == "distance":
                network["distances"].append((int(words[1]), int(words[2]),
                                             float(words[3]), float(words[4])))
            elif words[0] == "end":
                m0, rows = adjust(network)
                out.append(f"m0 {name} {m0!r}")
                for k, x, y, mx, my in rows:
                    out.append(f"point {name} {k} {x!r} {y!r} {mx!r} {my!r}")
    print("\n".join(out))


if __name__ == "__main__":
    main()
