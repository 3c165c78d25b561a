#!/usr/bin/env node
// Read-only check of Zentik project files.
//
//   node .zentik/tools/zentik-lint.mjs [--strict] [--json] <file.zentik>
//   node .zentik/tools/zentik-lint.mjs [--strict] [--json] --all
//
// The installed `zentik validate` is authoritative: this script hands the work to it and checks the JSON
// itself only when that tool cannot be started or ZENTIK_LINT_JS_FALLBACK is set. It never writes a file.

import fs from "node:fs";
import path from "node:path";
import { spawnSync } from "node:child_process";

const USAGE_LINES = [
  "Usage: node .zentik/tools/zentik-lint.mjs [--strict] [--json] <file.zentik>",
  "       node .zentik/tools/zentik-lint.mjs [--strict] [--json] --all",
];

// Version control, the workspace's own folder, packages and build output hold no project files to check.
const SKIPPED_FOLDER_NAMES = new Set([".git", ".zentik", "node_modules", "build", "CMakeFiles"]);

const NODE_TYPES = [
  "page", "frame", "row", "column", "group", "text", "rect", "ellipse", "path", "image", "button", "card",
  "icon", "svg", "animate", "keyframe",
];
const POSITIONING = ["inFlow", "absolute", "overlay"];
const DIRECTIONS = ["freeform", "row", "column"];
const ALIGN_ITEMS = ["start", "center", "end"];
const JUSTIFY_CONTENT = ["start", "center", "end", "spaceBetween"];
const HORIZONTAL_CONSTRAINTS = ["left", "right", "center", "scale"];
const VERTICAL_CONSTRAINTS = ["top", "bottom", "center", "scale"];
const IMAGE_CONTENT_MODES = ["fit", "fill", "stretch"];
const DIMENSION_KINDS = ["fixed", "fill", "hug"];
const PADDING_SIDES = ["top", "leading", "bottom", "trailing"];
const STYLE_PAINTS = ["fill", "stroke"];
const STYLE_NUMBERS = ["strokeWidth", "opacity", "cornerRadius", "fontSize"];

const COLOR_PATTERN = /^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$/;

function parseArguments(argv) {
  return {
    strict: argv.includes("--strict"),
    json: argv.includes("--json"),
    all: argv.includes("--all"),
    file: argv.find((argument) => !argument.startsWith("-")) || "",
  };
}

function realPathOrUndefined(file) {
  try {
    return fs.realpathSync(file);
  } catch {
    return undefined;
  }
}

function isExecutableFile(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

// The first executable `zentik` on the PATH that is not this workspace's wrapper (the `zentik` beside this
// script): the wrapper's own message recommends this script as the fallback when no tool is installed, so
// starting the wrapper here would only end in that message.
function installedCommandLineTool() {
  const scriptPath = realPathOrUndefined(process.argv[1]);
  const ownWrapper = scriptPath && realPathOrUndefined(path.join(path.dirname(scriptPath), "zentik"));
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.resolve(folder || ".", "zentik");
    if (isExecutableFile(candidate) && realPathOrUndefined(candidate) !== ownWrapper) {
      return candidate;
    }
  }
  return undefined;
}

// The exit status of `zentik validate`, or undefined when it could not be started.
function delegateToCommandLineTool(options) {
  const toolArguments = options.all
    ? ["validate", "--all", options.file || "."]
    : ["validate", options.file];
  const tool = installedCommandLineTool();
  if (!tool) {
    return undefined;
  }
  const result = spawnSync(tool, toolArguments, { stdio: "inherit" });
  if (result.error) {
    return undefined;
  }
  return result.status === null ? 1 : result.status;
}

function collectProjectFiles(root) {
  const found = [];
  const folders = [root];
  while (folders.length > 0) {
    const folder = folders.pop();
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      if (SKIPPED_FOLDER_NAMES.has(entry.name)) {
        continue;
      }
      const entryPath = path.join(folder, entry.name);
      if (entry.isDirectory()) {
        folders.push(entryPath);
      } else if (entry.name.endsWith(".zentik")) {
        found.push(entryPath);
      }
    }
  }
  return found.sort();
}

