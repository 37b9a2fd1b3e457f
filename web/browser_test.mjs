// The browser test: the web build in headless Chromium shows the same game as
// the desktop build.
//
// Usage (through tools/web.sh --test BUILD): node web/browser_test.mjs SITE BUILD
//   SITE   the web build's site (build-web/site)
//   BUILD  a desktop build with screenshot, replay and picture
//
// First a player's way in, frames on request (?step): the title, then Z taps
// as a player presses them (level select, the first level's goal, play), each
// screen compared pixel for pixel with build/screenshot's picture of it; the
// same again with a game controller's south button. Escape leaves the game
// running, and C on the title ends it. Then
// a level's proving replay played inside the page (?replay=LEVEL) at the
// page's own pace: every trace line and the outcome against build/replay's,
// the trace against the fingerprint committed beside the replay, and the last
// picture against build/replay's. A page that does not load, a console error
// or one differing pixel fails.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { canvasPicture, openBrowser, openGame } from "./browser.mjs";

const [site, desktop] = process.argv.slice(2);
if (!site || !desktop) {
  console.error("usage: node web/browser_test.mjs SITE BUILD");
  process.exit(2);
}
const top = new URL("..", import.meta.url).pathname;

// The way in, as build/screenshot's scenes of the same names play it: each
// row goes on from the one before with a tap of Z (or the controller's south
// button, button 0 of the browser's standard mapping), then its frames.
const WAY_IN = [
  { scene: "title", tap: false, frames: 2 },
  { scene: "level_select", tap: true, frames: 2 },
  { scene: "goal_message", tap: true, frames: 2 },
  { scene: "level_play", tap: true, frames: 90 },
];

// The two ways a player presses: the keyboard, and a game controller. The
// controller is a stand-in for the browser's own: navigator.getGamepads
// answers with one pad in the standard mapping, from before the page loads,
// as if it were plugged in already.
const KEYBOARD = {
  name: "the keyboard",
  prepare: null,
  press: (page, down) => (down ? page.keyboard.down("z") : page.keyboard.up("z")),
};
const CONTROLLER = {
  name: "a controller",
  prepare: (page) => page.addInitScript(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = { id: "Stand-in pad", index: 0, connected: true, mapping: "standard", timestamp: 1,
                  axes: [0, 0, 0, 0], buttons };
    window.standInPad = (button, down) => {
      buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp++;
    };
    navigator.getGamepads = () => [pad, null, null, null];
  }),
  press: (page, down) => page.evaluate((held) => window.standInPad(0, held), down),
};
// The shortest proving replay (it plays in real time): its level, as the
// game's command line names it, and its file under tests/replays/.
const REPLAY = { level: "LV_MOUNTAIN_1", file: "mustard_mountain" };

