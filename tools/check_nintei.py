#!/usr/bin/env python3
"""Checks the certification problems of assets/nintei/ with two outside USI
engines, fairy-stockfish (variant shogi) and gpsusi (Debian's fairy-stockfish
and gpsshogi packages; neither is needed by the build or the tests).

  check_nintei.py [--jobs N] [--only jochuban|shuban] [--problems 3,5-9]
                  [--cache FILE] [--book FILE] [OUT]

For each opening and middle-game problem each engine picks its own best move
and evaluates the position after it and after each candidate's first move
(from 先手's side); the problem passes when both engines put the right move
within MARGIN of their own choice, and each wrong candidate lies below the
right move for both engines and by at least WORSE on their average. For each endgame problem
both engines evaluate the position for the side to move; it passes when both
see that side ahead by at least ENDGAME_MIN (or a mate). The report goes to OUT
(standard output when absent). With --book, the engines' line from each
endgame position (the winner's best move and the best defence, twice) is
written as opening-book lines for tools/make_jouseki (book k9r). With --cache,
results are kept in a JSON file by each problem's content and reused.
"""
import argparse, concurrent.futures, json, os, re, subprocess, sys

FAIRY = "/usr/games/fairy-stockfish"
GPS = "/usr/games/gpsusi"
FAIRY_LIMIT = "movetime 5000"
GPS_LIMIT = "byoyomi 4000"
MARGIN = 100        # centipawns the right move may lie below an engine's own choice
WORSE = 150         # centipawns a wrong candidate must lie below the right move (both engines' mean)
ENDGAME_MIN = 1000  # centipawns the endgame side to move must be ahead
MATE = 30000        # a mate counts as this much, less its length


class Engine:
    def __init__(self, command, options, variant=False):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.send("usi")
        self.wait("usiok")
        if variant:
            self.send("setoption name UCI_Variant value shogi")
        for name, value in options.items():
            self.send(f"setoption name {name} value {value}")
        self.send("isready")
        self.wait("readyok")

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def wait(self, prefix):
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the engine ended")
            lines.append(line.rstrip("\n"))
            if lines[-1].startswith(prefix):
                return lines

    def position(self, sfen, moves):
        base = "startpos" if not sfen else "sfen " + sfen
        self.send("position " + base + (" moves " + " ".join(moves) if moves else ""))

    def think(self, sfen, moves, limit):
        """(best move, score for the side to move, principal variation)."""
        self.send("usinewgame")
        self.position(sfen, moves)
        self.send("go " + limit)
        lines = self.wait("bestmove")
        score, pv = None, []
        for line in lines:
            m = re.search(r"score (cp|mate) ([-+]?\d+)", line)
            if not line.startswith("info") or not m or " pv " not in line:
                continue
            if "lowerbound" in line or "upperbound" in line:
                continue
            value = int(m.group(2))
            if m.group(1) == "mate":
                value = MATE - abs(value) if not m.group(2).startswith("-") else -(MATE - abs(value))
            score, pv = value, line.split(" pv ")[1].split()
        best = lines[-1].split()[1]
        if best == "resign":
            score = -MATE
        elif best == "win":
            score = MATE
        elif score is not None and abs(score) > 100000:  # gpsusi's mate scores
            score = MATE if score > 0 else -MATE
        return best, score, pv

    def legal_moves(self, sfen, moves):
        self.position(sfen, moves)
        self.send("go perft 1")
        lines = self.wait("Nodes searched")
        return [line.split(":")[0] for line in lines if re.match(r"^\S+: \d+$", line)]

    def quit(self):
        try:
            self.send("quit")
            self.process.wait(5)
        except Exception:
            self.process.kill()


def engines():
    return {"fairy": Engine([FAIRY], {"Threads": 1, "Hash": 128}, variant=True),
            "gps": Engine([GPS], {"Thread": 1, "Verbose": 0, "BookDepth": 0})}


LIMITS = {"fairy": FAIRY_LIMIT, "gps": GPS_LIMIT}


# ------------------------------------------------------------------ sources

def read_source(path):
    problems = []
    continued = None
    with open(path, encoding="utf-8") as source:
        for number, text in enumerate(source, 1):
            text = text.rstrip("\r\n")
            stripped = text.strip()
            if not stripped or stripped.startswith("#"):
                continue
            if text[0] in " \t":
                continued.extend(stripped.split())
                continue
            words = stripped.split()
            directive, rest = words[0], words[1:]
            continued = None
            if directive == "problem":
                problems.append({"line": number, "title": " ".join(rest), "sfen": None, "moves": [],
                                 "lines": [], "texts": []})
            elif directive == "start":
                problems[-1]["sfen"] = " ".join(rest[1:]) if rest[0] == "sfen" else None
            elif directive == "moves":
                problems[-1]["moves"] = continued = list(rest)
            elif directive in ("answer", "wrong"):
                problems[-1]["lines"].append(list(rest))
                continued = problems[-1]["lines"][-1]
            elif directive == "text":
                problems[-1]["texts"].append(" ".join(rest))
    return problems