function isObject(value) {
  return value !== null && typeof value === "object" && !Array.isArray(value);
}

function isFiniteNumber(value) {
  return typeof value === "number" && Number.isFinite(value);
}

function has(object, key) {
  return Object.prototype.hasOwnProperty.call(object, key);
}

function isAbsent(value) {
  return value === undefined || value === null;
}

// Collects "path: message" lines for one file.
class Findings {
  constructor() {
    this.errors = [];
    this.warnings = [];
  }

  error(at, message) {
    this.errors.push(`${at}: ${message}`);
  }

  warning(at, message) {
    this.warnings.push(`${at}: ${message}`);
  }

  object(value, at) {
    if (isObject(value)) {
      return true;
    }
    this.error(at, "must be an object.");
    return false;
  }

  array(value, at) {
    if (Array.isArray(value)) {
      return true;
    }
    this.error(at, "must be an array.");
    return false;
  }

  string(value, at) {
    if (typeof value === "string") {
      return true;
    }
    this.error(at, "must be a string.");
    return false;
  }

  number(value, at) {
    if (!isAbsent(value) && !isFiniteNumber(value)) {
      this.error(at, "must be a finite number.");
    }
  }

  requiredNumber(value, at) {
    if (!isFiniteNumber(value)) {
      this.error(at, "must be a finite number.");
    }
  }

  enumeration(value, at, allowed) {
    if (isAbsent(value) || (typeof value === "string" && allowed.includes(value))) {
      return;
    }
    this.error(at, `invalid value ${JSON.stringify(value)}. Expected one of: ${allowed.join(", ")}.`);
  }

  color(value, at) {
    if (isAbsent(value)) {
      return;
    }
    if (typeof value !== "string") {
      this.error(at, "must be a plain color string like #RRGGBB or #RRGGBBAA, not a Figma-style paint object.");
    } else if (!COLOR_PATTERN.test(value)) {
      this.error(at, 'must be "#RRGGBB" or "#RRGGBBAA".');
    }
  }
}

function checkPaint(findings, paint, at) {
  if (isAbsent(paint)) {
    return;
  }
  if (typeof paint === "string") {
    findings.color(paint, at);
    return;
  }
  if (!isObject(paint)) {
    findings.error(at, "must be a color string or supported gradient object.");
    return;
  }
  if (paint.kind === "solid") {
    findings.error(at, "solid colors must be plain strings, not { kind, color } objects.");
    return;
  }
  if (paint.kind !== "linearGradient" && paint.kind !== "radialGradient") {
    findings.error(`${at}.kind`, `unsupported paint kind ${JSON.stringify(paint.kind)}.`);
    return;
  }
  if (!Array.isArray(paint.stops) || paint.stops.length === 0) {
    findings.error(`${at}.stops`, "gradient must include at least one stop.");
  } else {
    paint.stops.forEach((stop, index) => {
      const stopAt = `${at}.stops.${index}`;
      if (findings.object(stop, stopAt)) {
        findings.color(stop.color, `${stopAt}.color`);
        findings.number(stop.location, `${stopAt}.location`);
      }
    });
  }
  if (paint.kind === "linearGradient") {
    findings.object(paint.startPoint, `${at}.startPoint`);
    findings.object(paint.endPoint, `${at}.endPoint`);
  } else {
    findings.object(paint.center, `${at}.center`);
    findings.number(paint.radius, `${at}.radius`);
  }
}

function checkDimension(findings, dimension, at) {
  if (!findings.object(dimension, at)) {
    return;
  }
  findings.enumeration(dimension.kind, `${at}.kind`, DIMENSION_KINDS);
  if (dimension.kind === "fixed") {
    findings.number(dimension.value, `${at}.value`);
  } else if (!isAbsent(dimension.value)) {
    findings.warning(`${at}.value`, "value is ignored unless kind is fixed.");
  }
}

