// The page's timings (bench/web.sh): load to the first frame in headless
// Chromium, the game's frame and the paint at 60 frames a second, and the
// game's frame under node.
//   node bench/web/figures.mjs PAGE_DIR
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

import { loadModuleInNode } from "../../tests/web/node_module.mjs";

const pageDir = resolve(process.argv[2]);
const modules = new URL("../../tests/web/node_modules/", import.meta.url).pathname;
if (!existsSync(join(modules, "puppeteer-core"))) {
  console.error(`web: the browser test's packages are missing: npm ci --prefix ${join(modules, "..")}`);
  process.exit(1);
}
const { default: puppeteer } = await import(pathToFileURL(join(modules, "puppeteer-core/lib/esm/puppeteer/puppeteer-core.js")).href);

const scenario = 'frames 2\nopen\nactivate "Spiel Optionen"\n';
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".ttf": "font/ttf", ".otf": "font/otf", ".txt": "text/plain" };
const server = createServer((request, response) => {
  const path = new URL(request.url, "http://x").pathname;
  if (path === "/figures.txt") return response.writeHead(200, { "content-type": "text/plain" }).end(scenario);
  const file = resolve(pageDir, `.${path}`);
  if (!file.startsWith(pageDir + sep) || !existsSync(file)) return response.writeHead(404).end();
  response.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream" });
  response.end(readFileSync(file));
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const base = `http://127.0.0.1:${server.address().port}`;

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;
const p95 = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length * 0.95)];

async function browserRun(query, work) {
  const profile = mkdtempSync(join(tmpdir(), "vexlor-figures-"));
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
// A container's /dev/shm is small (64 MB in Docker's default): Chromium keeps its shared memory in /tmp.
args.push("--disable-dev-shm-usage");
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args,
    defaultViewport: { width: 1920, height: 1080, deviceScaleFactor: 1 } });
  try {
    const page = await browser.newPage();
    await page.goto(`${base}/index.html${query}`);
    return await work(page);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const loads = [];
for (let n = 0; n < 5; ++n)
  loads.push(await browserRun("", async (page) => {
    await page.waitForFunction(() => window.vexlorPage && window.vexlorPage.frames > 0, { timeout: 30000 });
    return page.evaluate(() => window.vexlorPage.firstFrameAt);
  }));
console.log(`load to the first frame in headless Chromium: ${median(loads).toFixed(0)} ms (median of 5: ${loads.map((t) => t.toFixed(0)).join(", ")})`);

const frames = await browserRun("?scenario=/figures.txt", async (page) => {
  await page.waitForFunction(() => window.vexlorPage && window.vexlorPage.frames > 30, { timeout: 30000 });
  return page.evaluate(() => new Promise((done) => {
    const work = [], paint = [], at = [];
    const page = window.vexlorPage;
    let seen = page.frames;
    const sample = () => {
      if (page.frames !== seen) {
        seen = page.frames;
        work.push(page.workMs[page.workMs.length - 1]);
        paint.push(page.paintMs[page.paintMs.length - 1]);
        at.push(performance.now());
      }
      if (work.length < 600) requestAnimationFrame(sample);
      else done({ work, paint, seconds: (at[at.length - 1] - at[0]) / 1000, open: page.menu().title });
    };
    requestAnimationFrame(sample);
  }));
});
console.log(`the game's frame in the page ("${frames.open}" open, 1920 x 1080): mean ${mean(frames.work).toFixed(3)} ms, 95th percentile ${p95(frames.work).toFixed(3)} ms`);
console.log(`the paint: mean ${mean(frames.paint).toFixed(3)} ms, 95th percentile ${p95(frames.paint).toFixed(3)} ms`);
console.log(`frames a second while measured: ${(frames.work.length / frames.seconds).toFixed(1)}`);

// The game's frame under node: the same module, no page.
const { createVexlor, wasmBinary } = await loadModuleInNode(pageDir);
const module = await createVexlor({ wasmBinary });
const answer = module.cwrap("vexlorAnswer", "string", []);
module.cwrap("vexlorStart", null, ["number", "number"])(1920, 1080);
module.cwrap("vexlorPlay", null, ["string"])(scenario);
const frame = module.cwrap("vexlorFrame", null, ["number", "number"]);
const started = performance.now();
for (let n = 0; n < 3000; ++n) frame(n * 16, 16);
const title = JSON.parse(answer()).menu.title;
console.log(`the game's frame under node ("${title}" open, with its draw list as JSON): ${((performance.now() - started) / 3000).toFixed(3)} ms`);
server.close();