# ------------------------------------------------------------------ checks

def for_first_player(engine, sfen, moves, name):
    """Score of the position after `moves` from the view of the side that made the last move."""
    _, score, _ = engine.think(sfen, moves, LIMITS[name])
    return None if score is None else -score


def check_choice(index, problem):
    es = engines()
    try:
        out = {"index": index, "title": problem["title"], "engines": {}}
        for name, engine in es.items():
            best, _, _ = engine.think(problem["sfen"], problem["moves"], LIMITS[name])
            firsts = [line[0] for line in problem["lines"]]
            candidates = [for_first_player(engine, problem["sfen"], problem["moves"] + [move], name)
                          for move in firsts]
            # The engine's own choice is scored the same way as the candidates.
            best_score = candidates[firsts.index(best)] if best in firsts else \
                for_first_player(engine, problem["sfen"], problem["moves"] + [best], name)
            out["engines"][name] = {"best": best, "best_score": best_score, "candidates": candidates,
                                    "first_choice": best == firsts[0],
                                    "margin": max(0, best_score - candidates[0]),
                                    "gaps": [candidates[0] - c for c in candidates[1:]]}
        gaps = [[e["gaps"][k] for e in out["engines"].values()] for k in range(2)]
        out["pass"] = (all(e["margin"] <= MARGIN for e in out["engines"].values()) and
                       all(min(g) > 0 and sum(g) / len(g) >= WORSE for g in gaps))
        return out
    finally:
        for engine in es.values():
            engine.quit()


def check_endgame(index, problem, book):
    es = engines()
    try:
        out = {"index": index, "title": problem["title"], "engines": {}}
        for name, engine in es.items():
            best, score, pv = engine.think(problem["sfen"], problem["moves"], LIMITS[name])
            out["engines"][name] = {"best": best, "score": score, "pv": pv[:6]}
        out["pass"] = all(e["score"] is not None and e["score"] >= ENDGAME_MIN for e in out["engines"].values())
        if book:
            out["book"] = book_line(es, problem)
        return out
    finally:
        for engine in es.values():
            engine.quit()


def book_line(es, problem):
    """The winner's best move and the best defence, twice, by gpsusi; where it
    resigns (it sees the mate), fairy-stockfish's longest resistance."""
    moves = list(problem["moves"])
    line = []
    for _ in range(4):
        legal = es["fairy"].legal_moves(problem["sfen"], moves)
        if not legal:
            break
        best, _, _ = es["gps"].think(problem["sfen"], moves, GPS_LIMIT)
        if best not in legal:
            best, _, _ = es["fairy"].think(problem["sfen"], moves, FAIRY_LIMIT)
        if best not in legal:
            break
        moves.append(best)
        line.append(best)
    return line


# ------------------------------------------------------------------ book lines

PIECES = {"P": "FU", "L": "KY", "N": "KE", "S": "GI", "G": "KI", "B": "KA", "R": "HI", "K": "OU",
          "+P": "TO", "+L": "NY", "+N": "NK", "+S": "NG", "+B": "UM", "+R": "RY"}


def sfen_board(sfen):
    board = {}
    ranks = sfen.split()[0].split("/")
    for r, row in enumerate(ranks, 1):
        f, promoted = 9, False
        for c in row:
            if c == "+":
                promoted = True
            elif c.isdigit():
                f -= int(c)
            else:
                board[(f, r)] = ("+" if promoted else "") + c
                f -= 1
                promoted = False
    return board


START = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1"


def csa_moves(sfen, moves):
    board = sfen_board(sfen or START)
    out = []
    for move in moves:
        to = (int(move[2]), ord(move[3]) - ord("a") + 1)
        if move[1] == "*":
            piece, origin = move[0], "00"
            black = len(out) % 2 == 0 if not sfen or sfen.split()[1] == "b" else len(out) % 2 == 1
            board[to] = piece if black else piece.lower()
        else:
            frm = (int(move[0]), ord(move[1]) - ord("a") + 1)
            piece = board.pop(frm)
            if move.endswith("+"):
                piece = "+" + piece
            board[to] = piece
            origin = f"{frm[0]}{frm[1]}"
        out.append(origin + f"{to[0]}{to[1]}" + PIECES[board[to].upper()])
    return out