function checkLayout(findings, layout, at) {
  if (!findings.object(layout, at)) {
    return;
  }
  findings.number(layout.x, `${at}.x`);
  findings.number(layout.y, `${at}.y`);
  for (const side of ["width", "height"]) {
    if (!isAbsent(layout[side])) {
      checkDimension(findings, layout[side], `${at}.${side}`);
    }
  }
  findings.enumeration(layout.positioning, `${at}.positioning`, POSITIONING);
  findings.enumeration(layout.direction, `${at}.direction`, DIRECTIONS);
  findings.enumeration(layout.alignItems, `${at}.alignItems`, ALIGN_ITEMS);
  findings.enumeration(layout.justifyContent, `${at}.justifyContent`, JUSTIFY_CONTENT);
  findings.number(layout.gap, `${at}.gap`);
  // The document reader requires all four sides of a padding.
  if (has(layout, "padding") && findings.object(layout.padding, `${at}.padding`)) {
    for (const side of PADDING_SIDES) {
      findings.requiredNumber(layout.padding[side], `${at}.padding.${side}`);
    }
  }
  if (has(layout, "constraints") && findings.object(layout.constraints, `${at}.constraints`)) {
    findings.enumeration(layout.constraints.horizontal, `${at}.constraints.horizontal`, HORIZONTAL_CONSTRAINTS);
    findings.enumeration(layout.constraints.vertical, `${at}.constraints.vertical`, VERTICAL_CONSTRAINTS);
  }
}

function checkAuthored(findings, authored, at) {
  if (!findings.object(authored, at)) {
    return;
  }
  checkLayout(findings, isAbsent(authored.layout) ? {} : authored.layout, `${at}.layout`);
  if (has(authored, "style") && findings.object(authored.style, `${at}.style`)) {
    for (const key of STYLE_PAINTS) {
      checkPaint(findings, authored.style[key], `${at}.style.${key}`);
    }
    for (const key of STYLE_NUMBERS) {
      findings.number(authored.style[key], `${at}.style.${key}`);
    }
  }
  findings.enumeration(authored.imageContentMode, `${at}.imageContentMode`, IMAGE_CONTENT_MODES);
}

function checkNode(findings, nodes, id) {
  const at = `document.nodesById.${id}`;
  const node = nodes[id];
  if (!findings.object(node, at)) {
    return;
  }
  if (node.id !== id) {
    findings.error(`${at}.id`, `must match nodesById key ${JSON.stringify(id)}.`);
  }
  findings.enumeration(node.type, `${at}.type`, NODE_TYPES);
  if (!isAbsent(node.parentId) && !has(nodes, node.parentId)) {
    findings.error(`${at}.parentId`, `references missing node ${JSON.stringify(node.parentId)}.`);
  }
  if (has(node, "children") && findings.array(node.children, `${at}.children`)) {
    node.children.forEach((childId, index) => {
      const childAt = `${at}.children.${index}`;
      if (!findings.string(childId, childAt)) {
        return;
      }
      if (!has(nodes, childId)) {
        findings.error(childAt, `references missing child node ${JSON.stringify(childId)}.`);
        return;
      }
      const child = nodes[childId];
      const childParent = isObject(child) ? child.parentId : undefined;
      if (childParent !== id) {
        findings.error(childAt, `child parentId is ${JSON.stringify(childParent)}, expected ${JSON.stringify(id)}.`);
      }
    });
  }
  if (has(node, "authored")) {
    checkAuthored(findings, node.authored, `${at}.authored`);
  }
}

function pageLayout(node) {
  if (!isObject(node) || !isObject(node.authored) || !isObject(node.authored.layout)) {
    return {};
  }
  return node.authored.layout;
}

function fixedLength(dimension) {
  return isObject(dimension) && dimension.kind === "fixed" && isFiniteNumber(dimension.value)
    ? dimension.value
    : undefined;
}

function overlaps(a, b) {
  return a.x < b.x + b.width && a.x + a.width > b.x && a.y < b.y + b.height && a.y + a.height > b.y;
}

