#!/usr/bin/env python3
"""The layering check on fixture trees: a tree that keeps to the floor plan
passes and shows its graph; a tree with climbing and sideways includes, an
engine file that includes a game header, an area outside the plan, a class on
the ground floor that the plan places above it and a loop fails with the file
(and line) of each.

    check_layers_test.py PATH_OF_check-layers
"""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = None


def run(tree, *options):
    result = subprocess.run([sys.executable, SCRIPT, "--root", os.path.join(HERE, tree), *options],
                            capture_output=True, text=True)
    return result.returncode, result.stdout.splitlines()


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_keeps_to_the_plan_passes_and_shows_its_graph(self):
        code, lines = run("clean")
        self.assertEqual(code, 0, "\n".join(lines))
        self.assertEqual(lines, [
            "Area include graph (area -> areas it includes):",
            "  base -> (nothing)",
            "  object -> base",
            "  input -> object",
            "  language -> base",
            "  gfx -> input object",
            "  engine -> gfx language",
            "  game/language -> base",
            "  game/world -> engine",
            # Movement over the ground floor's interfaces, the in-game screens over movement.
            "  game/nav -> game/world",
            "  game/ingame -> game/nav",
            # language/ names the game's catalogue and the engine's service alike.
            "  game/session -> game/language game/world language",
            "Layers: OK",
        ])

    def test_each_include_that_leaves_the_plan_fails_with_its_file_and_line(self):
        code, lines = run("climbing", "--quiet")
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            'project_qel/src/audio/Mixer.cpp:3: #include "input/Keys.h": '
            "crosses the floor plan sideways (audio may not use input)",
            'project_qel/src/base/Text.h:3: #include "object/Node.h": '
            "climbs the floor plan (base may not use object)",
            'project_qel/src/engine/Root.h:3: #include "session/Game.h": the engine includes a game header',
            'project_qel/src/gfx/Sprite.cpp:3: #include "engine/Root.h": '
            "climbs the floor plan (gfx may not use engine)",
            # The level documents stand over the in-game screens, whose strips their items spawn.
            'project_game/src/ingame/Strip.h:3: #include "editor/Level.h": '
            "climbs the floor plan (game/ingame may not use game/editor)",
            'project_game/src/language/Words.h:2: #include "world/Rock.h": '
            "crosses the floor plan sideways (game/language may not use game/world)",
            # The in-game overlays are menu screens: the menus sit below them.
            'project_game/src/menus/Panel.h:2: #include "overlays/Pause.h": '
            "climbs the floor plan (game/menus may not use game/overlays)",
            'project_game/src/nav/Route.h:3: #include "ship/Ship.h": '
            "climbs the floor plan (game/nav may not use game/ship)",
            "project_game/src/sound: the area sound/ is not in the floor plan",
            'project_game/src/world/Rock.h:3: #include "ship/Ship.h": '
            "climbs the floor plan (game/world may not use game/ship)",
            # A movement class on the ground floor, with nothing it includes amiss.
            "project_game/src/world/Navigator.h: the class Navigator belongs in nav/, not on the ground floor",
            "the area graph has a loop: object -> base -> object",
            "Layers: 12 problem(s)",
        ])


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
