// The page: the simulated game with the plug-in, in the browser. Each
// animation frame runs one game frame in the WebAssembly module (the
// plug-in's script on its fiber, the natives answered by the simulated
// world) and paints what the plug-in drew (paint.js). Keys, the game pad and
// the world actions go to the module as the preview sends them.
//
// Address options, for tests and figures:
//   ?frame-ms=N   every frame is N ms of game time, whatever the clock says
//                 (the same frames as menu-sim's scenarios)
//   ?figures      the figures (F10) shown from the start
//   ?scenario=URL a scenario file played into the game at full speed
//                 first, as menu-sim plays it; then the keys take over
//   ?manual       no frames of their own: a test runs them with
//                 vexlorPage.advance(N), each with its input before it
import createVexlor from "./vexlor.js";
import { fontIds, fontsOf, faceOf, cssFont, paintBackdrop, paintFrame, paintedTextBoxes } from "./paint.js";
import { pageKeys, padControls, windowsKey } from "./keys.js";

const options = new URLSearchParams(location.search);
const fixedFrameMs = Math.max(0, Math.min(250, Number(options.get("frame-ms")) || 0));
const canvas = document.getElementById("screen");

const ctx = canvas.getContext("2d");
const statusLine = document.getElementById("status");
const legend = document.getElementById("legend");
const figuresBox = document.getElementById("figures");
const problemBox = document.getElementById("problem");

// What the tests and the figures read back.
const page = {
  ready: false,
  frame: null,  // the last frame as the module gave it
  frames: 0,
  loadedAt: 0, firstFrameAt: 0,
  workMs: [], paintMs: [],
  errors: [],
  menu() { return this.frame ? this.frame.menu : null; },
  textBoxes() { return paintedTextBoxes.map((box) => box.map(Math.round)); },
};
window.vexlorPage = page;

function showProblem(text) {
  page.errors.push(text);
  problemBox.textContent = text;
  problemBox.hidden = false;
  console.error(text);
}

// --- Fonts: the menu's faces before the first frame, the others right after -----------------------
const loadedFonts = new Set();
async function loadFont(id) {
  const face = faceOf(id);
  const wanted = [cssFont(face, false, 16), cssFont(face, true, 16)];
  const found = await Promise.all(wanted.map((f) => document.fonts.load(f)));
  if (found.some((faces) => faces.length === 0)) throw new Error(`the page's font "${face.family}" did not load`);
  loadedFonts.add(id);
}

// --- The module ---------------------------------------------------------------------------------------
let api;
async function startModule() {
  const module = await createVexlor({ printErr: (text) => console.warn(text) });
  // Each call leaves its answer for vexlorAnswer: a frame swaps fibers, and
  // Asyncify finishes the call after it returned, without its return value.
  const answer = module.cwrap("vexlorAnswer", "string", []);
  const call = (name, types) => {
    const fn = module.cwrap(name, null, types);
    return (...args) => (fn(...args), answer());
  };
  api = {
    start: call("vexlorStart", ["number", "number"]),
    resize: module.cwrap("vexlorResize", null, ["number", "number"]),
    key: module.cwrap("vexlorKey", null, ["number", "number", "number", "number", "number", "number"]),
    releaseKeys: module.cwrap("vexlorReleaseKeys", null, []),
    pad: module.cwrap("vexlorPad", null, ["number", "number"]),
    action: call("vexlorAction", ["number"]),
    status: call("vexlorStatus", []),
    frame: call("vexlorFrame", ["number", "number"]),
    play: call("vexlorPlay", ["string"]),
    shown: call("vexlorShown", []),
  };
}

// --- The screen ---------------------------------------------------------------------------------------
let backdrop = null;
function fitScreen() {
  // The game's screen is the window's, in device pixels.
  const scale = window.devicePixelRatio || 1;
  const width = Math.max(16, Math.round(window.innerWidth * scale));
  const height = Math.max(16, Math.round(window.innerHeight * scale));
  if (canvas.width === width && canvas.height === height && backdrop) return;
  canvas.width = width;
  canvas.height = height;
  backdrop = document.createElement("canvas");
  backdrop.width = width;
  backdrop.height = height;
  paintBackdrop(backdrop.getContext("2d"), width, height);
  if (api) api.resize(width, height);
}

// --- Notes and the status line -------------------------------------------------------------------------
let note = "", noteUntil = 0;
function tell(text, forMs = 3000) {
  note = text;
  noteUntil = performance.now() + forMs;
}
function showStatus() {
  const world = api.status().split("~n~");
  const shown = performance.now() < noteUntil ? [note, ...world] : world;
  statusLine.textContent = shown.join("\n");
}

// --- Keys, pad and world actions --------------------------------------------------------------------------
function pageAction(key) {
  if (key.what === "legend") legend.hidden = !legend.hidden;
  else if (key.what === "figures") figuresBox.hidden = !figuresBox.hidden;
  else if (key.what === "fresh") location.reload();  // the plug-in is linked in: a fresh game is a fresh page
  else tell(api.action(key.action));
}

