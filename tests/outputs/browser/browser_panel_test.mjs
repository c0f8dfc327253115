// The panel's page in a real headless Chromium (Debian's, driven over its
// DevTools protocol by puppeteer-core) against `panel live --headless
// --serve`: the page loads and paints, the needles move, a real pointer
// press on the variometer's power switch switches it on (the trace shows it,
// the next screenshot the start-up), the cursor takes the switch's shape, a
// phone-sized viewer with ?gauges=zendavar shows only the variometer, and a
// viewer without the key cannot switch anything. An upright phone gets the
// whole panel in an arrangement that fills it; the status and the Sound
// button cover no gauge; a mistyped address or key says why and stops
// trying; a web site's name pointed at this computer gets no page; and when
// the panel ends, the last frame turns grey. The built-in flight runs
// in real time: the glider rolls from 12.25 s on, and the pilot, who would
// switch on at 13.25 s, is kept off by presses on the switch's off side (he
// keeps his hands off for 20 s after each). The test waits on the panel's
// time, which every frame carries, not on the wall clock.
//
//   node browser_panel_test.mjs PANEL_BINARY WORK_DIR NODE_MODULES_DIR
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { launchChromium, panelMs, untilPanelMs } from "./chromium.mjs";
import { check, readTrace, sleep, startPanel, stopPanel } from "./panel_process.mjs";

const [panelBinary, workDir, modulesDir] = process.argv.slice(2);
mkdirSync(workDir, { recursive: true });
const trace = path.join(workDir, "browser-trace.csv");
const key = "sesame-1234";
const power = { on: [97, 465], off: [126, 465] };   // the switch's halves on the variometer's background

const panel = startPanel(panelBinary, ["--seconds", "180", "--trace", trace, "--key", key]);
const { url, port } = await panel.address;
const rebound = "127.evil.example";   // a name a web site may point at 127.0.0.1

const { browser, close } = await launchChromium(modulesDir, ["--disable-quic", "--autoplay-policy=no-user-gesture-required",
                                                             `--host-resolver-rules=MAP ${rebound} 127.0.0.1`]);

// The page's client point of a background pixel of a gauge, from the places the panel sent.
async function pointOn(page, module, [x, y]) {
  return page.evaluate((module, x, y) => {
    const place = window.panelStats.gauges.find((gauge) => gauge.module === module);
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    const scale = Math.min(box.width / canvas.width, box.height / canvas.height);
    const left = box.left + (box.width - canvas.width * scale) / 2;
    const top = box.top + (box.height - canvas.height * scale) / 2;
    const cx = place.rect[0] + (x + 0.5) * place.rect[2] / place.background[0];
    const cy = place.rect[1] + (y + 0.5) * place.rect[3] / place.background[1];
    return [left + cx * scale, top + cy * scale];
  }, module, x, y);
}

// The gauge's rectangle in page pixels, for a screenshot's clip.
async function clipOf(page, module) {
  return page.evaluate((module) => {
    const place = window.panelStats.gauges.find((gauge) => gauge.module === module);
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    const scale = Math.min(box.width / canvas.width, box.height / canvas.height);
    const left = box.left + (box.width - canvas.width * scale) / 2;
    const top = box.top + (box.height - canvas.height * scale) / 2;
    return { x: left + place.rect[0] * scale, y: top + place.rect[1] * scale, width: place.rect[2] * scale,
             height: place.rect[3] * scale };
  }, module);
}

// Whether the strip under the panel (the status and the Sound button) lies over any gauge.
async function barCoversAGauge(page) {
  const bar = await page.$eval("#bar", (element) => {
    const box = element.getBoundingClientRect();
    return { x: box.left, y: box.top, width: box.width, height: box.height };
  });
  const gauges = await page.evaluate(() => window.panelStats.gauges.map((gauge) => gauge.module));
  for (const module of gauges) {
    const gauge = await clipOf(page, module);
    if (bar.x < gauge.x + gauge.width && gauge.x < bar.x + bar.width &&
        bar.y < gauge.y + gauge.height && gauge.y < bar.y + bar.height) return module;
  }
  return null;
}

