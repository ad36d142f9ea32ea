// The page in a real browser: Debian's Chromium, headless, driven by
// puppeteer-core (pinned in package-lock.json), the page served from the
// web build by a static server of this test's own on 127.0.0.1.
//
//  1. The frame loop runs on requestAnimationFrame and the menu opens with
//     keypad 4 + 6 held as a person holds them.
//  2. page_steps.txt played in the page frame by frame (?manual): every
//     line becomes the page's input (keys by KeyboardEvent.code, the pad
//     through a stubbed Gamepad API, F8 for the character switch); after
//     each `show` the menu read back from the page (its title, counter,
//     selected row, every text drawn, the frame) must be menu-sim's.
//  3. Three gallery scenarios played into the page (?scenario=): its
//     picture against the simulator's PNG of the same frame. Rectangles
//     and sprites are placed alike: outside the texts' boxes (as the page
//     reports them) at most ShapeTolerance of the pixels may differ by more
//     than pixelmatch's threshold. The browser's and Cairo's letters differ
//     at their edges: in all, at most TextTolerance of the pixels may.
// A page that fails to load, a request that fails (a missing font), a
// JavaScript error or a problem the page reports fails the test.
//
//   node tests/web/page_test.mjs PAGE_DIR MENU_SIM SOURCE_DIR
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, resolve, sep } from "node:path";

const TextTolerance = 0.02;     // of the picture's pixels
const ShapeTolerance = 0.0001;  // of the pixels outside the texts' boxes
const [pageDir, menuSim, sourceDir] = process.argv.slice(2);
if (!existsSync(join(pageDir || "", "vexlor.wasm"))) {
  console.log(`no web build in ${pageDir} (it needs emscripten: ./scripts/setup.sh, then the linux build): skipped`);
  process.exit(77);
}
const chromium = "/usr/bin/chromium";
if (!existsSync(chromium)) {
  console.log("no /usr/bin/chromium (Debian's chromium: ./scripts/setup.sh): skipped");
  process.exit(77);
}

// The browser test's packages, pinned in package-lock.json beside this file.
const here = new URL(".", import.meta.url).pathname;
if (!existsSync(join(here, "node_modules/puppeteer-core"))) {
  console.log(`the browser test's packages are not installed: ./scripts/setup.sh test, or npm ci --prefix ${here}`);
  process.exit(1);
}
const { default: pixelmatch } = await import("pixelmatch");
const { PNG } = await import("pngjs");
const { default: puppeteer } = await import("puppeteer-core");

const failures = [];
const fail = (text) => {
  failures.push(text);
  console.log(`FAIL: ${text}`);
};

// --- A static server: the page, and the scenarios under /scenarios/ -----------------------------
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".ttf": "font/ttf", ".otf": "font/otf", ".txt": "text/plain; charset=utf-8" };
const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
  const root = resolve(path.startsWith("/scenarios/") ? sourceDir : pageDir);
  const file = resolve(root, `.${path === "/" ? "/index.html" : path}`);
  if (!file.startsWith(root + sep) || !existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream" });
  response.end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}`;

const profile = mkdtempSync(join(tmpdir(), "vexlor-chromium-"));
const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`, "--window-size=1920,1080"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
// A container's /dev/shm is small (64 MB in Docker's default): Chromium keeps its shared memory in /tmp.
args.push("--disable-dev-shm-usage");
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
  defaultViewport: { width: 1920, height: 1080, deviceScaleFactor: 1 } });