function onKey(event, down) {
  const own = pageKeys.find((k) => k.code === event.code);
  if (own) {
    event.preventDefault();
    if (down && !event.repeat) pageAction(own);
    return;
  }
  const key = windowsKey(event.code);
  if (!key) return;
  // The browser's own use of the key (Backspace, Tab, the arrows) would take
  // it from the game; its shortcuts with Ctrl stay the browser's too.
  if (!event.ctrlKey && !event.metaKey) event.preventDefault();
  if (event.repeat) return;  // the module repeats a held key as Windows does
  api.key(key.vk, key.scanCode, key.extended ? 1 : 0, down ? 1 : 0, event.altKey ? 1 : 0, performance.now());
}

const padHeld = new Map();  // control: held in the last poll
function pollPads() {
  const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()).filter((p) => p && p.connected) : [];
  for (const { button, control } of padControls) {
    const held = pads.some((p) => p.mapping === "standard" && p.buttons[button] && p.buttons[button].pressed);
    if (held !== (padHeld.get(control) || false)) {
      padHeld.set(control, held);
      api.pad(control, held ? 1 : 0);
    }
  }
}

function buildControls() {
  const bar = document.getElementById("actions");
  for (const key of pageKeys.filter((k) => k.button)) {
    const button = document.createElement("button");
    button.textContent = `${key.code} ${key.button}`;
    button.title = key.legend;
    button.addEventListener("click", () => {
      pageAction(key);
      button.blur();  // the keyboard stays the game's
    });
    bar.appendChild(button);
  }
  const own = document.getElementById("page-keys");
  for (const key of pageKeys) {
    const row = document.createElement("tr");
    row.innerHTML = `<td>${key.code}</td><td></td>`;
    row.lastChild.textContent = key.legend;
    own.appendChild(row);
  }
}

// --- Frames ---------------------------------------------------------------------------------------------
const average = (list) => (list.length ? list.reduce((a, b) => a + b, 0) / list.length : 0);
function keep(list, value) {
  list.push(value);
  if (list.length > 120) list.shift();
}

// Paints a frame the module gave; `started` is when it was asked for.
function show(shown, started) {
  const ran = performance.now();
  for (const id of fontsOf(shown)) if (!loadedFonts.has(id)) loadFont(id).catch((e) => showProblem(e.message));
  paintFrame(ctx, shown, backdrop);
  const painted = performance.now();
  keep(page.workMs, ran - started);
  keep(page.paintMs, painted - ran);
  page.frame = shown;
  page.frames++;
  if (page.frames === 1) page.firstFrameAt = painted;
  if (shown.problem) showProblem(shown.problem);
  if (page.frames % 10 === 1) {
    showStatus();
    figuresBox.textContent = `frame ${shown.frame}: the game's frame ${average(page.workMs).toFixed(2)} ms, ` +
      `the paint ${average(page.paintMs).toFixed(2)} ms (mean of the last ${page.workMs.length}), ` +
      `${shown.natives} natives, ${canvas.width} x ${canvas.height}`;
  }
}

function runFrame() {
  fitScreen();
  pollPads();
  const started = performance.now();
  show(JSON.parse(api.frame(started, fixedFrameMs)), started);
}

function frame() {
  try {
    runFrame();
  } catch (error) {
    showProblem(`the page stopped: ${error.message}`);
    return;
  }
  requestAnimationFrame(frame);
}

async function main() {
  buildControls();
  if (options.has("figures")) figuresBox.hidden = false;
  try {
    await Promise.all([startModule(), ...[0, 4, 7].map(loadFont)]);
  } catch (error) {
    showProblem(`the page did not load: ${error.message}`);
    return;
  }
  fitScreen();
  const error = api.start(canvas.width, canvas.height);
  if (error) {
    showProblem(error);
    return;
  }
  window.addEventListener("keydown", (e) => onKey(e, true));
  window.addEventListener("keyup", (e) => onKey(e, false));
  window.addEventListener("blur", () => api.releaseKeys());
  window.addEventListener("gamepadconnected", (e) => tell(`game pad connected: ${e.gamepad.id}`));
  window.addEventListener("gamepaddisconnected", () => tell("game pad disconnected"));
  if (options.get("scenario")) {
    const response = await fetch(options.get("scenario"));
    if (!response.ok) return showProblem(`the scenario ${options.get("scenario")} did not load (${response.status})`);
    const failed = api.play(await response.text());
    if (failed) showProblem(`${options.get("scenario")}:${failed}`);
    show(JSON.parse(api.shown()), performance.now());
  }
  page.loadedAt = performance.now();
  page.advance = (count) => {
    for (let n = 0; n < count; ++n) runFrame();
    return page.frame;
  };
  page.ready = true;
  if (!options.has("manual")) requestAnimationFrame(frame);
  // The faces the menu shows only on request (Set Font, the typed entry), in the background.
  for (const id of fontIds) if (!loadedFonts.has(id)) loadFont(id).catch((e) => showProblem(e.message));
}

main();