// Whether the page's status comes to say `text` within 20 s.
async function noticeSays(page, text) {
  try {
    await page.waitForFunction((text) => document.getElementById("notice").textContent.includes(text),
                               { timeout: 20000, polling: 100 }, text);
    return true;
  } catch {
    return false;
  }
}

// The largest difference between a pixel's colour channels in a PNG: 0 when it is all grey.
async function colourfulness(png) {
  const page = await browser.newPage();
  const most = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    let most = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      most = Math.max(most, Math.max(pixels[i], pixels[i + 1], pixels[i + 2]) - Math.min(pixels[i], pixels[i + 1], pixels[i + 2]));
    }
    return most;
  }, png.toString("base64"));
  await page.close();
  return most;
}

async function open(viewport, query) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(url + query, { waitUntil: "load" });
  await page.waitForFunction(() => window.panelStats.frames > 2 && window.panelStats.gauges, { timeout: 60000, polling: 100 });
  return page;
}

try {
  // A tablet on its side at twice the pixels, with the key.
  const tablet = await open({ width: 1024, height: 600, deviceScaleFactor: 2 }, "?key=" + key);
  const stats = await tablet.evaluate(() => window.panelStats);
  check(stats.hello.control && stats.gauges.length === 5, "the tablet shows the whole panel and may work it");
  const box = await tablet.$eval("#canvas", (canvas) => canvas.getBoundingClientRect().height);
  check(stats.header.width === 2048 && stats.header.height === Math.round(2 * box) && box > 500,
        `drawn at the device's own pixels (2048 x ${stats.header.height}, above the status strip)`);

  await untilPanelMs(tablet, 2000);
  const resting = await tablet.screenshot({ clip: await clipOf(tablet, "fartelo") });
  const [offX, offY] = await pointOn(tablet, "zendavar", power.off);
  await tablet.mouse.click(offX, offY);   // the pilot keeps his hands off from now on

  // A phone upright at three times the pixels, the variometer only, without the key.
  const phone = await open({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                           "?gauges=zendavar");
  const phoneStats = await phone.evaluate(() => window.panelStats);
  check(phoneStats.gauges.length === 1 && phoneStats.gauges[0].module === "zendavar",
        "the phone with ?gauges=zendavar shows only the variometer");
  check(!phoneStats.hello.control, "without the key the phone only watches");
  check(await phone.$eval("#view-only", (label) => !label.hidden), "the page says it only watches");
  writeFileSync(path.join(workDir, "phone.png"), await phone.screenshot());

  // The whole panel on the phone upright, and two gauges in a column.
  const upright = await open({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, "?key=" + key);
  const uprightPlaces = await upright.evaluate(() => window.panelStats.gauges);
  const radio = await clipOf(upright, "radiqon");
  const top = Math.min(...uprightPlaces.map((place) => place.rect[1]));
  const bottom = Math.max(...uprightPlaces.map((place) => place.rect[1] + place.rect[3]));
  check(uprightPlaces.length === 5 && bottom - top > 0.6 * 2532 && radio.width > 100,
        `an upright phone gets the five gauges down its height (${bottom - top} of 2532 pixels), ` +
        `the radio ${Math.round(radio.width)} CSS pixels wide`);
  writeFileSync(path.join(workDir, "phone-panel.png"), await upright.screenshot());
  const column = await open({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                            "?gauges=zendavar,pollavar&arrange=column");
  for (const [name, page] of [["the tablet", tablet], ["the phone upright", upright], ["the variometer alone", phone],
                              ["two in a column", column]]) {
    const covered = await barCoversAGauge(page);
    check(covered === null, `on ${name} the status and the Sound button cover no gauge (${covered || "none"})`);
  }
  await upright.close();
  await column.close();

  // A mistyped address or key is told why, and the page stops trying.
  for (const [query, says] of [["?gauges=zendavr", "no gauge 'zendavr'"], ["?arrange=colum", "no arrangement 'colum'"],
                               ["?key=not-the-key", "not the panel's"]]) {
    const mistyped = await browser.newPage();
    await mistyped.setViewport({ width: 800, height: 500 });
    await mistyped.goto(url + query, { waitUntil: "load" });
    const told = await noticeSays(mistyped, says);
    await sleep(3000);   // retries would have come every half second
    const closes = await mistyped.evaluate(() => window.panelStats.closes);
    check(told && closes === 1, `${query} shows "${says}" and stops trying (${closes} connections)`);
    await mistyped.close();
  }

  // A web site's name that begins with 127. and points at this computer (DNS rebinding) gets no panel.
  const site = await browser.newPage();
  const siteAnswer = await site.goto(`http://${rebound}:${port}/`, { waitUntil: "load" });
  check(siteAnswer.status() === 403 && (await site.evaluate(() => window.panelStats === undefined)),
        `the page at http://${rebound}:${port}/ is refused (${siteAnswer.status()})`);
  await site.close();

  // While the glider rolls, the phone's tap on the switch's on side does nothing.
  await untilPanelMs(tablet, 13000);
  await tablet.mouse.click(offX, offY);
  const [phoneX, phoneY] = await pointOn(phone, "zendavar", power.on);
  await phone.touchscreen.tap(phoneX, phoneY);
  await untilPanelMs(tablet, 16000);
  const rolling = await tablet.screenshot({ clip: await clipOf(tablet, "fartelo") });
  check(Buffer.compare(resting, rolling) !== 0, "the airspeed needle moved between two screenshots");
  const variometerOff = await tablet.screenshot({ clip: await clipOf(tablet, "zendavar") });

  // The tablet's pointer over the on side: the cursor's shape; then the press.
  const [onX, onY] = await pointOn(tablet, "zendavar", power.on);
  await tablet.mouse.move(onX, onY);
  await tablet.waitForFunction(() => getComputedStyle(document.getElementById("canvas")).cursor.includes("svg"),
                               { timeout: 10000, polling: 100 });
  check(true, "the cursor takes the switch's upward arrow");
  const pressedAt = await panelMs(tablet);
  await tablet.mouse.click(onX, onY);
  await untilPanelMs(tablet, pressedAt + 3000);
  const variometerOn = await tablet.screenshot({ clip: await clipOf(tablet, "zendavar") });
  check(Buffer.compare(variometerOff, variometerOn) !== 0, "the variometer looks different once switched on");
  writeFileSync(path.join(workDir, "tablet.png"), await tablet.screenshot());

  const latencies = await tablet.evaluate(() => window.panelStats.latencies_ms);
  const sorted = [...latencies].sort((a, b) => a - b);
  console.log(`frame-to-paint latency on the tablet: median ${sorted[sorted.length >> 1]} ms, ` +
              `95th percentile ${sorted[Math.floor(sorted.length * 0.95)]} ms over ${sorted.length} frames`);

  // The panel ends: the page keeps the last frame, grey.
  const lively = await colourfulness(await tablet.screenshot({ clip: await clipOf(tablet, "zendavar") }));
  const end = await stopPanel(panel);
  check(end.code === 0, "the panel ends cleanly on Ctrl-C");
  await tablet.waitForFunction(() => !window.panelStats.connected, { timeout: 20000, polling: 100 });
  await sleep(300);
  const lost = await colourfulness(await tablet.screenshot({ clip: await clipOf(tablet, "zendavar") }));
  check(lively > 40 && lost <= 2, `a lost connection greys the panel (colour ${lively} live, ${lost} lost)`);
  await browser.close();

  const rows = readTrace(trace);
  const firstOn = rows.findIndex((row) => row["zendavar.vario_needle_hidden"] === "0");
  check(firstOn >= 0, "the variometer came on");
  const onAtS = Number(rows[firstOn].time_s);
  check(onAtS >= pressedAt / 1000 - 0.2 && onAtS <= pressedAt / 1000 + 2.0,
        `on at the tablet's press (${onAtS} s, pressed at ${pressedAt / 1000} s), not at the phone's tap`);
  check(rows.slice(firstOn).some((row) => row["zendavar.line1"] === "NL  FS98E"), "with its start-up text");
} finally {
  await close();
  panel.child.kill("SIGKILL");
}
