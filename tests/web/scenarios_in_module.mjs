// The WebAssembly module against the native build: every committed
// scenario of scenarios/ (the demo and the gallery) run in a fresh module,
// as menu-sim runs it, must print the same text and write the same trace,
// byte for byte, as build/linux's menu-sim. And a second load of the
// linked-in plug-in is refused.
//
//   node tests/web/scenarios_in_module.mjs PAGE_DIR MENU_SIM SOURCE_DIR
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { loadModuleInNode } from "./node_module.mjs";

const [pageDir, menuSim, sourceDir] = process.argv.slice(2);
if (!pageDir || !menuSim || !sourceDir) {
  console.error("usage: node scenarios_in_module.mjs PAGE_DIR MENU_SIM SOURCE_DIR");
  process.exit(2);
}
if (!existsSync(join(pageDir, "vexlor.wasm"))) {
  console.log(`no web build in ${pageDir} (it needs emscripten: ./scripts/setup.sh, then the linux build): skipped`);
  process.exit(77);
}
process.setMaxListeners(0);  // each module adds its listeners to the process

const { createVexlor, wasmBinary } = await loadModuleInNode(pageDir);

const scenarios = ["scenarios/demo.txt", "scenarios/demo-animation.txt"];
for (const name of readdirSync(join(sourceDir, "scenarios/gallery")).sort())
  if (name.endsWith(".txt")) scenarios.push(`scenarios/gallery/${name}`);

const scratch = mkdtempSync(join(tmpdir(), "vexlor-web-"));
let failed = 0, refusedAgain = true;
try {
  for (const scenario of scenarios) {
    const trace = join(scratch, "native.jsonl");
    let nativeOut;
    try {
      nativeOut = execFileSync(menuSim, [scenario, "--trace", trace], { cwd: sourceDir, encoding: "utf8" });
    } catch (error) {
      nativeOut = error.stdout + `menu-sim exit ${error.status}\n`;
    }
    // A fresh module for each: the linked-in plug-in keeps its state.
    const module = await createVexlor({ wasmBinary, print: () => {}, printErr: (t) => console.error(t) });
    // Each call leaves its answer for vexlorAnswer (a frame's fiber swap loses return values).
    const answer = module.cwrap("vexlorAnswer", "string", []);
    const run = module.cwrap("vexlorRunScenario", null, ["string", "string", "string"]);
    const readFile = module.cwrap("vexlorReadFile", null, ["string"]);
    const read = (path) => (readFile(path), answer());
    run(scenario, readFileSync(join(sourceDir, scenario), "latin1"), "/trace.jsonl");
    const webOut = answer();
    const same = webOut === nativeOut.replace(/menu-sim exit \d+\n$/, "") &&
      read("/trace.jsonl") === readFileSync(trace, "latin1");
    if (!same) {
      failed++;
      console.log(`DIFFERS: ${scenario}`);
      if (webOut !== nativeOut) console.log(`  printed:\n--- native\n${nativeOut.slice(0, 2000)}\n--- module\n${webOut.slice(0, 2000)}`);
      else console.log("  the traces differ");
    } else {
      console.log(`same: ${scenario}`);
    }
  }
  // The plug-in is linked in: nothing resets its records on an unload, so
  // a second load must be refused, not start where the first left off.
  const module = await createVexlor({ wasmBinary, print: () => {}, printErr: (t) => console.error(t) });
  module.cwrap("vexlorRunScenario", null, ["string", "string", "string"])("reload.txt", "frames 2\nunload\nload\nframes 2\n", "");
  const refused = module.cwrap("vexlorAnswer", "string", [])();
  if (!refused.includes("reload.txt:3: load VexlorV1: the plug-in is linked into this build and cannot load again")) {
    refusedAgain = false;
    console.log(`FAILS: a second load in the module was not refused:\n${refused}`);
  }
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
console.log(`${scenarios.length - failed} of ${scenarios.length} scenarios the same in the module as in the native build`);
process.exit(failed === 0 && refusedAgain ? 0 : 1);
