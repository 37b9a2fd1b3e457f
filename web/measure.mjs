// Measures the web build in headless Chromium on this machine (through
// tools/web.sh --measure): the time from loading the page to the title, the
// frames a second and the CPU a frame costs the browser's processes (all of
// them: the page's renderer, the GPU process, the browser itself) on the
// title and in play, and what the site weighs to download.
//
// Usage: node web/measure.mjs SITE [SECONDS]   (SECONDS of each scene: 10)
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { openBrowser, openGame } from "./browser.mjs";

const [site, seconds = "10"] = process.argv.slice(2);
if (!site) {
  console.error("usage: node web/measure.mjs SITE [SECONDS]");
  process.exit(2);
}
const SECONDS = Number(seconds);
const LOADS = 5;
const TICKS = 100; // the kernel's clock ticks a second in /proc/PID/stat

// CPU seconds of every process under this one (the browser and its children).
function browserCpu() {
  const parents = new Map();
  const cpu = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name))
      continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(name), Number(fields[1]));
      cpu.set(Number(name), (Number(fields[11]) + Number(fields[12])) / TICKS);
    } catch {
      // gone while we looked
    }
  }
  const under = (pid) => {
    for (let p = parents.get(pid); p; p = parents.get(p))
      if (p === process.pid)
        return true;
    return false;
  };
  let total = 0;
  for (const [pid, seconds] of cpu)
    if (under(pid))
      total += seconds;
  return total;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const range = (values, digits) =>
  `${median(values).toFixed(digits)} (${Math.min(...values).toFixed(digits)}-${Math.max(...values).toFixed(digits)})`;

// From the start of the page's load until the title has been drawn (its
// second frame, as build/screenshot takes it), each load in a fresh
// profile's worth of cache.
async function timeToTitle(session) {
  const times = [];
  for (let i = 0; i < LOADS; i++) {
    const context = await session.browser.newContext();
    const page = await context.newPage();
    await page.goto(session.url());
    await page.waitForFunction(() => window.velquarran?.frames >= 2, null, { polling: "raf", timeout: 30000 });
    times.push(await page.evaluate(() => performance.now()));
    await context.close();
  }
  return times;
}

// Frames a second and CPU a frame over SECONDS of a scene, after 2 s to settle.
async function scene(session, query) {
  const { page, errors } = await openGame(session, query);
  await sleep(2000);
  const frames = () => page.evaluate(() => velquarran.frames);
  const [cpu0, frames0, time0] = [browserCpu(), await frames(), performance.now()];
  await sleep(SECONDS * 1000);
  const [cpu1, frames1, time1] = [browserCpu(), await frames(), performance.now()];
  await page.close();
  if (errors.length)
    throw new Error(errors.join("; "));
  const count = frames1 - frames0;
  return { fps: count / ((time1 - time0) / 1000), cpuMs: ((cpu1 - cpu0) * 1000) / count };
}

function sizes() {
  const rows = [];
  for (const name of readdirSync(site).sort()) {
    const file = join(site, name);
    if (!statSync(file).isFile())
      continue;
    const body = readFileSync(file);
    rows.push({
      name,
      bytes: body.length,
      gzip: gzipSync(body, { level: 9 }).length,
      brotli: brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    });
  }
  return rows;
}

const session = await openBrowser(site);
try {
  const loads = await timeToTitle(session);
  const title = await scene(session, "");
  // Blueberry Burroughs' proving replay: play through the street, well past
  // SECONDS + 2 s of its 49.
  const play = await scene(session, "?replay=LV_CITY_1");
  console.log(`Load to title, ${LOADS} loads: ${range(loads, 0)} ms`);
  console.log("| scene | frames a second | browser CPU per frame |");
  console.log("|---|---:|---:|");
  console.log(`| title | ${title.fps.toFixed(1)} | ${title.cpuMs.toFixed(2)} ms |`);
  console.log(`| play (Blueberry Burroughs' replay) | ${play.fps.toFixed(1)} | ${play.cpuMs.toFixed(2)} ms |`);
  console.log("");
  console.log("| file | bytes | gzip -9 | brotli 11 |");
  console.log("|---|---:|---:|---:|");
  const all = { bytes: 0, gzip: 0, brotli: 0 };
  for (const row of sizes()) {
    console.log(`| ${row.name} | ${row.bytes} | ${row.gzip} | ${row.brotli} |`);
    for (const key of Object.keys(all))
      all[key] += row[key];
  }
  console.log(`| all | ${all.bytes} | ${all.gzip} | ${all.brotli} |`);
} finally {
  await session.close();
}
