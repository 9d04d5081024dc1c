#!/usr/bin/env python3
"""The layer check on small trees: it passes includes along the layers and
fails, naming file, line and rule, on each one against them."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "check-layers.py")


def run(files):
    """Exit status and messages of the check on a tree of {path: text}."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stderr


class CheckLayersTest(unittest.TestCase):
    def test_includes_along_the_layers_pass(self):
        status, err = run({
            "shell/include/shell/a.h": '#include "scene/b.h"\n#include "kernel/c.h"\n',
            "scene/b.cpp": '#include "anim/x.h"\n#include "foundation/y.h"\n#include <windows.h>\n',
            "setup/s.cpp": '#include <unarj.h>\n#include "unarj/unarj.h"\n#include "foundation/f.h"\n',
            "platform/gdi/g.cpp": '#include "kernel/handles.h"\n#include "host/settings.h"\n',
            "platform/kernel/handles.h": "",
            "platform/host/settings.h": "",
            "tools/mkprop/m.cpp": '#include "anim/property_record.h"\n',
        })
        self.assertEqual((status, err), (0, ""))

    def test_includes_against_the_layers_fail(self):
        cases = [
            ("scene/a.cpp", '#include "shell/blanking_window.h"\n', "scene includes"),
            ("gfx/include/gfx/a.h", '#include <vector>\n#include "anim/stage.h"\n', ":2: gfx"),
            ("kernel/a.cpp", '#include "foundation/list.h"\n', "kernel includes"),
            ("foundation/a.cpp", '#include "kernel/task_kernel.h"\n', "foundation includes"),
            ("unarj/a.cpp", '#include "setup/extraction.h"\n', "unarj includes"),
            ("setup/a.cpp", '#include "scene/smiley_scene.h"\n', "setup includes"),
            ("platform/user/a.cpp", '#include "../../shell/resource_ids.h"\n', "of shell"),
            ("tools/mkprop/a.cpp", '#include "anim/animation.h"\n', "may use only"),
        ]
        for path, text, message in cases:
            with self.subTest(path=path):
                status, err = run({path: text})
                self.assertEqual(status, 1)
                self.assertIn(path + ":", err)
                self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()