const work = mkdtempSync(join(tmpdir(), "velquarran-browser-"));
let failures = 0;
function check(what, ok, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${!ok && detail ? ": " + detail : ""}`);
  if (!ok)
    failures++;
}

function desktopTool(name, ...args) {
  return execFileSync(join(desktop, name), args, { encoding: "utf8", maxBuffer: 64 << 20 });
}

// build/picture same: the same pixels, whatever the PNG encoding.
function samePicture(what, webPicture, desktopFile) {
  const file = join(work, what.replace(/\W+/g, "_") + ".web.png");
  writeFileSync(file, webPicture);
  try {
    execFileSync(join(desktop, "picture"), ["same", file, desktopFile], { encoding: "utf8", stdio: "pipe" });
    check(what, true);
  } catch (error) {
    check(what, false, (error.stdout + error.stderr).trim() + ` (kept: ${file})`);
    return false;
  }
  return true;
}

// FNV-1a, 64 bits, as the replay tests fingerprint a play's trace.
function fnv(text) {
  let hash = 0xcbf29ce484222325n;
  for (const byte of Buffer.from(text, "utf8")) {
    hash ^= BigInt(byte);
    hash = (hash * 0x100000001b3n) & 0xffffffffffffffffn;
  }
  return hash.toString(16).padStart(16, "0");
}

function fingerprint(file) {
  const text = readFileSync(join(top, "tests/replays", file + ".fingerprint"), "utf8");
  const field = (name) => text.match(new RegExp(`^${name} (\\S+)$`, "m"))?.[1];
  return { frames: Number(field("frames")), trace: field("trace") };
}

function noErrors(what, errors) {
  check(what + ": no console error, everything loaded", errors.length === 0, errors.join("; "));
}

async function wayIn(session, shots, device) {
  const { page, errors } = await openGame(session, "?step", { prepare: device.prepare });
  await page.focus("#canvas");
  for (const row of WAY_IN) {
    if (row.tap) {
      await device.press(page, true);
      await page.evaluate(() => velquarran.runFrames(1));
      await device.press(page, false);
    }
    await page.evaluate((frames) => velquarran.runFrames(frames), row.frames);
    const what = `${row.scene} with ${device.name}, as build/screenshot draws it`;
    if (!samePicture(what, await canvasPicture(page), join(shots, row.scene + ".png")))
      break;
  }
  noErrors(`the way in with ${device.name}`, errors);
  await page.close();
}

// Escape, which ends the desktop game, does nothing on the page; quitting from
// the title (C) ends the game, and the page offers to play again.
async function leaving(session) {
  const { page, errors } = await openGame(session, "?step");
  await page.focus("#canvas");
  const tap = async (key, frames) => {
    await page.keyboard.down(key);
    await page.evaluate(() => velquarran.runFrames(1));
    await page.keyboard.up(key);
    await page.evaluate((count) => velquarran.runFrames(count), frames);
  };
  await page.evaluate(() => velquarran.runFrames(2));
  await tap("Escape", 2);
  check("Escape leaves the game running", !(await page.evaluate(() => velquarran.ended)));
  await tap("c", 0);
  await page.waitForFunction(() => velquarran.ended, null, { timeout: 10000 }).catch(() => {});
  check("C on the title ends the game and the page offers to play again",
        await page.evaluate(() => velquarran.ended && !document.getElementById("again").hidden));
  noErrors("leaving", errors);
  await page.close();
}

async function replay(session) {
  const expected = fingerprint(REPLAY.file);
  const lastShot = join(work, REPLAY.file + ".desktop.png");
  const desktopLines = desktopTool("replay", REPLAY.level, "--every", "1", "--shot", String(expected.frames - 1), lastShot)
    .trimEnd().split("\n");
  const desktopOutcome = desktopLines.pop();

  const { page, errors } = await openGame(session, "?replay=" + REPLAY.level);
  await page.waitForFunction(() => velquarran.replay.outcome !== null, null, { timeout: 5 * 60000 });
  const played = await page.evaluate(() => velquarran.replay);

  check(`${REPLAY.file}: ${expected.frames} frames, as its fingerprint says`, played.lines.length === expected.frames,
        `the page played ${played.lines.length}`);
  const differs = played.lines.findIndex((line, frame) => line !== desktopLines[frame]);
  check(`${REPLAY.file}: every trace line as build/replay prints it`,
        differs < 0 && played.lines.length === desktopLines.length,
        differs < 0 ? `${played.lines.length} lines, not ${desktopLines.length}`
                    : `frame ${differs}:\n  page:    ${played.lines[differs]}\n  desktop: ${desktopLines[differs]}`);
  const trace = fnv(played.lines.map((line) => line + "\n").join(""));
  check(`${REPLAY.file}: the trace's fingerprint is the committed one`, trace === expected.trace,
        `${trace}, not ${expected.trace}`);
  check(`${REPLAY.file}: the outcome as build/replay tells it`, played.outcome === desktopOutcome,
        `"${played.outcome}", not "${desktopOutcome}"`);
  samePicture(`${REPLAY.file}: the last picture as build/replay draws it`, await canvasPicture(page), lastShot);
  noErrors(REPLAY.file, errors);
  await page.close();
}

const session = await openBrowser(site);
try {
  const shots = join(work, "desktop");
  desktopTool("screenshot", shots, ...WAY_IN.map((row) => row.scene));
  for (const device of [KEYBOARD, CONTROLLER])
    await wayIn(session, shots, device);
  await leaving(session);
  await replay(session);
} catch (error) {
  check("the test ran to its end", false, error.stack ?? String(error));
} finally {
  await session.close();
}
if (failures === 0)
  rmSync(work, { recursive: true, force: true });
console.log(failures === 0 ? "The browser shows the same game." : `${failures} browser checks failed.`);
process.exit(failures === 0 ? 0 : 1);
