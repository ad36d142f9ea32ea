// node commands.mjs SOURCE_DIR WORKFLOW...
// Whether the workflows, read as YAML, run both README commands,
// ./scripts/demo.sh and ./scripts/test.sh, each in a fresh debian:12
// container on every push and every pull request: a workflow triggered by
// both without filters, a job and step without a condition, and the command
// the whole of the container's command (`docker run ... debian:12 COMMAND`
// in a step, or the step's `run` in a job whose container is debian:12).
// Prints what is missing and exits 1; exits 0 when both are run so. The
// YAML parser is the one scripts/setup.sh installs in tools/workflow-check.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const [source, ...workflows] = process.argv.slice(2);
const YAML = createRequire(join(source, 'tools/workflow-check/package.json'))('yaml');

const Commands = ['./scripts/demo.sh', './scripts/test.sh'];
const Image = 'debian:12';

// Every push and every pull request: the event named, with no filter.
function onEveryPushAndPullRequest(on) {
  const events = typeof on === 'string' ? { [on]: null } : Array.isArray(on) ? Object.fromEntries(on.map((e) => [e, null])) : on ?? {};
  return ['push', 'pull_request'].every(
    (event) => event in events && (events[event] == null || Object.keys(events[event]).length === 0));
}

// The commands a step runs as the whole command of a fresh debian:12 container.
function containerCommands(job, step) {
  if (typeof step.run !== 'string') return [];
  const image = typeof job.container === 'string' ? job.container : job.container?.image;
  if (image === Image) return [step.run.trim()];
  const found = [];
  for (const line of step.run.split('\n')) {
    const words = line.trim().split(/\s+/);
    const at = words.indexOf(Image);
    if (words[0] === 'docker' && words[1] === 'run' && at > 1 && at === words.length - 2) found.push(words[at + 1]);
  }
  return found;
}

const run = new Map();  // command -> where
for (const file of workflows) {
  const workflow = YAML.parse(readFileSync(file, 'utf8'));
  // YAML 1.1 reads a bare `on` key as true; GitHub reads it as `on`.
  const on = workflow.on ?? workflow[true];
  if (!onEveryPushAndPullRequest(on)) continue;
  for (const [name, job] of Object.entries(workflow.jobs ?? {})) {
    if (job.if !== undefined) continue;
    for (const step of job.steps ?? []) {
      if (step.if !== undefined) continue;
      for (const command of containerCommands(job, step))
        if (Commands.includes(command) && !run.has(command)) run.set(command, `${file}, job ${name}`);
    }
  }
}

let missing = 0;
for (const command of Commands) {
  if (run.has(command)) continue;
  console.log(`no job runs ${command} in a fresh ${Image} container on every push and pull request`);
  missing++;
}
process.exit(missing ? 1 : 0);
