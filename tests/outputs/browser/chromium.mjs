// Debian's headless Chromium as the browser tests drive it (puppeteer-core
// from NODE_MODULES_DIR, PANEL_CHROMIUM naming another), with a profile of
// its own that close() removes; and the panel's time as a page sees it,
// which every frame carries, so that tests wait on it and not on the clock.
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { sleep } from "./panel_process.mjs";

const quiet = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"];

// Resolves to { browser, close }: close() ends the browser and removes its profile, whatever happened before.
export async function launchChromium(modulesDir, extraArgs = []) {
  const puppeteer = createRequire(path.resolve(modulesDir, "package.json"))("puppeteer-core");
  const profile = mkdtempSync(path.join(os.tmpdir(), "panel-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.PANEL_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    // As root Chromium runs only without its sandbox.
    args: [...(process.getuid() === 0 ? ["--no-sandbox"] : []), ...quiet, ...extraArgs],
  });
  const close = async () => {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// The panel's time in the page's last frame, ms; -1 before the first.
export async function panelMs(page) {
  return page.evaluate(() => (window.panelStats.header || { panel_ms: -1 }).panel_ms);
}

export async function untilPanelMs(page, ms) {
  const giveUp = Date.now() + 120000;
  while ((await panelMs(page)) < ms) {
    if (Date.now() > giveUp) throw new Error("the panel's time did not reach " + ms + " ms");
    await sleep(50);
  }
}
