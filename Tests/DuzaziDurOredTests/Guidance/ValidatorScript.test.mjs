// Tests of the workspace validator script (.zentik/tools/zentik-lint.mjs), run with `node --test`.
// ZENTIK_VALIDATOR_SCRIPT names the script; every run gets its own temporary folder and a bare PATH.

import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";

const SCRIPT =
  process.env.ZENTIK_VALIDATOR_SCRIPT ||
  path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../../Sources/DuzaziDurOred/Guidance/ToolScripts/zentik-lint.mjs");

const TEMPORARY_ROOT = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), "zentik-lint-test-")));
process.on("exit", () => fs.rmSync(TEMPORARY_ROOT, { recursive: true, force: true }));

let folderCount = 0;
function freshFolder() {
  folderCount += 1;
  const folder = path.join(TEMPORARY_ROOT, `case-${folderCount}`);
  fs.mkdirSync(folder);
  return folder;
}

function writeFile(file, text) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, text);
}

// Runs the script in `cwd`. With `fallback` the script checks the JSON itself; `binFolder` is the only PATH entry.
function runScript(args, { cwd, fallback = true, binFolder = freshFolder(), extraEnvironment = {} }) {
  const env = { PATH: binFolder, ...extraEnvironment };
  if (fallback) {
    env.ZENTIK_LINT_JS_FALLBACK = "1";
  }
  const result = spawnSync(process.execPath, [SCRIPT, ...args], { cwd, env, encoding: "utf8" });
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

function page(id, layout) {
  return { id, name: id, type: "page", children: [], authored: { layout } };
}

// A small valid project: one fixed-size page holding one text node.
function validProject() {
  return {
    schemaVersion: "0.1",
    metadata: { title: "Deck" },
    document: {
      pages: ["page-1"],
      nodesById: {
        "page-1": {
          id: "page-1",
          type: "page",
          children: ["title"],
          authored: {
            layout: { x: 0, y: 0, width: { kind: "fixed", value: 1440 }, height: { kind: "fixed", value: 1024 } },
            style: { fill: "#F8FAFC" },
          },
        },
        title: {
          id: "title",
          type: "text",
          parentId: "page-1",
          authored: {
            layout: {
              x: 48,
              y: 48,
              width: { kind: "hug" },
              height: { kind: "hug" },
              positioning: "absolute",
              padding: { top: 0, leading: 0, bottom: 0, trailing: 0 },
            },
            style: { fill: "#0F172A", fontSize: 44, strokeWidth: 1 },
          },
        },
      },
    },
  };
}

// Checks one project file in fallback mode and returns the parsed --json report plus the exit status.
function checkProject(project, extraArgs = []) {
  const folder = freshFolder();
  writeFile(path.join(folder, "deck.zentik"), typeof project === "string" ? project : JSON.stringify(project));
  const run = runScript(["--json", ...extraArgs, "deck.zentik"], { cwd: folder });
  return { status: run.status, output: JSON.parse(run.stdout), stderr: run.stderr };
}

const TITLE = "document.nodesById.title";

const projectCases = [
  { name: "a valid project passes", mutate: () => {}, errors: [], warnings: [] },
  {
    name: "a root that is an array",
    mutate: () => [],
    errors: ["root: must be an object."],
    warnings: [],
  },
  {
    name: "missing header members and document",
    mutate: (p) => ({ metadata: [] }),
    errors: ["schemaVersion: must be present.", "metadata: must be an object.", "document: must be an object."],
    warnings: [],
  },
  {
    name: "pages and node table of the wrong kind",
    mutate: (p) => {
      p.document.pages = {};
      p.document.nodesById = [];
    },
    errors: ["document.pages: must be an array.", "document.nodesById: must be an object."],
    warnings: [],
  },
  {
    name: "a solid fill written as an object",
    mutate: (p) => {
      p.document.nodesById.title.authored.style.fill = { kind: "solid", color: "#FFFFFF" };
    },
    errors: [`${TITLE}.authored.style.fill: solid colors must be plain strings, not { kind, color } objects.`],
    warnings: [],
  },
  {
    name: "a fill of five hex digits",
    mutate: (p) => {
      p.document.nodesById.title.authored.style.fill = "#12345";
    },
    errors: [`${TITLE}.authored.style.fill: must be "#RRGGBB" or "#RRGGBBAA".`],
    warnings: [],
  },
  {
    name: "gradient stops with a paint object as colour and an unsupported stroke kind",
    mutate: (p) => {
      const style = p.document.nodesById.title.authored.style;
      style.fill = { kind: "linearGradient", stops: [{ color: { r: 1 }, location: 0 }], startPoint: {}, endPoint: {} };
      style.stroke = { kind: "pattern" };
    },
    errors: [
      `${TITLE}.authored.style.fill.stops.0.color: must be a plain color string like #RRGGBB or #RRGGBBAA, not a Figma-style paint object.`,
      `${TITLE}.authored.style.stroke.kind: unsupported paint kind "pattern".`,
    ],
    warnings: [],
  },
  {
    name: "a radial gradient without stops, centre and a finite radius",
    mutate: (p) => {
      p.document.nodesById.title.authored.style.fill = { kind: "radialGradient", stops: [], radius: "wide" };
    },
    errors: [
      `${TITLE}.authored.style.fill.stops: gradient must include at least one stop.`,
      `${TITLE}.authored.style.fill.center: must be an object.`,
      `${TITLE}.authored.style.fill.radius: must be a finite number.`,
    ],
    warnings: [],
  },
  {
    name: "an id that differs from its key",
    mutate: (p) => {
      p.document.nodesById.title.id = "heading";
    },
    errors: [`${TITLE}.id: must match nodesById key "title".`],
    warnings: [],
  },
  {
    name: "a parent that does not exist",
    mutate: (p) => {
      p.document.nodesById.title.parentId = "nowhere";
    },
    errors: [
      'document.nodesById.page-1.children.0: child parentId is "nowhere", expected "page-1".',
      `${TITLE}.parentId: references missing node "nowhere".`,
    ],
    warnings: [],
  },
  {
    name: "a missing child, a child of another parent and a non-string child",
    mutate: (p) => {
      p.document.nodesById.loose = { id: "loose", type: "rect", parentId: "title" };
      p.document.nodesById["page-1"].children = ["title", "ghost", "loose", 7];
    },
    errors: [
      'document.nodesById.page-1.children.1: references missing child node "ghost".',
      'document.nodesById.page-1.children.2: child parentId is "title", expected "page-1".',
      "document.nodesById.page-1.children.3: must be a string.",
    ],
    warnings: [],
  },
  {
    name: "values outside their enumerations",
    mutate: (p) => {
      const title = p.document.nodesById.title;
      title.type = "blob";
      title.authored.layout.constraints = { horizontal: "middle", vertical: "top" };
      title.authored.imageContentMode = 3;
    },
    errors: [
      `${TITLE}.type: invalid value "blob". Expected one of: page, frame, row, column, group, text, rect, ellipse, path, image, button, card, icon, svg, animate, keyframe.`,
      `${TITLE}.authored.layout.constraints.horizontal: invalid value "middle". Expected one of: left, right, center, scale.`,
      `${TITLE}.authored.imageContentMode: invalid value 3. Expected one of: fit, fill, stretch.`,
    ],
    warnings: [],
  },
  {
    name: "present null members where an object or array is required",
    mutate: (p) => {
      p.document.nodesById.title.children = null;
      p.document.nodesById.title.authored.style = null;
      p.document.nodesById.title.authored.layout.padding = null;
    },
    errors: [
      `${TITLE}.children: must be an array.`,
      `${TITLE}.authored.layout.padding: must be an object.`,
      `${TITLE}.authored.style: must be an object.`,
    ],
    warnings: [],
  },
  {
    name: "a value beside a non-fixed dimension only warns",
    mutate: (p) => {
      p.document.nodesById.title.authored.layout.width = { kind: "hug", value: 10 };
      p.document.nodesById.title.authored.layout.height = { kind: "fixed", value: "tall" };
    },
    errors: [`${TITLE}.authored.layout.height.value: must be a finite number.`],
    warnings: [`${TITLE}.authored.layout.width.value: value is ignored unless kind is fixed.`],
  },
  {
    name: "padding sides are top, leading, bottom and trailing, each required",
    mutate: (p) => {
      p.document.nodesById.title.authored.layout.padding = { top: 8, leading: "8", bottom: null, right: 4, left: 4 };
    },
    errors: [
      `${TITLE}.authored.layout.padding.leading: must be a finite number.`,
      `${TITLE}.authored.layout.padding.bottom: must be a finite number.`,
      `${TITLE}.authored.layout.padding.trailing: must be a finite number.`,
    ],
    warnings: [],
  },
  {
    name: "padding with right and left of any kind is not looked at",
    mutate: (p) => {
      p.document.nodesById.title.authored.layout.padding = { top: 1, leading: 2, bottom: 3, trailing: 4, right: "x", left: {} };
    },
    errors: [],
    warnings: [],
  },
  {
    name: "page entries that are not strings, missing or not pages",
    mutate: (p) => {
      p.document.pages = ["page-1", 5, "ghost", "title"];
      p.document.nodesById["page-1"].authored.layout = { x: 0, y: 0 };
      p.document.nodesById.title.authored.layout = { x: 0, y: 2000 };
    },
    errors: [
      "document.pages.1: must be a string.",
      'document.pages.2: references missing page node "ghost".',
      `${TITLE}.type: page ids must reference nodes with type page.`,
    ],
    warnings: [],
  },
];

for (const row of projectCases) {
  test(`fallback check: ${row.name}`, () => {
    const project = validProject();
    const replaced = row.mutate(project);
    const { status, output } = checkProject(replaced === undefined ? project : replaced);
    const report = output.reports[0];
    assert.deepEqual(report.errors, row.errors);
    assert.deepEqual(report.warnings, row.warnings);
    assert.equal(report.ok, row.errors.length === 0);
    assert.equal(output.ok, report.ok);
    assert.equal(status, report.ok ? 0 : 1);
  });
}

function twoPageProject(firstLayout, secondLayout) {
  const project = validProject();
  project.document.pages = ["page-1", "page-2"];
  project.document.nodesById["page-1"].authored.layout = firstLayout;
  project.document.nodesById["page-2"] = page("page-2", secondLayout);
  return project;
}

const fixed = (value) => ({ kind: "fixed", value });

test("two pages without x and y warn, and fail only with --strict", () => {
  const project = twoPageProject({ width: fixed(100), height: fixed(100) }, {});
  const expected = [
    "document.nodesById.page-1.authored.layout: multipage documents should set page x/y so artboards are intentionally placed.",
    "document.nodesById.page-2.authored.layout: multipage documents should set page x/y so artboards are intentionally placed.",
  ];
  const lenient = checkProject(project);
  assert.equal(lenient.status, 0);
  assert.deepEqual(lenient.output.reports[0].warnings, expected);
  assert.equal(lenient.output.ok, true);

  const strict = checkProject(project, ["--strict"]);
  assert.equal(strict.status, 1);
  assert.deepEqual(strict.output.reports[0].warnings, expected);
  assert.equal(strict.output.ok, false);
});

test("overlapping pages warn; pages that only touch do not", () => {
  const size = { width: fixed(1440), height: fixed(900) };
  const overlapping = checkProject(twoPageProject({ x: 0, y: 0, ...size }, { x: 0, y: 0, ...size }));
  assert.deepEqual(overlapping.output.reports[0].warnings, [
    "document.pages: page artboards page-1 and page-2 overlap on the global canvas.",
  ]);
  assert.equal(overlapping.status, 0);

  const touching = checkProject(twoPageProject({ x: 0, y: 0, ...size }, { x: 1440, y: 0, ...size }));
  assert.deepEqual(touching.output.reports[0].warnings, []);
  const below = checkProject(twoPageProject({ x: 0, y: 0, ...size }, { x: 100, y: 900, ...size }));
  assert.deepEqual(below.output.reports[0].warnings, []);
});

test("malformed JSON is one error line", () => {
  const { status, output } = checkProject("{ \"schemaVersion\": ");
  const report = output.reports[0];
  assert.equal(status, 1);
  assert.equal(report.errors.length, 1);
  assert.match(report.errors[0], /^<json>: Invalid JSON: \S/);
  assert.deepEqual(report.warnings, []);
});

test("text output: passing files to standard output, failures and warnings to standard error", () => {
  const folder = freshFolder();
  const passing = validProject();
  passing.document.nodesById.title.authored.layout.width = { kind: "fill", value: 3 };
  writeFile(path.join(folder, "good.zentik"), JSON.stringify(passing));
  writeFile(path.join(folder, "sub", "bad.zentik"), "[]");

  const good = runScript(["good.zentik"], { cwd: folder });
  assert.equal(good.status, 0);
  assert.equal(good.stdout, "Zentik lint passed for good.zentik\n");
  assert.equal(good.stderr, `warning: ${TITLE}.authored.layout.width.value: value is ignored unless kind is fixed.\n`);

  const all = runScript(["--all"], { cwd: folder });
  assert.equal(all.status, 1);
  assert.equal(all.stdout, "Zentik lint passed for good.zentik\n");
  assert.equal(
    all.stderr,
    `warning: ${TITLE}.authored.layout.width.value: value is ignored unless kind is fixed.\n` +
      "Zentik lint failed for sub/bad.zentik:\nerror: root: must be an object.\n",
  );
});

test("usage error: two lines on standard error, status 2", () => {
  const folder = freshFolder();
  for (const args of [[], ["--strict", "--json"]]) {
    const run = runScript(args, { cwd: folder });
    assert.equal(run.status, 2);
    assert.equal(run.stdout, "");
    assert.equal(
      run.stderr,
      "Usage: node .zentik/tools/zentik-lint.mjs [--strict] [--json] <file.zentik>\n" +
        "       node .zentik/tools/zentik-lint.mjs [--strict] [--json] --all\n",
    );
  }
});

test("--all skips version control, workspace, package and build folders and sorts by code unit", () => {
  const folder = freshFolder();
  const project = JSON.stringify(validProject());
  const checked = ["b/deck.zentik", "a.zentik", "B.zentik", "b/inner/z.zentik", "docs/Ä.zentik"];
  const skipped = [
    ".git/x.zentik", ".zentik/recovery/broken/y.zentik", "node_modules/pkg/z.zentik", "build/w.zentik",
    "CMakeFiles/v.zentik", "sub/build/u.zentik",
  ];
  for (const file of [...checked, ...skipped]) {
    writeFile(path.join(folder, file), project);
  }
  writeFile(path.join(folder, "notes.txt"), "not a project");
  fs.mkdirSync(path.join(folder, "folder.zentik"));

  const run = runScript(["--all", "--json", "ignored.zentik"], { cwd: folder });
  assert.equal(run.status, 0);
  const files = JSON.parse(run.stdout).reports.map((report) => report.file);
  const expected = checked.map((file) => path.join(folder, file)).sort();
  assert.deepEqual(files, expected);
  assert.deepEqual(expected.map((file) => path.relative(folder, file)), [
    "B.zentik", "a.zentik", "b/deck.zentik", "b/inner/z.zentik", "docs/Ä.zentik",
  ]);
});

test("--all in a folder without project files passes with an empty report list", () => {
  const folder = freshFolder();
  const json = runScript(["--all", "--json"], { cwd: folder });
  assert.equal(json.status, 0);
  assert.equal(json.stdout, '{\n  "ok": true,\n  "reports": []\n}\n');
  const text = runScript(["--all"], { cwd: folder });
  assert.deepEqual([text.status, text.stdout, text.stderr], [0, "", ""]);
});

// A `zentik` on the PATH that records its arguments (NUL-separated) and exits with the status asked for.
function stubTool(body = 'exit "${ZENTIK_STUB_STATUS:-0}"') {
  const bin = freshFolder();
  const log = path.join(bin, "arguments.log");
  writeFile(path.join(bin, "zentik"), `#!/bin/sh\nprintf '%s\\0' "$@" > "${log}"\necho "from the tool"\n${body}\n`);
  fs.chmodSync(path.join(bin, "zentik"), 0o755);
  const recorded = () => {
    if (!fs.existsSync(log)) {
      return undefined;
    }
    const parts = fs.readFileSync(log, "utf8").split("\0");
    parts.pop();
    return parts;
  };
  return { bin, recorded };
}

const delegationCases = [
  { args: ["--all"], expected: ["validate", "--all", "."] },
  { args: ["--strict", "--all", "--json", "sub dir"], expected: ["validate", "--all", "sub dir"] },
  { args: ["deck.zentik", "--strict", "--json"], expected: ["validate", "deck.zentik"] },
  { args: ["--json", "My Deck.zentik", "other.zentik"], expected: ["validate", "My Deck.zentik"] },
  { args: [], expected: ["validate", ""] },
];

for (const row of delegationCases) {
  test(`delegates ${JSON.stringify(row.args)} to zentik validate`, () => {
    const { bin, recorded } = stubTool();
    const run = runScript(row.args, {
      cwd: freshFolder(), fallback: false, binFolder: bin, extraEnvironment: { ZENTIK_STUB_STATUS: "0" },
    });
    assert.deepEqual(recorded(), row.expected);
    assert.equal(run.status, 0);
    assert.equal(run.stdout, "from the tool\n");
    assert.equal(run.stderr, "");
  });
}

test("the tool's exit status is the script's; a tool killed by a signal gives 1", () => {
  const failing = stubTool();
  const folder = freshFolder();
  writeFile(path.join(folder, "deck.zentik"), "not json at all");
  const run = runScript(["deck.zentik"], {
    cwd: folder, fallback: false, binFolder: failing.bin, extraEnvironment: { ZENTIK_STUB_STATUS: "3" },
  });
  assert.equal(run.status, 3);
  assert.equal(run.stderr, "");

  const killed = stubTool("kill -TERM $$");
  const signalled = runScript(["--all"], { cwd: folder, fallback: false, binFolder: killed.bin });
  assert.deepEqual(killed.recorded(), ["validate", "--all", "."]);
  assert.equal(signalled.status, 1);
});

test("ZENTIK_LINT_JS_FALLBACK skips the tool; a tool that cannot start falls back", () => {
  const folder = freshFolder();
  writeFile(path.join(folder, "deck.zentik"), JSON.stringify(validProject()));

  const skipped = stubTool();
  const fallback = runScript(["deck.zentik"], { cwd: folder, fallback: true, binFolder: skipped.bin });
  assert.equal(skipped.recorded(), undefined);
  assert.equal(fallback.stdout, "Zentik lint passed for deck.zentik\n");

  const missing = runScript(["deck.zentik"], { cwd: folder, fallback: false, binFolder: freshFolder() });
  assert.equal(missing.status, 0);
  assert.equal(missing.stdout, "Zentik lint passed for deck.zentik\n");

  const notExecutable = stubTool();
  fs.chmodSync(path.join(notExecutable.bin, "zentik"), 0o644);
  const refused = runScript(["--all", "--json"], { cwd: freshFolder(), fallback: false, binFolder: notExecutable.bin });
  assert.equal(notExecutable.recorded(), undefined);
  assert.equal(refused.status, 0);
  assert.deepEqual(JSON.parse(refused.stdout), { ok: true, reports: [] });
});

// The wrapper beside the script is the workspace's own: it would only answer with its "not available" message,
// which recommends this very script, so a PATH hit on it is passed over.
test("the workspace's own wrapper on the PATH is passed over", () => {
  const workspace = freshFolder();
  const tools = path.join(workspace, ".zentik", "tools");
  const script = path.join(tools, "zentik-lint.mjs");
  writeFile(script, fs.readFileSync(SCRIPT, "utf8"));
  const wrapperLog = path.join(workspace, "wrapper-ran");
  writeFile(path.join(tools, "zentik"), `#!/bin/sh\necho ran > "${wrapperLog}"\nexit 127\n`);
  fs.chmodSync(path.join(tools, "zentik"), 0o755);
  writeFile(path.join(workspace, "deck.zentik"), JSON.stringify(validProject()));
  const run = (binFolders) =>
    spawnSync(process.execPath, [script, "deck.zentik"], {
      cwd: workspace, env: { PATH: binFolders.join(path.delimiter) }, encoding: "utf8",
    });

  const alone = run([tools]);
  assert.equal(fs.existsSync(wrapperLog), false);
  assert.equal(alone.status, 0);
  assert.equal(alone.stdout, "Zentik lint passed for deck.zentik\n");

  const installed = stubTool();
  const delegated = run([tools, installed.bin]);
  assert.equal(fs.existsSync(wrapperLog), false);
  assert.deepEqual(installed.recorded(), ["validate", "deck.zentik"]);
  assert.equal(delegated.status, 0);
  assert.equal(delegated.stdout, "from the tool\n");
});
