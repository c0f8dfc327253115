// Run by hand for the README's figures: the panel's CPU with N viewers in
// headless Chromium (its own process's time from /proc over a window of
// the session), and the frame-to-paint latency each page measured.
//
//   node measure_viewers.mjs PANEL_BINARY NODE_MODULES_DIR VIEWERS DEVICE_SCALE SECONDS [FROM_PANEL_MS]
import { readFileSync } from "node:fs";
import { launchChromium } from "./chromium.mjs";
import { sleep, startPanel, stopPanel } from "./panel_process.mjs";

const [panelBinary, modulesDir, viewers = "4", scale = "1", seconds = "20", fromMs = "40000"] = process.argv.slice(2);
const ticksPerSecond = 100;   // the kernel's clock ticks in /proc/PID/stat on Linux

function cpuSeconds(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
  return (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;   // utime and stime
}

const panel = startPanel(panelBinary, ["--seconds", String(Number(seconds) + 120)]);
const { url } = await panel.address;
const { browser, close } = await launchChromium(modulesDir, ["--disable-quic", "--disable-renderer-backgrounding",
  "--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows"]);
const pages = [];
for (let i = 0; i < Number(viewers); ++i) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280 + i, height: 400, deviceScaleFactor: Number(scale) });
  await page.goto(url, { waitUntil: "load" });
  pages.push(page);
}
for (const page of pages) await page.waitForFunction(() => window.panelStats.frames > 5, { timeout: 60000, polling: 100 });
// Latency is measured where the page paints: the page in front (the others paint nothing while hidden).
await pages[pages.length - 1].bringToFront();
// On tow, the needles moving, as in the benchmark.
await pages[0].waitForFunction((ms) => window.panelStats.header.panel_ms >= ms, { timeout: 120000, polling: 200 },
                               Number(fromMs));
for (const page of pages) await page.evaluate(() => { window.panelStats.latencies_ms.length = 0; window.panelStats.frames = 0; });
const cpuBefore = cpuSeconds(panel.child.pid);
const wallBefore = Date.now();
await sleep(Number(seconds) * 1000);
const cpu = cpuSeconds(panel.child.pid) - cpuBefore;
const wall = (Date.now() - wallBefore) / 1000;
const all = [];
let frames = 0;
for (const page of pages) {
  const stats = await page.evaluate(() => window.panelStats);
  if (page === pages[pages.length - 1]) all.push(...stats.latencies_ms);
  frames += stats.frames;
}
all.sort((a, b) => a - b);
console.log(`${viewers} viewers at ${scale}x: panel CPU ${(100 * cpu / wall).toFixed(1)} % of a core over ${wall.toFixed(0)} s; ` +
            `${(frames / wall / pages.length).toFixed(1)} frames a second painted per viewer; latency median ` +
            `${all[all.length >> 1]} ms, 95th percentile ${all[Math.floor(all.length * 0.95)]} ms`);
await close();
await stopPanel(panel);
