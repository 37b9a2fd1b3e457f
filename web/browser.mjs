// What the browser test and the measurements share: Debian's Chromium,
// headless, driven by playwright-core (from VELQUARRAN_NODE_MODULES, where
// tools/web.sh installs it), and the game's page opened from a local server.
import { createRequire } from "node:module";
import { address, serve } from "./serve.mjs";

const modules = process.env.VELQUARRAN_NODE_MODULES;
if (!modules) {
  console.error("VELQUARRAN_NODE_MODULES is not set: run this through tools/web.sh");
  process.exit(2);
}
const { chromium } = createRequire(modules + "/")("playwright-core");

export const CHROMIUM = process.env.VELQUARRAN_CHROMIUM ?? "/usr/bin/chromium";

// The site served and a browser started; close() ends both.
export async function openBrowser(site) {
  const server = await serve(site);
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ["--enable-unsafe-swiftshader", "--no-sandbox"],
  });
  return {
    browser,
    url: (query = "") => address(server) + query,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A page of the game at `query`, with every console error and uncaught
// exception kept in `errors`, whatever failed to load, and whatever was asked
// of a server other than the site's.
// `prepare(page)`, when given, runs before the page loads.
export async function openGame(session, query, { viewport = { width: 800, height: 600 }, prepare } = {}) {
  const page = await session.browser.newPage({ viewport });
  if (prepare)
    await prepare(page);
  const errors = [];
  page.on("console", (message) => {
    if (message.type() === "error")
      errors.push("console error: " + message.text());
  });
  page.on("pageerror", (error) => errors.push("uncaught: " + error.message));
  // Everything the game needs comes from its own site.
  page.on("request", (request) => {
    if (!request.url().startsWith(session.url()) && !request.url().startsWith("data:"))
      errors.push("fetched from elsewhere: " + request.url());
  });
  page.on("requestfailed", (request) => errors.push("could not load " + request.url()));
  page.on("response", (response) => {
    if (response.status() >= 400)
      errors.push(`${response.url()}: HTTP ${response.status()}`);
  });
  await page.goto(session.url(query));
  await page.waitForFunction(() => window.velquarran?.started, null, { timeout: 30000 });
  return { page, errors };
}

// What the canvas shows, at 1x, as a PNG.
export async function canvasPicture(page) {
  const url = await page.evaluate(() => document.getElementById("canvas").toDataURL("image/png"));
  return Buffer.from(url.slice(url.indexOf(",") + 1), "base64");
}
