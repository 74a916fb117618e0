#!/usr/bin/python3
"""Writes every asset the game loads into one folder: the pictures and avatars the resource
tables name, the sounds, the two fonts, the physics shape file and the window's icon, plus an
optional contact sheet.

Usage: make_assets.py OUT_DIR [--contact-sheet FILE] [--cache DIR] [--only NAME ...]

Each asset is made on its own; one that fails is reported as "asset failed: NAME: reason" and the
run ends with a non-zero status after trying the rest. The output is byte-for-byte repeatable, so
with --cache a whole set made once is kept under a key of everything it is made from (these
scripts, the game's tables, the fonts and the versions of the tools and voices), and the next run
with the same key (another build configuration, a fresh build folder) copies it instead.
"""

import argparse
import hashlib
import os
import shutil
import sys
import subprocess
import tempfile
import time

sys.dont_write_bytecode = True   # the build runs this from the source tree; leave no caches there
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import desktop_art  # noqa: E402
import flags  # noqa: E402
import game_tables  # noqa: E402
import picture_words  # noqa: E402
import pitch_art  # noqa: E402
import sound_art  # noqa: E402
import ui_art  # noqa: E402
import wide_art  # noqa: E402
from art import save_surface  # noqa: E402

# The resource tables, read from the game's own source so they are written only once.
_TABLES = game_tables.resource_tables()
R_IMG = _TABLES["R_Img"]
R_IMG_STADIUM = _TABLES["R_ImgStadium"]
R_IMG_DIAGRAMS = _TABLES["R_ImgDiagrams"]
# Read by name rather than from a table: the progress spinner's sheet, the options gear and the
# expert level's button.
EXTRA_IMG = ["loadding.png", "bt_options.png", "bt_options_click.png", "menu_expert.png", "menu_expertsl.png"]
# The statistics' buttons (Classes/stats/StatsLook.h), read by name too.
EXTRA_IMG += [name for base in ("bt_stats", "bt_close", "bt_export", "bt_chart", "bt_table", "bt_statistics")
              for name in (base + ".png", base + "_click.png")]
# The colour-safe sides' discs (SidePictures) and the options dialog's taller popup.
EXTRA_IMG += ["player1_safe.png", "player2_safe.png", "bg_popup_options.png"]
# The practice pitch's buttons (MenuScreen, PracticeScreen).
EXTRA_IMG += ["bt_practice.png", "bt_practice_click.png", "bt_undo.png", "bt_undo_click.png", "bt_reset.png",
              "bt_reset_click.png"]
R_IMG_AVATAR = _TABLES["R_ImgAvatar"]
R_IMG_AVATAR_VN = _TABLES["R_ImgAvatarVN"]
R_IMG_AVATAR_PRE = _TABLES["R_ImgAvatarPre"]
R_IMG_AVATAR_PRE_VN = _TABLES["R_ImgAvatarPreVN"]
R_IMG_AVATAR_CHAM = _TABLES["R_ImgAvatarCham"]
R_SOUND = _TABLES["R_Sound"]
R_SOUND_ENG = _TABLES["R_SoundEng"]