def book_text(sources_and_lines):
    """The book source: one line per problem from the even start. A move that
    several lines share carries its level once, the lowest any line gives it
    (make_jouseki refuses a second, different level)."""
    lines = []
    for problem, line in sources_and_lines:
        if problem["sfen"] or not line:
            continue
        words = csa_moves(None, problem["moves"] + line)
        levels = [3] * len(problem["moves"]) + [0] * len(line)
        lines.append((problem["title"], words, levels))
    lowest = {}
    for _, words, levels in lines:
        for i, level in enumerate(levels):
            path = tuple(words[:i + 1])
            lowest[path] = min(level, lowest.get(path, 3))
    text = ["# The book of the endgame certification problems: in each problem's",
            "# position the winner's best move and the best defence, twice, as",
            "# tools/check_nintei.py found them with the outside engines. The play",
            "# that led to the position comes first at level 3 (known, never chosen).",
            "book k9r single", "start even"]
    given = set()
    for title, words, _ in lines:
        text.append(f"# {title}")
        out = []
        for i, word in enumerate(words):
            path = tuple(words[:i + 1])
            out.append(word if path in given else f"{word}/{lowest[path]}")
            given.add(path)
        text.append("line " + " ".join(out[:10]))
        for i in range(10, len(out), 10):
            text.append("     " + " ".join(out[i:i + 10]))
    return "\n".join(text) + "\n"


# ------------------------------------------------------------------ report

def describe_choice(r):
    parts = []
    for name, e in r["engines"].items():
        parts.append(f"{name}: best {e['best']} ({e['best_score']}) candidates {e['candidates']} "
                     f"margin {e['margin']} gaps {e['gaps']}{' first' if e['first_choice'] else ''}")
    return f"jochuban {r['index'] + 1:2d} {'pass' if r['pass'] else 'FAIL'} {r['title']} | " + " | ".join(parts)


def describe_endgame(r):
    parts = [f"{name}: {e['score']} best {e['best']} pv {' '.join(e['pv'])}" for name, e in r["engines"].items()]
    return f"shuban {r['index'] + 1:2d} {'pass' if r['pass'] else 'FAIL'} {r['title']} | " + " | ".join(parts)


def cache_key(kind, problem):
    """Results are kept by the problem's content and the engines' limits, so
    that a run over an edited source checks only what changed."""
    return json.dumps([kind, FAIRY_LIMIT, GPS_LIMIT, problem["sfen"], problem["moves"], problem["lines"]])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out", nargs="?")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--only", choices=["jochuban", "shuban"])
    parser.add_argument("--book")
    parser.add_argument("--problems", help="1-based numbers, e.g. 3,5-9")
    parser.add_argument("--cache", help="a JSON file of earlier results, read and updated")
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "assets", "nintei"))
    args = parser.parse_args()
    wanted = None
    if args.problems:
        wanted = set()
        for part in args.problems.split(","):
            a, _, b = part.partition("-")
            wanted.update(range(int(a), int(b or a) + 1))
    report = [f"# check_nintei.py: fairy-stockfish {FAIRY_LIMIT}, gpsusi {GPS_LIMIT}; margin {MARGIN}, "
              f"wrong candidates below for both engines and {WORSE} below on their mean, endgame at least {ENDGAME_MIN} (mate {MATE})"]
    cache = None
    if args.cache:
        cache = json.load(open(args.cache)) if os.path.exists(args.cache) else {}

    def run(pool, kind, check, problems, *extra):
        chosen = [(i, p) for i, p in enumerate(problems) if not wanted or i + 1 in wanted]
        pending = {i: pool.submit(check, i, p, *extra) for i, p in chosen
                   if cache is None or cache_key(kind, p) not in cache}
        results = []
        for i, p in chosen:
            if i in pending:
                result = pending[i].result()
                if cache is not None:
                    cache[cache_key(kind, p)] = result
            else:
                result = cache[cache_key(kind, p)]
            results.append(dict(result, index=i, title=p["title"]))
        if cache is not None:
            with open(args.cache, "w") as out:
                json.dump(cache, out)
        return results

    with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
        if args.only != "shuban":
            problems = read_source(os.path.join(args.assets, "jochuban.txt"))
            results = run(pool, "choice", check_choice, problems)
            report += [describe_choice(r) for r in results]
            first = {name: sum(r["engines"][name]["first_choice"] for r in results) for name in ("fairy", "gps")}
            report.append(f"jochuban: {sum(r['pass'] for r in results)}/{len(results)} pass; right move the "
                          f"engine's first choice: fairy {first['fairy']}, gps {first['gps']}, both "
                          f"{sum(all(e['first_choice'] for e in r['engines'].values()) for r in results)}")
        if args.only != "jochuban":
            problems = read_source(os.path.join(args.assets, "shuban.txt"))
            results = run(pool, "endgame", check_endgame, problems, True)
            report += [describe_endgame(r) for r in results]
            smallest = min((min(e["score"] for e in r["engines"].values() if e["score"] is not None)
                            for r in results), default=None)
            report.append(f"shuban: {sum(r['pass'] for r in results)}/{len(results)} pass; smallest "
                          f"evaluation of the side to move over both engines: {smallest}")
            if args.book:
                with open(args.book, "w", encoding="utf-8") as book:
                    book.write(book_text([(problems[r["index"]], r.get("book")) for r in results]))
    text = "\n".join(report) + "\n"
    if args.out:
        with open(args.out, "w", encoding="utf-8") as out:
            out.write(text)
    sys.stdout.write(text)


if __name__ == "__main__":
    main()
