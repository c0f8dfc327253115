// The page takes the pilot's keys, as the settings file binds them: against
// `panel live --headless --serve` with a file that moves the variometer's
// plus from Up to the keypad's 8, keys pressed in Chromium step the
// MacCready (KP8 twice up, Down once down, Up no more), the radio's kHz (])
// and the altimeter's setting (=), and the trace shows each step at its key.
// The built-in pilot switches the variometer on at 13.25 s; from 17 s it shows
// the MacCready, which he leaves alone until 33 s (and for 20 s after the
// user's last key on a gauge). The test waits on the panel's time.
//
//   node page_keys_test.mjs PANEL_BINARY WORK_DIR NODE_MODULES_DIR
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { launchChromium, panelMs, untilPanelMs } from "./chromium.mjs";
import { check, readTrace, startPanel, stopPanel } from "./panel_process.mjs";

const [panelBinary, workDir, modulesDir] = process.argv.slice(2);
mkdirSync(workDir, { recursive: true });
const trace = path.join(workDir, "page-keys-trace.csv");
const settings = path.join(workDir, "page-keys.toml");
writeFileSync(settings, '[keys]\nvario_plus = "KP8"\n');
const macCreadyShownMs = 18000;   // the variometer's start-up over

const panel = startPanel(panelBinary, ["--seconds", "120", "--trace", trace, "--config", settings]);
const { url } = await panel.address;
const { browser, close } = await launchChromium(modulesDir);

// A key pressed on the page (by KeyboardEvent.code) and let go, then a few frames for the panel.
async function press(page, code) {
  const at = await panelMs(page);
  await page.keyboard.press(code, { delay: 80 });
  await untilPanelMs(page, at + 400);
  return at;
}

// The values a trace column took from `fromMs` of the panel's time on, each once in the order taken.
function stepsFrom(rows, column, fromMs) {
  const steps = [];
  for (const row of rows) {
    if (Number(row.time_s) * 1000 < fromMs - 100) continue;
    if (steps.at(-1) !== row[column]) steps.push(row[column]);
  }
  return steps;
}

let pressed, end;
try {
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.panelStats.frames > 2 && window.panelStats.hello, { timeout: 60000, polling: 100 });
  const keys = await page.evaluate(() => window.panelStats.hello.keys);
  check(keys.some((key) => key.code === "Numpad8" && key.action === "vario_plus") &&
        !keys.some((key) => key.code === "ArrowUp"), "the hello carries the file's key for vario_plus, not Up");

  await untilPanelMs(page, macCreadyShownMs);
  pressed = { vario: await press(page, "Numpad8") };
  await press(page, "Numpad8");
  await press(page, "ArrowUp");
  await press(page, "ArrowDown");
  pressed.radio = await press(page, "BracketRight");
  pressed.altimeter = await press(page, "Equal");
} finally {
  await close();
  end = await stopPanel(panel);
}
check(end.code === 0, "the panel ends cleanly on Ctrl-C");

const rows = readTrace(trace);
const macCready = stepsFrom(rows, "zendavar.line1", pressed.vario);
check(JSON.stringify(macCready) === JSON.stringify(["MC    0.0", "MC    0.1", "MC    0.2", "MC    0.1"]),
      `KP8 twice steps the MacCready up, Up does nothing, Down steps it down (${JSON.stringify(macCready)})`);
const frequencies = stepsFrom(rows, "radiqon.frequency", pressed.radio).map(Number);
check(frequencies.length === 2 && frequencies[1] > frequencies[0] && frequencies[1] - frequencies[0] < 0.1,
      `] steps the radio one kHz step up (${frequencies})`);
const settingsHpa = stepsFrom(rows, "pressure_setting_hpa", pressed.altimeter).map(Number);
check(settingsHpa.length === 2 && settingsHpa[1] > settingsHpa[0], `= steps the altimeter's setting up (${settingsHpa})`);