function checkPages(findings, pages, nodes) {
  const artboards = [];
  pages.forEach((pageId, index) => {
    const at = `document.pages.${index}`;
    if (!findings.string(pageId, at)) {
      return;
    }
    if (!has(nodes, pageId)) {
      findings.error(at, `references missing page node ${JSON.stringify(pageId)}.`);
      return;
    }
    const node = nodes[pageId];
    const nodeAt = `document.nodesById.${pageId}`;
    if (!isObject(node) || node.type !== "page") {
      findings.error(`${nodeAt}.type`, "page ids must reference nodes with type page.");
    }
    const layout = pageLayout(node);
    const placed = isFiniteNumber(layout.x) && isFiniteNumber(layout.y);
    if (pages.length > 1 && !placed) {
      findings.warning(`${nodeAt}.authored.layout`,
        "multipage documents should set page x/y so artboards are intentionally placed.");
    }
    const width = fixedLength(layout.width);
    const height = fixedLength(layout.height);
    if (placed && width !== undefined && height !== undefined) {
      artboards.push({ id: pageId, x: layout.x, y: layout.y, width, height });
    }
  });
  for (let first = 0; first < artboards.length; first += 1) {
    for (let second = first + 1; second < artboards.length; second += 1) {
      const a = artboards[first];
      const b = artboards[second];
      if (overlaps(a, b)) {
        findings.warning("document.pages", `page artboards ${a.id} and ${b.id} overlap on the global canvas.`);
      }
    }
  }
}

function checkProject(findings, root) {
  if (!isObject(root)) {
    findings.error("root", "must be an object.");
    return;
  }
  if (typeof root.schemaVersion !== "string") {
    findings.error("schemaVersion", "must be present.");
  }
  findings.object(root.metadata, "metadata");
  const document = root.document;
  if (!findings.object(document, "document")) {
    return;
  }
  const pagesAreArray = findings.array(document.pages, "document.pages");
  const nodes = isObject(document.nodesById) ? document.nodesById : {};
  if (findings.object(document.nodesById, "document.nodesById")) {
    for (const id of Object.keys(nodes)) {
      checkNode(findings, nodes, id);
    }
  }
  if (pagesAreArray) {
    checkPages(findings, document.pages, nodes);
  }
}

function checkFile(file, strict) {
  const findings = new Findings();
  let root;
  try {
    root = JSON.parse(fs.readFileSync(file, "utf8"));
  } catch (error) {
    findings.error("<json>", `Invalid JSON: ${error.message}`);
  }
  if (findings.errors.length === 0) {
    checkProject(findings, root);
  }
  const ok = findings.errors.length === 0 && (!strict || findings.warnings.length === 0);
  return { file, ok, errors: findings.errors, warnings: findings.warnings };
}

function printText(reports) {
  for (const report of reports) {
    const label = path.relative(process.cwd(), report.file) || report.file;
    if (report.ok) {
      process.stdout.write(`Zentik lint passed for ${label}\n`);
    } else {
      process.stderr.write(`Zentik lint failed for ${label}:\n`);
    }
    for (const line of report.errors) {
      process.stderr.write(`error: ${line}\n`);
    }
    for (const line of report.warnings) {
      process.stderr.write(`warning: ${line}\n`);
    }
  }
}

function main(argv, environment) {
  const options = parseArguments(argv);
  if (!environment.ZENTIK_LINT_JS_FALLBACK) {
    const status = delegateToCommandLineTool(options);
    if (status !== undefined) {
      return status;
    }
  }
  if (!options.file && !options.all) {
    process.stderr.write(`${USAGE_LINES.join("\n")}\n`);
    return 2;
  }
  let files;
  if (options.all) {
    files = collectProjectFiles(process.cwd());
  } else {
    // A file argument that names nothing ends the script with Node's own error.
    fs.statSync(options.file);
    files = [path.resolve(options.file)];
  }
  const reports = files.map((file) => checkFile(file, options.strict));
  const ok = reports.every((report) => report.ok);
  if (options.json) {
    process.stdout.write(`${JSON.stringify({ ok, reports }, null, 2)}\n`);
  } else {
    printText(reports);
  }
  return ok ? 0 : 1;
}

process.exitCode = main(process.argv.slice(2), process.env);