FONTS = {"fonts/UTM Helve.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
         "fonts/UTM HelveBold.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}
FONT_LICENCE = ("fonts/DejaVu-LICENSE.txt", "/usr/share/doc/fonts-dejavu-core/copyright")
# The window's own icon (GameSession::kWindowIcon in the launcher): the desktop icon's art.
WINDOW_ICON = ("icon.png", 128)
PLIST = _TABLES["R_StringEng"][game_tables.row_names()["Text"]["ShapeFile"]]   # the physics shape file


def _unique(*lists):
    seen, out = set(), []
    for lst in lists:
        for name in lst:
            if name and name not in seen:
                seen.add(name)
                out.append(name)
    return out


def picture_makers():
    """File name -> function returning a cairo surface."""
    B = ui_art
    m = {
        "splash_bg.jpg": B.draw_splash_bg,
        "bg_game.jpg": B.draw_bg_game,
        "bg_lost.jpg": B.draw_bg_lost,
        "bg_formation.png": B.draw_formation_panel,
        "bg_endgame.png": B.draw_endgame,
        "bg_popup.png": B.draw_popup,
        "bg_popup_options.png": lambda: B.draw_popup(440),
        "bg_black_round.png": B.draw_black_round,
        "bg_light.png": B.draw_light,
        "cup.png": lambda: B.draw_trophy("gold"),
        "champion_silver.png": lambda: B.draw_trophy("silver"),
        "champion_copper.png": lambda: B.draw_trophy("bronze"),
        "champion_lose.png": B.draw_champion_lose,
        "brimzel.png": B.draw_brimzel_logo,
        "tavrix.png": B.draw_tavrix_logo,
        "player1.png": lambda: pitch_art.draw_disc("player1.png"),
        "player2.png": lambda: pitch_art.draw_disc("player2.png"),
        "player1_safe.png": lambda: pitch_art.draw_disc("player1_safe.png"),
        "player2_safe.png": lambda: pitch_art.draw_disc("player2_safe.png"),
        "ball.png": pitch_art.draw_ball_picture,
        "frame_ball.png": pitch_art.draw_frame_ball,
        "shadow_ball.png": pitch_art.draw_ball_shadow,
        "shadow_ball_run.png": pitch_art.draw_ball_trail,
        "select_player.png": pitch_art.draw_select_marker,
        "arrow.png": pitch_art.draw_arrow,
        "goal_l.png": lambda: pitch_art.draw_goal(mouth_right=True),
        "goal_r.png": lambda: pitch_art.draw_goal(mouth_right=False),
        "menu_score.png": B.draw_score_board,
        "menu_bg.png": B.draw_menu_bg,
        "menu_player.png": lambda: B.draw_menu_card(False),
        "menu_player_select.png": lambda: B.draw_menu_card(True),
        "menu_line.png": B.draw_menu_line,
        "line_group.png": B.draw_line_group,
        "premier_bg.png": B.draw_premier_bg,
        "champions_round.png": B.draw_champions_round,
        "bg_logo_team.png": B.draw_bg_logo_team,
        "play_contact.png": B.draw_play_contact,
        "select_club.png": B.draw_select_club,
        "loadding.png": B.draw_spinner,
        "rank_one.png": lambda: B.draw_rank("gold"),
        "rank_two.png": lambda: B.draw_rank("silver"),
        "rank_three.png": lambda: B.draw_rank("bronze"),
        "rank_normal.png": lambda: B.draw_rank("plain"),
    }
    for name in pitch_art.STADIUMS:
        m[name] = lambda name=name: pitch_art.draw_stadium(name)
    for i, name in enumerate(R_IMG_DIAGRAMS):
        m[name] = lambda i=i: pitch_art.draw_diagram(i)
    m.update(worded_makers("en"))
    pair = _pair(m)
    B = ui_art
    pair("bt_share.png", "bt_share_sl.png", B.share_button)
    pair("bt_back.png", "bt_back_click.png", lambda p: B.round_button(70, B.BLUE, p, B.back_icon))
    pair("bt_options.png", "bt_options_click.png", lambda p: B.round_button(70, B.BLUE, p, B.gear_icon))
    pair("bt_next.png", "bt_next_click.png", lambda p: B.round_button(60, B.TEAL, p, B.triangle_icon(1)))
    pair("bt_pre.png", "bt_pre_click.png", lambda p: B.round_button(60, B.TEAL, p, B.triangle_icon(-1)))

    for path in all_avatars():
        m[path] = lambda path=path: flags.draw_avatar(path)
    m.update(wide_art.makers())
    return m


def _pair(m):
    def pair(normal, pressed, draw):
        m[normal] = lambda: draw(False)
        m[pressed] = lambda: draw(True)
    return pair


def worded_makers(language):
    """File name -> function returning a cairo surface, for every picture that carries words,
    its words in `language` (picture_words.py)."""
    B = ui_art
    m = {}
    pair = _pair(m)

    def w(key):
        return picture_words.word(key, language)

    def wide(colour, key, size):
        return lambda p: B.button(B.WIDE_W, B.WIDE_H, colour, p, B.label(w(key), size))

    def small(colour, key):
        return lambda p: B.button(110, 50, colour, p, B.label(w(key), 20))
    pair("bt_play_form.png", "bt_play_form_click.png", lambda p: B.button(220, 70, B.GREEN, p, B.label(w("play"), 32)))
    pair("bt_continue.png", "bt_continue_select.png", wide(B.GREEN, "continue", 28))
    pair("bt_accept.png", "bt_accept_select.png", wide(B.GREEN, "accept", 30))
    pair("bt_new.png", "bt_new_select.png", wide(B.ORANGE, "new", 30))
    pair("bt_yes.png", "bt_yes_click.png", lambda p: B.button(150, 60, B.GREEN, p, B.icon_label(B.tick, w("yes"), 26)))
    pair("bt_no.png", "bt_no_click.png", lambda p: B.button(150, 60, B.RED, p, B.icon_label(B.cross, w("no"), 26)))
    pair("bt_popup.png", "bt_popup_sl.png", lambda p: B.button(200, 60, B.BLUE, p, B.label(w("ok"), 28)))
    pair("bt_1_player.png", "bt_1_player_click.png",
         lambda p: B.button(220, 70, B.BLUE, p, B.icon_label(B.person_icon(1), w("one_player"), 24)))
    pair("bt_2_player.png", "bt_2_player_click.png",
         lambda p: B.button(220, 70, B.BLUE, p, B.icon_label(B.person_icon(2), w("two_player"), 24)))
    pair("menu_easy.png", "menu_easysl.png", small(B.GREEN, "easy"))
    pair("menu_normal.png", "menu_normalsl.png", small(B.ORANGE, "normal"))
    pair("menu_hard.png", "menu_hardsl.png", small(B.RED, "hard"))
    pair("menu_expert.png", "menu_expertsl.png", small(B.PURPLE, "expert"))
    # The statistics' buttons.
    pair("bt_stats.png", "bt_stats_click.png", lambda p: B.button(170, 66, B.BLUE, p, B.icon_label(B.chart_icon, w("stats"), 22)))
    pair("bt_close.png", "bt_close_click.png", lambda p: B.button(170, 60, B.RED, p, B.icon_label(B.cross, w("close"), 24)))
    pair("bt_export.png", "bt_export_click.png", lambda p: B.button(200, 60, B.GREEN, p, B.label(w("export"), 24)))
    pair("bt_chart.png", "bt_chart_click.png", lambda p: B.button(170, 60, B.TEAL, p, B.icon_label(B.chart_icon, w("chart"), 22)))
    pair("bt_table.png", "bt_table_click.png", lambda p: B.button(170, 60, B.TEAL, p, B.label(w("table"), 24)))
    pair("bt_statistics.png", "bt_statistics_click.png",
         lambda p: B.button(200, 56, B.BLUE, p, B.icon_label(B.chart_icon, w("statistics"), 20)))
    # The practice pitch's way in (the main menu) and its two buttons.
    pair("bt_practice.png", "bt_practice_click.png", lambda p: B.button(200, 60, B.TEAL, p, B.label(w("practice"), 24)))
    pair("bt_undo.png", "bt_undo_click.png", lambda p: B.button(130, 54, B.BLUE, p, B.label(w("undo"), 20)))
    pair("bt_reset.png", "bt_reset_click.png", lambda p: B.button(130, 54, B.ORANGE, p, B.label(w("reset"), 20)))
    for name in ui_art.BANNERS:
        m[name] = lambda name=name: B.draw_banner(name, language)
    m["premier_logo.png"] = lambda: B.draw_premier_logo(language)
    m["champions_logo.png"] = lambda: B.draw_champions_logo(language)
    m["menu_select_formation.png"] = lambda: B.draw_menu_select_formation(language)
    return m


def language_copies():
    """(file name in the assets, maker) of every language's own copy of a worded picture."""
    copies = []
    for language, folder in sorted(picture_words.LANGUAGES.items()):
        if not folder:
            continue
        for name, maker in sorted(worded_makers(language).items()):
            copies.append((folder + "/" + name, maker))
    return copies


def all_pictures():
    return _unique(R_IMG, R_IMG_STADIUM, R_IMG_DIAGRAMS, EXTRA_IMG, all_avatars(), sorted(wide_art.makers()))


def all_avatars():
    return _unique(R_IMG_AVATAR, R_IMG_AVATAR_VN, R_IMG_AVATAR_PRE, R_IMG_AVATAR_PRE_VN, R_IMG_AVATAR_CHAM)


def all_sounds():
    return _unique(R_SOUND, R_SOUND_ENG)


def _write_plist(out_dir):
    here = os.path.dirname(os.path.abspath(__file__))
    if not os.path.exists(os.path.join(here, "make_plist.py")):
        print("warning: tools/make_plist.py not there yet; %s not written" % PLIST)
        return
    import make_plist
    make_plist.write_plist(os.path.join(out_dir, PLIST))


HERE = os.path.dirname(os.path.abspath(__file__))
GAME_TABLE_SOURCES = ["Classes/resources/ResDefault.cpp", "Classes/resources/ResDefault.h",
                      "Classes/menus/BaseFormationScreen.cpp"]
TOOL_VERSIONS = [["sox", "--version"], ["lame", "--version"], ["espeak-ng", "--version"],
                 ["fluidsynth", "--version"], ["dpkg-query", "-W", "festival", "festvox-us-slt-hts",
                                               "fluid-soundfont-gm", "fonts-dejavu-core", "python3-cairo"]]
CACHE_KEEP = 4  # sets kept in the cache; older ones are removed


def cache_key():
    """A hash of everything the assets are made from."""
    h = hashlib.sha256()
    for name in sorted(os.listdir(HERE)):
        if name.endswith(".py"):
            with open(os.path.join(HERE, name), "rb") as f:
                h.update(name.encode() + b"\0" + f.read())
    root = os.path.dirname(HERE)
    for rel in GAME_TABLE_SOURCES + list(FONTS.values()) + [FONT_LICENCE[1]]:
        path = rel if os.path.isabs(rel) else os.path.join(root, rel)
        with open(path, "rb") as f:
            h.update(rel.encode() + b"\0" + f.read())
    for cmd in TOOL_VERSIONS:
        try:
            p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            h.update(" ".join(cmd).encode() + p.stdout)
        except OSError:
            h.update(" ".join(cmd).encode() + b" missing")
    return h.hexdigest()[:24]


def _copy_tree(src, dst):
    for folder, _, files in os.walk(src):
        rel = os.path.relpath(folder, src)
        os.makedirs(os.path.join(dst, rel), exist_ok=True)
        for name in files:
            shutil.copy2(os.path.join(folder, name), os.path.join(dst, rel, name))


def from_cache(cache, key, out, sheet):
    entry = os.path.join(cache, key)
    if not os.path.exists(os.path.join(entry, ".complete")):
        return False
    _copy_tree(os.path.join(entry, "assets"), out)
    if sheet and os.path.exists(os.path.join(entry, "contact_sheet.png")):
        shutil.copy2(os.path.join(entry, "contact_sheet.png"), sheet)
    return True


def to_cache(cache, key, out, sheet):
    """Keeps the set just made; written aside and renamed, so a half-written entry is never used."""
    os.makedirs(cache, exist_ok=True)
    work = tempfile.mkdtemp(prefix=key + ".part-", dir=cache)
    _copy_tree(out, os.path.join(work, "assets"))
    if sheet and os.path.exists(sheet):
        shutil.copy2(sheet, os.path.join(work, "contact_sheet.png"))
    open(os.path.join(work, ".complete"), "w").close()
    try:
        os.rename(work, os.path.join(cache, key))
    except OSError:  # another run kept the same set first
        shutil.rmtree(work, ignore_errors=True)
    entries = sorted((e for e in os.listdir(cache) if ".part-" not in e),
                     key=lambda e: os.path.getmtime(os.path.join(cache, e)), reverse=True)
    for old in entries[CACHE_KEEP:]:
        shutil.rmtree(os.path.join(cache, old), ignore_errors=True)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out_dir")
    ap.add_argument("--contact-sheet", metavar="FILE", help="also write a PNG showing every picture")
    ap.add_argument("--only", nargs="+", metavar="NAME", help="make only these assets (for work on one)")
    ap.add_argument("--cache", metavar="DIR", help="keep and reuse whole sets of assets here")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args(argv)

    out = args.out_dir
    os.makedirs(out, exist_ok=True)
    key = cache_key() if args.cache and not args.only else None
    if key and from_cache(args.cache, key, out, args.contact_sheet):
        if not args.quiet:
            print("assets: the set %s copied from %s" % (key, args.cache))
        return 0
    wanted = set(args.only) if args.only else None
    makers = picture_makers()
    failures = []
    made = []
    sounds = []
    started = time.time()

    def attempt(name, fn):
        if wanted is not None and name not in wanted:
            return
        try:
            fn()
        except Exception as e:  # report and go on: every broken asset is named in one run
            failures.append(name)
            print("asset failed: %s: %s: %s" % (name, type(e).__name__, e), file=sys.stderr)

    def picture(name):
        if name not in makers:
            raise KeyError("no drawing for this picture")
        surface = makers[name]()
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        save_surface(surface, path)
        made.append((name, surface))

    for name in all_pictures():
        attempt(name, lambda name=name: picture(name))
    for name, maker in language_copies():
        makers[name] = maker
        attempt(name, lambda name=name: picture(name))

    for name, src in FONTS.items():
        def font(name=name, src=src):
            os.makedirs(os.path.join(out, "fonts"), exist_ok=True)
            shutil.copyfile(src, os.path.join(out, name))
        attempt(name, font)
    # the fonts' licence asks for its notice to travel with every copy
    attempt(FONT_LICENCE[0], lambda: shutil.copyfile(FONT_LICENCE[1], os.path.join(out, FONT_LICENCE[0])))

    attempt(PLIST, lambda: _write_plist(out))
    attempt(WINDOW_ICON[0], lambda: desktop_art.write_png(os.path.join(out, WINDOW_ICON[0]), WINDOW_ICON[1]))

    with tempfile.TemporaryDirectory(prefix="brimzel_sounds_") as work:
        for name in all_sounds():
            attempt(name, lambda name=name: (sound_art.make_sound(name, out, work), sounds.append(name)))

    if args.contact_sheet and made:
        import contact_sheet
        attempt(os.path.basename(args.contact_sheet),
                lambda: contact_sheet.write(args.contact_sheet, made))

    if not args.quiet:
        print("assets: %d pictures, %d sounds, fonts and shapes in %s (%.1f s)"
              % (len(made), len(sounds), out, time.time() - started))
    if failures:
        print("assets: %d failed: %s" % (len(failures), ", ".join(failures)), file=sys.stderr)
        return 1
    if key:
        to_cache(args.cache, key, out, args.contact_sheet)
    return 0


if __name__ == "__main__":
    sys.exit(main())
