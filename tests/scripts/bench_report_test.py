"""The README's benchmark tables as scripts/bench_report.py writes them, from a
small results file (bench_results.json beside this one); nothing is run."""

import json
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))

import bench_report as br  # noqa: E402

with open(os.path.join(HERE, "bench_results.json")) as fh:
    RESULTS = json.load(fh)
FIGURES = br.medians(RESULTS)
CONTEXT = RESULTS["context"]

README = """# Game

Prose before.

<!-- bench-report: pairs -->
an old table
<!-- /bench-report: pairs -->

| hand | written |
|---|---|
| kept | as is |
"""


class MediansTest(unittest.TestCase):
    def test_the_median_in_ns_under_the_name_without_its_settings(self):
        cases = [
            ("BM_Fast/8", 1500.0),          # the median, not the mean, in ns
            ("BM_Slow/8", 6.0e6),           # "/iterations:10" dropped from the name
            ("BM_Once", 2.5e9),             # one repetition: its only figure
        ]
        for name, ns in cases:
            with self.subTest(name):
                self.assertAlmostEqual(FIGURES[name], ns)

    def test_a_benchmark_that_failed_gives_no_figure(self):
        self.assertNotIn("BM_Broken", FIGURES)


class FormatTest(unittest.TestCase):
    def test_three_figures_in_a_readable_unit(self):
        cases = [(3.456, "3.46 ns"), (45.67, "45.7 ns"), (999.0, "999 ns"), (1500.0, "1.50 µs"),
                 (6.0e6, "6.00 ms"), (1.258e6, "1.26 ms"), (125.8e6, "126 ms"), (2.5e9, "2.50 s")]
        for ns, text in cases:
            with self.subTest(ns=ns):
                self.assertEqual(br.format_time(ns), text)


class RewriteTest(unittest.TestCase):
    TABLES = {"pairs": [
        br.Row("fast one", "BM_Fast/8", "BM_Slow/8", "slow one"),
        br.Row("per item", "BM_Loop/100", "BM_Fast/8", "fast one", per=100),
        br.Row("alone", "BM_Once"),
    ]}

    def test_rows_in_order_each_beside_its_baseline_with_the_ratio(self):
        out = br.rewrite(README, self.TABLES, FIGURES, CONTEXT)
        body = out.split("<!-- bench-report: pairs -->\n")[1].split("<!-- /bench-report: pairs -->")[0]
        self.assertNotIn("an old table", body)
        self.assertIn("2026-12-26", body)
        self.assertIn("load average 1.5 / 2.0 / 2.5", body)
        self.assertIn("3 repetitions", body)
        rows = [line for line in body.splitlines() if line.startswith("| ") and "---" not in line]
        self.assertEqual(rows, [
            "| benchmark | figure | baseline | figure | ratio |",
            "| fast one | 1.50 µs | slow one | 6.00 ms | 0.00025x |",
            "| per item | 3.50 ns | fast one | 15.0 ns | 0.233x |",
            "| alone | 2.50 s | | | |",
        ])

    def test_everything_outside_the_markers_is_left_as_it_was(self):
        out = br.rewrite(README, self.TABLES, FIGURES, CONTEXT)
        head, rest = README.split("an old table\n")
        self.assertTrue(out.startswith(head))
        self.assertTrue(out.endswith(rest))
        self.assertEqual(br.rewrite(out, self.TABLES, FIGURES, CONTEXT), out, "a second report with the same "
                         "figures changes nothing")

    def test_a_row_without_its_figures_stops_the_report(self):
        cases = [
            ("a benchmark not run", [br.Row("x", "BM_Renamed", "BM_Fast/8", "fast")], "BM_Renamed"),
            ("a baseline not run", [br.Row("x", "BM_Fast/8", "BM_Gone", "gone")], "BM_Gone"),
            ("a benchmark that failed", [br.Row("x", "BM_Broken", "BM_Fast/8", "fast")], "BM_Broken"),
        ]
        for what, rows, name in cases:
            with self.subTest(what):
                with self.assertRaises(br.ReportError) as e:
                    br.rewrite(README, {"pairs": rows}, FIGURES, CONTEXT)
                self.assertIn(name, str(e.exception))

    def test_markers_and_declared_tables_must_match(self):
        with self.assertRaises(br.ReportError):
            br.rewrite(README, {"others": self.TABLES["pairs"]}, FIGURES, CONTEXT)
        with self.assertRaises(br.ReportError):
            br.rewrite(README, dict(self.TABLES, more=self.TABLES["pairs"]), FIGURES, CONTEXT)

    def test_ratios_keep_three_figures(self):
        cases = [(1.0, 1.0, "1x"), (3.0, 2.0, "1.5x"), (1.0, 3.0, "0.333x"), (22.345, 1.0, "22.3x"),
                 (1258.0, 1.0, "1,258x"), (1.0, 0.0, "-")]
        for figure, base, text in cases:
            with self.subTest(figure=figure, base=base):
                self.assertEqual(br.format_ratio(figure, base), text)


class DeclaredTablesTest(unittest.TestCase):
    def test_they_name_benchmarks_the_program_has(self):
        bench = os.environ.get("FPS_BENCH")
        if not bench:
            self.skipTest("FPS_BENCH (the benchmark program) not given")
        listed = subprocess.run([bench, "--benchmark_list_tests"], check=True, capture_output=True, text=True)
        have = {br.bench_key(line.strip()) for line in listed.stdout.splitlines() if line.strip()}
        self.assertEqual(sorted(br.needed(br.TABLES) - have), [], "renamed or gone: fix TABLES in the script")


if __name__ == "__main__":
    unittest.main()