// A page of the site with every error of it counted as a failure.
async function openPage(query, label) {
  const page = await browser.newPage();
  page.on("pageerror", (error) => fail(`${label}: a JavaScript error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") fail(`${label}: the console: ${message.text()}`);
  });
  page.on("requestfailed", (request) => fail(`${label}: ${request.url()} failed: ${request.failure().errorText}`));
  page.on("response", (response) => {
    if (response.status() >= 400) fail(`${label}: ${response.url()} answered ${response.status()}`);
  });
  // A game pad in the standard mapping whose buttons the test holds.
  await page.evaluateOnNewDocument(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = { id: "stub pad (standard mapping)", index: 0, connected: true, mapping: "standard", buttons,
      axes: [0, 0, 0, 0], timestamp: 0 };
    navigator.getGamepads = () => [pad];
    window.stubPad = (button, pressed) => {
      buttons[button] = { pressed, touched: pressed, value: pressed ? 1 : 0 };
    };
  });
  const response = await page.goto(`${base}/index.html${query}`, { waitUntil: "load" });
  if (!response || !response.ok()) fail(`${label}: the page did not load`);
  await page.waitForFunction(() => window.vexlorPage && (window.vexlorPage.ready || window.vexlorPage.errors.length),
    { timeout: 30000 });
  const errors = await page.evaluate(() => window.vexlorPage.errors);
  for (const error of errors) fail(`${label}: the page says: ${error}`);
  return page;
}

// --- What menu-sim shows ------------------------------------------------------------------------------
// Each `show`: the frame, the counter, the title (the first text after
// it), the selected row (the first text on the highlight) and every text.
function nativeShows(scenario) {
  const printed = execFileSync(menuSim, [scenario], { cwd: sourceDir, encoding: "utf8" });
  const shows = [];
  for (const line of printed.split("\n")) {
    const screen = line.match(/^screen after frame (\d+)/);
    if (screen) {
      shows.push({ frame: Number(screen[1]), counter: "", title: "", selected: "", texts: [] });
      continue;
    }
    const text = line.match(/^(>| ) (text|label|number) +(?:CM_ITEM_COUNT )?"((?:[^"\\]|\\.)*)"/);
    if (!text || !shows.length) continue;
    const show = shows[shows.length - 1];
    const value = JSON.parse(`"${text[3]}"`);
    show.texts.push(value);
    if (text[2] === "label" && !show.counter) show.counter = value;
    else if (show.counter && !show.title) show.title = plain(value);
    if (text[1] === ">" && !show.selected) show.selected = plain(value);
  }
  return shows;
}
// As the page's reading of the menu (scenario/menu_place.cpp) shows a label.
function plain(text) {
  return text.replace(/~[A-Za-z0-9_]{1,16}~/g, "").replace(/^ +/, "").replace(/[ >]+$/, "");
}

async function pageShow(page) {
  return page.evaluate(() => {
    const f = window.vexlorPage.frame;
    return { frame: f.frame, counter: f.menu.counter, title: f.menu.title, selected: f.menu.selected,
      texts: f.items.filter((i) => i && i[0] === 1).map((i) => i[1]) };
  });
}

// --- 1. The live loop ---------------------------------------------------------------------------------
{
  const page = await openPage("", "live");
  await page.waitForFunction(() => window.vexlorPage.frames >= 20, { timeout: 20000 });
  await page.keyboard.down("Numpad4");
  await page.keyboard.down("Numpad6");
  await page.waitForFunction(() => window.vexlorPage.menu() && window.vexlorPage.menu().open, { timeout: 10000 })
    .catch(() => fail("live: keypad 4 + 6 held did not open the menu"));
  await page.keyboard.up("Numpad4");
  await page.keyboard.up("Numpad6");
  const menu = await page.evaluate(() => window.vexlorPage.menu());
  if (menu.title !== "VexlorV1") fail(`live: the menu opened on "${menu.title}", not on the first page`);
  console.log(`live: the menu opened on "${menu.title}" at ${menu.counter}`);
  await page.close();
}

// --- 2. The steps, frame by frame -----------------------------------------------------------------------
const keyCodes = { VK_NUMPAD0: "Numpad0", VK_NUMPAD2: "Numpad2", VK_NUMPAD4: "Numpad4", VK_NUMPAD5: "Numpad5",
  VK_NUMPAD6: "Numpad6", VK_NUMPAD8: "Numpad8", VK_RETURN: "Enter" };
const padButtons = { 223: 0, 225: 1, 205: 4, 206: 5, 232: 12, 233: 13, 189: 14, 190: 15 };
{
  const stepsFile = "tests/web/page_steps.txt";
  const expected = nativeShows(stepsFile);
  const page = await openPage("?manual&frame-ms=16", "steps");
  const advance = (n) => page.evaluate((count) => window.vexlorPage.advance(count), n);
  const key = (name, down) => {
    const code = keyCodes[name] || (name.startsWith("VK_") ? null : null);
    if (!code) throw new Error(`the test has no key for ${name}`);
    return down ? page.keyboard.down(code) : page.keyboard.up(code);
  };
  let shown = 0, step = "";
  for (const raw of readFileSync(join(sourceDir, stepsFile), "utf8").split("\n")) {
    const line = raw.trim();
    if (line.startsWith("# step:")) step = line.slice(7).trim();
    if (!line || line.startsWith("#")) continue;
    const w = line.split(/\s+/);
    if (w[0] === "frames") await advance(Number(w[1]));
    else if (w[0] === "key" && w[1] === "tap") {
      await key(w[2], true);
      await advance(1);
      await key(w[2], false);
    } else if (w[0] === "key") await key(w[2], w[1] === "down");
    else if (w[0] === "pad") await page.evaluate((b, d) => window.stubPad(b, d), padButtons[w[2]], w[1] === "down");
    else if (w[0] === "type") {
      for (const ch of w[1]) {
        await page.keyboard.down(`Digit${ch}`);
        await advance(1);
        await page.keyboard.up(`Digit${ch}`);
        await advance(1);
      }
    } else if (line === "player switch keep") await page.keyboard.press("F8");
    else if (w[0] === "show") {
      const want = expected[shown++], got = await pageShow(page);
      const same = JSON.stringify(got) === JSON.stringify(want);
      console.log(`${same ? "same" : "DIFFERS"}: ${step}: frame ${got.frame}, "${got.title}" ${got.counter} on "${got.selected}"`);
      if (!same) fail(`steps: ${step}: the page shows ${JSON.stringify(got)}, menu-sim ${JSON.stringify(want)}`);
    } else throw new Error(`the test cannot play "${line}"`);
  }
  if (shown !== expected.length || shown === 0) fail(`steps: ${shown} shows compared of menu-sim's ${expected.length}`);
  await page.close();
}

// --- 3. Pictures ------------------------------------------------------------------------------------------
const scratch = mkdtempSync(join(tmpdir(), "vexlor-pictures-"));
for (const name of ["01-main", "06-game-options", "05-set-colour"]) {
  const scenario = `scenarios/gallery/${name}.txt`;
  const expectedPng = join(scratch, `${name}.png`);
  execFileSync(menuSim, [scenario, "--screenshot-last", expectedPng], { cwd: sourceDir });
  const page = await openPage(`?manual&scenario=/${scenario}`, name);
  const url = await page.evaluate(() => document.getElementById("screen").toDataURL("image/png"));
  const boxes = await page.evaluate(() => window.vexlorPage.textBoxes());
  await page.close();
  const got = PNG.sync.read(Buffer.from(url.split(",")[1], "base64"));
  const want = PNG.sync.read(readFileSync(expectedPng));
  if (got.width !== want.width || got.height !== want.height) {
    fail(`${name}: the page's picture is ${got.width} x ${got.height}, the simulator's ${want.width} x ${want.height}`);
    continue;
  }
  const diff = new PNG({ width: got.width, height: got.height });
  const differing = pixelmatch(got.data, want.data, diff.data, got.width, got.height,
    { threshold: 0.2, diffMask: true, diffColor: [255, 0, 0] });
  const inText = new Uint8Array(got.width * got.height);
  for (const [left, top, right, bottom] of boxes)
    for (let y = Math.max(0, top); y < Math.min(got.height, bottom); ++y)
      inText.fill(1, y * got.width + Math.max(0, left), y * got.width + Math.min(got.width, right));
  let outside = 0, outsideCount = 0;
  for (let p = 0; p < inText.length; ++p) {
    if (inText[p]) continue;
    ++outsideCount;
    if (diff.data[4 * p + 3] !== 0) ++outside;
  }
  const share = differing / (got.width * got.height), shapes = outside / outsideCount;
  console.log(`${name}: ${(share * 100).toFixed(3)} % of the pixels differ (at most ${TextTolerance * 100} %), ` +
    `${(shapes * 100).toFixed(4)} % outside the ${boxes.length} texts' boxes (at most ${ShapeTolerance * 100} %)`);
  if (share > TextTolerance) fail(`${name}: ${(share * 100).toFixed(2)} % of the pixels differ from the simulator's picture`);
  if (shapes > ShapeTolerance)
    fail(`${name}: ${(shapes * 100).toFixed(4)} % of the pixels outside the texts differ: rectangles, sprites or the backdrop`);
  if (boxes.length === 0) fail(`${name}: the page painted no text`);
}

await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
rmSync(scratch, { recursive: true, force: true });
console.log(failures.length ? `${failures.length} failures` : "the page plays as menu-sim does");
process.exit(failures.length ? 1 : 0);
