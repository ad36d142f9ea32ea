// The page's WebAssembly module loaded under node, for the tests and the
// figures that run it without a browser.
//
// The module's loader is an ES module named vexlor.js, as the page imports
// it. Node before 20.19 (Debian 12's is 18) reads a .js file outside a
// package of "type": "module" as CommonJS and fails on its import.meta, so
// node is given a copy named .mjs, in a folder of its own that goes when
// the process ends.
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

// Resolves to { createVexlor, wasmBinary } for the module in pageDir.
export async function loadModuleInNode(pageDir) {
  // The loader (emscripten 3.1.6) reads node's CommonJS names even as an ES module.
  globalThis.require = createRequire(import.meta.url);
  globalThis.__dirname = pageDir;
  const folder = mkdtempSync(join(tmpdir(), "vexlor-loader-"));
  process.on("exit", () => rmSync(folder, { recursive: true, force: true }));
  const copy = join(folder, "vexlor.mjs");
  copyFileSync(join(pageDir, "vexlor.js"), copy);
  const { default: createVexlor } = await import(pathToFileURL(copy).href);
  return { createVexlor, wasmBinary: readFileSync(join(pageDir, "vexlor.wasm")) };
}
